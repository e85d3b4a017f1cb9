// The message record and the catalogue of message numbers.
#pragma once
#include "flags.h"
#include "geometry.h"

enum : DWORD {
    DEC = 1,
    INC = 2,
    LBN_PRESS = 1100,
    RBN_PRESS = 1101,
    LBN_RELEASE = 1103,
    RBN_RELEASE = 1104,
    MOUSE_MOVE = 1106,
    KEY_PRESS = 2000,
};

class MSG {
public:
    HMODULE hModule;  // 0 addresses every module
    DWORD message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;

    MSG();  // time and pt are left unset
    MSG(DWORD mhModule, DWORD mmessage, DWORD mwParam, DWORD mlParam);
    int copy(const MSG* m);
    void display(int x, int y) const;
    ~MSG();
};

void copymessage(const MSG* src, MSG* dest);
