/*
 * Draws on the fixture's memory screen through the functions under test and compares the outcome
 * with what is expected. Most tests build the expected picture in `reference`, either with
 * Allegro's own calls, which name their target bitmap, or by snapshotting one drawing and then
 * making a second that must match it. Colours, fill and text box colours are global state that
 * every drawing call may read or change, so several tests also check what a call leaves behind.
 * The run tests use byte buffers instead, and check both the order of the pixels visited and where
 * the run ends.
 */
#include <gtest/gtest.h>

#include <float.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <allegro.h>

#include <string>
#include <utility>
#include <vector>

#include "draw.h"
#include "drawtest.h"
#include "text.h"
#include "textbox.h"

// ---- primitives and bevelled bars ----

TEST_F(Draw, PrimitivesUseTheCurrentColours)
{
    setfillstyle(7, 5);  // any style fills solid
    bar(10, 10, 12, 11);
    setcolor(9);
    rectangle(20, 10, 23, 13);
    line(30, 10, 33, 13);
    ::rectfill(reference, 10, 10, 12, 11, 5);
    ::rect(reference, 20, 10, 23, 13, 9);
    ::line(reference, 30, 10, 33, 13, 9);
    expectScreenIsReference();

    // A pixel is drawn in the colour passed with it, so 9, 5 and 7 set above must still be current
    // afterwards.
    putpixel(50, 50, 200);
    EXPECT_EQ(getpixel(50, 50), 200);
    EXPECT_EQ(myDrawColor, 9);
    EXPECT_EQ(myFillColor, 5);
    EXPECT_EQ(myFillStyle, 7);
    // Columns run from 0 to 639, so -1 and 640 are the nearest ones outside; reading there gives
    // -1, which is no palette colour.
    EXPECT_EQ(getpixel(-1, 0), -1);
    EXPECT_EQ(getpixel(640, 479), -1);
}

// One bevel style; `draw` takes two corners and the inside colour, and both functions run through
// the same checks.
struct Bevel {
    const char* name;
    void (*draw)(int, int, int, int, int);
    int topLeft;      // top row, left column
    int bottomRight;  // rest of the bottom row and right column
};

TEST_F(Draw, BevelledBarsFrameAndFill)
{
    const Bevel bevels[] = {{"raised", raisedbar, 15, 8}, {"lowered", loweredbar, 8, 15}};
    for (const Bevel& b : bevels) {
        SCOPED_TRACE(b.name);
        clear_to_color(canvas, 0);
        b.draw(10, 10, 20, 15, 27);
        // The scan goes two pixels beyond the bar on each side, so a frame drawn one pixel too
        // large is caught as well.
        for (int y = 8; y <= 17; y++)
            for (int x = 8; x <= 22; x++) {
                int want = 0;
                // The order of these branches settles the corners: 20,10 and 10,15 lie on two
                // edges each and count as top-left because that test comes first.
                if (x < 10 || x > 20 || y < 10 || y > 15)
                    want = 0;
                else if (y == 10 || x == 10)
                    want = b.topLeft;
                else if (y == 15 || x == 20)
                    want = b.bottomRight;
                else
                    want = 27;
                EXPECT_EQ(getpixel(x, y), want) << "at " << x << ", " << y;
            }
        EXPECT_EQ(getpixel(20, 10), b.topLeft);
        EXPECT_EQ(getpixel(10, 15), b.topLeft);
        EXPECT_EQ(getpixel(20, 15), b.bottomRight);
        EXPECT_EQ(myDrawColor, b.bottomRight);
        EXPECT_EQ(myFillColor, 27);
        EXPECT_EQ(myFillStyle, SOLID_FILL);

        // No fill is set before this call, so it shows that the bevelled bar leaves its inside
        // colour, 27, for the next bar.
        bar(30, 30, 31, 31);  // fills in the bar's inside colour
        EXPECT_EQ(getpixel(31, 31), 27);
    }
}

// ---- text ----

