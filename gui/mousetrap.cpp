/*
 * Pointer and key messages are turned into calls to action hooks that derived widgets override.
 * Work is split over two passes: a mouse move only sets MOUSE_IN or MOUSE_OUT, and the reflex
 * watching that flag then switches the button responses and calls the hook. Buttons are therefore
 * listened to only after the pointer has been seen entering, and presses are remembered so that a
 * release can be told apart by where its press began.
 */
#include "mousetrap.h"

#include "draw.h"
#include "keyboard.h"
#include "pointing.h"

MouseTrap::MouseTrap(DWORD hMOD, int left, int top, int sizex, int sizey, const char* text,
                     DWORD id)
    : Component(hMOD, text, id), RECT(left, top, sizex, sizey)
{
    QMOUSE = MOUSE;
    QKEYBOARD = nullptr;
    LBN_PRESS_IN = 0;
    RBN_PRESS_IN = 0;
    MOUSE_IN = 0;
    MOUSE_OUT = 0;
    MOUSE_REL = 0;

    // MakeResponse and MakeReflex put new impulses in the active table, so the constructor has to
    // switch them off afterwards. A new widget reacts to nothing until startMOUSE_MOVE_IMPULSES or
    // one of the other start methods is called.
    ipMOUSE_MOVE = responder->MakeResponse(MOUSE_MOVE, PMF(MouseTrap::rspMOUSE_MOVE));
    ipLBN_PRESS = responder->MakeResponse(LBN_PRESS, PMF(MouseTrap::rspLBN_PRESS));
    ipLBN_RELEASE = responder->MakeResponse(LBN_RELEASE, PMF(MouseTrap::rspLBN_RELEASE));
    ipRBN_PRESS = responder->MakeResponse(RBN_PRESS, PMF(MouseTrap::rspRBN_PRESS));
    ipRBN_RELEASE = responder->MakeResponse(RBN_RELEASE, PMF(MouseTrap::rspRBN_RELEASE));
    // Bound to the virtual member, so a derived class's override runs.
    ipKEY_PRESS = responder->MakeResponse(KEY_PRESS, PMF(MouseTrap::rspKEY_PRESS));

    // The reflex keeps the address of this object's own flag, so the flag must live as long as the
    // impulse can fire.
    ipMOUSE_IN = reflexor->MakeReflex(&MOUSE_IN, 1, PMF(MouseTrap::rfxMOUSE_IN));
    ipMOUSE_OUT = reflexor->MakeReflex(&MOUSE_OUT, 1, PMF(MouseTrap::rfxMOUSE_OUT));

    responder->Deactivate(ipLBN_PRESS);
    responder->Deactivate(ipLBN_RELEASE);
    responder->Deactivate(ipRBN_PRESS);
    responder->Deactivate(ipRBN_RELEASE);
    stopMOUSE_MOVE_IMPULSES();
    stopKEY_PRESS_IMPULSE();
}

MouseTrap::~MouseTrap()
{
    responder->Deactivate(ipLBN_PRESS);
    responder->Deactivate(ipLBN_RELEASE);
    responder->Deactivate(ipRBN_PRESS);
    responder->Deactivate(ipRBN_RELEASE);
    responder->Deactivate(ipMOUSE_MOVE);
    reflexor->Deactivate(ipMOUSE_IN);
    reflexor->Deactivate(ipMOUSE_OUT);
}

void MouseTrap::show()
{
    raisedbar(left, top, right, bottom, 27);
    setcolor(0);
    outtextxy(left + 4, top, NAME);
}

void MouseTrap::show2()
{
    loweredbar(left, top, right, bottom, 27);
    setcolor(15);
    outtextxy(left + 4, top, NAME);
}

// Empty defaults let a derived class override only the events it needs.
void MouseTrap::actionMOUSE_IN() {}
void MouseTrap::actionMOUSE_OUT() {}
void MouseTrap::actionLBN_PRESS_IN() {}
void MouseTrap::actionLBN_RELEASE_IN_LBN_PRESS_IN() {}
void MouseTrap::actionLBN_RELEASE_IN_LBN_PRESS_NOT_IN() {}
void MouseTrap::actionLBN_RELEASE_NOT_IN() {}
void MouseTrap::actionRBN_PRESS_IN() {}
void MouseTrap::actionRBN_RELEASE_IN_RBN_PRESS_IN() {}
void MouseTrap::actionRBN_RELEASE_IN_RBN_PRESS_NOT_IN() {}
void MouseTrap::actionRBN_RELEASE_NOT_IN() {}

