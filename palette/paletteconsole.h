// "<", the colour bar and ">" in one console.
#pragma once
#include "console.h"
#include "geometry.h"

class PushButton;
class ColorBar;
class Coaster;

class PaletteConsole : public Console, public RECT {
public:
    int StartColor;  // unused: the bar keeps its own
    PushButton* decpb;
    PushButton* incpb;
    impulse* ipDEC;
    impulse* ipINC;
    impulse* ipDECx;
    impulse* ipINCx;
    ColorBar* CB;
    Coaster* CST;

    PaletteConsole(DWORD hMOD, int l, int t, DWORD id);
    ~PaletteConsole() override;
    virtual void show();

    void rspDEC();
    void rspINC();
    void rfxDECx();
    void rfxINCx();
};
