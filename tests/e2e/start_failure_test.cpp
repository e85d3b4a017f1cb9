// Without a usable display both programs say so and fail.
#include "harness.h"

namespace {

struct FailCase {
    const char* program;
    const char* name;
    const char* display;  // "" for none
};

class StartFailure : public e2e::Session, public ::testing::WithParamInterface<FailCase> {};

TEST_P(StartFailure, SaysSoOnStandardErrorAndExitsNonZero)
{
    const FailCase& c = GetParam();
    e2e::Program p(c.program, dir, c.display);
    int status = -1;
    ASSERT_TRUE(p.waitExit(10, &status)) << "still running";
    EXPECT_NE(status, 0);
    EXPECT_LT(status, 128) << "ended by a signal";
    const std::string err = p.errors();
    EXPECT_NE(err.find(std::string(c.name) + ": cannot start the Allegro library"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(Cases, StartFailure,
                         ::testing::Values(FailCase{TEST_PROGRAM, "test", ""},
                                           FailCase{ENGINE_PROGRAM, "engine", ""},
                                           FailCase{TEST_PROGRAM, "test", ":4999"},
                                           FailCase{ENGINE_PROGRAM, "engine", ":4999"}),
                         [](const ::testing::TestParamInfo<FailCase>& i) {
                             return std::string(i.param.name) +
                                    (*i.param.display ? "DeadDisplay" : "NoDisplay");
                         });

}  // namespace