// Reads the keyboard device, not the message: the device holds the last key.
void MouseTrap::rspKEY_PRESS()
{
    // Codes 27 and 8 with Ctrl held both lead to the same hook.
    if (kb->AsciiChar == 27 && kb->Ctrl == 1)
        kpCtrlEscape();
    if (kb->AsciiChar == 8 && kb->Ctrl == 1)
        kpCtrlEscape();
}

void MouseTrap::startMOUSE_MOVE_IMPULSES()
{
    responder->Activate(ipMOUSE_MOVE);
    reflexor->Activate(ipMOUSE_IN);
    reflexor->Activate(ipMOUSE_OUT);
}

// MOUSE_REL and the button responses stay as they are. If the pointer is inside both before the
// stop and after a restart, no new entry is reported.
void MouseTrap::stopMOUSE_MOVE_IMPULSES()
{
    responder->Deactivate(ipMOUSE_MOVE);
    reflexor->Deactivate(ipMOUSE_IN);
    reflexor->Deactivate(ipMOUSE_OUT);
}

void MouseTrap::startMOUSE_BUTTON_IMPULSES()
{
    responder->Activate(ipLBN_PRESS);
    responder->Activate(ipLBN_RELEASE);
    responder->Activate(ipRBN_PRESS);
    responder->Activate(ipRBN_RELEASE);
}

void MouseTrap::stopMOUSE_BUTTON_IMPULSES()
{
    responder->Deactivate(ipLBN_PRESS);
    responder->Deactivate(ipLBN_RELEASE);
    responder->Deactivate(ipRBN_PRESS);
    responder->Deactivate(ipRBN_RELEASE);
}

void MouseTrap::startKEY_PRESS_IMPULSE() { responder->Activate(ipKEY_PRESS); }

void MouseTrap::stopKEY_PRESS_IMPULSE() { responder->Deactivate(ipKEY_PRESS); }

// Only records the crossing; the next reflex pass switches the buttons.
void MouseTrap::rspMOUSE_MOVE()
{
    if (pointinrect(&cMSG->pt)) {
        // MOUSE_REL remembers the side last seen, so only a change of side raises a flag. For
        // moves outside, inside, inside, outside, MOUSE_IN is set once at the second and MOUSE_OUT
        // once at the fourth.
        if (MOUSE_REL == 0) {
            MOUSE_REL = 1;
            MOUSE_IN = 1;
        }
    } else if (MOUSE_REL == 1) {
        MOUSE_REL = 0;
        MOUSE_OUT = 1;
    }
}

void MouseTrap::rfxMOUSE_IN()
{
    // The reflex fires whenever the flag is 1, so without this reset it would run again on every
    // pass.
    MOUSE_IN = 0;
    startMOUSE_BUTTON_IMPULSES();
    actionMOUSE_IN();
}

void MouseTrap::rfxMOUSE_OUT()
{
    MOUSE_OUT = 0;
    stopMOUSE_BUTTON_IMPULSES();
    actionMOUSE_OUT();
}

void MouseTrap::rspLBN_PRESS()
{
    // The rectangle is tested again because the button responses stay on between the move that
    // leaves it and the next reflex pass.
    if (pointinrect(&cMSG->pt)) {
        LBN_PRESS_IN = 1;
        actionLBN_PRESS_IN();
    }
}

void MouseTrap::rspLBN_RELEASE()
{
    if (pointinrect(&cMSG->pt)) {
        if (LBN_PRESS_IN == 1) {
            // Cleared before the hook runs, so the hook already sees the press as ended.
            LBN_PRESS_IN = 0;
            actionLBN_RELEASE_IN_LBN_PRESS_IN();
        } else {
            actionLBN_RELEASE_IN_LBN_PRESS_NOT_IN();
        }
    } else {
        // Reached when the pointer is outside but the button responses are still on, as during a
        // Coaster drag, where ipMOUSE_MOVE is off and no exit is noticed. LBN_PRESS_IN is left
        // alone here, and Coaster's override clears it itself.
        actionLBN_RELEASE_NOT_IN();
    }
}

void MouseTrap::rspRBN_PRESS()
{
    if (pointinrect(&cMSG->pt)) {
        RBN_PRESS_IN = 1;
        actionRBN_PRESS_IN();
    }
}

void MouseTrap::rspRBN_RELEASE()
{
    if (pointinrect(&cMSG->pt)) {
        // The right button has its own flag, so a press of one button never counts for a release
        // of the other.
        if (RBN_PRESS_IN == 1) {
            RBN_PRESS_IN = 0;
            actionRBN_RELEASE_IN_RBN_PRESS_IN();
        } else {
            actionRBN_RELEASE_IN_RBN_PRESS_NOT_IN();
        }
    } else {
        actionRBN_RELEASE_NOT_IN();
    }
}

void MouseTrap::kpCtrlEscape() {}
