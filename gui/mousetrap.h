// The hit-testing base of every widget.
#pragma once
#include "component.h"
#include "geometry.h"

// Gives a component a screen rectangle and a set of virtual hooks for the pointer entering or
// leaving and for the two mouse buttons. PushButton and ColorBar override just the hooks they
// react to and draw themselves in show. Impulses are started and stopped by kind: PaletteConsole
// starts the mouse-move ones for each widget right after linking it in.
class POINTING_DEVICE;
class KEY_DEVICE;

class MouseTrap : public Component, public RECT {
public:
    POINTING_DEVICE* QMOUSE;
    KEY_DEVICE* QKEYBOARD;
    DWORD MOUSE_IN;
    DWORD MOUSE_OUT;
    DWORD MOUSE_REL;
    // PaletteConsole's reflexes watch this field by address for the value 1, so it must keep its
    // type and outlive them.
    DWORD LBN_PRESS_IN;
    DWORD RBN_PRESS_IN;
    impulse* ipLBN_PRESS;
    impulse* ipLBN_RELEASE;
    impulse* ipRBN_PRESS;
    impulse* ipRBN_RELEASE;
    impulse* ipMOUSE_MOVE;
    impulse* ipMOUSE_IN;
    impulse* ipMOUSE_OUT;
    impulse* ipKEY_PRESS;

    MouseTrap(DWORD hMOD, int left, int top, int sizex, int sizey, const char* text, DWORD id);

    ~MouseTrap() override;
    virtual void show();
    virtual void show2();
    virtual void actionMOUSE_IN();
    virtual void actionMOUSE_OUT();
    virtual void actionLBN_PRESS_IN();
    virtual void actionLBN_RELEASE_IN_LBN_PRESS_IN();
    virtual void actionLBN_RELEASE_IN_LBN_PRESS_NOT_IN();
    virtual void actionLBN_RELEASE_NOT_IN();
    virtual void actionRBN_PRESS_IN();
    virtual void actionRBN_RELEASE_IN_RBN_PRESS_IN();
    virtual void actionRBN_RELEASE_IN_RBN_PRESS_NOT_IN();
    virtual void actionRBN_RELEASE_NOT_IN();
    virtual void rspKEY_PRESS();

    void startMOUSE_MOVE_IMPULSES();
    void stopMOUSE_MOVE_IMPULSES();
    void startMOUSE_BUTTON_IMPULSES();
    void stopMOUSE_BUTTON_IMPULSES();
    void startKEY_PRESS_IMPULSE();
    void stopKEY_PRESS_IMPULSE();

    void rspMOUSE_MOVE();
    void rfxMOUSE_IN();
    void rfxMOUSE_OUT();
    void rspLBN_PRESS();
    void rspLBN_RELEASE();
    void rspRBN_PRESS();
    void rspRBN_RELEASE();
    void kpCtrlEscape();
};
