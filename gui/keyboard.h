// The keyboard as a module of the tree.
#pragma once
#include "module.h"

class KEY_DEVICE : public Module {
public:
    BYTE AsciiChar;
    BYTE ScanCode;
    // 1 only if the latest checkpress found a key; keycheck returns 0 otherwise.
    BYTE KeyPressed;
    BYTE Flags;
    BYTE LeftShift;
    BYTE RightShift;
    BYTE Ctrl;
    BYTE Alt;
    BYTE ScrollL;
    BYTE NumL;
    BYTE CapsL;
    BYTE InsertL;
    impulse* iCHECKPRESS;

    KEY_DEVICE();
    ~KEY_DEVICE() override;

    void checkpress();
    void getkey();
};

extern KEY_DEVICE* kb;
// Set to 1 when keycheck returns a scan code; keycheck never clears it.
extern int nullkey;

int keycheck();
