/*
 * Lays out two buttons and a colour bar and scrolls the bar's first colour. A click posts DEC or
 * INC to this console's module; the responses change StartColor in the bar and redraw it. A held
 * button sets LBN_PRESS_IN, whose reflex posts the same message, so clicks and repeats end in the
 * same methods.
 */
#include "paletteconsole.h"

#include "colorbar.h"
#include "pointing.h"
#include "pushbutton.h"

PaletteConsole::PaletteConsole(DWORD hMOD, int l, int t, DWORD id)
    : Console(hMOD, "PaletteConsole", id), RECT(l, t, 151, 20), StartColor(0), decpb(nullptr),
      incpb(nullptr), ipDEC(nullptr), ipINC(nullptr), ipDECx(nullptr), ipINCx(nullptr), CB(nullptr),
      CST(nullptr)
{
    decpb = new PushButton(hMODULE, left, top, 10, 20, "<", DEC);
    PUT_PRIMUS(decpb);
    decpb->startMOUSE_MOVE_IMPULSES();

    // Placed from the right edge: the rectangle is 151 wide, so ">" ends one
    // column short of it and does not overlap the bar.
    incpb = new PushButton(hMODULE, right - 10, top, 10, 20, ">", INC);
    PUT_PRIMUS(incpb);
    incpb->startMOUSE_MOVE_IMPULSES();

    // Fits exactly between the buttons: "<" takes columns 0 to 9 from the left edge, the bar 10 to
    // 139, and ">" starts at 140.
    CB = new ColorBar(hMODULE, left + 10, top, 3);
    PUT_PRIMUS(CB);
    CB->startMOUSE_MOVE_IMPULSES();

    ipDEC = responder->MakeResponse(DEC, PMF(PaletteConsole::rspDEC));
    ipINC = responder->MakeResponse(INC, PMF(PaletteConsole::rspINC));

    // Step for as long as a button is held down.
    ipDECx = reflexor->MakeReflex(&decpb->LBN_PRESS_IN, 1, PMF(PaletteConsole::rfxDECx));
    ipINCx = reflexor->MakeReflex(&incpb->LBN_PRESS_IN, 1, PMF(PaletteConsole::rfxINCx));

    responder->Activate(ipDEC);
    responder->Activate(ipINC);
    reflexor->Activate(ipDECx);
    reflexor->Activate(ipINCx);
}

PaletteConsole::~PaletteConsole()
{
    responder->Deactivate(ipDEC);
    responder->Deactivate(ipINC);
    reflexor->Deactivate(ipDECx);
    reflexor->Deactivate(ipINCx);
}

void PaletteConsole::show() { FOR_EACH(PMF(MouseTrap::show)); }

void PaletteConsole::rspDEC()
{
    // Stops at 0, and then skips the redraw as well.
    if (CB->StartColor > 0) {
        CB->StartColor--;
        CB->show();
    }
}

void PaletteConsole::rspINC()
{
    if (CB->StartColor <= 243) {
        CB->StartColor++;
        CB->show();
    }
}

void PaletteConsole::rfxDECx() { POST_MESSAGE(hMODULE, decpb->ID, 0, 0, MOUSE->pdPOINT); }

void PaletteConsole::rfxINCx() { POST_MESSAGE(hMODULE, incpb->ID, 0, 0, MOUSE->pdPOINT); }
