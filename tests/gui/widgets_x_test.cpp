// Widgets that draw while the real pointer is on the screen. The library
// draws the pointer into the screen bitmap and keeps what lay under it: a
// widget that draws without hiding the pointer first gets the pointer into
// its images, or has its new look undone where the pointer was once the
// pointer goes. The widgets are driven by messages handed to their console,
// so the pointer itself never moves.
#include <string>
#include <vector>

#include "coaster.h"
#include "colorbar.h"
#include "draw.h"
#include "msg_records.h"
#include "pixels.h"
#include "pushbutton.h"
#include "xtest.h"

namespace {

class PointerShownTest : public XDevices {
protected:
    Console* console = nullptr;
    int px = 0, py = 0;  // where the pointer stands

    void SetUp() override
    {
        XDevices::SetUp();
        paintBackground(screen);
        MOUSE->install();
        ASSERT_TRUE(until([] { return differences(nullptr) > 0; }, [] { poll_mouse(); }));
        px = mouse_x;
        py = mouse_y;
        console = new Console(0, "WIDGETS", 1);
    }
    void TearDown() override
    {
        delete console;
        XDevices::TearDown();
    }

    // The picture `expected` gives where it yields a colour, the background
    // where it yields -1.
    static PixelRule onBackground(const std::function<int(int, int)>& expected)
    {
        return [expected](int x, int y) {
            int want = expected ? expected(x, y) : -1;
            return want < 0 ? backgroundPattern(x, y) : want;
        };
    }

    // How many screen pixels differ from that picture.
    static long differences(const std::function<int(int, int)>& expected)
    {
        return mismatches(screen, 0, 0, SCREEN_W - 1, SCREEN_H - 1, onBackground(expected)).count;
    }

    // The pointer is shown again after the action; taken away, it leaves
    // exactly the picture `expected` describes.
    void expectPicture(const std::function<int(int, int)>& expected)
    {
        EXPECT_EQ(1, MOUSE->VISIBLE);
        EXPECT_GT(differences(expected), 0) << "the pointer is not on the screen";
        MOUSE->hide();
        EXPECT_TRUE(pixelsAre(screen, onBackground(expected)));
        MOUSE->show();
    }

