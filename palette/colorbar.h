// A run of 16 palette colours above a swatch of the drawing colour.
#pragma once
#include "mousetrap.h"

class ColorBar : public MouseTrap {
public:
    int StartColor;

    ColorBar(DWORD hMOD, int left, int top, DWORD id);
    ~ColorBar() override;

    void show() override;
    void actionLBN_RELEASE_IN_LBN_PRESS_IN() override;
};
