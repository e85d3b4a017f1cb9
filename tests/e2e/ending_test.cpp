// How both graphics programs end when they are ended from outside: the
// display lost (its server ended, its window killed or destroyed), a signal
// while input is in flight, during start-up (also while a stopped server or
// a display that never answers keeps it waiting) or during the shut-down
// after Escape, or a display that closes or holds every connection. One
// table of program x way; every run has an X server (or a stand-in display)
// of its own, so that runs go side by side and a run may end its server; a
// run that hangs shows as a program still running well after the time
// allowed. However it ends, a program leaves none of the shared memory that
// it draws through.
#include "harness.h"

#include <errno.h>
#include <stddef.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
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
    Signal,                    // the row's signal, with input in flight
    SignalIgnoredByTheParent,  // the row's signal, then SIGTERM
    SignalBlockedByTheParent,  // the row's signal, then Escape
    SignalDuringShutDown,      // Escape, then the row's signal
    SignalDuringStartUp,
    SignalWhileAStoppedServerWaits,
    SignalWhileTheDisplayWaits,
    DisplayClosesEveryConnection,
    DisplayShutsEveryConnection,
};

// What a run leaves on standard error.
enum class Says {
    Nothing,
    LostDisplay,
    RefusedRequest,
    CannotOpenDisplay,
    SanitizerSegv,
    SanitizerFpe
};

struct WayRow {
    const char* name;
    Way way;
    int sent;      // the signal sent, if any
    int exits;     // the exit status it must end with, or -1
    int killedBy;  // or the signal that must kill it, or 0
    Says says;
};

struct Prog {
    const char* path;
    const char* name;
};

using Case = std::tuple<Prog, WayRow>;

void PrintTo(const Prog& p, std::ostream* os) { *os << p.name; }
void PrintTo(const WayRow& w, std::ostream* os) { *os << w.name; }

// The sanitizer's own handlers report a SIGSEGV or a SIGFPE and end with
// status 1; it leaves SIGILL and SIGABRT alone.
#ifdef __SANITIZE_ADDRESS__
constexpr WayRow segvRow{"SigsegvSentFromOutside", Way::Signal, SIGSEGV, 1, 0, Says::SanitizerSegv};
constexpr WayRow fpeRow{"SigfpeSentFromOutside", Way::Signal, SIGFPE, 1, 0, Says::SanitizerFpe};
#else
constexpr WayRow segvRow{
    "SigsegvSentFromOutside", Way::Signal, SIGSEGV, -1, SIGSEGV, Says::Nothing};
constexpr WayRow fpeRow{"SigfpeSentFromOutside", Way::Signal, SIGFPE, -1, SIGFPE, Says::Nothing};
#endif

