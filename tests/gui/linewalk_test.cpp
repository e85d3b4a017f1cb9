/*
 * Checks the line routines against a slow reference worked out here in whole numbers.
 * exactTruncatedProduct gives a coordinate times the slope, cut toward zero, and exactWalk turns
 * those products into the list of pixels a line must visit. The first test ties both
 * truncatedproduct and the reference to fixed answers, and the later ones compare walked,
 * walkline, getline and setline with that list or its products. The random cases come from fixed
 * seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <limits.h>
#include <math.h>
#include <stdlib.h>

#include <allegro.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "draw.h"
#include "drawtest.h"
#include "line_visits.h"
#include "linewalk.h"

// ---- line runs at every coordinate ----

// T(c * m) the slow way: m is made whole by doubling it, which is exact,
// and |c| times that whole number is formed in 16-bit limbs and halved as
// often again, so nothing on the way is rounded.
static long long exactTruncatedProduct(int c, double m)
{
    double whole = fabs(m);
    int halvings = 0;
    // The loop ends because a finite double is a whole number over a power of two: 0.75 becomes 3
    // after two doublings. If any doubling was needed the result is odd and below 2^53, so the
    // cast to 64 bits loses nothing.
    while (whole != floor(whole)) {
        whole *= 2;
        halvings++;
    }
    unsigned long long s = static_cast<unsigned long long>(whole);
    // Subtracting from an unsigned 0 gives the magnitude even for INT_MIN, whose negation does not
    // fit an int.
    unsigned long long a = c < 0 ? 0 - static_cast<unsigned long long>(c) : c;
    unsigned long long limbs[8] = {};
    // Two limbs of the coordinate meet four of the slope. At most two products below 2^32 add up
    // in one limb, so nothing overflows before the carries are passed on.
    for (int i = 0; i < 2; i++)
        for (int k = 0; k < 4; k++)
            limbs[i + k] += ((a >> (16 * i)) & 0xFFFF) * ((s >> (16 * k)) & 0xFFFF);
    for (int i = 0; i < 7; i++) {
        limbs[i + 1] += limbs[i] >> 16;
        limbs[i] &= 0xFFFF;
    }
    for (int h = 0; h < halvings; h++) {
        unsigned long long carry = 0;
        // The halving runs from the top limb down, so that the bit shifted out of one limb enters
        // the next lower one from above. What drops out of limb 0 is the fraction.
        for (int i = 7; i >= 0; i--) {
            unsigned long long v = limbs[i] | carry << 16;
            limbs[i] = v >> 1;
            carry = v & 1;
        }
    }
    long long t = 0;
    for (int i = 7; i >= 0; i--)
        t = t * 65536 + static_cast<long long>(limbs[i]);
    // The magnitude was cut, so putting the sign back last truncates toward zero on both sides:
    // -2202.99 gives -2202, where a floor would give -2203.
    return (c < 0) != (m < 0) ? -t : t;
}

// The first `most` pixels of the line as the exact product places them.
static Visits exactWalk(int x1, int y1, int x2, int y2, long long most)
{
    Visits v;
    // Widened before subtracting, because two ints can lie 4294967295 apart.
    long long dx = static_cast<long long>(x2) - x1;
    long long dy = static_cast<long long>(y2) - y1;
    if (dx == 0 && dy == 0)
        return v;
    // Equal extents run along x. The longer extent is not 0 here, as a line of one point has
    // already returned an empty list, so the division is defined.
    bool alongx = llabs(dx) >= llabs(dy);
    long long from = alongx ? x1 : y1, to = alongx ? x2 : y2, minor = alongx ? y1 : x1;
    double m = alongx ? static_cast<double>(dy) / static_cast<double>(dx)
                      : static_cast<double>(dx) / static_cast<double>(dy);
    // j shifts the products so that the first pixel is the start itself. For 2221,2303 to 0,100
    // the double nearest 2203/2221 lies just below the fraction, so T(2221 * m) is 2202 and j is
    // -101. At column 0 the row is then 0 + 101, one away from the given end.
    long long j = exactTruncatedProduct(static_cast<int>(from), m) - minor;
    // The loop leaves on reaching the end, before another step; LLONG_MAX as the limit asks for
    // the whole line.
    for (long long c = from; static_cast<long long>(v.size()) < most; c += from < to ? 1 : -1) {
        long long b = exactTruncatedProduct(static_cast<int>(c), m) - j;
        v.push_back(alongx ? std::make_pair(c, b) : std::make_pair(b, c));
        if (c == to)
            break;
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
    // The products need more than an int, as INT_MIN times -1 is 2147483648. INT_MIN times (wide -
    // 1) / wide is about -2147483647.5, which must be cut to -2147483647, not rounded away from
    // zero.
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
        // Both are held to the same written answer, since the comparisons further down have only
        // the reference to say what is right.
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
        // dx runs from 1 to wide and dy is never larger in size, so the slope stays within -1 to
        // 1, as it does for a line walked along its longer side.
        long long dx = 1 + random() % wide;
        long long dy = static_cast<long long>(random() % (dx + 1)) * (n % 2 ? 1 : -1);
        slopes.push_back({dy, dx});
        coordinates.push_back(static_cast<int>(random()));
    }
    int wrong = 0;
    std::string first;
    // Mismatches are counted and only the first is described, so a wrong product gives one
    // readable failure instead of thousands.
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
        // The factor is at most INT_MAX / dx, so the multiple fits an int: for dx 30000 it is at
        // most 71582, which gives 2147460000. The tests on n pair both signs of the slope with
        // both signs of the coordinate.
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
        // One run toward the origin cannot leave the int range, and the end is again a multiple of
        // run, possibly 0.
        int to = from > 0 ? from - run : from + run;
        int minor = static_cast<int>(random() % 2000000000) - 1000000000;
        // The low three bits of n give all eight mixes of the sign of rise, the side of the origin
        // and the coordinate that carries the run.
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
        // The full walks have 4294967296 pixels each, so only the head is taken. An extent
        // computed in int would overflow and already spoil the slope there.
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
        // Makes sure the case is what it claims: if the exact walk ended inside the int range, the
        // checks below would show nothing about the limit.
        ASSERT_EQ(exactTruncatedProduct(to, m) - exactTruncatedProduct(from, m) + minor,
                  l.exactlast);

        long long count = 0;
        std::pair<long long, long long> last, before;
        // Each run has 9643089 pixels, so they are counted and only the latest two are kept.
        walkline(l.x1, l.y1, l.x2, l.y2, [&](int x, int y, std::int64_t) {
            before = last;
            last = {x, y};
            count++;
        });
        EXPECT_EQ(count, llabs(static_cast<long long>(to) - from) + 1);
        EXPECT_EQ(l.alongx ? last.first : last.second, to);
        EXPECT_EQ(l.alongx ? last.second : last.first, end);
        // The pixel before the last is already at the limit, so the run must end with two pixels
        // on the same minor coordinate rather than wrap to the other end of the int range.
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
        // One byte more than the run, preset so that a write beyond the n bytes shows.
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
        // If no pixel were on the screen, the loop would have compared nothing but 255s.
        EXPECT_GT(onscreen, 0);
        EXPECT_EQ(got[n], 0xEE) << "read past the run";

        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
        std::vector<unsigned char> put(n);
        for (size_t i = 0; i < n; i++) {
            // The values run from 1 to 250, so a written pixel always differs from the cleared
            // ground, and neighbours differ from each other, which shows a run shifted by one.
            // Allegro's putpixel clips the pixels that lie off the reference.
            put[i] = static_cast<unsigned char>(1 + i % 250);
            ::putpixel(reference, static_cast<int>(want[i].first), static_cast<int>(want[i].second),
                       put[i]);
        }
        setline(l.x1, l.y1, l.x2, l.y2, put.data());
        expectScreenIsReference();
    }

    // The first line reaches column 0 at row 101, not at row 100.
    clear_to_color(canvas, 0);
    // Columns 2221 down to 0 take 2222 values.
    std::vector<unsigned char> c(2222, 5);
    setline(2221, 2303, 0, 100, c.data());
    EXPECT_EQ(getpixel(0, 101), 5);
    EXPECT_EQ(getpixel(0, 100), 0);
}
