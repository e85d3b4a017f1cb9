#include "geometry.h"

const POINT NULL_POINT = {0, 0};

void POINT::COPY_TO(POINT* dest)
{
    dest->x = x;
    dest->y = y;
}

RECT::RECT(int l, int t, int sx, int sy) : left(l), top(t), right(l + sx - 1), bottom(t + sy - 1) {}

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

int RECT::pointinrect(POINT* p)
{
    if (p->x < right && p->x > left && p->y < bottom && p->y > top)
        return 1;
    return 0;
}
