/*
 * Checks a push button's drawing and its answers to the mouse on a canvas in memory. The look
 * tests call the drawing methods directly and compare pixels, for a raised and a pressed look at
 * two sizes. The click tests put one button into a loop, hand it mouse messages and then read its
 * corner pixel, its press flag and the messages dispatched. A press counts only once an entering
 * move has been handled, so a test that wants a click sends that move first.
 */
#include <ostream>

#include "button_look.h"
#include "draw.h"
#include "guitest.h"
#include "pixels.h"
#include "pushbutton.h"

namespace {

struct LookCase {
    bool up;
    int sizex, sizey;
};
// GoogleTest finds this by argument lookup and names a failing case with it, for example "pbup
// 10x20", instead of dumping bytes.
void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << (c.up ? "pbup " : "pbdown ") << c.sizex << "x" << c.sizey;
}

class PushButtonLookTest : public MemoryScreen, public ::testing::WithParamInterface<LookCase> {};

TEST_P(PushButtonLookTest, EveryPixelOfTheLook)
{
    const LookCase c = GetParam();
    PushButton b(1, 100, 100, c.sizex, c.sizey, "", 1);
    if (c.up)
        b.pbup();
    else
        b.pbdown();
    // The far edges are inclusive: a 10 by 20 button at 100,100 ends at 109,119.
    const int L = 100, T = 100, R = 100 + c.sizex - 1, B = 100 + c.sizey - 1;
    // The two extra pixels on each side catch drawing that spills past the edges.
    EXPECT_TRUE(pixelsAre(canvas, L - 2, T - 2, R + 2, B + 2,
                          [&](int x, int y) { return buttonLook(c.up, L, T, R, B, x, y, paper); }));
    EXPECT_EQ(0, myDrawColor);
    EXPECT_EQ(7, myFillColor);
}

