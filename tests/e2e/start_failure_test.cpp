// When the library cannot start, both programs say why and fail.
#include "harness.h"

#include <cstdlib>
#include <memory>

namespace {

struct FailCase {
    const char* program;
    const char* name;
    const char* display;  // "" for none, nullptr for the test's own
    bool hugeStacks;      // thread stacks larger than the address space
    const char* cause;    // after "NAME: cannot start the Allegro library: "
};

class StartFailure : public e2e::Session, public ::testing::WithParamInterface<FailCase> {};

TEST_P(StartFailure, SaysSoOnStandardErrorAndExitsNonZero)
{
    const FailCase& c = GetParam();
    // The stack limit is what a new thread gets, so the library cannot
    // start its own thread although the display answers.
    std::unique_ptr<e2e::Program> p(
        c.hugeStacks ? new e2e::Program("/bin/sh", dir, c.display,
                                        {"-c", "ulimit -s 214748364800 && exec \"$0\"", c.program})
                     : new e2e::Program(c.program, dir, c.display));
    int status = -1;
    ASSERT_TRUE(p->waitExit(10, &status)) << "still running";
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    std::string cause = c.cause;
    const size_t mark = cause.find("%s");
    if (mark != std::string::npos)
        cause.replace(mark, 2, std::getenv("DISPLAY"));
    EXPECT_EQ(p->errors(),
              std::string(c.name) + ": cannot start the Allegro library: " + cause + "\n");
}

const char* noDisplay = "no display: DISPLAY is not set";
const char* deadDisplay = "cannot open display :4999";
const char* libraryFails = "the display %s answers, but the library gives no reason";

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFailure,
    ::testing::Values(FailCase{TEST_PROGRAM, "test", "", false, noDisplay},
                      FailCase{ENGINE_PROGRAM, "engine", "", false, noDisplay},
                      FailCase{TEST_PROGRAM, "test", ":4999", false, deadDisplay},
                      FailCase{ENGINE_PROGRAM, "engine", ":4999", false, deadDisplay},
                      FailCase{TEST_PROGRAM, "test", nullptr, true, libraryFails},
                      FailCase{ENGINE_PROGRAM, "engine", nullptr, true, libraryFails}),
    [](const ::testing::TestParamInfo<FailCase>& i) {
        return std::string(i.param.name) + (!i.param.display   ? "DisplayAnswers"
                                            : *i.param.display ? "DeadDisplay"
                                                               : "NoDisplay");
    });

}  // namespace
