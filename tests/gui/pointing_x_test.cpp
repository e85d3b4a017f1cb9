#include "xtest.h"

namespace {

class PointingXTest : public XDevices {
protected:
    void SetUp() override
    {
        XDevices::SetUp();
        clear_to_color(screen, 0);
        MOUSE->install();
        poll_mouse();  // from here on callbacks come from polls, as in the program
    }
    // Whether the pointer is drawn: the screen was cleared to 0 and nothing
    // else draws on it. The whole screen is searched, since the library may
    // learn a new position between drawing the pointer and this look.
    static bool pointerDrawn()
    {
        for (int y = 0; y < SCREEN_H; y++)
            for (int x = 0; x < SCREEN_W; x++)
                if (getpixel(screen, x, y) != 0)
                    return true;
        return false;
    }
    // The main loop's order: poll, one reflex pass.
    void loopstep()
    {
        poll_mouse();
        pass();
    }
};

TEST_F(PointingXTest, InstallShowsThePointerAndHideShowDoNotNest)
{
    EXPECT_EQ(1, MOUSE->On);
    EXPECT_EQ(1, MOUSE->VISIBLE);
    // The library draws the pointer once it knows the X pointer is over the
    // window, which it may learn only at a later poll.
    EXPECT_TRUE(until(pointerDrawn, [] { poll_mouse(); }));
    MOUSE->hide();
    MOUSE->hide();
    EXPECT_EQ(0, MOUSE->VISIBLE);
    EXPECT_FALSE(pointerDrawn());
    MOUSE->show();
    EXPECT_EQ(1, MOUSE->VISIBLE);
    EXPECT_TRUE(pointerDrawn());
    MOUSE->OFF();
    EXPECT_FALSE(pointerDrawn());
    MOUSE->show();
    EXPECT_EQ(0, MOUSE->VISIBLE);
    MOUSE->ON();
    EXPECT_TRUE(pointerDrawn());
}

// A real move to the upper left, read together with every button edge set
// by hand: one reading posts all five, in order, with the same counts (a
// negative count as its two's complement) and the same point.
TEST_F(PointingXTest, OneReadingPostsInOrderWithEqualParameters)
{
    xdotool("mousemove_relative -- -30 -20");
    ASSERT_TRUE(until([] { return MouseAction == 1; }, [] { poll_mouse(); }));
    myMouseFlags = MOUSE_FLAG_LEFT_DOWN | MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_RIGHT_DOWN |
                   MOUSE_FLAG_RIGHT_UP | MOUSE_FLAG_MOVE;
    ASSERT_EQ(5, pass());
    const DWORD order[] = {1104, 1101, 1103, 1100, 1106};
    for (int i = 0; i < 5; i++) {
        const MSG& m = posted[i];
        EXPECT_EQ(order[i], m.message);
        EXPECT_EQ(0u, m.hModule);
        EXPECT_EQ(static_cast<DWORD>(-30), m.wParam);
        EXPECT_EQ(static_cast<DWORD>(-20), m.lParam);
        EXPECT_EQ(290, m.pt.x);
        EXPECT_EQ(220, m.pt.y);
    }
    EXPECT_EQ(-30, MOUSE->MOVE_X);
    EXPECT_EQ(-20, MOUSE->MOVE_Y);
}

TEST_F(PointingXTest, RealClickPostsPressThenRelease)
{
    // In the background, so the loop keeps polling while the button is held.
    xdotool("mousedown 1 sleep 0.3 mouseup 1 &");
    auto has = [&](DWORD n) {
        for (const MSG& m : posted)
            if (m.message == n)
                return true;
        return false;
    };
    ASSERT_TRUE(until([&] { return has(LBN_RELEASE); }, [&] { loopstep(); }));
    std::vector<DWORD> buttons;
    for (const MSG& m : posted)
        if (m.message != MOUSE_MOVE)
            buttons.push_back(m.message);
    EXPECT_EQ((std::vector<DWORD>{1100, 1103}), buttons);
    EXPECT_EQ(0, MOUSE->L_BUTTON);
    EXPECT_EQ(320, posted.back().pt.x);
    EXPECT_EQ(240, posted.back().pt.y);
}

}  // namespace
