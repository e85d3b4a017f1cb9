// A bevelled button that posts its identifier to its module when clicked.
#pragma once
#include "mousetrap.h"

class PushButton : public MouseTrap {
public:
    PushButton(DWORD hMOD, int left, int top, int sizex, int sizey, const char* text, DWORD id);
    ~PushButton() override;

    void show() override;
    void actionMOUSE_OUT() override;
    void actionLBN_PRESS_IN() override;
    void actionLBN_RELEASE_IN_LBN_PRESS_IN() override;
    virtual void pbup();
    virtual void pbdown();
};
