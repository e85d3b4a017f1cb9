// The walk of a pixel run along a line, shared by its reader and writer so
// that both visit the same pixels in the same order.
#pragma once
#include <climits>
#include <cmath>
#include <cstdint>

#include "geometry.h"

// A slope taken apart once for a whole run, so that its product with every
// coordinate is exact. The walk's slopes are dy / dx with |dy| <= |dx| <
// 2^32, so m is 0 or lies between 2^-32 and 1 in magnitude: its 53-bit
// significand times |c| fits in 128 bits, and the shift that scales the
// product back is 52 to 84.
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

// The exact products c * m for c = from, from + step, ... in turn. The
// product is kept whole, as c times the signed significand, and each step
// adds the significand once more: a pixel costs an addition and a shift.
// In 128 bits (`exactrun`) it holds for every int; in 64 bits (`smallrun`)
// for the runs of screen-sized lines that `fitssmallrun` accepts.
template <typename Wide> class productrun {
public:
    productrun(const exactslope& m, int from, int step)
        : shift(m.shift), round((static_cast<Wide>(1) << m.shift) - 1)
    {
        Wide s = static_cast<Wide>(m.significand);
        if (m.negative)
            s = -s;
        product = s * from;
        increment = step < 0 ? -s : s;
    }

    // T(c * m) - j for the current c. The shift of a signed value rounds
    // down, so a negative product is first raised by all but one unit of
    // the scale: it then truncates toward zero.
    int minor(std::int64_t j) const
    {
        std::int64_t v =
            static_cast<std::int64_t>((product + (product < 0 ? round : 0)) >> shift) - j;
        if constexpr (sizeof(Wide) > sizeof(std::int64_t)) {
            // A minor coordinate lies between the end points' or one past
            // the last one, so at the limits it can miss int by one. Such a
            // point is off every bitmap, as the limit is: clamped, it still
            // reads -1 and draws nothing.
            return clampedtoint(v);
        }
        return static_cast<int>(v);
    }

    void advance() { product += increment; }

private:
    int shift;
    Wide round, product, increment;
};

using exactrun = productrun<__int128>;
using smallrun = productrun<std::int64_t>;

// Whether a run can take 64 bits: every major coordinate lies within 1023
// of 0 and the shift is at most 62, so every product stays below 2^63 in
// magnitude; and the last minor coordinate fits in int, so every one does
// (the products only grow, or only shrink).
inline bool fitssmallrun(const exactslope& m, int from, int to, std::int64_t last)
{
    return m.shift <= 62 && from > -1024 && from < 1024 && to > -1024 && to < 1024 &&
           last >= INT_MIN && last <= INT_MAX;
}

// The major coordinate from `from` to `to`, both included, each placed with
// its minor coordinate and its index in the run.
template <typename Run, typename Place>
void walkrun(Run product, int from, int to, std::int64_t j, Place& place)
{
    int step = from < to ? 1 : -1;
    std::int64_t i = 0;
    for (int c = from;; c += step) {
        place(c, product.minor(j), i++);
        if (c == to)
            break;
        product.advance();
    }
}

// The run along the major axis from `from` to `to` whose first minor
// coordinate is `minor`: for each major coordinate c, T(c * m) - j.
template <typename Place> void walkmajor(int from, int to, int minor, double slope, Place place)
{
    exactslope m(slope);
    std::int64_t j = m.truncated(from) - minor;
    int step = from < to ? 1 : -1;
    if (fitssmallrun(m, from, to, m.truncated(to) - j))
        walkrun(smallrun(m, from, step), from, to, j, place);
    else
        walkrun(exactrun(m, from, step), from, to, j, place);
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
    if (adx >= ady) {
        if (x1 == x2)
            return;
        walkmajor(x1, x2, y1, static_cast<double>(dy) / static_cast<double>(dx),
                  [&visit](int x, int y, std::int64_t i) { visit(x, y, i); });
    } else {
        walkmajor(y1, y2, x1, static_cast<double>(dx) / static_cast<double>(dy),
                  [&visit](int y, int x, std::int64_t i) { visit(x, y, i); });
    }
}
