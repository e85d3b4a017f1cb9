// How both graphics programs end when they are ended from outside: the
// display lost (its server ended, its window killed or destroyed), a signal
// while input is in flight or during start-up, or a display that closes or
// holds every connection. One table of program x way; every run has an X
// server (or a stand-in display) of its own, so that runs go side by side
// and a run may end its server; a run that hangs shows as a program still
// running well after the time allowed.
#include "harness.h"

#include <errno.h>
#include <stddef.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

namespace {

using e2e::sleepFor;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// A display of the test's own at a display number that no server here
// uses: a local socket that takes every connection and answers none. It
// closes each at once, or holds each until released, or shuts each for
// reading before the client's first write: that write then raises SIGPIPE,
// every time, in a client that does not ignore it. A client reads its
// authority file between connecting and writing; with a FIFO for that file
// it waits there until the display has shut the connection.
class StandInDisplay {
public:
    enum Mode { CloseAtOnce, Hold, ShutBeforeFirstWrite };

    StandInDisplay(Mode mode, const std::string& authFifo = "") : mode(mode), fifo(authFifo)
    {
        std::mt19937 pick(std::random_device{}());
        for (int tries = 0; tries < 200 && listener < 0; tries++) {
            const int n = 5000 + static_cast<int>(pick() % 4000);
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
            struct stat st;
            if (stat(path.c_str(), &st) == 0 ||
                stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) == 0)
                continue;
            // A client tries the abstract name first, and a server here
            // holds it too: binding it reserves the number.
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            memcpy(a.sun_path + 1, path.c_str(), path.size());
            const socklen_t len = offsetof(sockaddr_un, sun_path) + 1 + path.size();
            int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&a), len) == 0 &&
                listen(fd, 16) == 0) {
                listener = fd;
                name = ":" + std::to_string(n);
            } else if (fd >= 0) {
                close(fd);
            }
        }
        if (listener >= 0)
            server = std::thread([this] { serve(); });
    }

    ~StandInDisplay()
    {
        stopping = true;
        if (server.joinable())
            server.join();
        for (int fd : held)
            close(fd);
        if (listener >= 0)
            close(listener);
    }

    const std::string& display() const { return name; }
    int connections() const { return taken; }
    // Closes what it holds, and from now on every new connection at once.
    void release() { released = true; }

private:
    void serve()
    {
        int waitingForAuth = 0;  // shut connections whose client reads the FIFO next
        while (!stopping) {
            pollfd p{listener, POLLIN, 0};
            if (poll(&p, 1, waitingForAuth ? 1 : 10) > 0) {
                int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0) {
                    taken++;
                    if (mode == CloseAtOnce || (mode == Hold && released)) {
                        close(fd);
                    } else {
                        // Kept open: a closed connection would show the
                        // client its end before it writes.
                        if (mode == ShutBeforeFirstWrite) {
                            shutdown(fd, SHUT_RD);
                            waitingForAuth++;
                        }
                        held.push_back(fd);
                    }
                }
            }
            if (mode == Hold && released) {
                for (int fd : held)
                    close(fd);
                held.clear();
            }
            if (waitingForAuth) {
                // Opens only once the client waits to read it.
                int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (w >= 0) {
                    close(w);
                    waitingForAuth--;
                }
            }
        }
    }

    const Mode mode;
    const std::string fifo;
    int listener = -1;
    std::string name;
    std::thread server;
    std::vector<int> held;
    std::atomic<bool> stopping{false}, released{false};
    std::atomic<int> taken{0};
};

enum class Way {
    ServerEnds,
    WindowKilled,
    WindowDestroyed,
    Sigint,
    Sigterm,
    Sigquit,
    SigquitIgnored,
    Sigsegv,
    SigintDuringStartUp,
    SigintWhileTheDisplayWaits,
    DisplayClosesEveryConnection,
    DisplayShutsEveryConnection,
};

// What a run leaves on standard error.
enum class Says { Nothing, LostDisplay, RefusedRequest, CannotOpenDisplay, SanitizerSegv };

struct WayRow {
    const char* name;
    Way way;
    int status;  // exit status, or 128 + the signal that ended it
    Says says;
};

struct Prog {
    const char* path;
    const char* name;
};

using Case = std::tuple<Prog, WayRow>;

