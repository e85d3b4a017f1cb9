#include <gtest/gtest.h>

#include <errno.h>
#include <float.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <allegro.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "draw.h"
#include "linewalk.h"
#include "text.h"
#include "textbox.h"

// The drawing routines work on `screen`; here it is a 640x480 memory
// bitmap, so no display is needed.
class Draw : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(8);
        canvas = create_bitmap(640, 480);
        reference = create_bitmap(640, 480);
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(reference, nullptr);
        screen = canvas;
    }

    static void TearDownTestSuite()
    {
        screen = nullptr;
        destroy_bitmap(canvas);
        destroy_bitmap(reference);
    }

    void SetUp() override
    {
        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
        text_mode(-1);
        settextboxcolors(8, 7, 0);
        setcolor(0);
        setfillstyle(0, 0);
    }

    // Every pixel of the screen equals the reference's.
    static void expectScreenIsReference()
    {
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                int got = ::getpixel(canvas, x, y);
                int want = ::getpixel(reference, x, y);
                if (got != want && wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                            std::to_string(got) + ", not " + std::to_string(want);
            }
        EXPECT_EQ(wrong, 0) << "first: " << first;
    }

    static void snapshotAsReference() { ::blit(canvas, reference, 0, 0, 0, 0, 640, 480); }

    static BITMAP* canvas;
    static BITMAP* reference;
};

BITMAP* Draw::canvas = nullptr;
BITMAP* Draw::reference = nullptr;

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

    putpixel(50, 50, 200);
    EXPECT_EQ(getpixel(50, 50), 200);
    EXPECT_EQ(myDrawColor, 9);
    EXPECT_EQ(myFillColor, 5);
    EXPECT_EQ(myFillStyle, 7);
    EXPECT_EQ(getpixel(-1, 0), -1);
    EXPECT_EQ(getpixel(640, 479), -1);
}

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
        for (int y = 8; y <= 17; y++)
            for (int x = 8; x <= 22; x++) {
                int want = 0;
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
    EXPECT_EQ(charwidth('\0'), 0);
}

TEST_F(Draw, IntegersAsDecimalText)
{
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
    text_mode(3);  // opaque cells, as the engine program leaves it
    setcolor(15);
    outtextxy(5, 5, "hi");
    ::textout_ex(reference, font, "hi", 5, 5, 15, 3);
    expectScreenIsReference();
}

