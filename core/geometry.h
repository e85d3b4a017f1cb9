// Screen points and rectangles with inclusive edges.
#pragma once
#include <cstdint>

struct POINT {
    std::int32_t x;
    std::int32_t y;

    void COPY_TO(POINT* dest) const;
};

extern const POINT NULL_POINT;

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
