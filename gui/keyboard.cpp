#include "keyboard.h"

#include <allegro.h>

KEY_DEVICE* kb = nullptr;
int nullkey = 0;

KEY_DEVICE::KEY_DEVICE()
    : Module("KEYBOARD", 2000), AsciiChar(0), ScanCode(0), KeyPressed(0), Flags(0), LeftShift(0),
      RightShift(0), Ctrl(0), Alt(0), ScrollL(0), NumL(0), CapsL(0), InsertL(0),
      iCHECKPRESS(nullptr)
{
    install_keyboard();
    iCHECKPRESS = reflexor->MakeReflex(&active, 1, PMF(KEY_DEVICE::checkpress));
}

KEY_DEVICE::~KEY_DEVICE() {}

// At most one key per pass; the rest wait in the library's buffer.
void KEY_DEVICE::checkpress()
{
    KeyPressed = 0;
    if (keypressed() == 0)
        return;
    KeyPressed = 1;
    getkey();
    POST_MESSAGE(0, KEY_PRESS, ScanCode, AsciiChar, NULL_POINT);
}

void KEY_DEVICE::getkey()
{
    int k = readkey();
    AsciiChar = static_cast<BYTE>(k & 0xff);
    ScanCode = static_cast<BYTE>((k >> 8) & 0xff);
    int s = key_shifts;
    Flags = static_cast<BYTE>(s & 0xff);
    Ctrl = (s & KB_CTRL_FLAG) ? 1 : 0;
    Alt = (s & KB_ALT_FLAG) ? 1 : 0;
    ScrollL = (s & KB_SCROLOCK_FLAG) ? 1 : 0;
    NumL = (s & KB_NUMLOCK_FLAG) ? 1 : 0;
    CapsL = (s & KB_CAPSLOCK_FLAG) ? 1 : 0;
    // key_shifts has one flag for both shift keys, so each side comes from
    // the library's per-key state at the time the key is read. The library
    // keeps no insert state, so InsertL stays 0.
    LeftShift = key[KEY_LSHIFT] ? 1 : 0;
    RightShift = key[KEY_RSHIFT] ? 1 : 0;
    InsertL = 0;
}

int keycheck()
{
    if (kb->KeyPressed != 1)
        return 0;
    if (kb->AsciiChar != 0)
        return kb->AsciiChar;
    nullkey = 1;
    return kb->ScanCode;
}
