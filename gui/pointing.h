// The mouse as a module of the tree, with its interrupt-time callback.
#pragma once
#include "module.h"

class POINTING_DEVICE : public Module {
public:
    impulse* iACTION;
    POINT pdPOINT;
    POINT pdOLD_POINT;
    DWORD ACTION;
    int On;
    int VISIBLE;
    int LBN_PRESSED;
    int LBN_RELEASED;
    int RBN_PRESSED;
    int RBN_RELEASED;
    int MOVE_X;
    int MOVE_Y;
    int L_BUTTON;
    int R_BUTTON;
    int OLD_L_BUTTON;
    int OLD_R_BUTTON;

    POINTING_DEVICE();
    ~POINTING_DEVICE() override;

    void install();
    void hide();
    void show();
    void OFF();
    void ON();
    void INSTALL_HANDLER();
    void mousehandler();
    void read();
};

extern POINTING_DEVICE* MOUSE;

// Written only by the mouse callback (and MouseAction cleared by a reading).
extern volatile DWORD MouseAction;
extern volatile DWORD myMouseFlags;
