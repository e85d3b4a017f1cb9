#include "allocations.h"

#include <cstdlib>
#include <new>

long allocations = 0;

static void* take(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Out of line, so the compiler never pairs these with the malloc and free
// inside them.
__attribute__((noinline)) void* operator new(std::size_t size) { return take(size); }
__attribute__((noinline)) void* operator new[](std::size_t size) { return take(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