// The ways during start-up have "StartUp" in their names.
const WayRow ways[] = {
    {"ServerEnds", Way::ServerEnds, 0, 1, 0, Says::LostDisplay},
    {"WindowKilled", Way::WindowKilled, 0, 1, 0, Says::LostDisplay},
    {"WindowDestroyedByAnotherClient", Way::WindowDestroyed, 0, 1, 0, Says::RefusedRequest},
    {"Sigint", Way::Signal, SIGINT, -1, SIGINT, Says::Nothing},
    {"Sigterm", Way::Signal, SIGTERM, -1, SIGTERM, Says::Nothing},
    {"Sigquit", Way::Signal, SIGQUIT, -1, SIGQUIT, Says::Nothing},
    // SIGQUIT changes nothing, and the SIGTERM after it ends the program.
    {"SigquitIgnoredByTheParent", Way::SignalIgnoredByTheParent, SIGQUIT, -1, SIGTERM,
     Says::Nothing},
    // SIGTERM, sent during start-up and once running, stays pending, and
    // Escape ends the program as ever.
    {"SigtermBlockedByTheParent", Way::SignalBlockedByTheParent, SIGTERM, 0, 0, Says::Nothing},
    segvRow,
    fpeRow,
    {"SigillSentFromOutside", Way::Signal, SIGILL, -1, SIGILL, Says::Nothing},
    {"SigabrtSentFromOutside", Way::Signal, SIGABRT, -1, SIGABRT, Says::Nothing},
    // Either the shut-down is over first, or the signal kills the program.
    {"SigintDuringTheShutDownAfterEscape", Way::SignalDuringShutDown, SIGINT, 0, SIGINT,
     Says::Nothing},
    {"SigintDuringStartUp", Way::SignalDuringStartUp, SIGINT, -1, SIGINT, Says::Nothing},
    {"SigintWhileAStoppedServerKeepsStartUpWaiting", Way::SignalWhileAStoppedServerWaits, SIGINT,
     -1, SIGINT, Says::Nothing},
    {"SigtermWhileAStoppedServerKeepsStartUpWaiting", Way::SignalWhileAStoppedServerWaits, SIGTERM,
     -1, SIGTERM, Says::Nothing},
    {"SigquitWhileAStoppedServerKeepsStartUpWaiting", Way::SignalWhileAStoppedServerWaits, SIGQUIT,
     -1, SIGQUIT, Says::Nothing},
    {"SigintWhileTheDisplayKeepsStartUpWaiting", Way::SignalWhileTheDisplayWaits, SIGINT, -1,
     SIGINT, Says::Nothing},
    {"SigtermWhileTheDisplayKeepsStartUpWaiting", Way::SignalWhileTheDisplayWaits, SIGTERM, -1,
     SIGTERM, Says::Nothing},
    {"SigquitWhileTheDisplayKeepsStartUpWaiting", Way::SignalWhileTheDisplayWaits, SIGQUIT, -1,
     SIGQUIT, Says::Nothing},
    {"DisplayClosesEveryConnectionAtStartUp", Way::DisplayClosesEveryConnection, 0, 1, 0,
     Says::CannotOpenDisplay},
    // Where SIGPIPE is not ignored from the start, it kills the program
    // (141) in every run.
    {"DisplayShutsEveryConnectionBeforeStartUpWrites", Way::DisplayShutsEveryConnection, 0, 1, 0,
     Says::CannotOpenDisplay},
};

std::string howEnded(int status, int signal)
{
    if (signal)
        return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit status " + std::to_string(status);
}

// A System V shared-memory segment, as /proc/sysvipc/shm lists it.
struct Segment {
    int id;
    long size;
    pid_t creator;
    int attached;
};

// Every segment in the system, or those that one process created.
std::vector<Segment> segmentsOf(pid_t creator = 0)
{
    std::vector<Segment> found;
    std::ifstream in("/proc/sysvipc/shm");
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        std::istringstream f(line);
        long key, perms, lpid;
        Segment s;
        if (f >> key >> s.id >> perms >> s.size >> s.creator >> lpid >> s.attached &&
            (!creator || s.creator == creator))
            found.push_back(s);
    }
    return found;
}

// The segments that the program has created since it started, against
// the system's segments from just before.
std::vector<Segment> newSegmentsOf(pid_t program, const std::vector<Segment>& before)
{
    std::vector<Segment> own;
    for (const Segment& s : segmentsOf(program))
        if (std::none_of(before.begin(), before.end(),
                         [&](const Segment& b) { return b.id == s.id; }))
            own.push_back(s);
    return own;
}

std::string describe(const std::vector<Segment>& segments)
{
    std::ostringstream says;
    for (const Segment& s : segments)
        says << (says.tellp() ? ", " : "") << "segment " << s.id << " of " << s.size
             << " bytes attached " << s.attached << " times";
    return segments.empty() ? "no segment" : says.str();
}

// The library draws through one segment of 640x480x4 bytes, attached by
// the program and by the server. Empty when it does, else what there is.
std::string drawsThroughSharedMemory(e2e::Program& program, const std::vector<Segment>& before)
{
    std::vector<Segment> own = newSegmentsOf(program.id(), before);
    // Made and attached just after the window shows; a busy machine may
    // hold the program back a while.
    for (int i = 0; i < 1000 && program.running(); i++) {
        if (own.size() == 1 && own[0].size == 640 * 480 * 4 && own[0].attached == 2)
            return "";
        sleepFor(0.01);
        own = newSegmentsOf(program.id(), before);
    }
    int status = -1;
    if (program.waitExit(0, &status))
        return "ended before the stop: " + howEnded(status, program.signal()) +
               "; stderr: " + program.errors();
    return "draws without one segment of shared memory attached by it and the server: " +
           describe(own);
}

