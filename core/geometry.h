// Screen points and rectangles with inclusive edges.
#pragma once
#include <cstdint>

struct POINT {
    std::int32_t x;
    std::int32_t y;

    void COPY_TO(POINT* dest) const;
};

extern const POINT NULL_POINT;

// Results past the limits of int: a result of the geometry that would lie
// above INT_MAX or below INT_MIN is clamped to that limit, never wrapped to
// the far side, so it stays on the side where it belongs; every result that
// fits is exact. RECT's constructor and move clamp each edge on its own (a
// rectangle pushed against a limit loses the columns or rows past it),
// imsize clamps a bitmap's size, and the line walk (linewalk.h) clamps a
// minor coordinate that misses int by one. String is text, not geometry: it
// refuses a length past int, as the standard string does.
//
// Each of them brings its result back into int here.
inline std::int32_t clampedtoint(std::int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<std::int32_t>(v);
}

class RECT {
public:
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;   // inclusive
    std::int32_t bottom;  // inclusive

    // sx by sy pixels from the corner (l, t).
    RECT(int l, int t, int sx, int sy);
    void setpoints(int l, int t, int r, int b);
    virtual void move(int deltax, int deltay);
    // Strictly inside: a point on an edge is outside.
    int pointinrect(const POINT* p) const;
};