TEST_P(PushButtonLookTest, CaptionStandsOverTheWholeLook)
{
    const LookCase c = GetParam();
    const int W = c.sizex, H = c.sizey;
    PushButton blank(1, 100, 100, W, H, "", 1);
    PushButton titled(1, 300, 100, W, H, "<", 1);
    // The other look's caption goes first: it must not remain.
    if (c.up) {
        blank.pbup();
        titled.pbdown();
        titled.pbup();
    } else {
        blank.pbdown();
        titled.pbup();
        titled.pbdown();
    }
    // The expected picture is the other button with a one-pixel margin, plus the caption drawn
    // here. The margin shifts the origin by one, so the raised caption at 3,3 in the bitmap stands
    // at 102,102 on the canvas, and the pressed one a pixel further right and down.
    BITMAP* expected = create_bitmap(W + 2, H + 2);
    blit(canvas, expected, 99, 99, 0, 0, W + 2, H + 2);
    int at = c.up ? 2 : 3;
    textout_ex(expected, font, "<", 1 + at, 1 + at, 0, -1);
    EXPECT_TRUE(pixelsAre(canvas, 299, 99, 300 + W, 100 + H,
                          [&](int x, int y) { return getpixel(expected, x - 299, y - 99); }));
    destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(PushButtonLooks, PushButtonLookTest,
                         ::testing::Values(LookCase{true, 10, 20}, LookCase{false, 10, 20},
                                           LookCase{true, 40, 16}, LookCase{false, 40, 16}));

using PushButtonShowTest = MemoryScreen;

TEST_F(PushButtonShowTest, ShowIsTheRaisedLook)
{
    // The override counts and draws nothing, so a canvas still showing paper proves that show
    // leaves this spot to pbup.
    struct Marked : PushButton {
        int ups = 0;
        Marked() : PushButton(1, 100, 100, 10, 20, "", 1) {}
        void pbup() override { ups++; }
    } b;
    b.show();
    EXPECT_EQ(1, b.ups);
    EXPECT_EQ(paper, getpixel(canvas, 105, 110));
}

// A button 10 by 20 at 100,100 in the test module, identifier 1.
class PushButtonTest : public MemoryScreen {
protected:
    static constexpr DWORD id = 1;
    Loop* loop = nullptr;
    PushButton* button = nullptr;

    void SetUp() override
    {
        MemoryScreen::SetUp();
        loop = new Loop;
        button = new PushButton(loop->module->hMODULE, 100, 100, 10, 20, "<", id);
        loop->add(button);
        button->startMOUSE_MOVE_IMPULSES();
        button->show();
        // Differing from every message's point, this shows which of the two positions the click
        // carries.
        MOUSE->pdPOINT.x = 7;  // the device's position, not the messages'
        MOUSE->pdPOINT.y = 9;
    }
    void TearDown() override
    {
        delete loop;
        MemoryScreen::TearDown();
    }
    // One pixel in from the corner the two looks differ, so this single pixel tells them apart.
    bool raised() { return getpixel(canvas, 101, 101) == 15; }
    bool pressed() { return getpixel(canvas, 101, 101) == 8; }
};

TEST_F(PushButtonTest, ClickPostsItsIdentifierOnceToItsModule)
{
    loop->send(MOUSE_MOVE, 105, 110);
    // Posted and stepped by hand, so the pressed look is seen before the loop runs on.
    loop->post(LBN_PRESS, 105, 110);
    loop->reflex();
    loop->dispatch();
    EXPECT_TRUE(pressed());
    EXPECT_EQ(1u, button->LBN_PRESS_IN);
    loop->run();
    loop->send(LBN_RELEASE, 105, 110);
    EXPECT_TRUE(raised());
    EXPECT_EQ(0u, button->LBN_PRESS_IN);

    ASSERT_EQ(1, loop->count(id));
    const MSG& m = loop->dispatched.back();
    EXPECT_EQ(id, m.message);
    EXPECT_EQ(loop->module->hMODULE, m.hModule);
    EXPECT_EQ(0u, m.wParam);
    EXPECT_EQ(0u, m.lParam);
    EXPECT_EQ(0u, m.time);
    EXPECT_EQ(7, m.pt.x);
    EXPECT_EQ(9, m.pt.y);
    EXPECT_EQ(nullptr, MSG_Q->PRIMUS);
}

TEST_F(PushButtonTest, LeavingWhilePressedCancelsTheClick)
{
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(LBN_PRESS, 105, 110);
    loop->send(MOUSE_MOVE, 300, 300);
    EXPECT_TRUE(raised());
    EXPECT_EQ(0u, button->LBN_PRESS_IN);
    // Coming back does not revive the press, so the release that follows clicks nothing.
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(LBN_RELEASE, 105, 110);
    EXPECT_TRUE(raised());
    EXPECT_EQ(0, loop->count(id));
}

// Leaving a button that is not pressed draws nothing.
TEST_F(PushButtonTest, LeavingUnpressedDrawsNothing)
{
    loop->send(MOUSE_MOVE, 105, 110);
    clear_to_color(canvas, paper);
    loop->send(MOUSE_MOVE, 300, 300);
    EXPECT_EQ(0u, button->MOUSE_REL);
    EXPECT_TRUE(pixelsAre(canvas, [&](int, int) { return paper; }));
    EXPECT_EQ(0u, button->LBN_PRESS_IN);
}

TEST_F(PushButtonTest, ReleaseOutsideBeforeTheLeavingPostsNothing)
{
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(LBN_PRESS, 105, 110);
    // The release lies outside and is queued ahead of the leaving move, so the button still looks
    // pressed after the first dispatch, and only the move raises it.
    loop->post(LBN_RELEASE, 300, 300);
    loop->post(MOUSE_MOVE, 300, 300);
    loop->reflex();
    loop->dispatch();
    EXPECT_TRUE(pressed());
    EXPECT_EQ(1u, button->LBN_PRESS_IN);
    loop->run();
    EXPECT_TRUE(raised());
    EXPECT_EQ(0u, button->LBN_PRESS_IN);
    EXPECT_EQ(0, loop->count(id));
}

TEST_F(PushButtonTest, PressReadWithTheEnteringMoveDoesNotPress)
{
    // The press is queued ahead of the move, the order in which one device reading posts them, so
    // it arrives before the button has been entered.
    loop->post(LBN_PRESS, 105, 110);
    loop->post(MOUSE_MOVE, 105, 110);
    loop->run();
    EXPECT_TRUE(raised());
    loop->send(LBN_RELEASE, 105, 110);
    EXPECT_EQ(0, loop->count(id));
}

TEST_F(PushButtonTest, SecondPressRedrawsAndTheReleaseClicksOnce)
{
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(LBN_PRESS, 105, 110);
    // Wiping the canvas means the pressed pixel can come only from a redraw at the second press.
    clear_to_color(canvas, paper);
    loop->send(LBN_PRESS, 106, 111);
    EXPECT_TRUE(pressed());
    EXPECT_EQ(1u, button->LBN_PRESS_IN);
    loop->send(LBN_RELEASE, 106, 111);
    loop->send(LBN_RELEASE, 106, 111);
    EXPECT_EQ(1, loop->count(id));
}

}  // namespace
