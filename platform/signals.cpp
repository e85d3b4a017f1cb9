#include "signals.h"

#include <signal.h>

static const int hooked[] = {SIGINT, SIGTERM, SIGQUIT, SIGABRT, SIGFPE, SIGILL, SIGSEGV};
static const int count = sizeof hooked / sizeof hooked[0];
static struct sigaction noted[count];
static sigset_t mask;  // the mask before hold_signals

void hold_signals()
{
    sigset_t held;
    sigemptyset(&held);
    for (int s : hooked)
        sigaddset(&held, s);
    // Blocked first: a signal between the two steps waits as well.
    pthread_sigmask(SIG_BLOCK, &held, &mask);
    for (int i = 0; i < count; i++)
        sigaction(hooked[i], nullptr, &noted[i]);
}

void release_signals()
{
    for (int i = 0; i < count; i++)
        sigaction(hooked[i], &noted[i], nullptr);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}