TEST_F(Draw, TextMeasures)
{
    EXPECT_EQ(textwidth("abc"), 24);
    EXPECT_EQ(textwidth(""), 0);
    EXPECT_EQ(textheight(""), 8);
    EXPECT_EQ(textheight("abc"), 8);
    EXPECT_EQ(charwidth('A'), 8);
    // The terminator has no width, unlike a printable character's 8.
    EXPECT_EQ(charwidth('\0'), 0);
}

TEST_F(Draw, IntegersAsDecimalText)
{
    // INT_MIN is here because its magnitude does not fit in an int: a conversion that negates
    // first and then takes digits would overflow.
    const std::pair<int, const char*> cases[] = {
        {-1, "-1"}, {0, "0"}, {INT_MIN, "-2147483648"}, {305, "305"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
        setcolor(15);
        outtextxy(100, 40, c.first);
        ::textout_ex(reference, font, c.second, 100, 40, 15, -1);
        expectScreenIsReference();
    }
}

TEST_F(Draw, TextKeepsTheLibrarysBackgroundMode)
{
    // The other text tests expect background -1, which leaves the pixels between the strokes
    // alone; here the cells must be filled with 3, so the drawing call may not force a mode of its
    // own.
    text_mode(3);  // opaque cells, as the engine program leaves it
    setcolor(15);
    outtextxy(5, 5, "hi");
    ::textout_ex(reference, font, "hi", 5, 5, 15, 3);
    expectScreenIsReference();
}

TEST_F(Draw, FloatingPointText)
{
    // With no count of decimals a double shows 16 of them, trailing zeros included; with a count
    // of 1, -1.5 stays as it is. A String draws the same whether passed by value or by address.
    setcolor(12);
    outtextxy(0, 0, 2.5);
    outtextxy(0, 20, -1.5, 1);
    outtextxy(0, 40, String("str"));
    String s("ptr");
    outtextxy(0, 60, &s);
    ::textout_ex(reference, font, "2.5000000000000000", 0, 0, 12, -1);
    ::textout_ex(reference, font, "-1.5", 0, 20, 12, -1);
    ::textout_ex(reference, font, "str", 0, 40, 12, -1);
    ::textout_ex(reference, font, "ptr", 0, 60, 12, -1);
    expectScreenIsReference();
}

TEST_F(Draw, LargestNumbersStayInTheirBuffers)
{
    // Up to 309 digits before the point, then 16 decimals.
    const double values[] = {1e308, -DBL_MAX, DBL_MAX};
    for (double v : values) {
        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
        // The longest text is -DBL_MAX with 17 decimals: sign, 309 digits, point and decimals make
        // 328 characters and a terminator.
        char expected[400];
        snprintf(expected, sizeof expected, "%.16f", v);
        setcolor(15);
        outtextxy(0, 0, v);
        outtextxy(0, 10, v, 40);
        textbox(0, 30, v, 16);
        textbox(0, 50, "n=", v, 16);
        // The numbers are drawn first and become the reference; the same texts drawn as strings
        // must then match. Characters are 8 wide, so 80 of them reach the right edge and the
        // comparison covers the leading digits.
        snapshotAsReference();

        clear_to_color(canvas, 0);
        setcolor(15);
        outtextxy(0, 0, expected);
        snprintf(expected, sizeof expected, "%.17f", v);  // fcvt gives no more decimals than this
        outtextxy(0, 10, expected);
        snprintf(expected, sizeof expected, "%.16f", v);
        textbox(0, 30, expected);
        textbox(0, 50, ("n=" + std::string(expected)).c_str());
        expectScreenIsReference();
    }
}

// ---- text boxes ----

TEST_F(Draw, TextBoxExtentAndColours)
{
    // The first case repeats the colours the fixture sets; the second differs in all three, so a
    // box that ignored settextboxcolors would fail.
    struct Case {
        int outline, background, text;
    } cases[] = {{8, 7, 0}, {1, 15, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
        // The box is the text plus 7 pixels wide and plus 6 high: 24 + 7 = 31 columns, 10 to 40,
        // and 8 + 6 = 14 rows, 20 to 33.
        settextboxcolors(c.outline, c.background, c.text);
        textbox(10, 20, "abc");
        // x 10 to 40, y 20 to 33; the text's first row right under the outline.
        ::rectfill(reference, 10, 20, 40, 33, c.background);
        ::rect(reference, 10, 20, 40, 33, c.outline);
        ::textout_ex(reference, font, "abc", 13, 21, c.text, -1);
        expectScreenIsReference();
        EXPECT_EQ(myDrawColor, c.text);
        EXPECT_EQ(myFillColor, c.background);
        EXPECT_EQ(myFillStyle, SOLID_FILL);
    }
}

TEST_F(Draw, NumberBoxesShowTheirText)
{
    // Lambdas without captures convert to a plain function pointer, which lets one table reach a
    // different textbox overload in each row.
    struct Case {
        void (*box)(int, int);
        const char* text;
    } cases[] = {
        {[](int x, int y) { textbox(x, y, 4294967295u); }, "-1"},
        {[](int x, int y) { textbox(x, y, static_cast<unsigned char>(255)); }, "255"},
        {[](int x, int y) { textbox(x, y, 3.14159, 2); }, "3.14"},
        {[](int x, int y) { textbox(x, y, 0.05, 2); }, ".05"},
    };
    // The box drawn from the string is the reference, so only the number's conversion is tested:
    // an unsigned int shows as signed, an unsigned char as a number rather than a character, and a
    // fraction below 1 has no leading zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clear_to_color(canvas, 0);
        textbox(10, 20, c.text);
        snapshotAsReference();
        clear_to_color(canvas, 0);
        c.box(10, 20);
        expectScreenIsReference();
    }
}

TEST_F(Draw, LabelAndNumberShareOneBox)
{
    // The label's two characters take 16 pixels from the text start at 13, so the number begins at
    // 29 with no gap.
    textbox(10, 20, "ab", 3.14159, 2);
    // 2 + 4 characters: 55 pixels wide, the number right after the label.
    EXPECT_EQ(getpixel(64, 20), 8);
    EXPECT_EQ(getpixel(64, 33), 8);
    EXPECT_EQ(getpixel(65, 20), 0);
    ::rectfill(reference, 10, 20, 64, 33, 7);
    ::rect(reference, 10, 20, 64, 33, 8);
    ::textout_ex(reference, font, "ab", 13, 21, 0, -1);
    ::textout_ex(reference, font, "3.14", 29, 21, 0, -1);
    expectScreenIsReference();
    EXPECT_EQ(myDrawColor, 0);
    EXPECT_EQ(myFillColor, 7);
}

TEST_F(Draw, ImageSize)
{
    // The size is width times height plus 4, both corners included: 10 x 10 + 4 = 104. Corners at
    // 5 and 4 give sides of 0, which leaves just the 4.
    EXPECT_EQ(imsize(0, 0, 9, 9), 104);
    EXPECT_EQ(imsize(5, 5, 4, 4), 4);
    EXPECT_EQ(imsize(0, 0, 2, 1), 10);
}

TEST_F(Draw, ImageSizeAtTheLimitsOfInt)
{
    struct Box {
        int x1, y1, x2, y2, size;
    };
    // Results outside int are clamped to the nearer limit, not wrapped. A reversed corner gives a
    // negative side: -1 x 10 + 4 = -6. In the first row the width is INT_MAX - 4, so adding 4
    // lands exactly on INT_MAX.
    const Box boxes[] = {
        {0, 0, INT_MAX - 5, 0, INT_MAX},                // the largest size that fits
        {-1073741824, 1, 1073741823, 0, 4},             // a side of 2^31 times a side of 0
        {0, 0, -2, 9, -6},                              // corners out of order
        {0, 0, INT_MAX - 4, 0, INT_MAX},                // one past the largest, clamped
        {0, 0, 65535, 65535, INT_MAX},                  // 2^32 + 4, not 4
        {INT_MIN, 0, INT_MAX, 0, INT_MAX},              // a side of 2^32
        {INT_MAX, 0, INT_MIN, 0, INT_MIN},              // a side of 2 - 2^32
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX},  // 2^64: past 64 bits too
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN},  // (2 - 2^32) times 2^32
    };
    for (const Box& b : boxes)
        EXPECT_EQ(imsize(b.x1, b.y1, b.x2, b.y2), b.size)
            << b.x1 << "," << b.y1 << " to " << b.x2 << "," << b.y2;
}

