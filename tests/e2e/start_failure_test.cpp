// When the library cannot start, both programs say why and fail.
#include "harness.h"

#include <cstdlib>
#include <fstream>
#include <memory>

namespace {

struct FailCase {
    const char* program;
    const char* name;
    const char* display;  // "" for none, nullptr for the test's own
    bool hugeStacks;      // thread stacks larger than the address space
    bool refusing;        // a display of its own that takes only clients with its cookie
    const char* cause;    // after "NAME: cannot start the Allegro library: "
    const char* before;   // what the library's connection prints before that line
};

// An authority file with one cookie for every display.
void writeCookie(const std::string& path)
{
    std::ofstream f(path, std::ios::binary);
    auto counted = [&](const std::string& s) {
        f.put(static_cast<char>(s.size() >> 8)).put(static_cast<char>(s.size() & 0xFF)) << s;
    };
    f.put('\xFF').put('\xFF');  // any address
    counted("");
    counted("");  // any display number
    counted("MIT-MAGIC-COOKIE-1");
    counted(std::string("\x5a\x17\x93\x04\xc2\x6e\x01\xf8\x3d\xa9\x48\x72\xbe\x0c\x55\xe1", 16));
}

class StartFailure : public e2e::Session, public ::testing::WithParamInterface<FailCase> {};

TEST_P(StartFailure, SaysSoOnStandardErrorAndExitsNonZero)
{
    const FailCase& c = GetParam();
    std::unique_ptr<e2e::Server> server;
    const char* display = c.display;
    std::vector<std::string> env;
    if (c.refusing) {
        writeCookie(dir + "/cookie");
        server.reset(new e2e::Server(dir + "/cookie"));
        ASSERT_NE(server->display(), "") << "no X server came up";
        display = server->display().c_str();
        env.push_back("XAUTHORITY=" + dir + "/no-cookie");
    }
    // The stack limit is what a new thread gets, so the library cannot
    // start its own thread although the display answers.
    std::unique_ptr<e2e::Program> p(
        c.hugeStacks
            ? new e2e::Program("/bin/sh", dir, display,
                               {"-c", "ulimit -s 214748364800 && exec \"$0\"", c.program}, env)
            : new e2e::Program(c.program, dir, display, {}, env));
    int status = -1;
    ASSERT_TRUE(p->waitExit(10, &status)) << "still running";
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    std::string cause = c.cause;
    const size_t mark = cause.find("%s");
    if (mark != std::string::npos)
        cause.replace(mark, 2, display ? display : std::getenv("DISPLAY"));
    EXPECT_EQ(p->errors(), std::string(c.before) + c.name +
                               ": cannot start the Allegro library: " + cause + "\n");
}

const char* noDisplay = "no display: DISPLAY is not set";
const char* deadDisplay = "cannot open display :4999";
const char* libraryFails = "the display %s answers, but the library gives no reason";
const char* refused = "cannot open display %s";
// The server's reason, printed once by the library's own attempt.
const char* noCookie = "Authorization required, but no authorization protocol specified\n\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailure,
    ::testing::Values(FailCase{TEST_PROGRAM, "test", "", false, false, noDisplay, ""},
                      FailCase{ENGINE_PROGRAM, "engine", "", false, false, noDisplay, ""},
                      FailCase{TEST_PROGRAM, "test", ":4999", false, false, deadDisplay, ""},
                      FailCase{ENGINE_PROGRAM, "engine", ":4999", false, false, deadDisplay, ""},
                      FailCase{TEST_PROGRAM, "test", nullptr, true, false, libraryFails, ""},
                      FailCase{ENGINE_PROGRAM, "engine", nullptr, true, false, libraryFails, ""},
                      FailCase{TEST_PROGRAM, "test", nullptr, false, true, refused, noCookie},
                      FailCase{ENGINE_PROGRAM, "engine", nullptr, false, true, refused, noCookie}),
    [](const ::testing::TestParamInfo<FailCase>& i) {
        return std::string(i.param.name) + (i.param.refusing   ? "DisplayRefuses"
                                            : !i.param.display ? "DisplayAnswers"
                                            : *i.param.display ? "DeadDisplay"
                                                               : "NoDisplay");
    });

// A display that answers but on which the mode cannot be set: the library
// shows its own message box and waits for it to be dismissed, as a person
// would; then the program says which step failed and why, and fails.
class ModeFailure : public e2e::Session, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ModeFailure, SaysSoOnStandardErrorAndExits1)
{
    const FailCase& c = GetParam();
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The sanitizers' run-time library must come first, unless told otherwise.
    e2e::Program p(
        c.program, dir, nullptr, {},
        {std::string("LD_PRELOAD=") + NO_XIMAGE,
         std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":verify_asan_link_order=0"});
    const std::string box = e2e::windowOf("xmessage", 20);
    ASSERT_NE(box, "") << "no message box; stderr: " << p.errors();
    ASSERT_EQ(e2e::sh("xdotool windowfocus --sync " + box + " key Return"), 0);
    int status = -1;
    ASSERT_TRUE(p.waitExit(20, &status)) << "still running";
    EXPECT_EQ(status, 1);
    const std::string line =
        std::string(c.name) + ": cannot set the 640x480 8-bit graphics mode: " + c.cause + "\n";
    const std::string errors = p.errors();
    // Before it only what the message box itself prints.
    ASSERT_GE(errors.size(), line.size()) << errors;
    EXPECT_EQ(errors.substr(errors.size() - line.size()), line) << errors;
    EXPECT_EQ(errors.find(c.name + std::string(": ")), errors.size() - line.size()) << errors;
}

INSTANTIATE_TEST_SUITE_P(Cases, ModeFailure,
                         ::testing::Values(FailCase{TEST_PROGRAM, "test", nullptr, false, false,
                                                    "Can not create XImage", ""},
                                           FailCase{ENGINE_PROGRAM, "engine", nullptr, false, false,
                                                    "Can not create XImage", ""}),
                         [](const ::testing::TestParamInfo<FailCase>& i) {
                             return std::string(i.param.name) + "NoScreenImage";
                         });

}  // namespace
