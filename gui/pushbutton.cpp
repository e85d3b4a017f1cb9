/*
 * Draws a button raised or sunken as it is pressed and let go, and posts a message when the press
 * ends over it. The handlers hide the pointer while they draw. LBN_PRESS_IN is also watched by
 * PaletteConsole, which repeats a step while it is 1, so clearing it on leaving ends the repeat
 * too.
 */
#include "pushbutton.h"

#include "draw.h"
#include "pointing.h"

PushButton::PushButton(DWORD hMOD, int left, int top, int sizex, int sizey, const char* text,
                       DWORD id)
    : MouseTrap(hMOD, left, top, sizex, sizey, text, id)
{
}

PushButton::~PushButton() {}

void PushButton::show() { pbup(); }

// Leaving while pressed cancels the press: raised again, nothing posted.
void PushButton::actionMOUSE_OUT()
{
    if (LBN_PRESS_IN == 1) {
        MOUSE->hide();
        pbup();
        MOUSE->show();
        LBN_PRESS_IN = 0;
    }
}

void PushButton::actionLBN_PRESS_IN()
{
    MOUSE->hide();
    pbdown();
    MOUSE->show();
}

// The click posts the button's own number to its own module, with the
// pointer's position at the time of the click.
void PushButton::actionLBN_RELEASE_IN_LBN_PRESS_IN()
{
    MOUSE->hide();
    pbup();
    POST_MESSAGE(hMODULE, ID, 0, 0, MOUSE->pdPOINT);
    MOUSE->show();
}

void PushButton::pbup()
{
    const int L = left, T = top, R = right, B = bottom;
    setfillstyle(SOLID_FILL, 7);
    bar(L + 1, T + 1, R - 1, B - 1);
    setcolor(0);
    line(R, T + 1, R, B - 1);
    line(L + 1, B, R - 1, B);
    setcolor(15);
    line(L + 1, T + 1, R - 1, T + 1);
    line(L + 1, T + 1, L + 1, B - 1);
    setcolor(8);
    line(L + 2, B - 1, R - 1, B - 1);
    line(R - 1, T + 2, R - 1, B - 1);
    putpixel(R - 1, T + 1, 7);
    putpixel(L + 1, B - 1, 7);
    setcolor(0);
    outtextxy(L + 2, T + 2, NAME);
}

void PushButton::pbdown()
{
    const int L = left, T = top, R = right, B = bottom;
    setcolor(0);
    line(R, T + 1, R, B - 1);
    line(L + 1, B, R - 1, B);
    setfillstyle(SOLID_FILL, 8);
    bar(L + 1, T + 1, R - 1, B - 1);
    // The second fill starts one pixel further in, which leaves the first fill's dark colour as a
    // shadow along the top and left.
    setfillstyle(SOLID_FILL, 7);
    bar(L + 2, T + 2, R - 1, B - 1);
    setcolor(0);
    // One pixel right of and below the raised label, so the text sinks with the face.
    outtextxy(L + 3, T + 3, NAME);
}
