// The look of a push button with an empty caption, pixel by pixel.
#pragma once

// The colour of the pixel (x, y) of a button from (L, T) to (R, B) after
// `pbup` (raised, `up`) or `pbdown`; `untouched` where the look draws nothing.
inline int buttonLook(bool up, int L, int T, int R, int B, int x, int y, int untouched)
{
    if (x < L || x > R || y < T || y > B || y == T || x == L || (x == R && y == B))
        return untouched;
    if (x == R || y == B)
        return 0;
    if (x == R - 1 && y == T + 1)
        return up ? 7 : 8;
    if (x == L + 1 && y == B - 1)
        return up ? 7 : 8;
    if (y == T + 1 || x == L + 1)
        return up ? 15 : 8;
    if (y == B - 1 || x == R - 1)
        return up ? 8 : 7;
    return 7;
}