    void send(DWORD message, int x, int y)
    {
        MSG m = mouseMessage(message, x, y);
        console->Respond(&m);
        console->Reflex();
    }
};

// Records whether the pointer was shown each time a look is drawn.
struct WatchedButton : PushButton {
    std::vector<int> shownAtDraw;
    WatchedButton(int l, int t) : PushButton(1, l, t, 20, 20, "", 1) {}
    void pbup() override
    {
        shownAtDraw.push_back(MOUSE->VISIBLE);
        PushButton::pbup();
    }
    void pbdown() override
    {
        shownAtDraw.push_back(MOUSE->VISIBLE);
        PushButton::pbdown();
    }
};

TEST_F(PointerShownTest, PushButtonActionsDrawWithThePointerHidden)
{
    // Row T+1 and column L+1, where the two looks differ, run under the
    // pointer's tip.
    const int L = px - 1, T = py - 1;
    WatchedButton* b = new WatchedButton(L, T);
    console->PUT_MAXIMUS(b);
    b->startMOUSE_MOVE_IMPULSES();
    BITMAP* looks[2] = {create_bitmap(20, 20), create_bitmap(20, 20)};  // pressed, raised
    MOUSE->hide();
    b->pbdown();
    blit(screen, looks[0], L, T, 0, 0, 20, 20);
    b->pbup();
    blit(screen, looks[1], L, T, 0, 0, 20, 20);
    MOUSE->show();
    b->shownAtDraw.clear();
    auto look = [&](int up) {
        return [&, up](int x, int y) {
            if (x < L || x >= L + 20 || y < T || y >= T + 20)
                return -1;
            return getpixel(looks[up], x - L, y - T);
        };
    };

    send(MOUSE_MOVE, px, py);
    send(LBN_PRESS, px, py);
    expectPicture(look(0));
    send(LBN_RELEASE, px, py);  // the click
    expectPicture(look(1));
    EXPECT_EQ(1u, MSG_Q->PRIMUS ? MSG_Q->GET_PRIMUS_MESSAGE()->message : 0u);
    send(LBN_PRESS, px, py);
    send(MOUSE_MOVE, px + 100, py + 100);  // leaving while pressed
    expectPicture(look(1));
    EXPECT_EQ((std::vector<int>{0, 0, 0, 0}), b->shownAtDraw);
    destroy_bitmap(looks[0]);
    destroy_bitmap(looks[1]);
}

TEST_F(PointerShownTest, CoasterGrabDragAndDropWithThePointerHidden)
{
    const int W = 40, H = 30, L = px - 10, T = py - 10;
    MOUSE->hide();
    Coaster* c = new Coaster(1, L, T, W, H, "coaster", 7);
    c->show();
    MOUSE->show();
    console->PUT_MAXIMUS(c);
    c->startMOUSE_MOVE_IMPULSES();
    // The coaster at (l, t): its outline, and inside it what lay inside at
    // its first place.
    auto at = [&](int l, int t) {
        return [=](int x, int y) {
            if (x < l || x >= l + W || y < t || y >= t + H)
                return -1;
            if (x == l || x == l + W - 1 || y == t || y == t + H - 1)
                return 15;
            return backgroundPattern(x - l + L, y - t + T);
        };
    };
    // An image holds `expected` shifted to (l, t), without a trace of the pointer.
    auto imageHolds = [&](BITMAP* image, const std::function<int(int, int)>& expected, int l,
                          int t) {
        PixelRule want = onBackground(expected);
        return pixelsAre(image, 0, 0, W - 1, H - 1,
                         [&](int x, int y) { return want(l + x, t + y); });
    };
    auto plain = [](int, int) { return -1; };

    send(MOUSE_MOVE, px, py);
    send(LBN_PRESS, px, py);  // the grab
    EXPECT_TRUE(imageHolds(c->FOREGROUND, at(L, T), L, T));
    expectPicture(at(L, T));
    send(MOUSE_MOVE, px + 6, py + 4);  // a drag step; the new place still covers the pointer
    EXPECT_TRUE(imageHolds(c->BACKGROUND, plain, L + 6, T + 4));
    expectPicture(at(L + 6, T + 4));
    send(LBN_RELEASE, px + 9, py + 7);  // the drop
    EXPECT_TRUE(imageHolds(c->BACKGROUND, plain, L + 9, T + 7));
    expectPicture(at(L + 9, T + 7));
    EXPECT_EQ(L + 9, c->left);
    EXPECT_EQ(T + 7, c->top);
}

// The bar is drawn, and a colour picked under the pointer, with the pointer
// taken off the screen: the pick reads the cell, not the pointer's image.
TEST_F(PointerShownTest, ColorBarDrawsAndPicksWithThePointerHidden)
{
    const int L = px - 60, T = py - 5, R = L + 129, B = T + 19, first = 100;
    ColorBar* bar = new ColorBar(1, L, T, 3);
    console->PUT_MAXIMUS(bar);
    bar->startMOUSE_MOVE_IMPULSES();
    bar->StartColor = first;
    int swatch = -1;
    auto look = [&](int x, int y) {
        if (x < L || x > R || y < T || y > B)
            return -1;
        if (y == T || y == B)
            return 0;
        if (y <= T + 9)
            return x == L ? 0 : first + (x >= L + 121 ? 15 : (x - L - 1) / 8);
        return x == L || x == R ? 0 : swatch;
    };

    bar->show();
    expectPicture(look);
    send(MOUSE_MOVE, px, py);
    send(LBN_PRESS, px, py);
    MOUSE->pdPOINT = POINT{px, py};
    send(LBN_RELEASE, px, py);  // the click picks the cell under the pointer
    EXPECT_EQ(first + 7, DRAW_COLOR);
    swatch = first + 7;
    expectPicture(look);
}

}  // namespace
