// Word and handle types, the bit-flag word and the handle counters.
#pragma once
#include <cstdint>

// WORD is 32 bits here, as everywhere in this system.
typedef std::uint8_t BYTE;
typedef std::uint32_t WORD;
typedef std::uint32_t UINT;
typedef std::uint32_t WPARAM;
typedef std::uint32_t DWORD;
typedef std::uint32_t LPARAM;
typedef std::uint32_t HMODULE;
typedef std::uint32_t HCONSOLE;
typedef std::uint32_t HCOMPONENT;
typedef std::uint32_t HDEVICE;

struct FLAG {
    DWORD flag;  // bit n is flag number n; the owner sets the first value

    int getbit(unsigned bit) const;
    void setbit(unsigned bit);
    void resetbit(unsigned bit);  // clears the bit
};

extern DWORD SYSTEM_MODULE_COUNT;
extern DWORD SYSTEM_CONSOLE_COUNT;
extern DWORD SYSTEM_COMPONENT_COUNT;

// Each yields 1 on its first call, then 2, 3, ...; 0 is never issued.
HMODULE GetModuleHandle();
HCONSOLE GetConsoleHandle();
HCOMPONENT GetComponentHandle();
