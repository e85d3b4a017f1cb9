// Runs the built listcheck program and compares its whole output.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>

#ifndef LISTCHECK_PATH
#error "LISTCHECK_PATH must name the listcheck binary"
#endif

namespace {

// Runs a shell command and yields what it writes, and its wait status.
std::string run(const std::string& command, int* status)
{
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr)
        return "popen failed";
    std::string out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    *status = pclose(p);
    return out;
}

std::string expectedOutput()
{
    std::string out = "start\nbefore add_number_primus\n";
    out += "PRIMUS\tINTERNEXUS\tINTERNEXUS\tMAXIMUS\tafter add_number_primus\n";
    out += "PRIMUS \n";
    for (int i = 0; i < 5; ++i)
        out += "INTERNEXUS \n";
    out += "MAXIMUS \n";
    out += "PRIMUS\t";
    for (int i = 0; i < 5; ++i)
        out += "INTERNEXUS\t";
    out += "MAXIMUS\tIN numberlist Destructor\n";
    out += "IN number Destructor\n";
    for (int i = 0; i < 6; ++i)
        out += "deleted tempIN number Destructor\n";
    out += "deleted tempenddone";
    return out;
}

TEST(Listcheck, WholeOutputAndExitStatus)
{
    int status = -1;
    const std::string out = run(LISTCHECK_PATH, &status);

    EXPECT_EQ(out, expectedOutput());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The whole output fits the buffer of a redirected stream, so the failure
// comes only when it is flushed at the end.
TEST(Listcheck, OutputThatCannotBeWrittenIsToldAndFails)
{
    int status = -1;
    const std::string err = run(std::string(LISTCHECK_PATH) + " 2>&1 >/dev/full", &status);
    EXPECT_EQ(err,
              std::string("listcheck: cannot write the output: ") + std::strerror(ENOSPC) + "\n");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
}

}  // namespace
