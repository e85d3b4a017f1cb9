/*
 * Both lock calls hand their range to one helper, which widens it to whole pages and pins those
 * with mlock, so code and data are treated alike.
 */
#include "dpmi.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

// Pins the whole pages covering [addr, addr + size) in memory.
static int lockrange(const void* addr, unsigned long size)
{
    if (size == 0)
        return 0;
    long page = sysconf(_SC_PAGESIZE);
    if (page <= 0)
        return -1;
    std::uintptr_t mask = static_cast<std::uintptr_t>(page) - 1;
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(addr) & ~mask;
    std::uintptr_t last = reinterpret_cast<std::uintptr_t>(addr) + (size - 1);
    if (last < start)
        return -1;  // the range wraps around the address space
    // With 4096-byte pages, address 0x1ffe and size 4 give start 0x1000, last 0x2001 and end
    // 0x3000: two pages.
    std::uintptr_t end = (last | mask) + 1;
    return mlock(reinterpret_cast<const void*>(start), end - start) == 0 ? 0 : -1;
}

int _go32_dpmi_lock_data(void* lockaddr, unsigned long locksize)
{
    return lockrange(lockaddr, locksize);
}

int _go32_dpmi_lock_code(void* lockaddr, unsigned long locksize)
{
    return lockrange(lockaddr, locksize);
}