void PrintTo(const Prog& p, std::ostream* os) { *os << p.name; }
void PrintTo(const WayRow& w, std::ostream* os) { *os << w.name; }

// The sanitizer's own handler reports a SIGSEGV and ends with status 1.
#ifdef __SANITIZE_ADDRESS__
constexpr WayRow segvRow{"SigsegvSentFromOutside", Way::Sigsegv, 1, Says::SanitizerSegv};
#else
constexpr WayRow segvRow{"SigsegvSentFromOutside", Way::Sigsegv, 128 + SIGSEGV, Says::Nothing};
#endif

// The ways during start-up have "StartUp" in their names.
const WayRow ways[] = {
    {"ServerEnds", Way::ServerEnds, 1, Says::LostDisplay},
    {"WindowKilled", Way::WindowKilled, 1, Says::LostDisplay},
    {"WindowDestroyedByAnotherClient", Way::WindowDestroyed, 1, Says::RefusedRequest},
    {"Sigint", Way::Sigint, 128 + SIGINT, Says::Nothing},
    {"Sigterm", Way::Sigterm, 128 + SIGTERM, Says::Nothing},
    {"Sigquit", Way::Sigquit, 128 + SIGQUIT, Says::Nothing},
    // SIGQUIT changes nothing, and the SIGTERM after it ends the program.
    {"SigquitIgnoredByTheParent", Way::SigquitIgnored, 128 + SIGTERM, Says::Nothing},
    segvRow,
    {"SigintDuringStartUp", Way::SigintDuringStartUp, 128 + SIGINT, Says::Nothing},
    {"SigintWhileTheDisplayKeepsStartUpWaiting", Way::SigintWhileTheDisplayWaits, 128 + SIGINT,
     Says::Nothing},
    {"DisplayClosesEveryConnectionAtStartUp", Way::DisplayClosesEveryConnection, 1,
     Says::CannotOpenDisplay},
    // Where SIGPIPE is not ignored from the start, it kills the program
    // (141) in every run.
    {"DisplayShutsEveryConnectionBeforeStartUpWrites", Way::DisplayShutsEveryConnection, 1,
     Says::CannotOpenDisplay},
};

struct Outcome {
    std::string display;
    std::string failed;  // what went wrong before the stop, if anything
    bool ended = false;  // at all, within the time waited
    double took = 0;     // seconds from the stop to the end
    int status = -1;
    std::string errors;
};

// About three seconds of mouse moves and held presses.
std::vector<std::string> mouseInput()
{
    std::vector<std::string> a;
    for (int i = 0; i < 60; i++)
        for (const char* w :
             {"mousemove_relative", "--", "9", "6", "mousedown", "1", "sleep", "0.03", "mouseup",
              "1", "mousemove_relative", "--", "-9", "-6", "sleep", "0.02"})
            a.push_back(w);
    return a;
}

class Ending : public e2e::Session, public ::testing::WithParamInterface<Case> {
protected:
    static constexpr int runs = 10;
    static constexpr int sideBySide = 5;
    static constexpr double allowed = 2;   // seconds from the stop to the end
    static constexpr double waited = 5;    // before a run counts as hung
    static constexpr double keptFor = 0.2; // running on after an ignored SIGQUIT

    // A program running on a server of its own, with input in flight,
    // stopped after the delay.
    Outcome whileRunning(const Prog& p, Way way, double delay, e2e::Server& server)
    {
        Outcome r;
        r.display = server.display();
        if (r.display.empty()) {
            r.failed = "no X server came up";
            return r;
        }
        std::string path = p.path;
        std::vector<std::string> args;
        if (way == Way::SigquitIgnored) {
            // As a parent that ignores SIGQUIT starts it.
            path = "/bin/sh";
            args = {"-c", "trap '' QUIT && exec \"$0\"", p.path};
        }
        e2e::Program program(path, dir, r.display.c_str(), args);
        const std::string window = e2e::windowOf(p.name, 20, r.display);
        if (window.empty()) {
            r.failed = "no window; stderr: " + program.errors();
            return r;
        }
        e2e::Program input("xdotool", dir, r.display.c_str(), mouseInput());
        sleepFor(delay);
        const std::string on = "DISPLAY=" + r.display + " ";
        auto stopped = Clock::now();
        switch (way) {
        case Way::ServerEnds:
            server.stop();
            break;
        case Way::WindowKilled:
            e2e::sh(on + "xdotool windowkill " + window);
            break;
        case Way::WindowDestroyed:
            e2e::sh(on + "xdotool windowclose " + window);
            break;
        case Way::Sigint:
            program.send(SIGINT);
            break;
        case Way::Sigterm:
            program.send(SIGTERM);
            break;
        case Way::Sigquit:
            program.send(SIGQUIT);
            break;
        case Way::SigquitIgnored:
            program.send(SIGQUIT);
            sleepFor(keptFor);
            if (!program.running()) {
                r.failed = "ended by an ignored SIGQUIT; stderr: " + program.errors();
                return r;
            }
            stopped = Clock::now();
            program.send(SIGTERM);
            break;
        case Way::Sigsegv:
            program.send(SIGSEGV);
            break;
        default:
            break;
        }
        r.ended = program.waitExit(waited, &r.status);
        r.took = since(stopped);
        r.errors = program.errors();
        input.send(SIGTERM);
        return r;  // what is still running is killed and reaped here
    }