// ---- pixel runs ----

using Points = std::vector<std::pair<int, int>>;

// Marks each pixel with a colour of its own, so a read tells which pixel it came from.
static int mark(int x, int y) { return 1 + x + 16 * y; }

// A run given by two corners and the pixels it must visit, in order. The number of visits is also
// the number of bytes read or written, and a pixel may appear more than once.
struct PixelRun {
    int x1, y1, x2, y2;
    Points visits;
};

// Checks one pair of read and write functions against the same visits. The visits must lie within
// 0 to 14 on both axes, since the marks and the expected grid cover no more.
static void checkRuns(void (*get)(int, int, int, int, unsigned char*),
                      void (*set)(int, int, int, int, unsigned char*),
                      const std::vector<PixelRun>& runs, BITMAP* canvas)
{
    for (const PixelRun& r : runs) {
        SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + " to " +
                     std::to_string(r.x2) + "," + std::to_string(r.y2));
        size_t n = r.visits.size();
        // Reading: from a screen where every pixel names itself.
        for (int y = 0; y < 15; y++)
            for (int x = 0; x < 15; x++)
                ::putpixel(canvas, x, y, mark(x, y));
        // The bytes after the run keep 0xEE unless the read goes too far. For a run without
        // visits, the first byte is already the guard.
        std::vector<unsigned char> got(n + 8, 0xEE);
        get(r.x1, r.y1, r.x2, r.y2, got.data());
        for (size_t i = 0; i < n; i++)
            EXPECT_EQ(got[i], mark(r.visits[i].first, r.visits[i].second)) << "read " << i;
        EXPECT_EQ(got[n], 0xEE) << "read past the run";

        // Writing: entry i lands on visit i, a later visit winning.
        clear_to_color(canvas, 0);
        std::vector<unsigned char> put(n);
        for (size_t i = 0; i < n; i++)
            put[i] = static_cast<unsigned char>(100 + i);
        set(r.x1, r.y1, r.x2, r.y2, put.data());
        // Pixels off the run stay 0 here, and the values written start at 100, so a stray write
        // shows up in the comparison below.
        std::vector<int> want(15 * 15, 0);
        for (size_t i = 0; i < n; i++)
            want[r.visits[i].first + 15 * r.visits[i].second] = static_cast<int>(100 + i);
        for (int y = 0; y < 15; y++)
            for (int x = 0; x < 15; x++)
                EXPECT_EQ(::getpixel(canvas, x, y), want[x + 15 * y]) << "wrote " << x << ", " << y;
    }
}

