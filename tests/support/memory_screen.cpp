/*
 * Keeps Allegro's start-up result in a function-local static for later callers.
 */
#include "memory_screen.h"

#include <cerrno>
#include <cstdlib>

bool startAllegroWithoutDisplay()
{
    static const bool started = install_allegro(SYSTEM_NONE, &errno, atexit) == 0;
    return started;
}
