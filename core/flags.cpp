#include "flags.h"

DWORD SYSTEM_MODULE_COUNT = 0;
DWORD SYSTEM_CONSOLE_COUNT = 0;
DWORD SYSTEM_COMPONENT_COUNT = 0;

int FLAG::getbit(unsigned bit) const
{
    DWORD mask = DWORD(1) << bit;
    return (flag & mask) == mask ? 1 : 0;
}

void FLAG::setbit(unsigned bit)
{
    DWORD mask = DWORD(1) << bit;
    flag = flag | mask;
}

void FLAG::resetbit(unsigned bit)
{
    DWORD mask = DWORD(1) << bit;
    flag = flag & ~mask;
}

// Counted up before reading, so 0 stays free for the root and for broadcasts.
HMODULE GetModuleHandle() { return ++SYSTEM_MODULE_COUNT; }

HCONSOLE GetConsoleHandle() { return ++SYSTEM_CONSOLE_COUNT; }

HCOMPONENT GetComponentHandle() { return ++SYSTEM_COMPONENT_COUNT; }