TEST_F(Draw, LineRunsVisitInOrder)
{
    // The walk steps along the longer axis and truncates the other coordinate. As a double, 1/3 is
    // slightly small, so 3 x m gives 0 and the first line ends at 3,0 instead of 3,1; likewise 6 x
    // m gives 1 in the last sloped run. Equal ends visit nothing, not one pixel.
    std::vector<PixelRun> runs = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},  // 3 x m lies just below 1
        {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 1}, {0, 1}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {5, 0, 5, 3, {{5, 0}, {5, 1}, {5, 2}, {5, 3}}},
        {10,
         0,
         0,
         0,
         {{10, 0}, {9, 0}, {8, 0}, {7, 0}, {6, 0}, {5, 0}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0}}},
        {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}}},  // 3 x m again
        {4, 4, 4, 4, {}},
        {0, 0, 0, 0, {}},
    };
    checkRuns(getline, setline, runs, canvas);
}

TEST_F(Draw, BoxRunsVisitTheBorder)
{
    // Columns come first, top and bottom for each x, then rows, left and right for each y: 3 x 2 +
    // 2 x 2 = 10. Corners are visited twice, so when writing, the later entry decides their
    // colour.
    const Points border = {{2, 5}, {2, 6}, {3, 5}, {3, 6}, {4, 5},
                           {4, 6}, {2, 5}, {4, 5}, {2, 6}, {4, 6}};
    std::vector<PixelRun> runs = {
        {2, 5, 4, 6, border},  // 3 wide, 2 high: 10 visits
        {4, 6, 2, 5, border},  // corners in reverse
        {4, 5, 2, 6, border},
        {1,
         1,
         3,
         1,
         {{1, 1}, {1, 1}, {2, 1}, {2, 1}, {3, 1}, {3, 1}, {1, 1}, {3, 1}}},  // one row high
    };
    checkRuns(getbox, setbox, runs, canvas);
}

