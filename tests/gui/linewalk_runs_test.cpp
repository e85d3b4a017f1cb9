// The line walk keeps screen-sized runs in 64 bits and the others in 128:
// both must place every pixel where the exact product does.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "line_visits.h"
#include "linewalk.h"

namespace {

// The walk with one exact product for every pixel, clamped as the walk is.
Visits productwalk(int x1, int y1, int x2, int y2)
{
    Visits v;
    long long dx = static_cast<long long>(x2) - x1, dy = static_cast<long long>(y2) - y1;
    if (dx == 0 && dy == 0)
        return v;
    bool alongx = llabs(dx) >= llabs(dy);
    int from = alongx ? x1 : y1, to = alongx ? x2 : y2, minor = alongx ? y1 : x1;
    double m = alongx ? static_cast<double>(dy) / static_cast<double>(dx)
                      : static_cast<double>(dx) / static_cast<double>(dy);
    long long j = truncatedproduct(from, m) - minor;
    for (long long c = from;; c += from < to ? 1 : -1) {
        long long b = clampedtoint(truncatedproduct(static_cast<int>(c), m) - j);
        v.push_back(alongx ? std::make_pair(c, b) : std::make_pair(b, c));
        if (c == to)
            break;
    }
    return v;
}

TEST(LineRuns, BothWidthsFollowTheExactProduct)
{
    struct Line {
        int x1, y1, x2, y2;
    };
    // Around the edge of the 64-bit runs (a major coordinate of 1023 or
    // just past it, with slopes whose significand is near its largest, and
    // shallow slopes whose shift is 62 or 63), minor coordinates at the
    // limits of int, and lines through 0.
    std::vector<Line> lines = {
        {0, 0, 1023, 1},
        {0, 0, 1024, 1},
        {-1023, 5, 1023, -5},
        {-1024, 5, 1023, -5},
        {0, 0, 511, 1},
        {0, 0, 512, 1},
        {1023, 0, 0, 1},
        {0, 0, 1023, 1023},
        {-1023, -1023, 1023, 1023},
        {0, INT_MAX - 3, 900, INT_MAX},
        {900, INT_MAX, 0, INT_MAX - 3},
        {0, INT_MIN + 3, 900, INT_MIN},
        {INT_MAX - 7, 0, INT_MAX, 1000},
        {INT_MIN, -1000, INT_MIN + 7, 0},
        {-300, 200, 300, -200},
        {0, 0, 1029, 1028},
        {1029, 1028, 0, 0},
        {-1029, -1028, 0, 0},
        {-1023, -1022, 1023, 1022},
        {-1000, 0, 1000, 1},
    };
    std::mt19937 random(5);
    for (int n = 0; n < 20000; n++) {
        auto near = [&](int span) { return static_cast<int>(random() % (2 * span + 1)) - span; };
        int span = n % 2 ? 1100 : 700;
        lines.push_back({near(span), near(span), near(span), near(span)});
    }
    int wrong = 0;
    std::string first;
    for (const Line& l : lines)
        if (walked(l.x1, l.y1, l.x2, l.y2) != productwalk(l.x1, l.y1, l.x2, l.y2) && wrong++ == 0)
            first = std::to_string(l.x1) + "," + std::to_string(l.y1) + " to " +
                    std::to_string(l.x2) + "," + std::to_string(l.y2);
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

}  // namespace
