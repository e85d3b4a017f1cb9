#include "display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>

#include "screenmemory.h"

int display_answers(const char* name)
{
    fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (kept >= 0 && null >= 0)
        dup2(null, STDERR_FILENO);
    Display* d = XOpenDisplay(name);
    if (kept >= 0) {
        dup2(kept, STDERR_FILENO);
        close(kept);
    }
    if (null >= 0)
        close(null);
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

// Xlib calls the handlers from whichever thread met the failure first, the
// library's own or the main loop, with X locks held: nothing here may take
// the display's lock, hence write and _exit, which also ends every other
// thread. Only the first failure is told.
static void end(Display* d, const char* before, const char* after, const char* error)
{
    static std::atomic<int> ending{0};
    if (ending.exchange(1)) {
        // Another thread met one too and is ending the process.
        for (;;)
            pause();
    }
    char line[512];
    char* last = line + sizeof line - 1;
    char* at = append(line, last, programName);
    at = append(at, last, ": ");
    at = append(at, last, before);
    at = append(at, last, DisplayString(d));
    at = append(at, last, after);
    at = append(at, last, error);
    *at++ = '\n';
    ssize_t ignored = write(STDERR_FILENO, line, at - line);
    (void)ignored;
    // Before the mode is set the screen's shared memory may not be marked.
    release_screen_memory();
    _exit(1);
}

static int lost(Display* d)
{
    end(d, "lost the connection to the display ", "", "");
    return 0;
}

static int refused(Display* d, XErrorEvent* e)
{
    // XGetErrorText takes no display lock, and Xlib's own handler calls it
    // here too: it looks the text up under the locks of Xlib's error texts.
    char text[256];
    XGetErrorText(d, e->error_code, text, sizeof text);
    end(d, "the display ", " refused a request: ", text);
    return 0;
}

void end_on_display_errors(const char* program)
{
    programName = program;
    XSetIOErrorHandler(lost);
    XSetErrorHandler(refused);
    // A write to a connection that the display has closed would raise
    // SIGPIPE and kill the program silently; ignored, the write fails.
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}