// What the ended program leaves in the system of the segments it created,
// once the server has let go of them too; empty when nothing. What is left
// is removed, so that a failing run does not keep the memory until reboot.
std::string segmentsLeft(pid_t program, const std::vector<Segment>& before)
{
    std::vector<Segment> l = newSegmentsOf(program, before);
    for (int i = 0; i < 300 && !l.empty(); i++) {
        sleepFor(0.01);
        l = newSegmentsOf(program, before);
    }
    if (l.empty())
        return "";
    for (const Segment& s : l)
        shmctl(s.id, IPC_RMID, nullptr);
    return "left shared memory: " + describe(l);
}

// The main thread's blocked signals, as /proc shows them; empty when unknown.
std::string blockedIn(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, 7, "SigBlk:") == 0) {
            std::istringstream f(line.substr(7));
            std::string mask;
            f >> mask;
            return mask;
        }
    return "";
}

std::string maskOf(int signal)
{
    char m[17];
    snprintf(m, sizeof m, "%016llx", 1ULL << (signal - 1));
    return m;
}

// A socket open in the process: its connection to the display.
bool hasASocket(pid_t pid)
{
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code ignored;
        if (std::filesystem::read_symlink(e.path(), ignored).string().compare(0, 7, "socket:") == 0)
            return true;
    }
    return false;
}

struct Outcome {
    std::string display;
    std::string failed;  // what went wrong before the stop, if anything
    bool ended = false;  // at all, within the time waited
    double took = 0;     // seconds from the stop to the end
    int status = -1;     // the exit status, when no signal killed it
    int signal = 0;      // the signal that killed it
    std::string errors;
    pid_t pid = -1;
    std::vector<Segment> before;  // the system's segments from before its start
    std::string left;             // shared memory it left behind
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
    static constexpr int sideBySide = 4;
    static constexpr double allowed = 2;   // seconds from the stop to the end
    // A signal must end a start-up that waits on the display at once.
    static constexpr double allowedWhileWaiting = 0.5;
    static constexpr double waited = 5;    // before a run counts as hung
    static constexpr double keptFor = 0.2;  // running on after an ignored or blocked signal

    static void ended(e2e::Program& program, Clock::time_point stopped, Outcome* r)
    {
        r->ended = program.waitExit(waited, &r->status);
        r->took = since(stopped);
        r->signal = program.signal();
        r->errors = program.errors();
    }

    // A program running on a server of its own, with input in flight,
    // stopped after the delay.
    Outcome whileRunning(const Prog& p, const WayRow& row, double delay, int run,
                         e2e::Server& server, std::unique_ptr<e2e::Program>& kept)
    {
        Outcome r;
        r.display = server.display();
        if (r.display.empty()) {
            r.failed = "no X server came up";
            return r;
        }
        std::string path = p.path;
        std::vector<std::string> args;
        std::vector<int> blocked;
        if (row.way == Way::SignalIgnoredByTheParent) {
            // As a parent that ignores SIGQUIT starts it.
            path = "/bin/sh";
            args = {"-c", "trap '' QUIT && exec \"$0\"", p.path};
        }
        if (row.way == Way::SignalBlockedByTheParent)
            blocked = {row.sent};
        r.before = segmentsOf();
        kept.reset(new e2e::Program(path, dir, r.display.c_str(), args, {}, blocked));
        e2e::Program& program = *kept;
        r.pid = program.id();
        // Blocked, it must wait through the start-up as well.
        if (row.way == Way::SignalBlockedByTheParent)
            program.send(row.sent);
        std::string window;
        for (auto t = Clock::now(); window.empty() && program.running() && since(t) < 20;)
            window = e2e::windowOf(p.name, 0.2, r.display);
        if (window.empty()) {
            int status = -1;
            r.failed = "no window; " +
                       (program.waitExit(0, &status) ? howEnded(status, program.signal()) + "; "
                                                     : std::string()) +
                       "stderr: " + program.errors();
            return r;
        }
        e2e::Program input("xdotool", dir, r.display.c_str(), mouseInput());
        sleepFor(delay);
        r.failed = drawsThroughSharedMemory(program, r.before);
        if (!r.failed.empty())
            return r;
        const std::string on = "DISPLAY=" + r.display + " ";
        auto stopped = Clock::now();
        switch (row.way) {
        case Way::ServerEnds:
            server.stop();
            break;
        case Way::WindowKilled:
            e2e::sh(on + "xdotool windowkill " + window);
            break;
        case Way::WindowDestroyed:
            e2e::sh(on + "xdotool windowclose " + window);
            break;
        case Way::Signal:
            program.send(row.sent);
            break;
        case Way::SignalIgnoredByTheParent:
        case Way::SignalBlockedByTheParent: {
            const bool isBlocked = row.way == Way::SignalBlockedByTheParent;
            if (isBlocked) {
                // Its own start-up may hold signals for a while; then the
                // main thread's mask is the inherited one again.
                std::string mask = blockedIn(r.pid);
                for (int i = 0; i < 200 && mask != maskOf(row.sent); i++) {
                    sleepFor(0.01);
                    mask = blockedIn(r.pid);
                }
                if (mask != maskOf(row.sent)) {
                    r.failed = "blocks " + mask + " in its main thread, not " + maskOf(row.sent);
                    return r;
                }
            }
            program.send(row.sent);
            sleepFor(keptFor);
            if (!program.running()) {
                int st = -1;
                program.waitExit(0, &st);
                r.failed = std::string("ended by ") + (isBlocked ? "a blocked " : "an ignored ") +
                           strsignal(row.sent) + ": " + howEnded(st, program.signal()) +
                           "; stderr: " + program.errors();
                return r;
            }
            stopped = Clock::now();
            if (isBlocked)
                e2e::sh(on + "xdotool key Escape");
            else
                program.send(SIGTERM);
            break;
        }
        case Way::SignalDuringShutDown:
            // 0 to 45 ms after the key, about as long as the shut-down.
            e2e::sh(on + "xdotool key Escape");
            sleepFor(0.005 * run);
            stopped = Clock::now();
            program.send(row.sent);
            break;
        default:
            break;
        }
        ended(program, stopped, &r);
        input.send(SIGTERM);
        return r;
    }

