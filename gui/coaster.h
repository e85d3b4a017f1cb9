// A widget the user drags across the screen with the left button.
#pragma once
#include "mousetrap.h"

struct BITMAP;

class Coaster : public MouseTrap {
public:
    BITMAP* FOREGROUND;
    BITMAP* BACKGROUND;
    impulse* ipCOAST;
    int DX;
    int DY;
    int oldx;
    int oldy;

    Coaster(DWORD hMOD, int left, int top, int sizex, int sizey, const char* text, DWORD id);
    ~Coaster() override;

    void show() override;
    void actionLBN_PRESS_IN() override;
    void actionLBN_RELEASE_IN_LBN_PRESS_IN() override;
    void actionLBN_RELEASE_NOT_IN() override;
    virtual void rspCOAST();
};
