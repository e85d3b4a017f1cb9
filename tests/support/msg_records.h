// Message records as the system posts them: every field set, time 0.
#pragma once

#include "geometry.h"
#include "messages.h"

inline MSG makeMessage(DWORD hModule, DWORD number, DWORD wParam = 0, DWORD lParam = 0,
                       POINT pt = NULL_POINT, DWORD time = 0)
{
    MSG m(hModule, number, wParam, lParam);
    m.time = time;
    m.pt = pt;
    return m;
}

// A button edge or a move as a reading posts it, to every module, at (x, y).
inline MSG mouseMessage(DWORD number, int x, int y)
{
    return makeMessage(0, number, 0, 0, POINT{x, y});
}
