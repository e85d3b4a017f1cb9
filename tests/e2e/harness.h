// Drives a graphics program as a person would: started on the X display of
// the test (tests/support/with-xvfb gives each test its own), moved and
// clicked with xdotool, looked at through screenshots of the whole screen,
// whose colours are read back as palette indexes of the default palette.
#pragma once
#include <gtest/gtest.h>

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// How the 24-bit screen shows a palette index of the default palette.
Rgb paletteRgb(int index);

// Runs a command line through the shell; yields its exit status.
int sh(const std::string& command);
void sleepFor(double seconds);

// A 640x480 screenshot of the whole screen.
class Shot {
public:
    static constexpr int W = 640, H = 480;

    explicit Shot(const std::string& rawFile);
    Rgb at(int x, int y) const;
    bool is(int x, int y, int index) const { return at(x, y) == paletteRgb(index); }
    // The lowest palette index with that pixel's colour, or -1.
    int index(int x, int y) const;
    bool sameAs(const Shot& o, int x1, int y1, int x2, int y2) const;
    void savePng(const std::string& png) const;

    // Checks every pixel of the rectangle against want(x, y), which yields
    // the palette index it must show, or -1 for any colour. Yields an empty
    // text when all match, else the count and the first mismatch.
    std::string check(int x1, int y1, int x2, int y2,
                      const std::function<int(int, int)>& want) const;

    std::string raw;

private:
    std::vector<unsigned char> px;
};

// The pixels, 1 or 0, that the library's font sets for a text drawn at 0,0:
// mask[y][x], 8 rows high and 8 columns per character.
std::vector<std::vector<int>> textMask(const std::string& text);

// The id of the visible window with that exact name on the display (the
// current one when empty), as soon as it shows; empty when none shows
// within the time.
std::string windowOf(const std::string& name, double seconds, const std::string& display = "");

// A program found on PATH (or at the path given) and started on the
// current display (or with DISPLAY as given: an empty value leaves it
// unset), with further "NAME=value" settings of its environment, every
// signal that the tests send or that a broken pipe raises handled as by
// default, as a shell starts a command, and no core left behind. It is
// killed if still running at the end, and reaped only then. The signals
// `blocked` are blocked in it from its start, as a parent that blocks them
// starts it.
class Program {
public:
    Program(const std::string& path, const std::string& dir, const char* display = nullptr,
            const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {},
            const std::vector<int>& blocked = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool running();
    void send(int signal);
    // Waits for the end; yields false on time-out. *status is the exit
    // status, or 128 + the signal that ended it, as a shell shows it;
    // signal() tells the two apart.
    bool waitExit(double seconds, int* status);
    // The signal that killed it, or 0 while it runs or when it exited.
    int signal() const { return killedBy; }
    // Its process id, its own until this object ends (an ended program is
    // reaped only then); -1 when it did not start.
    pid_t id() const { return pid; }
    std::string errors() const;

private:
    pid_t pid = -1;
    bool ended = false;
    int exitStatus = -1;
    int killedBy = 0;
    std::string errFile;
};

// An X server of its own, started as with-xvfb starts one, for a test that
// ends the server or runs programs side by side. With an authority file,
// it takes only clients that show that file's cookie. It is stopped if
// still running at the end.
class Server {
public:
    // display() stays empty when the server did not come up.
    explicit Server(const std::string& authFile = "");
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    const std::string& display() const { return name; }
    // Ends the server with SIGTERM and reaps it (SIGKILL after 5 s).
    void stop();
    // SIGSTOP holds the server (it takes connections and answers none),
    // SIGCONT lets it go on.
    void send(int signal);

private:
    pid_t pid = -1;
    std::string name;
};

// The fixture: a scratch folder, the program, the input and the shots. The
// pointer position is followed here, since the program's pointer only moves
// by the relative amounts that reach it, and checked on the shots: the
// library draws its pointer into the screen.
class Session : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the program and waits until its window is up, its loop is
    // running (the reflex square changes colour) and its pointer shows where
    // the library starts it, 320,240; a fatal failure when one never comes.
    void start(const std::string& path, const std::string& windowName);
    Shot shot();
    // Takes shots until ok() holds for one, for at most the given time.
    bool waitFor(const std::function<bool(const Shot&)>& ok, double seconds, Shot* last = nullptr);

    void toCorner();  // the pointer at 0,0
    // In steps small enough to be followed, then checked on the shots and
    // corrected from where the pointer shows: under load the library now and
    // then loses steps. A fatal failure, naming the target and where the
    // pointer was seen, when it is not there after the corrections.
    void moveTo(int x, int y);
    void pressButton();  // left button down
    void releaseButton();
    // Held until the program has dispatched the press: the dispatch square
    // (0,0 to 50,50) steps.
    void click();
    void key(const std::string& name);
    // Escape ends the program at once, with status 0 and nothing on
    // standard error (where the sanitizer build reports a leak).
    void expectEscapeEndsWithStatus0();

    std::string dir;
    Program* program = nullptr;
    int px = 320, py = 240;  // where the library starts the pointer

private:
    void moveBy(int dx, int dy);
    // Where the pointer's tip shows: the match nearest to the given place,
    // searched over the whole screen.
    bool locate(const Shot& s, int nearX, int nearY, int* x, int* y) const;
    bool pointerAt(const Shot& s, int x, int y) const;
    // Waits until the pointer shows at one place in two shots in a row, so
    // that a move still under way is not taken for where it ends.
    bool settled(int nearX, int nearY, int* x, int* y);

    std::vector<std::string> shots;
    // The pointer's white pixels, from its tip, and the black outline
    // round them: over a light area only the outline stands out, over
    // black only the white.
    std::vector<std::pair<int, int>> arrow, outline;
};

}  // namespace e2e
