#include "geometry.h"

const POINT NULL_POINT = {0, 0};

void POINT::COPY_TO(POINT* dest) const
{
    dest->x = x;
    dest->y = y;
}

// Each edge is summed in 64 bits, where two ints cannot overflow, and
// brought back into int by the rule for results past its limits.
RECT::RECT(int l, int t, int sx, int sy)
    : left(l), top(t), right(clampedtoint(std::int64_t(l) + sx - 1)),
      bottom(clampedtoint(std::int64_t(t) + sy - 1))
{
}

void RECT::setpoints(int l, int t, int r, int b)
{
    left = l;
    top = t;
    right = r;
    bottom = b;
}

void RECT::move(int deltax, int deltay)
{
    left = clampedtoint(std::int64_t(left) + deltax);
    right = clampedtoint(std::int64_t(right) + deltax);
    top = clampedtoint(std::int64_t(top) + deltay);
    bottom = clampedtoint(std::int64_t(bottom) + deltay);
}

int RECT::pointinrect(const POINT* p) const
{
    if (p->x < right && p->x > left && p->y < bottom && p->y > top)
        return 1;
    return 0;
}
