// Allegro without a display, a memory bitmap as the screen, and the
// benchmarks with a table of each pair's ratio at the end.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <allegro.h>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "allocations.h"
#include "pairs.h"

// A static inside the function is built at the first call. pairup is called from initializers in
// other source files, and a namespace-scope vector might not be constructed by then.
static std::vector<BenchPair>& registered()
{
    static std::vector<BenchPair> pairs;
    return pairs;
}

void pairup(const std::string& ours, const std::string& library, const std::string& unit)
{
    registered().push_back({ours, library, unit});
}

void report(benchmark::State& state, long allocated, double units)
{
    using benchmark::Counter;
    // Divided by the iterations: 1000 blocks over 500 iterations show as 2.
    state.counters["allocs"] = Counter(static_cast<double>(allocated), Counter::kAvgIterations);
    // The rate is units times iterations per second, and inverting it gives seconds per unit: 640
    // pixels in 6.4 microseconds come out as 1e-8.
    state.counters["unit"] = Counter(units, Counter::kIsIterationInvariantRate | Counter::kInvert);
}

// The console report, and the median of every run's unit time (the one
// figure when there are no repetitions) kept for the table.
class PairReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    PairReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            // With repetitions the library also reports aggregates such as mean and deviation; of
            // these only the median is kept.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            std::string name = run.run_name.str();
            // Once a median is stored, a single run of the same name must not overwrite it.
            if (!median && medians.count(name))
                continue;
            if (median)
                medians[name] = true;
            auto unit = run.counters.find("unit");
            // Seconds to nanoseconds: 1e-8 becomes 10.
            if (unit != run.counters.end())
                pertime[name] = unit->second.value * 1e9;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        FILE* out = stdout;
        bool header = false;
        for (const BenchPair& p : registered()) {
            auto ours = pertime.find(p.ours), library = pertime.find(p.library);
            // A filter on the command line or an error can leave one side without a figure, and
            // then there is no ratio to print.
            if (ours == pertime.end() || library == pertime.end())
                continue;
            // Printed with the first complete pair, so a run without pairs shows no empty table.
            if (!header) {
                fprintf(out, "\n%-28s %-42s %8s %8s %6s\n", "ours", "library", "ours", "library",
                        "ratio");
                header = true;
            }
            double a = ours->second, b = library->second;
            // A ratio below 1 means ours took less time: 5 ns against 10 ns prints 0.50.
            fprintf(out, "%-28s %-42s %8.2f %8.2f %6.2f  ns per %s\n", p.ours.c_str(),
                    p.library.c_str(), a, b, a / b, p.unit.c_str());
        }
        fflush(out);
    }

private:
    std::map<std::string, bool> medians;
    std::map<std::string, double> pertime;  // ns per unit
};

int main(int argc, char** argv)
{
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
        fprintf(stderr, "benchmarks: Allegro does not start\n");
        return 1;
    }
    // Must come before create_bitmap, which uses the current depth. With 8 bits a pixel fits the
    // unsigned char buffers of the line benchmarks.
    set_color_depth(8);
    BITMAP* canvas = create_bitmap(640, 480);
    if (canvas == nullptr) {
        fprintf(stderr, "benchmarks: no 640x480 bitmap\n");
        return 1;
    }
    // create_bitmap leaves the pixels undefined.
    clear_to_color(canvas, 0);
    screen = canvas;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    PairReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Cleared before the bitmap is freed, so the global does not dangle when Allegro's exit
    // handler runs.
    screen = nullptr;
    destroy_bitmap(canvas);
    return 0;
}
