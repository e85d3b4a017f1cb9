// The seven signals that the library hooks, held around its start-up: each
// case runs in a child of its own, whose main thread waits as a start-up
// waits on a display that does not answer, with a stand-in for the
// library's handler put on the signal meanwhile.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "case_name.h"
#include "signals.h"

namespace {

// The library's handler would end the program with this status.
const int libraryStatus = 99;
void libraryHandler(int) { _exit(libraryStatus); }

enum class Before { Default, Ignored, Blocked };
// While the library hooks: the start-up's thread puts the library's handler
// in place over and over, and makes segments, as the library's start-up
// does once, at any moment.
enum class Sent { DuringStartUp, WhileTheLibraryHooks, AfterStartUp };

struct Row {
    const char* name;
    int signal;
    Before before;
    Sent sent;
    bool killed;  // by the signal, else the child runs on and exits 0
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// Exit statuses of a child that ran on: 0, or what went wrong.
enum Ran { Fine = 0, HandlingChanged = 2, MaskChanged = 3, NotPending = 4 };

// Waits up to a generous limit; false when the child still runs.
bool ended(pid_t child, int* status)
{
    for (int i = 0; i < 2000; i++) {
        if (waitpid(child, status, WNOHANG) == child)
            return true;
        timespec t{0, 5 * 1000 * 1000};
        nanosleep(&t, nullptr);
    }
    return false;
}

// The segments that the process made and left, removed here.
int leftBy(pid_t creator)
{
    int left = 0;
    shm_info info;
    const int last = shmctl(0, SHM_INFO, reinterpret_cast<shmid_ds*>(&info));
    for (int index = 0; index <= last; index++) {
        shmid_ds ds;
        const int id = shmctl(index, SHM_STAT, &ds);
        if (id >= 0 && ds.shm_cpid == creator) {
            left++;
            shmctl(id, IPC_RMID, nullptr);
        }
    }
    return left;
}

class HeldSignals : public ::testing::TestWithParam<Row> {};

TEST_P(HeldSignals, EndTheProgramAsTheyWouldWithoutTheLibrary)
{
    const Row& row = GetParam();
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The screen's shared memory, made and attached as the library does.
        const int segment = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
        shmat(segment, nullptr, 0);
        signal(row.signal, row.before == Before::Ignored ? SIG_IGN : SIG_DFL);
        sigset_t one, was;
        sigemptyset(&one);
        sigaddset(&one, row.signal);
        sigprocmask(row.before == Before::Blocked ? SIG_BLOCK : SIG_UNBLOCK, &one, nullptr);
        sigprocmask(SIG_BLOCK, nullptr, &was);

        hold_signals();
        signal(row.signal, libraryHandler);
        if (row.sent == Sent::AfterStartUp)
            release_signals();
        ssize_t ignored = write(ready[1], &segment, sizeof segment);
        while (row.sent == Sent::WhileTheLibraryHooks) {
            signal(row.signal, libraryHandler);
            const int made = shmget(IPC_PRIVATE, 4096, IPC_CREAT | 0600);
            shmat(made, nullptr, 0);
        }
        // The start-up waits; the test writes only once the signal is sent.
        char c;
        ignored = read(go[0], &c, 1);
        (void)ignored;
        if (row.sent == Sent::DuringStartUp)
            release_signals();

        struct sigaction now;
        sigaction(row.signal, nullptr, &now);
        if (now.sa_handler != (row.before == Before::Ignored ? SIG_IGN : SIG_DFL))
            _exit(HandlingChanged);
        sigset_t mask, pending;
        sigprocmask(SIG_BLOCK, nullptr, &mask);
        for (int s = 1; s < NSIG; s++)
            if (sigismember(&mask, s) != sigismember(&was, s))
                _exit(MaskChanged);
        sigpending(&pending);
        if (row.before == Before::Blocked && !sigismember(&pending, row.signal))
            _exit(NotPending);
        _exit(Fine);
    }

    // A child that dies before it is ready shows as the end of the pipe.
    close(ready[1]);
    close(go[0]);
    int segment = -1;
    ASSERT_EQ(read(ready[0], &segment, sizeof segment), static_cast<ssize_t>(sizeof segment));
    ASSERT_GE(segment, 0);
    kill(child, row.signal);
    int status = 0;
    if (row.killed) {
        // Killed while its main thread still waits.
        const bool gone = ended(child, &status);
        if (!gone) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_TRUE(gone) << "still running after the signal";
    } else {
        // Let a wrong death happen first, then let the start-up end.
        timespec t{0, 100 * 1000 * 1000};
        nanosleep(&t, nullptr);
        ASSERT_EQ(write(go[1], "g", 1), 1);
        ASSERT_TRUE(ended(child, &status)) << "still running after its start-up";
    }
    close(ready[0]);
    close(go[1]);

    if (row.killed) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal)
            << "status " << status << (WIFEXITED(status) ? " (an exit)" : "");
        if (row.sent != Sent::AfterStartUp) {
            EXPECT_EQ(leftBy(child), 0) << "its shared memory is left";
        }
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == Fine)
            << "status " << status << " (2 handling changed, 3 mask changed, 4 not pending)";
    }
    leftBy(child);
}

const Row rows[] = {
    {"SigintDuringStartUp", SIGINT, Before::Default, Sent::DuringStartUp, true},
    {"SigtermDuringStartUp", SIGTERM, Before::Default, Sent::DuringStartUp, true},
    {"SigquitDuringStartUp", SIGQUIT, Before::Default, Sent::DuringStartUp, true},
    {"SigabrtDuringStartUp", SIGABRT, Before::Default, Sent::DuringStartUp, true},
    {"SigfpeDuringStartUp", SIGFPE, Before::Default, Sent::DuringStartUp, true},
    {"SigillDuringStartUp", SIGILL, Before::Default, Sent::DuringStartUp, true},
    {"SigsegvDuringStartUp", SIGSEGV, Before::Default, Sent::DuringStartUp, true},
    {"SigintWhileTheLibraryHooks", SIGINT, Before::Default, Sent::WhileTheLibraryHooks, true},
    {"SigtermWhileTheLibraryHooks", SIGTERM, Before::Default, Sent::WhileTheLibraryHooks, true},
    {"SigtermAfterStartUp", SIGTERM, Before::Default, Sent::AfterStartUp, true},
    {"SigintIgnoredDuringStartUp", SIGINT, Before::Ignored, Sent::DuringStartUp, false},
    {"SigtermBlockedDuringStartUp", SIGTERM, Before::Blocked, Sent::DuringStartUp, false},
    {"SigtermBlockedAfterStartUp", SIGTERM, Before::Blocked, Sent::AfterStartUp, false},
};

INSTANTIATE_TEST_SUITE_P(Ways, HeldSignals, ::testing::ValuesIn(rows), caseName);

}  // namespace
