#include "signals.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "screenmemory.h"

static const int hooked[] = {SIGINT, SIGTERM, SIGQUIT, SIGABRT, SIGFPE, SIGILL, SIGSEGV};
static const int count = sizeof hooked / sizeof hooked[0];
static struct sigaction noted[count];
static sigset_t mask;     // the mask before hold_signals
static sigset_t watched;  // those of the seven that would end the program now
static pthread_t starter;  // the thread that runs the start-up
static pthread_t watcher;
static bool watching;
// Sent to the watcher alone to end its watch, and held back everywhere
// meanwhile. A cancelled wait could take a signal and lose it.
static int wake;
// Sent to the start-up's thread to stop it where it is: it goes on putting
// the library's handlers in place and making the screen's shared memory
// while the watcher ends the program, which would leave both to chance.
static int halt;
static struct sigaction notedHalt;
static std::atomic<int> halted{0};

static void put_back_handling()
{
    for (int i = 0; i < count; i++)
        sigaction(hooked[i], &noted[i], nullptr);
}

static void nap()
{
    timespec t{0, 1000 * 1000};
    nanosleep(&t, nullptr);
}

static void stand_still(int s, siginfo_t* info, void*)
{
    if (info->si_pid != getpid()) {
        // Sent from outside: it acts as it would have.
        sigaction(s, &notedHalt, nullptr);
        raise(s);
        return;
    }
    halted = 1;
    while (halted)
        nap();
}

// Every thread holds the seven back, the library's own as well, since they
// start with the mask of the thread that makes them; this one takes them.
static void* watch(void*)
{
    sigset_t waited = watched;
    sigaddset(&waited, wake);
    for (;;) {
        // The wake is sent to this thread, so it comes before one of the
        // seven sent to the process, which then waits for the main thread.
        siginfo_t info;
        const int s = sigwaitinfo(&waited, &info);
        if (s < 0)
            continue;
        if (s == wake && info.si_pid == getpid())
            return nullptr;
        // Nothing here may wait for what the start-up's thread may hold:
        // no allocation, no X.
        pthread_kill(starter, halt);
        for (int i = 0; i < 1000 && !halted; i++)
            nap();
        release_screen_memory();
        put_back_handling();
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, s);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        raise(s);
        // A handling that returns leaves the program running, as it would.
        pthread_sigmask(SIG_BLOCK, &one, nullptr);
        halted = 0;
    }
}

void hold_signals()
{
    wake = SIGRTMIN;
    halt = SIGRTMIN + 1;
    starter = pthread_self();
    sigset_t held;
    sigemptyset(&held);
    for (int s : hooked)
        sigaddset(&held, s);
    sigaddset(&held, wake);
    // Blocked first: a signal between the steps waits as well.
    pthread_sigmask(SIG_BLOCK, &held, &mask);
    sigemptyset(&watched);
    for (int i = 0; i < count; i++) {
        sigaction(hooked[i], nullptr, &noted[i]);
        // One the parent blocked stays pending, one it ignored is dropped.
        if (!sigismember(&mask, hooked[i]) && noted[i].sa_handler != SIG_IGN)
            sigaddset(&watched, hooked[i]);
    }
    struct sigaction still = {};
    still.sa_sigaction = stand_still;
    still.sa_flags = SA_SIGINFO;
    sigfillset(&still.sa_mask);
    sigaction(halt, &still, &notedHalt);
    watching = pthread_create(&watcher, nullptr, watch, nullptr) == 0;
}

void release_signals()
{
    if (watching) {
        pthread_kill(watcher, wake);
        pthread_join(watcher, nullptr);
        watching = false;
    }
    sigaction(halt, &notedHalt, nullptr);
    put_back_handling();
    // One that came since the watcher stopped acts now.
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
}
