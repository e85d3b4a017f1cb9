#include "geometry.h"

const POINT NULL_POINT = {0, 0};

void POINT::COPY_TO(POINT* dest) const
{
    dest->x = x;
    dest->y = y;
}

// The last column or row of a run of `size` from `first`. Summed in 64 bits,
// so an edge that fits in int is exact even where first + size does not fit.
static std::int32_t lastof(int first, int size)
{
    return static_cast<std::int32_t>(std::int64_t(first) + size - 1);
}

RECT::RECT(int l, int t, int sx, int sy)
    : left(l), top(t), right(lastof(l, sx)), bottom(lastof(t, sy))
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
    left += deltax;
    right += deltax;
    top += deltay;
    bottom += deltay;
}

int RECT::pointinrect(const POINT* p) const
{
    if (p->x < right && p->x > left && p->y < bottom && p->y > top)
        return 1;
    return 0;
}
