// The walk of a pixel run along a line, shared by its reader and writer so
// that both visit the same pixels in the same order.
#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

// A slope taken apart once for a whole run, so that the product of every
// coordinate with it is exact and costs a multiplication. The walk's slopes
// are dy / dx with |dy| <= |dx| < 2^32, so m is 0 or lies between 2^-32 and
// 1 in magnitude: its 53-bit significand times |c| fits in 128 bits, and the
// shift that scales the product back is 52 to 84.
struct exactslope {
    std::uint64_t significand = 0;  // |m| = significand / 2^shift
    int shift = 0;
    bool negative = false;

    explicit exactslope(double m)
    {
        if (m == 0)
            return;
        int e;
        double f = std::frexp(std::fabs(m), &e);  // |m| = f * 2^e, 1/2 <= f < 1
        significand = static_cast<std::uint64_t>(std::ldexp(f, 53));
        shift = 53 - e;
        negative = m < 0;
    }

    // c times m taken exactly, then truncated toward zero.
    std::int64_t truncated(int c) const
    {
        std::uint64_t a = c < 0 ? 0 - static_cast<std::uint64_t>(c) : static_cast<std::uint64_t>(c);
        unsigned __int128 p = static_cast<unsigned __int128>(a) * significand;
        std::int64_t t = static_cast<std::int64_t>(p >> shift);
        return (c < 0) != negative ? -t : t;
    }
};

// The product of c and m taken exactly, then truncated toward zero.
inline std::int64_t truncatedproduct(int c, double m) { return exactslope(m).truncated(c); }

// A minor coordinate lies between the end points' or one past the last
// one, so at the limits it can miss int by one. Such a point is off every
// bitmap, as the limit is: clamped, it still reads -1 and draws nothing.
inline int linecoordinate(std::int64_t v)
{
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

// The pixels of the line from (x1, y1) to (x2, y2) in order, each with its
// index in the run. The major axis is the one of the longer extent, x on a
// tie; the minor coordinate is T(c * m) - j for the major coordinate c.
template <typename Visit> void walkline(int x1, int y1, int x2, int y2, Visit visit)
{
    std::int64_t dx = static_cast<std::int64_t>(x2) - x1;
    std::int64_t dy = static_cast<std::int64_t>(y2) - y1;
    std::int64_t adx = dx < 0 ? -dx : dx;
    std::int64_t ady = dy < 0 ? -dy : dy;
    std::int64_t i = 0;
    if (adx >= ady) {
        if (x1 == x2)
            return;
        exactslope m(static_cast<double>(dy) / static_cast<double>(dx));
        std::int64_t j = m.truncated(x1) - y1;
        int step = x1 < x2 ? 1 : -1;
        for (int x = x1;; x += step) {
            visit(x, linecoordinate(m.truncated(x) - j), i++);
            if (x == x2)
                break;
        }
    } else {
        exactslope m(static_cast<double>(dx) / static_cast<double>(dy));
        std::int64_t j = m.truncated(y1) - x1;
        int step = y1 < y2 ? 1 : -1;
        for (int y = y1;; y += step) {
            visit(linecoordinate(m.truncated(y) - j), y, i++);
            if (y == y2)
                break;
        }
    }
}
