/*
 * Starts the program under test as a child process, steers it with xdotool commands run through
 * the shell, and judges it by the pixels of root window screenshots. A Session runs SetUp, start,
 * the test's moves, clicks and shots, then TearDown. start has to precede moveTo, because it
 * learns the pointer's shape from the screen, and pointerAt, locate and settled match later shots
 * against that shape. The pointer position held in px and py is an estimate that moveTo replaces
 * with what the shots show. Waiting is done by polling against a deadline taken from now(), so a
 * slow machine costs time before it costs a failure.
 */
#include "harness.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <allegro.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

// POSIX leaves it to the program to declare this variable; the spawn calls below need it to pass
// on the environment.
extern char** environ;

namespace e2e {

// The index wraps at 256, so -1 would read entry 255 and not mean "any colour"; check() therefore
// filters negative values before it compares.
Rgb paletteRgb(int index)
{
    // The library widens the palette's 6-bit channels to 8 bits.
    const RGB& c = default_palette[index & 0xFF];
    // Repeats the top two bits at the bottom so that the range is filled: 63 gives 252 | 3 = 255,
    // 32 gives 128 | 2 = 130, and 0 stays 0. With the shift alone white would be 252 and match no
    // white pixel on the screen.
    auto widen = [](int v) { return (v << 2) | (v >> 4); };
    return Rgb{widen(c.r), widen(c.g), widen(c.b)};
}

int sh(const std::string& command)
{
    int st = std::system(command.c_str());
    // A shell that was killed or could not be started yields -1, so a comparison with 0 catches
    // that as well as a failing command.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

void sleepFor(double seconds)
{
    // tv_nsec must stay below one second, hence the split: 2.5 becomes 2 s and 500,000,000 ns.
    timespec t{static_cast<time_t>(seconds),
               static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
    // When a signal interrupts the sleep, the time left is written back to t, so the loop sleeps
    // only the remainder.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

static double now()
{
    timespec t;
    // The monotonic clock does not jump when the system time is set, so the deadlines built on it
    // hold.
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

Shot::Shot(const std::string& rawFile) : raw(rawFile)
{
    std::ifstream in(rawFile, std::ios::binary);
    px.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A missing or truncated file becomes an all-black picture of the full 640 * 480 * 3 = 921,600
    // bytes, so at() has data for every pixel on the screen.
    if (px.size() != static_cast<size_t>(W * H * 3))
        px.assign(W * H * 3, 0);
}

Rgb Shot::at(int x, int y) const
{
    // Rows run from the top, three bytes to a pixel: (2,1) starts at byte (640 + 2) * 3 = 1926.
    // The coordinates are not checked here, so callers must keep them within 0..639 and 0..479.
    const unsigned char* p = &px[(static_cast<size_t>(y) * W + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

int Shot::index(int x, int y) const
{
    Rgb c = at(x, y);
    for (int i = 0; i < 256; i++)
        if (paletteRgb(i) == c)
            return i;
    return -1;
}

bool Shot::sameAs(const Shot& o, int x1, int y1, int x2, int y2) const
{
    // Both corners belong to the rectangle.
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (!(at(x, y) == o.at(x, y)))
                return false;
    return true;
}

void Shot::savePng(const std::string& png) const
{
    // Raw data has no header, so size and depth must be given. The picture is read from the file
    // again, not from px, so the file must still exist.
    sh("convert -size 640x480 -depth 8 rgb:" + raw + " " + png);
}

std::string Shot::check(int x1, int y1, int x2, int y2,
                        const std::function<int(int, int)>& want) const
{
    int wrong = 0;
    std::ostringstream first;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            int w = want(x, y);
            if (w < 0 || is(x, y, w))
                continue;
            // Only the first mismatch is described, which also keeps the palette search in index()
            // to one pixel; the rest are just counted.
            if (wrong++ == 0) {
                Rgb c = at(x, y);
                first << "(" << x << "," << y << ") shows index " << index(x, y) << " rgb(" << c.r
                      << "," << c.g << "," << c.b << "), not " << w;
            }
        }
    if (!wrong)
        return "";
    return std::to_string(wrong) + " pixels wrong in " + std::to_string(x1) + "," +
           std::to_string(y1) + " to " + std::to_string(x2) + "," + std::to_string(y2) +
           "; first: " + first.str();
}

std::vector<std::vector<int>> textMask(const std::string& text)
{
    static bool started = false;
    if (!started) {
        // The library is set up once per process and without a system driver, since only memory
        // bitmaps are used here. At depth 8 a pixel's value is its palette index, so the 1 drawn
        // below can be read back as 1.
        install_allegro(SYSTEM_NONE, &errno, atexit);
        set_color_depth(8);
        started = true;
    }
    // The 12 characters of "grafix going" make a mask 96 pixels wide.
    const int w = 8 * static_cast<int>(text.size());
    BITMAP* b = create_bitmap(w, 8);
    clear_to_color(b, 0);
    textout_ex(b, font, text.c_str(), 0, 0, 1, 0);
    std::vector<std::vector<int>> mask(8, std::vector<int>(w));
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < w; x++)
            mask[y][x] = ::getpixel(b, x, y) == 1;
    destroy_bitmap(b);
    return mask;
}

// The name is placed in a regular expression anchored at both ends, so "engine" does not find
// "engine2", and special characters in a name would act as a pattern. The deadline is examined
// after a search, so even 0 seconds gives one try.
std::string windowOf(const std::string& name, double seconds, const std::string& display)
{
    // xdotool's own --sync looks only every half second.
    const std::string command = (display.empty() ? "" : "DISPLAY=" + display + " ") +
                                "xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null";
    const double end = now() + seconds;
    for (;;) {
        std::string line;
        if (FILE* f = popen(command.c_str(), "r")) {
            int c;
            while ((c = fgetc(f)) != EOF && c != '\n')
                line += static_cast<char>(c);
            // Only the first id is kept. Further lines are read and dropped so that the command
            // can finish writing before the pipe is closed.
            while (c != EOF)
                c = fgetc(f);
            pclose(f);
        }
        if (!line.empty() || now() > end)
            return line;
        sleepFor(0.02);
    }
}

Program::Program(const std::string& path, const std::string& dir, const char* display,
                 const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                 const std::vector<int>& blocked)
{
    // Several programs may share the folder.
    static std::atomic<int> count{0};
    // The counter belongs to the whole process, and being atomic it hands out distinct numbers
    // even to programs created in different threads.
    errFile = dir + "/stderr-" + std::to_string(++count) + ".txt";

    // A program killed by SIGQUIT or SIGSEGV would dump a core where the
    // tests run; the limit is inherited.
    static const bool noCores = [] {
        // This lowers the limit of the test process itself, once, and before the first spawn. The
        // hard limit goes to 0 too, so an unprivileged child cannot raise it again.
        rlimit none{0, 0};
        return setrlimit(RLIMIT_CORE, &none) == 0;
    }();
    (void)noCores;

    // Compares names up to and including the '=', so "HOME=/a" matches the setting "HOME=/b" but
    // "HOMEDIR=/a" does not. A setting must contain '=': without one the compared length is npos +
    // 1 = 0 and every entry would count as replaced.
    auto named = [](const std::string& entry, const std::string& setting) {
        return entry.compare(0, setting.find('=') + 1, setting, 0, setting.find('=') + 1) == 0;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) {
        // Any non-null display drops the inherited entry; a new one is added further down only
        // when the value is not empty.
        bool replaced = display && strncmp(*e, "DISPLAY=", 8) == 0;
        for (const std::string& x : extraEnv)
            replaced = replaced || named(*e, x);
        if (!replaced)
            env.push_back(*e);
    }
    if (display && *display)
        env.push_back(std::string("DISPLAY=") + display);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These pointers lead into the strings of env, so env must not grow or change from here until
    // the spawn.
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(&s[0]);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    // Standard error goes to a file and not a pipe, so the program cannot block on a reader, and
    // errors() can read it at any time.
    posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv{const_cast<char*>(path.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    // std::system in another thread ignores SIGINT and SIGQUIT for the
    // whole process while it runs, the test's own parent may ignore others,
    // and a blocked or ignored signal would be inherited.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t set;
    sigemptyset(&set);
    for (int s : {SIGINT, SIGTERM, SIGQUIT, SIGABRT, SIGFPE, SIGILL, SIGSEGV, SIGPIPE})
        sigaddset(&set, s);
    // Exec keeps ignored signals ignored, so they are put back to their default explicitly.
    posix_spawnattr_setsigdefault(&attr, &set);
    sigemptyset(&set);
    for (int s : blocked)
        sigaddset(&set, s);
    // This replaces the inherited mask; with the default empty list the program starts with no
    // signal blocked, whatever the calling thread blocks.
    posix_spawnattr_setsigmask(&attr, &set);
    // Without these flags the two sets above would have no effect.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    // A path without a slash is looked up on PATH. On failure pid is set to -1, the value the
    // other methods test for.
    if (posix_spawnp(&pid, path.c_str(), &fa, &attr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
}

Program::~Program()
{
    if (pid < 0)
        return;
    if (running())
        kill(pid, SIGKILL);
    // The one place that reaps the program; running() merely looks. SIGKILL also ends a program
    // that is stopped, so this wait does not hang on one.
    waitpid(pid, nullptr, 0);
}

bool Program::running()
{
    if (pid < 0 || ended)
        return false;
    // Seen, not reaped: until the end of this object no other process can
    // take the pid, so what the system lists under it is the program's.
    siginfo_t info{};
    // With WNOHANG a program still running gives success and leaves si_pid at 0, which is why info
    // starts zeroed and the pid is compared. An error is taken as still running.
    if (waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != pid)
        return true;
    // si_status holds the exit code after a normal exit and the signal number otherwise: exit(3)
    // gives 0 and 3, while SIGSEGV (11) gives 11 and 128 + 11 = 139.
    killedBy = info.si_code == CLD_EXITED ? 0 : info.si_status;
    exitStatus = killedBy ? 128 + killedBy : info.si_status;
    ended = true;
    return false;
}

void Program::send(int signal)
{
    // The test on pid matters, because kill(-1, ...) would signal every process the user may
    // signal. ended is only as recent as the last running() call, but the unreaped pid still
    // belongs to this program.
    if (pid > 0 && !ended)
        kill(pid, signal);
}

bool Program::waitExit(double seconds, int* status)
{
    // On time-out *status is left alone. A program that never started counts as ended at once,
    // with the initial status -1.
    const double end = now() + seconds;
    while (running()) {
        if (now() > end)
            return false;
        sleepFor(0.01);
    }
    *status = exitStatus;
    return true;
}

std::string Program::errors() const
{
    std::ifstream in(errFile);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Server::Server(const std::string& authFile)
{
    int fds[2];
    // Close-on-exec keeps both ends out of other children; the duplicate made at descriptor 3
    // below does not carry the flag, so the server gets that one.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 3);
    // The script becomes the server, with the flags of every test's server.
    std::vector<const char*> argv = {WITH_XVFB, "--server", "-displayfd", "3"};
    if (!authFile.empty()) {
        argv.push_back("-auth");
        argv.push_back(authFile.c_str());
    }
    argv.push_back(nullptr);
    if (posix_spawn(&pid, WITH_XVFB, &fa, nullptr, const_cast<char**>(argv.data()), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    // The parent must give up its write end, or the loop below would see no end of file when the
    // server dies before writing a number.
    close(fds[1]);

    // The server writes its display number once it takes connections.
    std::string n;
    const double end = now() + 20;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // Polling in slices of 100 ms lets the 20 s limit take effect even when nothing arrives.
    while (pid > 0 && now() < end && poll(&p, 1, 100) >= 0) {
        if (!p.revents)
            continue;
        // The newline completes the number; a failed read or end of file also ends the loop.
        if (read(fds[0], &c, 1) != 1 || c == '\n')
            break;
        if (c >= '0' && c <= '9')
            n += c;
    }
    close(fds[0]);
    // The process may still be there; pid is kept so that the destructor can stop it.
    if (n.empty())
        return;
    // The display is published in name only after a client has really connected, with the cookie
    // file if there is one. The pauses between the 100 tries add up to about 5 s.
    for (int i = 0; i < 100; i++) {
        if (sh((authFile.empty() ? "" : "XAUTHORITY=" + authFile + " ") + "DISPLAY=:" + n +
               " xdpyinfo >/dev/null 2>&1") == 0) {
            name = ":" + n;
            return;
        }
        sleepFor(0.05);
    }
}

Server::~Server() { stop(); }

void Server::stop()
{
    // pid is reset at the end, so stopping twice, as when a test calls stop() before the
    // destructor does, is harmless.
    if (pid < 0)
        return;
    kill(pid, SIGTERM);
    const double end = now() + 5;
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        // A server held by SIGSTOP does not act on SIGTERM; SIGKILL ends it all the same.
        if (now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        sleepFor(0.01);
    }
    pid = -1;
}

void Server::send(int signal)
{
    if (pid > 0)
        kill(pid, signal);
}

void Session::SetUp()
{
    // mkdtemp writes the unique name over the X's in place, so the string must be writable. dir is
    // set only once the folder exists.
    std::string tmpl = (std::filesystem::temp_directory_path() / "grafix-e2e-XXXXXX").string();
    ASSERT_NE(mkdtemp(&tmpl[0]), nullptr) << tmpl;
    dir = tmpl;
    ASSERT_NE(getenv("DISPLAY"), nullptr) << "run under tests/support/with-xvfb";
}

void Session::TearDown()
{
    // The program goes first, since it may still be writing to the folder removed below.
    // googletest calls TearDown even after a failed SetUp, so program may be null and shots empty
    // here.
    delete program;
    program = nullptr;
    if (HasFailure() && !shots.empty()) {
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        std::filesystem::create_directories(SHOT_DIR);
        // Keeps the last four shots: of 10, those with indexes 6 to 9, saved as -7 to -10. The
        // size is tested before subtracting because it is unsigned and 3 - 4 would wrap.
        for (size_t i = shots.size() > 4 ? shots.size() - 4 : 0; i < shots.size(); i++) {
            std::string png = std::string(SHOT_DIR) + "/" + t->test_suite_name() + "." + t->name() +
                              "-" + std::to_string(i + 1) + ".png";
            Shot(shots[i]).savePng(png);
            std::printf("screenshot kept: %s\n", png.c_str());
        }
    }
    // With an error code, a failed removal is not thrown out of the test. The raw shots vanish
    // here, so the conversion above has to come first.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void Session::start(const std::string& path, const std::string& windowName)
{
    // Stored before anything can fail, so that TearDown ends the program in every case. Meant for
    // one call per test, as an earlier program would be overwritten without being deleted.
    program = new Program(path, dir);
    ASSERT_NE(windowOf(windowName, 20), "")
        << "no window " << windowName << "; stderr: " << program->errors();
    Shot first = shot();
    Shot running = first;
    ASSERT_TRUE(
        waitFor([&](const Shot& s) { return !(s.at(75, 25) == first.at(75, 25)); }, 20, &running))
        << "the reflex square does not change";

    // The pointer starts at the centre, on black: its white pixels are its
    // shape, the pixels beside them its black outline. It is taken only
    // once it shows whole, tip at 320,240, the same in two shots in a row:
    // a shot may catch it half drawn.
    const int boxW = 20, boxH = 32;
    std::vector<std::pair<int, int>> white, before;
    auto whole = [&](const Shot& s) {
        white.clear();
        bool cut = false;
        for (int y = 0; y < boxH; y++)
            for (int x = 0; x < boxW; x++)
                if (s.is(320 + x, 240 + y, 15)) {
                    white.emplace_back(x, y);
                    // A white pixel in the last column or row of the box means that the shape may
                    // go on outside it, so such a shot is refused.
                    cut = cut || x == boxW - 1 || y == boxH - 1;
                }
        // before starts empty, so the first shot can never pass. White pixels are collected row by
        // row, so a front of (0,0) means that the tip itself is white.
        const bool same =
            !cut && white.size() >= 20 && white.front() == std::make_pair(0, 0) && white == before;
        before = white;
        return same;
    };
    ASSERT_TRUE(waitFor(whole, 20))
        << "the pointer never showed whole at 320,240 (" << white.size()
        << " white pixels from there in the last shot); stderr: " << program->errors();
    arrow = white;
    // The outline is each direct neighbour of a white pixel that is not white itself, listed once.
    // Offsets can be negative, such as (-1,0) beside the tip.
    outline.clear();
    for (const auto& w : arrow)
        for (const auto& d : {std::make_pair(1, 0), std::make_pair(-1, 0), std::make_pair(0, 1),
                              std::make_pair(0, -1)}) {
            const std::pair<int, int> o(w.first + d.first, w.second + d.second);
            if (std::find(arrow.begin(), arrow.end(), o) == arrow.end() &&
                std::find(outline.begin(), outline.end(), o) == outline.end())
                outline.push_back(o);
        }
    px = 320;
    py = 240;
}

Shot Session::shot()
{
    std::string raw = dir + "/shot-" + std::to_string(shots.size() + 1) + ".rgb";
    // A failed screenshot is recorded as a failure but does not stop the test; the Shot is then
    // black unless a complete file was written.
    EXPECT_EQ(sh("import -window root -depth 8 rgb:" + raw), 0) << "screenshot failed";
    shots.push_back(raw);
    return Shot(raw);
}

bool Session::waitFor(const std::function<bool(const Shot&)>& ok, double seconds, Shot* last)
{
    // At least one shot is taken, and the time is examined only after a shot has been judged.
    // *last receives the newest shot on time-out too, which lets a caller report what was wrong.
    const double end = now() + seconds;
    for (;;) {
        Shot s = shot();
        bool good = ok(s);
        if (last)
            *last = s;
        if (good)
            return true;
        if (now() > end)
            return false;
        sleepFor(0.05);
    }
}

void Session::toCorner()
{
    // The library stops the pointer at the screen's edges.
    std::string cmd = "xdotool";
    // Twelve steps of 120 make 1440 in each direction, far more than 640 by 480, so the corner is
    // reached from anywhere even if half the steps are lost.
    for (int i = 0; i < 12; i++)
        cmd += " mousemove_relative -- -120 -120 sleep 0.03";
    ASSERT_EQ(sh(cmd), 0);
    px = py = 0;
}

void Session::moveBy(int dx, int dy)
{
    // Yields steps of at most 40 pixels; a distance of 0 still gives one empty step, so n is never
    // 0 as a divisor.
    const int n = std::max(std::abs(dx), std::abs(dy)) / 40 + 1;
    std::string cmd = "xdotool";
    for (int i = 1; i <= n; i++) {
        // Each step is the difference of two rounded running totals, so the steps add up exactly:
        // 100 in 3 steps gives 33, 33 and 34. px and py are left alone; moveTo sets them from the
        // shots.
        int sx = dx * i / n - dx * (i - 1) / n, sy = dy * i / n - dy * (i - 1) / n;
        cmd += " mousemove_relative -- " + std::to_string(sx) + " " + std::to_string(sy) +
               " sleep 0.02";
    }
    ASSERT_EQ(sh(cmd), 0);
}

bool Session::pointerAt(const Shot& s, int x, int y) const
{
    static const Rgb white = paletteRgb(15), black = paletteRgb(0);
    // Near the right and bottom edges the library clips it.
    auto shows = [&](const std::vector<std::pair<int, int>>& part, const Rgb& c) {
        for (const auto& p : part) {
            const int ax = x + p.first, ay = y + p.second;
            if (ax >= 0 && ay >= 0 && ax < Shot::W && ay < Shot::H && !(s.at(ax, ay) == c))
                return false;
        }
        return true;
    };
    // An empty shape would match everywhere, so before start() has learnt it nothing counts as the
    // pointer.
    return !arrow.empty() && shows(arrow, white) && shows(outline, black);
}

bool Session::locate(const Shot& s, int nearX, int nearY, int* x, int* y) const
{
    static const Rgb white = paletteRgb(15);
    int best = -1;
    for (int cy = 0; cy < Shot::H; cy++)
        for (int cx = 0; cx < Shot::W; cx++) {
            // start() made sure that the tip at (0,0) is part of the white shape, so the cheap
            // test of one pixel rules out most places before the full comparison.
            if (!(s.at(cx, cy) == white) || !pointerAt(s, cx, cy))
                continue;
            // Distance is the sum of both axes; among equal ones the first in reading order stays.
            const int d = std::abs(cx - nearX) + std::abs(cy - nearY);
            if (best < 0 || d < best) {
                best = d;
                *x = cx;
                *y = cy;
            }
        }
    return best >= 0;
}

bool Session::settled(int nearX, int nearY, int* x, int* y)
{
    // Generous: the library may be slow to follow, and the pointer is
    // hidden for a moment around a plot or a widget's drawing.
    const double end = now() + 10;
    bool seen = false;
    *x = *y = -1;
    for (;;) {
        sleepFor(0.05);
        int fx, fy;
        const bool found = locate(shot(), nearX, nearY, &fx, &fy);
        // A shot without the pointer clears seen, so the two equal sightings must come from
        // consecutive shots. On time-out *x and *y keep the last place seen, or -1 if there was
        // none.
        if (found && seen && fx == *x && fy == *y)
            return true;
        seen = found;
        if (found) {
            *x = fx;
            *y = fy;
        }
        if (now() > end)
            return false;
    }
}

void Session::moveTo(int x, int y)
{
    ASSERT_FALSE(arrow.empty()) << "moveTo(" << x << "," << y << ") before the pointer showed";
    // A fatal failure only returns from the function it occurs in, so the macro is needed to stop
    // here when moveBy fails.
    ASSERT_NO_FATAL_FAILURE(moveBy(x - px, y - py));
    const int corrections = 8;
    // Round 0 judges the first move and rounds 1 to 8 the corrections, so the position is looked
    // at up to nine times.
    for (int round = 0;; round++) {
        int fx, fy;
        const bool still = settled(x, y, &fx, &fy);
        // Updated before any failure is raised, so px and py tell where the pointer was last seen,
        // not where it was sent.
        if (fx >= 0) {
            px = fx;
            py = fy;
        }
        if (!still) {
            if (fx < 0)
                FAIL() << "moving to " << x << "," << y
                       << ": the pointer shows nowhere on the screen";
            FAIL() << "moving to " << x << "," << y
                   << ": the pointer does not keep still; last seen at " << fx << "," << fy;
        }
        if (fx == x && fy == y)
            return;
        if (round == corrections)
            FAIL() << "the pointer does not reach " << x << "," << y << ": seen at " << fx << ","
                   << fy << " after " << corrections << " corrections";
        // Corrects from the place seen, so steps that were lost do not carry over into the next
        // round.
        ASSERT_NO_FATAL_FAILURE(moveBy(x - fx, y - fy));
    }
}

void Session::pressButton() { ASSERT_EQ(sh("xdotool mousedown 1"), 0); }
void Session::releaseButton() { ASSERT_EQ(sh("xdotool mouseup 1"), 0); }
void Session::click()
{
    // A press and release that the library takes in between two of the
    // program's polls are lost, and on a busy machine no fixed hold is long
    // enough: the button is held until the press is dispatched. The dispatch
    // square steps once per message; with the queue empty and the pointer
    // still, the press is the next one.
    auto square = [](const Shot& s) { return s.at(25, 25); };
    Shot last = shot();
    // Takes shots until the square has the same colour in two in a row, which leaves its resting
    // colour in last for the comparison after the press. If it never rests, the click goes on
    // after 10 s.
    waitFor(
        [&](const Shot& s) {
            const bool still = square(s) == square(last);
            last = s;
            return still;
        },
        10);
    ASSERT_NO_FATAL_FAILURE(pressButton());
    sleepFor(0.15);
    const bool dispatched =
        waitFor([&](const Shot& s) { return !(square(s) == square(last)); }, 10);
    // Released before the result is asserted, so a press that was not dispatched does not leave
    // the button down.
    ASSERT_NO_FATAL_FAILURE(releaseButton());
    ASSERT_TRUE(dispatched) << "a press at " << px << "," << py
                            << " held for 10 s was not dispatched";
}
void Session::key(const std::string& name) { ASSERT_EQ(sh("xdotool key " + name), 0); }

void Session::expectEscapeEndsWithStatus0()
{
    key("Escape");
    int status = -1;
    // A time-out ends the check here, so the status and the error text are judged only once the
    // program has ended and its output is complete.
    ASSERT_TRUE(program->waitExit(3, &status)) << "still running";
    EXPECT_EQ(status, 0) << program->errors();
    EXPECT_EQ(program->errors(), "");
}

}  // namespace e2e