    // A program stopped during its start-up, `early` seconds after exec or
    // after it reached the display.
    Outcome duringStartUp(const Prog& p, const WayRow& row, double early, int run,
                          e2e::Server* server, std::unique_ptr<e2e::Program>& kept)
    {
        Outcome r;
        if (row.way == Way::SignalDuringStartUp || row.way == Way::SignalWhileAStoppedServerWaits) {
            r.display = server->display();
            if (r.display.empty()) {
                r.failed = "no X server came up";
                return r;
            }
            const bool stoppedServer = row.way == Way::SignalWhileAStoppedServerWaits;
            if (stoppedServer)
                server->send(SIGSTOP);
            r.before = segmentsOf();
            kept.reset(new e2e::Program(p.path, dir, r.display.c_str()));
            e2e::Program& program = *kept;
            r.pid = program.id();
            if (stoppedServer) {
                // Connected, and waiting for the server's first answer.
                for (int i = 0; i < 500 && !hasASocket(r.pid) && program.running(); i++)
                    sleepFor(0.01);
                if (!hasASocket(r.pid)) {
                    server->send(SIGCONT);
                    r.failed = "never reached the display; stderr: " + program.errors();
                    return r;
                }
            }
            sleepFor(early);
            const auto stopped = Clock::now();
            program.send(row.sent);
            ended(program, stopped, &r);
            if (stoppedServer)
                server->send(SIGCONT);
            return r;
        }

        const bool shutting = row.way == Way::DisplayShutsEveryConnection;
        const bool holding = row.way == Way::SignalWhileTheDisplayWaits;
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
        r.before = segmentsOf();
        kept.reset(new e2e::Program(p.path, dir, r.display.c_str(), {},
                                    {"XAUTHORITY=" + (shutting ? fifo : dir + "/no-authority")}));
        e2e::Program& program = *kept;
        r.pid = program.id();
        auto stopped = Clock::now();
        if (holding) {
            // The program waits in its start-up for an answer that does not
            // come; the signal comes meanwhile, and the display closes only
            // once the run is over.
            for (int i = 0; i < 500 && display.connections() == 0 && program.running(); i++)
                sleepFor(0.01);
            if (display.connections() == 0) {
                r.failed = "never reached the display; stderr: " + program.errors();
                return r;
            }
            sleepFor(early);
            stopped = Clock::now();
            program.send(row.sent);
        }
        ended(program, stopped, &r);
        display.release();
        if (r.ended && display.connections() == 0)
            r.failed = "never reached the display; stderr: " + r.errors;
        return r;
    }

