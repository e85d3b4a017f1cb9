#include "colorbar.h"

#include "draw.h"
#include "pointing.h"

ColorBar::ColorBar(DWORD hMOD, int left, int top, DWORD id)
    : MouseTrap(hMOD, left, top, 130, 20, "ColorBar", id), StartColor(0)
{
    DRAW_COLOR = 15;
}

ColorBar::~ColorBar() {}

void ColorBar::show()
{
    MOUSE->hide();
    setcolor(0);
    rectangle(left, top, right, bottom);
    // Each cell is filled 9 wide at a pitch of 8: the next cell covers the
    // last column, and the last cell covers the outline's right column.
    for (int c = 0; c <= 15; c++) {
        setfillstyle(SOLID_FILL, StartColor + c);
        bar(left + 8 * c + 1, top + 1, left + 8 * c + 9, bottom - 10);
    }
    MOUSE->show();
}

void ColorBar::actionLBN_RELEASE_IN_LBN_PRESS_IN()
{
    MOUSE->hide();
    // The pointer is hidden, so this is the screen's own colour.
    DRAW_COLOR = getpixel(MOUSE->pdPOINT.x, MOUSE->pdPOINT.y);
    setfillstyle(SOLID_FILL, DRAW_COLOR);
    bar(left + 1, bottom - 9, right - 1, bottom - 1);
    MOUSE->show();
}