TEST_F(Draw, BoxRunPutsTheBorderBack)
{
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            ::putpixel(canvas, x, y, (x * 7 + y * 13) & 255);
    snapshotAsReference();
    // The border from 10,15 to 30,25 is 21 wide and 11 high, and each side is stored in full,
    // corners counted twice.
    std::vector<unsigned char> saved(2 * 21 + 2 * 11);
    getbox(30, 25, 10, 15, saved.data());
    // The bar covers the whole saved border, so matching pixels can come only from setbox. The
    // inside is not saved and stays 44, which is why just the four sides are compared.
    raisedbar(5, 5, 35, 30, 44);
    setbox(30, 25, 10, 15, saved.data());
    for (int x = 10; x <= 30; x++) {
        EXPECT_EQ(getpixel(x, 15), ::getpixel(reference, x, 15));
        EXPECT_EQ(getpixel(x, 25), ::getpixel(reference, x, 25));
    }
    for (int y = 15; y <= 25; y++) {
        EXPECT_EQ(getpixel(10, y), ::getpixel(reference, 10, y));
        EXPECT_EQ(getpixel(30, y), ::getpixel(reference, 30, y));
    }
}

TEST_F(Draw, RunsOffTheScreenReadAs255AndDrawNothing)
{
    unsigned char c[3] = {0, 0, 0};
    putpixel(0, 0, 9);
    // Off-screen pixels still use up their byte: 255 is getpixel's -1 cut to a byte, and the one
    // visible pixel is third.
    getline(-2, 0, 0, 0, c);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 255);
    EXPECT_EQ(c[2], 9);
    unsigned char w[3] = {1, 2, 3};
    // Entries 1 and 2 fall off the screen and are dropped without shifting the rest, so column 0
    // gets 3.
    setline(-2, 0, 0, 0, w);
    EXPECT_EQ(getpixel(0, 0), 3);
}

// A border whose far edge is the last column or row an int can hold ends
// its passes there: 10 bytes for 3 by 2, each off the screen.
TEST_F(Draw, BoxRunsEndAtTheLimitsOfInt)
{
    const struct {
        int x1, y1, x2, y2;
    } boxes[] = {
        {INT_MAX - 2, 0, INT_MAX, 1},
        {0, INT_MAX - 1, 2, INT_MAX},
        {INT_MIN, INT_MIN, INT_MIN + 2, INT_MIN + 1},
    };
    // A loop that counts up while the coordinate is at most INT_MAX would overflow instead of
    // stopping, so both calls must end on equality or count in a wider type. The eleventh byte is
    // the guard.
    for (const auto& b : boxes) {
        unsigned char c[11];
        memset(c, 7, sizeof c);
        getbox(b.x1, b.y1, b.x2, b.y2, c);
        for (int i = 0; i < 10; i++)
            EXPECT_EQ(c[i], 255) << "byte " << i << " of " << b.x1 << "," << b.y1;
        EXPECT_EQ(c[10], 7) << "written past the run of " << b.x1 << "," << b.y1;
        setbox(b.x1, b.y1, b.x2, b.y2, c);
    }
}