    static bool inStartUp(Way way)
    {
        return way == Way::SignalDuringStartUp || way == Way::SignalWhileAStoppedServerWaits ||
               way == Way::SignalWhileTheDisplayWaits || way == Way::DisplayClosesEveryConnection ||
               way == Way::DisplayShutsEveryConnection;
    }

    static bool onAServer(Way way)
    {
        return way != Way::SignalWhileTheDisplayWaits && way != Way::DisplayClosesEveryConnection &&
               way != Way::DisplayShutsEveryConnection;
    }

    static double allowedFor(Way way)
    {
        return way == Way::SignalWhileAStoppedServerWaits || way == Way::SignalWhileTheDisplayWaits
                   ? allowedWhileWaiting
                   : allowed;
    }

    Outcome runOnce(const Prog& p, const WayRow& row, int i, e2e::Server* server)
    {
        // 0 to 40 ms into start-up; 50 to 275 ms into the run, with the
        // input in flight all along.
        std::unique_ptr<e2e::Program> program;
        Outcome r = inStartUp(row.way)
                        ? duringStartUp(p, row, 0.04 * i / (runs - 1), i, server, program)
                        : whileRunning(p, row, 0.05 + 0.025 * i, i, *server, program);
        // Killed if it still runs, and not yet reaped: the segments listed
        // under its pid are its own.
        if (program && program->id() > 0) {
            if (program->running()) {
                program->send(SIGKILL);
                int status;
                program->waitExit(waited, &status);
            }
            r.left = segmentsLeft(program->id(), r.before);
        }
        return r;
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
        if (says != Says::SanitizerSegv && says != Says::SanitizerFpe)
            return r.errors == expected(p, says, r.display);
        // Its report names addresses and the place the signal met.
        const std::string& e = r.errors;
        const std::string first = "AddressSanitizer:DEADLYSIGNAL\n", last = "==ABORTING\n";
        const std::string what = says == Says::SanitizerSegv ? "SEGV" : "FPE";
        return e.compare(0, first.size(), first) == 0 &&
               e.find("ERROR: AddressSanitizer: " + what + " on unknown address") !=
                   std::string::npos &&
               e.size() >= last.size() && e.compare(e.size() - last.size(), last.size(), last) == 0;
    }

    static bool endedRightly(const WayRow& row, const Outcome& r)
    {
        return r.signal ? r.signal == row.killedBy : r.status == row.exits;
    }

    static std::string want(const WayRow& row)
    {
        std::string w;
        if (row.exits >= 0)
            w = "exit status " + std::to_string(row.exits);
        if (row.killedBy)
            w += (w.empty() ? "" : " or ") + howEnded(0, row.killedBy);
        return w;
    }
};

// Each run must end at once, exited with the exact status or killed by the
// exact signal, with the exact text on standard error, and leave no shared
// memory behind; afterwards no process the test started may be left.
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
    // A running program is a loop that never waits: four at a time, the
    // next run starting as one ends. The start-up runs end within a few
    // milliseconds.
    const int together = inStartUp(row.way) ? runs : sideBySide;
    std::vector<Outcome> results(runs);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < together; w++)
        workers.emplace_back([&] {
            for (int i; (i = next++) < runs;)
                results[i] = runOnce(p, row, i, servers[i].get());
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

    const double limit = allowedFor(row.way);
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
        } else if (r.took > limit) {
            bad << "run " << i << ": ended only " << r.took << " s after the stop, "
                << howEnded(r.status, r.signal) << "\n";
            wrong++;
        } else if (!endedRightly(row, r) || !saysRightly(p, row.says, r)) {
            bad << "run " << i << ": " << howEnded(r.status, r.signal) << ", stderr \"" << r.errors
                << "\"\n";
            wrong++;
        } else if (!r.left.empty()) {
            bad << "run " << i << ": " << r.left << "\n";
            wrong++;
        }
    }
    EXPECT_EQ(hung + wrong, 0) << hung << " of " << runs << " runs hung, " << wrong
                               << " ended wrongly (want " << want(row) << " within " << limit
                               << " s):\n"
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
