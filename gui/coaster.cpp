#include "coaster.h"

#include <allegro.h>

#include "draw.h"
#include "pointing.h"

// Whether the drag response is the one on: the widget is being dragged.
static int dragging(const Coordinator* c, const impulse* i) { return c->ACTIVE->HOLDS(i); }

Coaster::Coaster(DWORD hMOD, int left, int top, int sizex, int sizey, const char* text, DWORD id)
    : MouseTrap(hMOD, left, top, sizex, sizey, text, id), FOREGROUND(nullptr), BACKGROUND(nullptr),
      ipCOAST(nullptr)
{
    DX = 0;
    DY = 0;
    oldx = 0;
    oldy = 0;
    // Bound to the virtual member, so a derived class's override runs.
    ipCOAST = responder->MakeResponse(MOUSE_MOVE, PMF(Coaster::rspCOAST));
    responder->Deactivate(ipCOAST);
    FOREGROUND = create_bitmap(sizex, sizey);
    BACKGROUND = create_bitmap(sizex, sizey);
    if (BACKGROUND != nullptr)
        blit(screen, BACKGROUND, left, top, 0, 0, sizex, sizey);
}

Coaster::~Coaster()
{
    responder->Deactivate(ipCOAST);
    if (BACKGROUND != nullptr)
        destroy_bitmap(BACKGROUND);
    if (FOREGROUND != nullptr)
        destroy_bitmap(FOREGROUND);
}

void Coaster::show()
{
    setcolor(15);
    rectangle(left, top, right, bottom);
}

// The grab. Without both images there is nothing to drag with, so the
// widget stays where it is. A press while the drag goes on (its release was
// lost) must not grab again: the screen at the rectangle no longer shows the
// widget, and what lay under the image would be painted there.
void Coaster::actionLBN_PRESS_IN()
{
    if (FOREGROUND == nullptr || BACKGROUND == nullptr)
        return;
    if (dragging(responder, ipCOAST))
        return;
    const int W = right - left + 1, H = bottom - top + 1;
    MOUSE->hide();
    responder->Deactivate(ipMOUSE_MOVE);
    responder->Activate(ipCOAST);
    DX = cMSG->pt.x - left;
    DY = cMSG->pt.y - top;
    blit(screen, FOREGROUND, left, top, 0, 0, W, H);
    blit(BACKGROUND, screen, 0, 0, left, top, W, H);
    blit(FOREGROUND, screen, 0, 0, left, top, W, H);
    oldx = left;
    oldy = top;
    MOUSE->show();
}

// One drag step: put back what lay under the image, save what lies under
// the new place, draw the image there.
void Coaster::rspCOAST()
{
    const int W = right - left + 1, H = bottom - top + 1;
    MOUSE->hide();
    blit(BACKGROUND, screen, 0, 0, oldx, oldy, W, H);
    int nx = cMSG->pt.x - DX;
    int ny = cMSG->pt.y - DY;
    blit(screen, BACKGROUND, nx, ny, 0, 0, W, H);
    oldx = nx;
    oldy = ny;
    blit(FOREGROUND, screen, 0, 0, nx, ny, W, H);
    MOUSE->show();
}

// The drop. A release ends the press wherever it lands, so a later release
// inside cannot drop again at a stale place; a release that finds no drag
// going on moves nothing.
void Coaster::actionLBN_RELEASE_IN_LBN_PRESS_IN()
{
    LBN_PRESS_IN = 0;
    if (!dragging(responder, ipCOAST))
        return;
    rspCOAST();
    move(cMSG->pt.x - DX - left, cMSG->pt.y - DY - top);
    responder->Deactivate(ipCOAST);
    responder->Activate(ipMOUSE_MOVE);
}

void Coaster::actionLBN_RELEASE_NOT_IN() { actionLBN_RELEASE_IN_LBN_PRESS_IN(); }
