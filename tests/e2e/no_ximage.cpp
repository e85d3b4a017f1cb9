// Loaded into a program ahead of Xlib: a display on which the library
// starts but can make no image of the screen, so its mode setting fails.
#include <X11/Xlib.h>

extern "C" {

XImage* XCreateImage(Display*, Visual*, unsigned int, int, int, char*, unsigned int, unsigned int,
                     int, int)
{
    return nullptr;
}

// Without the shared-memory extension the library makes its image with
// XCreateImage alone.
int XShmQueryExtension(Display*) { return 0; }
}
