#include "display.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

int display_answers(const char* name)
{
    Display* d = XOpenDisplay(name);
    if (!d)
        return 0;
    XCloseDisplay(d);
    return 1;
}

static const char* programName = "";

// Appends text to the line, as far as it fits.
static char* append(char* at, char* end, const char* text)
{
    while (*text && at < end)
        *at++ = *text++;
    return at;
}

// Xlib calls this from whichever thread met the broken connection first,
// the library's own or the main loop, with X locks held: nothing here may
// take a lock or allocate, hence write and _exit, which also ends every
// other thread.
static int lost(Display* d)
{
    static std::atomic<int> ending{0};
    if (ending.exchange(1)) {
        // Another thread met it too and is ending the process.
        for (;;)
            pause();
    }
    char line[256];
    char* end = line + sizeof line - 1;
    char* at = append(line, end, programName);
    at = append(at, end, ": lost the connection to the display ");
    at = append(at, end, DisplayString(d));
    *at++ = '\n';
    ssize_t ignored = write(STDERR_FILENO, line, at - line);
    (void)ignored;
    _exit(1);
}

void end_on_lost_display(const char* program)
{
    programName = program;
    XSetIOErrorHandler(lost);
    // A write to a connection that the server has closed would raise
    // SIGPIPE and kill the program silently; ignored, it fails and comes
    // here.
    signal(SIGPIPE, SIG_IGN);
}