TEST_F(Draw, FloatingPointText)
{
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
        char expected[400];
        snprintf(expected, sizeof expected, "%.16f", v);
        setcolor(15);
        outtextxy(0, 0, v);
        outtextxy(0, 10, v, 40);
        textbox(0, 30, v, 16);
        textbox(0, 50, "n=", v, 16);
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
    struct Case {
        int outline, background, text;
    } cases[] = {{8, 7, 0}, {1, 15, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outline);
        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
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
    struct Case {
        void (*box)(int, int);
        const char* text;
    } cases[] = {
        {[](int x, int y) { textbox(x, y, 4294967295u); }, "-1"},
        {[](int x, int y) { textbox(x, y, static_cast<unsigned char>(255)); }, "255"},
        {[](int x, int y) { textbox(x, y, 3.14159, 2); }, "3.14"},
        {[](int x, int y) { textbox(x, y, 0.05, 2); }, ".05"},
    };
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
    EXPECT_EQ(imsize(0, 0, 9, 9), 104);
    EXPECT_EQ(imsize(5, 5, 4, 4), 4);
    EXPECT_EQ(imsize(0, 0, 2, 1), 10);
}

TEST_F(Draw, ImageSizeAtTheLimitsOfInt)
{
    struct Box {
        int x1, y1, x2, y2, size;
    };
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

struct PixelRun {
    int x1, y1, x2, y2;
    Points visits;
};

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
    std::vector<unsigned char> saved(2 * 21 + 2 * 11);
    getbox(30, 25, 10, 15, saved.data());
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
    getline(-2, 0, 0, 0, c);
    EXPECT_EQ(c[0], 255);
    EXPECT_EQ(c[1], 255);
    EXPECT_EQ(c[2], 9);
    unsigned char w[3] = {1, 2, 3};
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

// ---- line runs at every coordinate ----

// T(c * m) the slow way: m is made whole by doubling it, which is exact,
// and |c| times that whole number is formed in 16-bit limbs and halved as
// often again, so nothing on the way is rounded.
static long long exactTruncatedProduct(int c, double m)
{
    double whole = fabs(m);
    int halvings = 0;
    while (whole != floor(whole)) {
        whole *= 2;
        halvings++;
    }
    unsigned long long s = static_cast<unsigned long long>(whole);
    unsigned long long a = c < 0 ? 0 - static_cast<unsigned long long>(c) : c;
    unsigned long long limbs[8] = {};
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 4; k++)
            limbs[i + k] += ((a >> (16 * i)) & 0xFFFF) * ((s >> (16 * k)) & 0xFFFF);
    for (int i = 0; i < 7; i++) {
        limbs[i + 1] += limbs[i] >> 16;
        limbs[i] &= 0xFFFF;
    }
    for (int h = 0; h < halvings; h++) {
        unsigned long long carry = 0;
        for (int i = 7; i >= 0; i--) {
            unsigned long long v = limbs[i] | carry << 16;
            limbs[i] = v >> 1;
            carry = v & 1;
        }
    }
    long long t = 0;
    for (int i = 7; i >= 0; i--)
        t = t * 65536 + static_cast<long long>(limbs[i]);
    return (c < 0) != (m < 0) ? -t : t;
}

using Visits = std::vector<std::pair<long long, long long>>;

// The first `most` pixels of the line as the exact product places them.
static Visits exactWalk(int x1, int y1, int x2, int y2, long long most)
{
    Visits v;
    long long dx = static_cast<long long>(x2) - x1;
    long long dy = static_cast<long long>(y2) - y1;
    if (dx == 0 && dy == 0)
        return v;
    bool alongx = llabs(dx) >= llabs(dy);
    long long from = alongx ? x1 : y1, to = alongx ? x2 : y2, minor = alongx ? y1 : x1;
    double m = alongx ? static_cast<double>(dy) / static_cast<double>(dx)
                      : static_cast<double>(dx) / static_cast<double>(dy);
    long long j = exactTruncatedProduct(static_cast<int>(from), m) - minor;
    for (long long c = from; static_cast<long long>(v.size()) < most; c += from < to ? 1 : -1) {
        long long b = exactTruncatedProduct(static_cast<int>(c), m) - j;
        v.push_back(alongx ? std::make_pair(c, b) : std::make_pair(b, c));
        if (c == to)
            break;
    }
    return v;
}

struct EnoughPixels {};

// The first `most` pixels that walkline visits; the walk is cut off there.
static Visits walked(int x1, int y1, int x2, int y2, long long most)
{
    Visits v;
    try {
        walkline(x1, y1, x2, y2, [&](int x, int y, std::int64_t i) {
            if (i != static_cast<long long>(v.size()))
                ADD_FAILURE() << "visit " << v.size() << " has the index " << i;
            if (static_cast<long long>(v.size()) == most)
                throw EnoughPixels();
            v.push_back({x, y});
        });
    } catch (const EnoughPixels&) {
    }
    return v;
}

static std::string lineName(int x1, int y1, int x2, int y2)
{
    return std::to_string(x1) + "," + std::to_string(y1) + " to " + std::to_string(x2) + "," +
           std::to_string(y2);
}

TEST(LineWalk, CoordinateTimesSlopeIsExactThenTruncated)
{
    struct Case {
        int c;
        long long dy, dx, product;
    };
    const long long wide = 4294967295LL;  // the widest extent of two ints
    const Case facts[] = {
        {3, 1, 3, 0},  // 3 x m lies just below 1
        {-3, 1, 3, 0},
        {6, 1, 3, 1},
        {2221, 2203, 2221, 2202},
        {-2221, 2203, 2221, -2202},
        {INT_MAX, 2203, 2221, 2130079457},
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MIN, -1, 1, 2147483648LL},
        {INT_MAX, -1, 1, -INT_MAX},
        {INT_MAX, 1, wide, 0},
        {INT_MIN, -1, wide, 0},
        {INT_MIN, wide - 1, wide, -2147483647},
        {INT_MAX, -(wide - 1), wide, -2147483646},
        {7, 0, 5, 0},
    };
    for (const Case& f : facts) {
        double m = static_cast<double>(f.dy) / static_cast<double>(f.dx);
        SCOPED_TRACE(std::to_string(f.c) + " x " + std::to_string(f.dy) + "/" +
                     std::to_string(f.dx));
        EXPECT_EQ(truncatedproduct(f.c, m), f.product);
        EXPECT_EQ(exactTruncatedProduct(f.c, m), f.product);
    }

    // Beyond 2048, at the limits and negative, for slopes of every size; and
    // whole multiples of a slope's run, whose exact product lies right by a
    // whole number that a rounded product reaches.
    std::vector<int> coordinates = {0,          1,       -1,      2047,       -2047,  2048,
                                    -2048,      2221,    -2221,   65537,      -65537, 1 << 30,
                                    -(1 << 30), INT_MAX, INT_MIN, INT_MIN + 1};
    std::vector<std::pair<long long, long long>> slopes = {
        {1, 1}, {-1, 1}, {1, 3}, {-2, 3}, {2203, 2221}, {1, wide}, {wide - 1, wide}, {-7, wide}};
    std::mt19937 random(7);
    for (int n = 0; n < 200; n++) {
        long long dx = 1 + random() % wide;
        long long dy = static_cast<long long>(random() % (dx + 1)) * (n % 2 ? 1 : -1);
        slopes.push_back({dy, dx});
        coordinates.push_back(static_cast<int>(random()));
    }
    int wrong = 0;
    std::string first;
    auto check = [&](int c, double m) {
        long long got = truncatedproduct(c, m), want = exactTruncatedProduct(c, m);
        if (got != want && wrong++ == 0)
            first = std::to_string(c) + " x " + std::to_string(m) + " gives " +
                    std::to_string(got) + ", not " + std::to_string(want);
    };
    for (const auto& s : slopes)
        for (int c : coordinates)
            check(c, static_cast<double>(s.first) / static_cast<double>(s.second));
    for (int n = 0; n < 100000; n++) {
        int dx = 1 + static_cast<int>(random() % 30000);
        int dy = static_cast<int>(random() % (dx + 1)) * (n % 2 ? 1 : -1);
        int c = (static_cast<int>(random() % (INT_MAX / dx)) + 1) * dx * (n % 4 < 2 ? 1 : -1);
        check(c, static_cast<double>(dy) / dx);
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

TEST(LineWalk, ShortLinesAnywhereFollowTheExactWalk)
{
    struct Line {
        int x1, y1, x2, y2;
    };
    std::vector<Line> lines = {
        {2221, 2303, 0, 100},
        {INT_MAX - 300, INT_MAX - 200, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX - 300, INT_MAX - 200},
        {INT_MIN, INT_MIN, INT_MIN + 250, INT_MIN + 300},
        {INT_MIN + 250, INT_MIN + 300, INT_MIN, INT_MIN},
        {INT_MAX - 100, INT_MIN + 5, INT_MAX, INT_MIN},
        {-1000000, 3000000, -1000200, 2999700},
        {100, -50, -100, 50},
    };
    // Lines whose start is a whole multiple of their run from the origin,
    // so the start's product lies right by a whole number.
    std::mt19937 random(11);
    for (int n = 0; n < 3000; n++) {
        int run = 1 + static_cast<int>(random() % 400);
        int rise = static_cast<int>(random() % (run + 1)) * (n % 2 ? 1 : -1);
        int from = (static_cast<int>(random() % (INT_MAX / run - 1)) + 1) * run;
        if (n % 4 >= 2)
            from = -from;
        int to = from > 0 ? from - run : from + run;
        int minor = static_cast<int>(random() % 2000000000) - 1000000000;
        if (n % 8 < 4)
            lines.push_back({from, minor, to, minor - rise});
        else
            lines.push_back({minor, from, minor - rise, to});
    }
    int wrong = 0;
    std::string first;
    for (const Line& l : lines) {
        Visits want = exactWalk(l.x1, l.y1, l.x2, l.y2, LLONG_MAX);
        if (walked(l.x1, l.y1, l.x2, l.y2, LLONG_MAX) != want && wrong++ == 0)
            first = lineName(l.x1, l.y1, l.x2, l.y2);
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

TEST(LineWalk, LinesWiderThanAnIntStartOnTheExactWalk)
{
    struct Line {
        int x1, y1, x2, y2;
    };
    const Line lines[] = {
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {INT_MIN, 0, INT_MAX, 12345},
        {INT_MAX, INT_MIN + 7, INT_MIN, INT_MAX},
        {5, INT_MIN, 0, INT_MAX},
        {INT_MIN + 3, INT_MAX, INT_MAX, INT_MIN},
        {-1000, INT_MAX, 1000000, INT_MIN},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(lineName(l.x1, l.y1, l.x2, l.y2));
        Visits head = walked(l.x1, l.y1, l.x2, l.y2, 3000);
        ASSERT_EQ(head.size(), 3000u);
        EXPECT_EQ(head[0], Visits::value_type(l.x1, l.y1));
        EXPECT_EQ(head, exactWalk(l.x1, l.y1, l.x2, l.y2, 3000));
    }
}

TEST(LineWalk, OnePastTheLimitStaysOffEveryBitmap)
{
    // The exact walk ends one row past INT_MAX, or one column past INT_MIN.
    // The run still has a pixel for every major coordinate, and its last
    // lies at the limit: off every bitmap, on the same side.
    struct Line {
        int x1, y1, x2, y2;
        bool alongx;
        long long exactlast;
    };
    const Line lines[] = {
        {2135124697, 2138873016, 2144767785, INT_MAX, true, 2147483648LL},
        {-2138873017, -2135124697, INT_MIN, -2144767785, false, -2147483649LL},
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(lineName(l.x1, l.y1, l.x2, l.y2));
        int from = l.alongx ? l.x1 : l.y1, to = l.alongx ? l.x2 : l.y2;
        int minor = l.alongx ? l.y1 : l.x1, end = l.alongx ? l.y2 : l.x2;
        double m = l.alongx ? static_cast<double>(static_cast<long long>(l.y2) - l.y1) /
                                  static_cast<double>(static_cast<long long>(l.x2) - l.x1)
                            : static_cast<double>(static_cast<long long>(l.x2) - l.x1) /
                                  static_cast<double>(static_cast<long long>(l.y2) - l.y1);
        ASSERT_EQ(exactTruncatedProduct(to, m) - exactTruncatedProduct(from, m) + minor,
                  l.exactlast);

        long long count = 0;
        std::pair<long long, long long> last, before;
        walkline(l.x1, l.y1, l.x2, l.y2, [&](int x, int y, std::int64_t) {
            before = last;
            last = {x, y};
            count++;
        });
        EXPECT_EQ(count, llabs(static_cast<long long>(to) - from) + 1);
        EXPECT_EQ(l.alongx ? last.first : last.second, to);
        EXPECT_EQ(l.alongx ? last.second : last.first, end);
        EXPECT_EQ(l.alongx ? before.second : before.first, end);
    }
}

TEST_F(Draw, LineRunsFromFarOffLandOnTheExactPixels)
{
    struct Line {
        int x1, y1, x2, y2;
    };
    const Line lines[] = {
        {2221, 2303, 0, 100},    {-5347, 3435, 0, 203}, {-3991, -3000, 0, 300},
        {44050, -2436, 0, 210},  {5240, 5502, 70, 0},   {-2271, -5607, 314, 0},
        {18928, -32332, 333, 0},
    };
    // Neighbouring pixels differ by 7 along a row and by 13 along a column.
    auto pattern = [](long long x, long long y) {
        return static_cast<int>((x * 7 + y * 13) & 255);
    };
    for (const Line& l : lines) {
        SCOPED_TRACE(lineName(l.x1, l.y1, l.x2, l.y2));
        Visits want = exactWalk(l.x1, l.y1, l.x2, l.y2, LLONG_MAX);
        size_t n = want.size();

        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                ::putpixel(canvas, x, y, pattern(x, y));
        std::vector<unsigned char> got(n + 1, 0xEE);
        getline(l.x1, l.y1, l.x2, l.y2, got.data());
        int wrong = 0, onscreen = 0;
        for (size_t i = 0; i < n; i++) {
            long long x = want[i].first, y = want[i].second;
            bool on = x >= 0 && x < 640 && y >= 0 && y < 480;
            onscreen += on;
            if (got[i] != (on ? pattern(x, y) : 255) && wrong++ == 0)
                ADD_FAILURE() << "read " << i << " is " << int(got[i]) << " at " << x << ", " << y;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(onscreen, 0);
        EXPECT_EQ(got[n], 0xEE) << "read past the run";

        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
        std::vector<unsigned char> put(n);
        for (size_t i = 0; i < n; i++) {
            put[i] = static_cast<unsigned char>(1 + i % 250);
            ::putpixel(reference, static_cast<int>(want[i].first), static_cast<int>(want[i].second),
                       put[i]);
        }
        setline(l.x1, l.y1, l.x2, l.y2, put.data());
        expectScreenIsReference();
    }

    // The first line reaches column 0 at row 101, not at row 100.
    clear_to_color(canvas, 0);
    std::vector<unsigned char> c(2222, 5);
    setline(2221, 2303, 0, 100, c.data());
    EXPECT_EQ(getpixel(0, 101), 5);
    EXPECT_EQ(getpixel(0, 100), 0);
}