    // A program stopped during its start-up, `early` seconds after exec or
    // after it reached the display.
    Outcome duringStartUp(const Prog& p, Way way, double early, int run, e2e::Server* server)
    {
        Outcome r;
        if (way == Way::SigintDuringStartUp) {
            r.display = server->display();
            if (r.display.empty()) {
                r.failed = "no X server came up";
                return r;
            }
            e2e::Program program(p.path, dir, r.display.c_str());
            sleepFor(early);
            const auto stopped = Clock::now();
            program.send(SIGINT);
            r.ended = program.waitExit(waited, &r.status);
            r.took = since(stopped);
            r.errors = program.errors();
            return r;
        }

        const bool shutting = way == Way::DisplayShutsEveryConnection;
        const bool holding = way == Way::SigintWhileTheDisplayWaits;
        const std::string fifo = dir + "/authority-" + std::to_string(run);
        if (shutting && mkfifo(fifo.c_str(), 0600) != 0) {
            r.failed = "no FIFO: " + std::string(strerror(errno));
            return r;
        }
        StandInDisplay display(holding    ? StandInDisplay::Hold
                               : shutting ? StandInDisplay::ShutBeforeFirstWrite
                                          : StandInDisplay::CloseAtOnce,
                               shutting ? fifo : "");
        r.display = display.display();
        if (r.display.empty()) {
            r.failed = "no free display number";
            return r;
        }
        e2e::Program program(p.path, dir, r.display.c_str(), {},
                             {"XAUTHORITY=" + (shutting ? fifo : dir + "/no-authority")});
        auto stopped = Clock::now();
        if (holding) {
            // The program waits in its start-up for an answer that does not
            // come; the signal comes meanwhile, and the display then closes.
            for (int i = 0; i < 500 && display.connections() == 0 && program.running(); i++)
                sleepFor(0.01);
            if (display.connections() == 0) {
                r.failed = "never reached the display; stderr: " + program.errors();
                return r;
            }
            sleepFor(early);
            program.send(SIGINT);
            sleepFor(0.2);
            stopped = Clock::now();
            display.release();
        }
        r.ended = program.waitExit(waited, &r.status);
        r.took = since(stopped);
        r.errors = program.errors();
        if (r.ended && display.connections() == 0)
            r.failed = "never reached the display; stderr: " + r.errors;
        return r;
    }

    static bool inStartUp(Way way)
    {
        return way == Way::SigintDuringStartUp || way == Way::SigintWhileTheDisplayWaits ||
               way == Way::DisplayClosesEveryConnection || way == Way::DisplayShutsEveryConnection;
    }

    static bool onAServer(Way way)
    {
        return way != Way::SigintWhileTheDisplayWaits && way != Way::DisplayClosesEveryConnection &&
               way != Way::DisplayShutsEveryConnection;
    }

    Outcome runOnce(const Prog& p, Way way, int i, e2e::Server* server)
    {
        // 0 to 40 ms into start-up; 50 to 275 ms into the run, with the
        // input in flight all along.
        if (inStartUp(way))
            return duringStartUp(p, way, 0.04 * i / (runs - 1), i, server);
        return whileRunning(p, way, 0.05 + 0.025 * i, *server);
    }

