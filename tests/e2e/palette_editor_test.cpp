// The palette editor `test`, used through its window.
#include "button_look.h"
#include "harness.h"

namespace {

using e2e::Shot;
using e2e::sleepFor;

class PaletteEditor : public e2e::Session {
protected:
    void SetUp() override
    {
        Session::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(start(TEST_PROGRAM, "test"));
    }
};

// The bar's first colour: the lowest k for which the 16 cells show colours
// k to k + 15, or -1.
int barStart(const Shot& s)
{
    for (int k = 0; k <= 244; k++) {
        bool all = true;
        for (int c = 0; c < 16 && all; c++)
            all = s.is(114 + 8 * c, 105, k + c);
        if (all)
            return k;
    }
    return -1;
}

// A raised 10x20 button at L, T with its caption; -1 where it draws nothing.
int raisedButton(int L, int T, const std::vector<std::vector<int>>& caption, int x, int y)
{
    if (x >= L + 2 && x <= L + 9 && y >= T + 2 && y <= T + 9 && caption[y - T - 2][x - L - 2])
        return 0;
    return buttonLook(true, L, T, L + 9, T + 19, x, y, -1);
}

// Every pixel of the box is 0 or 1, and some are 1.
std::string readout(const Shot& s, int x, int y, int w)
{
    int ones = 0;
    for (int j = y; j < y + 8; j++)
        for (int i = x; i < x + w; i++) {
            if (s.is(i, j, 1))
                ones++;
            else if (!s.is(i, j, 0))
                return "(" + std::to_string(i) + "," + std::to_string(j) + ") is neither 0 nor 1";
        }
    return ones ? "" : "nothing drawn at " + std::to_string(x) + "," + std::to_string(y);
}

// The rectangle shows at most two colours.
std::string colours(const Shot& s, int x1, int y1, int x2, int y2)
{
    std::vector<e2e::Rgb> seen;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            e2e::Rgb c = s.at(x, y);
            bool known = false;
            for (const e2e::Rgb& k : seen)
                known = known || k == c;
            if (!known)
                seen.push_back(c);
        }
    return seen.size() <= 2 ? "" : std::to_string(seen.size()) + " colours";
}

TEST_F(PaletteEditor, StartsWithStripConsoleReadoutsAndCyclingSquares)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(560, 300));  // clear of everything looked at
    // The moves are dispatched: the dispatch phase's readout shows.
    Shot a = shot();
    waitFor([](const Shot& s) { return readout(s, 200, 210, 8).empty(); }, 5, &a);

    EXPECT_EQ(a.check(0, 400, 639, 479, [](int, int) { return 8; }), "");
    EXPECT_EQ(a.check(0, 120, 639, 399,
                      [](int x, int y) {
                          return (x >= 200 && x < 298 && y >= 200 && y < 218) ||
                                         (x >= 520 && y >= 260 && y < 360)
                                     ? -1
                                     : 0;
                      }),
              "")
        << "only the readouts and the pointer on the background";

    // The bar: outline, cells 0 to 15, swatch not yet painted.
    EXPECT_EQ(a.check(110, 100, 239, 119,
                      [](int x, int y) {
                          if (y == 100 || y == 119 || x == 110)
                              return 0;
                          if (y <= 109)
                              return x >= 231 ? 15 : (x - 111) / 8;
                          return 0;
                      }),
              "");
    for (int c = 0; c < 16; c++)
        EXPECT_TRUE(a.is(111 + 8 * c + 4, 105, c)) << "cell " << c;

    const auto lt = e2e::textMask("<"), gt = e2e::textMask(">");
    EXPECT_EQ(
        a.check(100, 100, 109, 119, [&](int x, int y) { return raisedButton(100, 100, lt, x, y); }),
        "");
    EXPECT_EQ(
        a.check(240, 100, 249, 119, [&](int x, int y) { return raisedButton(240, 100, gt, x, y); }),
        "");

    EXPECT_EQ(readout(a, 200, 200, 8), "");
    EXPECT_EQ(readout(a, 200, 210, 8), "");
    const auto label = e2e::textMask("mouseaction");
    EXPECT_EQ(readout(a, 210, 200, 88), "");
    EXPECT_EQ(
        a.check(210, 200, 297, 207, [&](int x, int y) { return label[y - 200][x - 210] ? 1 : -1; }),
        "");

    // The squares fill their places (a shot may catch one half repainted),
    // and both change while the loop runs and messages are dispatched.
    EXPECT_EQ(colours(a, 0, 0, 50, 50), "");
    EXPECT_EQ(colours(a, 51, 0, 100, 50), "");
    EXPECT_EQ(a.check(0, 51, 101, 51, [](int, int) { return 0; }), "");
    EXPECT_EQ(a.check(101, 0, 101, 51, [](int, int) { return 0; }), "");
    bool changed = false;
    for (int tries = 0; tries < 3 && !changed; tries++) {
        ASSERT_NO_FATAL_FAILURE(moveTo(px + 5, py + 5));
        ASSERT_NO_FATAL_FAILURE(moveTo(px - 5, py - 5));
        changed = waitFor(
            [&](const Shot& b) {
                return !(b.at(25, 25) == a.at(25, 25)) && !(b.at(75, 25) == a.at(75, 25));
            },
            1);
    }
    EXPECT_TRUE(changed);
}

