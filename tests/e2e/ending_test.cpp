// Both graphics programs stopped from outside while input is in flight: the
// display lost (its server ended, its window killed) or a signal. Every run
// has an X server of its own, so that runs go side by side and a run may
// end its server; a run that hangs shows as a program still running well
// after the time allowed.
#include "harness.h"

#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace {

using e2e::sleepFor;

enum class Stop { Server, Window, Sigint, Sigterm };

struct Outcome {
    std::string display;
    bool windowUp = false;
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

class Ending : public e2e::Session {
protected:
    static constexpr int runs = 10;
    static constexpr int sideBySide = 5;
    static constexpr double allowed = 2;  // seconds from the stop to the end
    static constexpr double waited = 5;   // before a run counts as hung

    Outcome runOnce(const char* path, const char* name, Stop how, double delay)
    {
        Outcome r;
        e2e::Server server;
        r.display = server.display();
        if (r.display.empty())
            return r;
        const std::string on = "DISPLAY=" + r.display + " ";
        e2e::Program program(path, dir, r.display.c_str());
        const std::string window = e2e::windowOf(name, 20, r.display);
        if (window.empty()) {
            r.errors = program.errors();
            return r;
        }
        r.windowUp = true;
        e2e::Program input("xdotool", dir, r.display.c_str(), mouseInput());
        sleepFor(delay);
        const auto stopped = std::chrono::steady_clock::now();
        switch (how) {
        case Stop::Server:
            server.stop();
            break;
        case Stop::Window:
            e2e::sh(on + "xdotool windowkill " + window);
            break;
        case Stop::Sigint:
            program.send(SIGINT);
            break;
        case Stop::Sigterm:
            program.send(SIGTERM);
            break;
        }
        r.ended = program.waitExit(waited, &r.status);
        r.took = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
        r.errors = program.errors();
        input.send(SIGTERM);
        return r;  // what is still running is killed and reaped here
    }

    // Runs the program `runs` times, stopped after delays that vary over
    // the runs; each run must end at once with the status, and with the
    // text on standard error that want() gives for the run's display.
    // Afterwards no process the test started may be left.
    void expectEveryRunEnds(const char* path, const char* name, Stop how, int status,
                            const std::function<std::string(const std::string&)>& want)
    {
        std::vector<Outcome> results(runs);
        for (int next = 0; next < runs; next += sideBySide) {
            std::vector<std::thread> batch;
            for (int i = next; i < std::min(runs, next + sideBySide); i++)
                batch.emplace_back(
                    [&, i] { results[i] = runOnce(path, name, how, 0.1 + 0.07 * (i % 8)); });
            for (std::thread& t : batch)
                t.join();
        }

        std::ostringstream bad;
        int hung = 0, wrong = 0;
        for (int i = 0; i < runs; i++) {
            const Outcome& r = results[i];
            if (r.display.empty()) {
                bad << "run " << i << ": no X server came up\n";
                wrong++;
            } else if (!r.windowUp) {
                bad << "run " << i << ": no window; stderr: " << r.errors << "\n";
                wrong++;
            } else if (!r.ended) {
                bad << "run " << i << ": still running " << waited << " s after the stop\n";
                hung++;
            } else if (r.took > allowed) {
                bad << "run " << i << ": ended only " << r.took << " s after the stop\n";
                wrong++;
            } else if (r.status != status || r.errors != want(r.display)) {
                bad << "run " << i << ": status " << r.status << ", stderr \"" << r.errors
                    << "\"\n";
                wrong++;
            }
        }
        EXPECT_EQ(hung + wrong, 0)
            << hung << " of " << runs << " runs hung, " << wrong << " ended wrongly:\n"
            << bad.str();

        // Programs, input and servers: all reaped.
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD) << "a process the test started is left";
    }

    static std::function<std::string(const std::string&)> lostLine(const std::string& name)
    {
        return [name](const std::string& display) {
            return name + ": lost the connection to the display " + display + "\n";
        };
    }
    static std::string nothing(const std::string&) { return ""; }
};

TEST_F(Ending, TestEndsWithStatus1WhenItsServerEnds)
{
    expectEveryRunEnds(TEST_PROGRAM, "test", Stop::Server, 1, lostLine("test"));
}

TEST_F(Ending, TestEndsWithStatus1WhenItsWindowIsKilled)
{
    expectEveryRunEnds(TEST_PROGRAM, "test", Stop::Window, 1, lostLine("test"));
}

TEST_F(Ending, EngineEndsWithStatus1WhenItsServerEnds)
{
    expectEveryRunEnds(ENGINE_PROGRAM, "engine", Stop::Server, 1, lostLine("engine"));
}

TEST_F(Ending, EngineEndsWithStatus1WhenItsWindowIsKilled)
{
    expectEveryRunEnds(ENGINE_PROGRAM, "engine", Stop::Window, 1, lostLine("engine"));
}

// Killed by the signal, as a shell reports it: 128 + its number.
TEST_F(Ending, TestIsKilledBySigint)
{
    expectEveryRunEnds(TEST_PROGRAM, "test", Stop::Sigint, 128 + SIGINT, nothing);
}

TEST_F(Ending, TestIsKilledBySigterm)
{
    expectEveryRunEnds(TEST_PROGRAM, "test", Stop::Sigterm, 128 + SIGTERM, nothing);
}

TEST_F(Ending, EngineIsKilledBySigint)
{
    expectEveryRunEnds(ENGINE_PROGRAM, "engine", Stop::Sigint, 128 + SIGINT, nothing);
}

TEST_F(Ending, EngineIsKilledBySigterm)
{
    expectEveryRunEnds(ENGINE_PROGRAM, "engine", Stop::Sigterm, 128 + SIGTERM, nothing);
}

}  // namespace