    static std::string expected(const Prog& p, Says says, const std::string& display)
    {
        const std::string name = p.name;
        switch (says) {
        case Says::LostDisplay:
            return name + ": lost the connection to the display " + display + "\n";
        case Says::RefusedRequest:
            return name + ": the display " + display +
                   " refused a request: BadDrawable (invalid Pixmap or Window parameter)\n";
        case Says::CannotOpenDisplay:
            return name + ": cannot start the Allegro library: cannot open display " + display +
                   "\n";
        default:
            return "";
        }
    }

    static bool saysRightly(const Prog& p, Says says, const Outcome& r)
    {
        // The next request on the destroyed window fails: mostly the
        // put-image, now and then a pointer warp.
        if (says == Says::RefusedRequest)
            return r.errors == expected(p, says, r.display) ||
                   r.errors == p.name + std::string(": the display ") + r.display +
                                   " refused a request: BadWindow (invalid Window parameter)\n";
        if (says != Says::SanitizerSegv)
            return r.errors == expected(p, says, r.display);
        // Its report names addresses and the place the signal met.
        const std::string& e = r.errors;
        const std::string first = "AddressSanitizer:DEADLYSIGNAL\n", last = "==ABORTING\n";
        return e.compare(0, first.size(), first) == 0 &&
               e.find("ERROR: AddressSanitizer: SEGV on unknown address") != std::string::npos &&
               e.size() >= last.size() && e.compare(e.size() - last.size(), last.size(), last) == 0;
    }
};

// Each run must end at once with the exact status and the exact text on
// standard error; afterwards no process the test started may be left.
TEST_P(Ending, EndsAtOnceWithTheExactStatusAndErrors)
{
    const Prog& p = std::get<0>(GetParam());
    const WayRow& row = std::get<1>(GetParam());

    // Every run's server is up before the first run starts: an idle one
    // costs nothing.
    std::vector<std::unique_ptr<e2e::Server>> servers(runs);
    {
        std::vector<std::thread> starting;
        for (int i = 0; i < runs; i++)
            starting.emplace_back([&, i] {
                servers[i].reset(onAServer(row.way) ? new e2e::Server : nullptr);
            });
        for (std::thread& t : starting)
            t.join();
    }
    // A running program is a loop that never waits: five at a time, the
    // next run starting as one ends. The start-up runs end within a few
    // milliseconds.
    const int together = inStartUp(row.way) ? runs : sideBySide;
    std::vector<Outcome> results(runs);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < together; w++)
        workers.emplace_back([&] {
            for (int i; (i = next++) < runs;)
                results[i] = runOnce(p, row.way, i, servers[i].get());
        });
    for (std::thread& t : workers)
        t.join();
    // Stopped side by side.
    std::vector<std::thread> stopping;
    for (auto& server : servers)
        if (server)
            stopping.emplace_back([&server] { server.reset(); });
    for (std::thread& t : stopping)
        t.join();

    std::ostringstream bad;
    int hung = 0, wrong = 0;
    for (int i = 0; i < runs; i++) {
        const Outcome& r = results[i];
        if (!r.failed.empty()) {
            bad << "run " << i << ": " << r.failed << "\n";
            wrong++;
        } else if (!r.ended) {
            bad << "run " << i << ": still running " << waited << " s after the stop\n";
            hung++;
        } else if (r.took > allowed) {
            bad << "run " << i << ": ended only " << r.took << " s after the stop\n";
            wrong++;
        } else if (r.status != row.status || !saysRightly(p, row.says, r)) {
            bad << "run " << i << ": status " << r.status << ", stderr \"" << r.errors << "\"\n";
            wrong++;
        }
    }
    EXPECT_EQ(hung + wrong, 0) << hung << " of " << runs << " runs hung, " << wrong
                               << " ended wrongly (want status " << row.status << "):\n"
                               << bad.str();

    // Programs, input and servers: all reaped.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD) << "a process the test started is left";
}

const Prog programs[] = {{TEST_PROGRAM, "test"}, {ENGINE_PROGRAM, "engine"}};

INSTANTIATE_TEST_SUITE_P(Ways, Ending,
                         ::testing::Combine(::testing::ValuesIn(programs),
                                            ::testing::ValuesIn(ways)),
                         [](const ::testing::TestParamInfo<Case>& i) {
                             return std::string(std::get<0>(i.param).name) +
                                    std::get<1>(i.param).name;
                         });

}  // namespace