// The loop steps far faster than a person can click: even a short hold runs
// the bar to its bound. What shows that the stepping follows the button is
// its look (pressed exactly while it steps) and the bar staying put after the
// release; the exact count of steps per click is a unit test's business.
TEST_F(PaletteEditor, HoldingIncRunsTheColoursUpAndHoldingDecBringsThemBackTo0)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(245, 110));
    sleepFor(0.3);  // the move is dispatched and the button's responses come on
    ASSERT_NO_FATAL_FAILURE(pressButton());
    Shot held = shot();
    EXPECT_TRUE(waitFor([](const Shot& s) { return barStart(s) == 244; }, 10, &held))
        << "bar at " << barStart(held);
    EXPECT_TRUE(held.is(241, 101, 8)) << "\">\" not drawn pressed";
    ASSERT_NO_FATAL_FAILURE(releaseButton());
    Shot a = shot();
    waitFor([](const Shot& s) { return s.is(241, 101, 15); }, 5, &a);
    EXPECT_TRUE(a.is(241, 101, 15)) << "\">\" not drawn raised";
    EXPECT_EQ(barStart(a), 244);

    ASSERT_NO_FATAL_FAILURE(moveTo(104, 110));
    sleepFor(0.3);  // as above
    ASSERT_NO_FATAL_FAILURE(pressButton());
    EXPECT_TRUE(waitFor([](const Shot& s) { return barStart(s) == 0; }, 10, &held))
        << "bar at " << barStart(held);
    EXPECT_TRUE(held.is(101, 101, 8)) << "\"<\" not drawn pressed";
    ASSERT_NO_FATAL_FAILURE(releaseButton());
    Shot b = shot();
    waitFor([](const Shot& s) { return s.is(101, 101, 15); }, 5, &b);
    EXPECT_TRUE(b.is(101, 101, 15)) << "\"<\" not drawn raised";
    sleepFor(0.3);  // the bar must not move on meanwhile
    Shot c = shot();
    EXPECT_EQ(barStart(b), 0);
    EXPECT_TRUE(c.sameAs(b, 100, 100, 250, 109)) << "the bar changed after the release";
}

TEST_F(PaletteEditor, PressPlotsTheDrawingColourAndDraggingOnTheBarPicksOne)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(400, 250));
    sleepFor(0.2);  // the move is dispatched before the press
    ASSERT_NO_FATAL_FAILURE(click());
    ASSERT_NO_FATAL_FAILURE(moveTo(450, 300));
    EXPECT_TRUE(waitFor([](const Shot& s) { return s.is(400, 250, 15); }, 5))
        << "a press on the background plots colour 15";

    // Each step is dispatched before the next; the bar's responses come on
    // after the first move.
    ASSERT_NO_FATAL_FAILURE(moveTo(154, 105));  // cell 5
    sleepFor(0.3);
    ASSERT_NO_FATAL_FAILURE(pressButton());
    sleepFor(0.2);
    ASSERT_NO_FATAL_FAILURE(moveTo(186, 105));  // cell 9
    sleepFor(0.2);
    ASSERT_NO_FATAL_FAILURE(releaseButton());
    sleepFor(0.2);
    ASSERT_NO_FATAL_FAILURE(moveTo(400, 300));
    auto swatch = [](const Shot& s) {
        return s.check(111, 110, 238, 118, [](int, int) { return 9; });
    };
    Shot picked = shot();
    waitFor([&](const Shot& s) { return swatch(s).empty() && s.is(154, 105, 15); }, 5, &picked);
    EXPECT_EQ(swatch(picked), "") << "the swatch shows colour 9";
    EXPECT_TRUE(picked.is(154, 105, 15)) << "the press plotted on the bar";

    ASSERT_NO_FATAL_FAILURE(click());
    ASSERT_NO_FATAL_FAILURE(moveTo(450, 350));
    auto lone = [](const Shot& s) {
        return s.check(390, 290, 410, 310, [](int x, int y) { return x == 400 && y == 300 ? 9 : 0; });
    };
    Shot plotted = shot();
    waitFor([&](const Shot& s) { return lone(s).empty(); }, 5, &plotted);
    EXPECT_TRUE(plotted.is(400, 300, 9));
    EXPECT_EQ(lone(plotted), "");
}

TEST_F(PaletteEditor, EscapeEndsAtOnceWithStatus0)
{
    ASSERT_NO_FATAL_FAILURE(toCorner());
    ASSERT_NO_FATAL_FAILURE(moveTo(300, 300));
    expectEscapeEndsWithStatus0();
}

}  // namespace
