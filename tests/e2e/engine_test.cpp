// The `engine` program, used through its window.
#include "harness.h"

#include <gtest/gtest-spi.h>

namespace {

using e2e::Shot;
using e2e::sleepFor;

class Engine : public e2e::Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(start(ENGINE_PROGRAM, "engine"));
    }

    // The screen as engine leaves it: the squares, "grafix going" in 15 on
    // 0, the strip, and black elsewhere; -1 for the squares and a generous
    // box round the pointer, which change.
    static int expected(int x, int y, int pointerX, int pointerY)
    {
        static const auto text = e2e::textMask("grafix going");
        if (x <= 100 && y <= 50)
            return -1;
        if (x >= pointerX - 40 && x < pointerX + 40 && y >= pointerY - 40 && y < pointerY + 60)
            return -1;
        if (x >= 100 && x < 196 && y >= 100 && y < 108)
            return text[y - 100][x - 100] ? 15 : 0;
        return y >= 400 ? 8 : 0;
    }
};

TEST_F(Engine, ShowsItsTextAndStripButNoConsoleNorReadouts)
{
    // Before any input the pointer is at the centre.
    Shot a = shot();
    EXPECT_EQ(a.check(0, 0, 639, 479, [](int x, int y) { return expected(x, y, 320, 240); }), "");

    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(560, 300));
    auto settled = [](const Shot& s) {
        return s.check(0, 0, 639, 479, [](int x, int y) { return expected(x, y, 560, 300); });
    };
    Shot b = a;
    waitFor([&](const Shot& s) { return settled(s).empty(); }, 5, &b);
    EXPECT_EQ(settled(b), "") << "the text stays, and nothing appears at 200,200 or 200,210";
}

TEST_F(Engine, PressesPlotColour15AlsoAfterAPauseWithoutMouseInput)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(400, 250));
    sleepFor(0.2);  // the move is read before the press
    ASSERT_NO_FATAL_FAILURE(click());
    ASSERT_NO_FATAL_FAILURE(moveTo(450, 300));
    EXPECT_TRUE(waitFor([](const Shot& s) { return s.is(400, 250, 15); }, 5));

    sleepFor(3);  // no mouse input for a while
    ASSERT_NO_FATAL_FAILURE(moveTo(300, 350));
    sleepFor(0.2);  // as above
    ASSERT_NO_FATAL_FAILURE(click());
    ASSERT_NO_FATAL_FAILURE(moveTo(350, 300));
    Shot s = shot();
    waitFor([](const Shot& s) { return s.is(300, 350, 15); }, 5, &s);
    EXPECT_TRUE(s.is(300, 350, 15)) << "mouse input stopped";
    EXPECT_EQ(
        s.check(290, 340, 310, 360, [](int x, int y) { return x == 300 && y == 350 ? 15 : 0; }),
        "");
}

TEST_F(Engine, EscapeEndsWithStatus0AndShutDownLeavesNoLeak)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(300, 300));
    ASSERT_NO_FATAL_FAILURE(click());
    ASSERT_NO_FATAL_FAILURE(moveTo(320, 320));
    // In the sanitizer build a leak would end the program with an error
    // status and a report.
    expectEscapeEndsWithStatus0();
}

// What the harness does when the library loses steps: here a move behind
// its back stands for them. It finds the pointer where it is and goes on
// from there, so the press lands where it was aimed.
TEST_F(Engine, APressLandsWhereAimedAfterAMoveTheHarnessDidNotMake)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(200, 300));
    ASSERT_EQ(e2e::sh("xdotool mousemove_relative -- 150 100"), 0);
    sleepFor(0.2);
    ASSERT_NO_FATAL_FAILURE(moveTo(400, 250));
    sleepFor(0.2);  // the move is read before the press
    ASSERT_NO_FATAL_FAILURE(click());
    ASSERT_NO_FATAL_FAILURE(moveTo(450, 300));
    Shot s = shot();
    waitFor([](const Shot& s) { return s.is(400, 250, 15); }, 5, &s);
    EXPECT_TRUE(s.is(400, 250, 15)) << "the press missed its place";
    EXPECT_EQ(s.check(530, 330, 570, 370, [](int, int) { return 0; }), "")
        << "the press landed where the stray move left the pointer";
}

// A pointer that is not where it must be fails the test and says where it
// is: the library stops it at the screen's edge.
TEST_F(Engine, AMoveThatCannotArriveFailsNamingTheTargetAndWhereThePointerIs)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(600, 300));
    static decltype(this) self;
    self = this;
    EXPECT_FATAL_FAILURE(self->moveTo(700, 300),
                         "the pointer does not reach 700,300: seen at 639,300");
}

}  // namespace
