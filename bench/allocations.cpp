#include "allocations.h"

#include <cstdlib>
#include <new>

long allocations = 0;
long releases = 0;
bool recording = false;
void* madeBlocks[recordedBlocks];
int made = 0;
void* freedBlocks[recordedBlocks];
int freedCount = 0;

static void* take(std::size_t size)
{
    ++allocations;
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    if (recording && made < recordedBlocks)
        madeBlocks[made++] = p;
    return p;
}

static void give(void* p)
{
    if (p) {
        ++releases;
        if (recording && freedCount < recordedBlocks)
            freedBlocks[freedCount++] = p;
    }
    std::free(p);
}

// All kept out of line, so the compiler pairs new with delete and never sees
// the malloc and free inside them meet a delete or a new.
__attribute__((noinline)) void* operator new(std::size_t size) { return take(size); }
__attribute__((noinline)) void* operator new[](std::size_t size) { return take(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { give(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { give(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { give(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { give(p); }
