// Pixel runs along a line on the 640x480 screen bitmap, beside Allegro's
// own line walk do_line with a callback that does the same read or write.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "allocations.h"
#include "pairs.h"
#include "textbox.h"

namespace {

struct Line {
    const char* name;
    int x1, y1, x2, y2;
    // Both end points count and a walk takes one step along its longer axis: shallow gives 1 +
    // max(639, 479) = 640, steep 1 + max(200, 479) = 480.
    int pixels() const { return 1 + std::max(std::abs(x2 - x1), std::abs(y2 - y1)); }
};

const Line shallow = {"shallow", 0, 0, 639, 479};
const Line steep = {"steep", 100, 0, 300, 479};

// Filled by the reads and drained by the writes of both sides; 640 entries just hold the longest
// line, shallow.
unsigned char run[640];
// Next entry of run for the two callbacks. It must go back to 0 before each walk, or a second walk
// of shallow would index past the array.
int at;

void readpixel(BITMAP* bmp, int x, int y, int)
{
    run[at++] = static_cast<unsigned char>(getpixel(bmp, x, y));
}
void writepixel(BITMAP* bmp, int x, int y, int) { putpixel(bmp, x, y, run[at++]); }

// A screen that is not all one colour, so the reads differ.
void paint()
{
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            putpixel(screen, x, y, (x * 7 + y * 13) & 255);
    // The cast keeps the low eight bits, so entry 300 holds 44.
    for (int i = 0; i < 640; i++)
        run[i] = static_cast<unsigned char>(i);
}

void ours(benchmark::State& state, Line l, bool write)
{
    paint();
    long before = allocations;
    for (auto _ : state) {
        if (write)
            setline(l.x1, l.y1, l.x2, l.y2, run);
        else
            getline(l.x1, l.y1, l.x2, l.y2, run);
        // The two barriers make the compiler treat run as used and memory as changed, so no
        // iteration's work can be dropped.
        benchmark::DoNotOptimize(run);
        benchmark::ClobberMemory();
    }
    report(state, allocations - before, l.pixels());
}

void library(benchmark::State& state, Line l, bool write)
{
    paint();
    long before = allocations;
    for (auto _ : state) {
        at = 0;
        do_line(screen, l.x1, l.y1, l.x2, l.y2, 0, write ? writepixel : readpixel);
        benchmark::DoNotOptimize(run);
        benchmark::ClobberMemory();
    }
    // at was reset in each iteration, so it holds the count of the last walk alone.
    if (at != l.pixels())
        state.SkipWithError("do_line visits another number of pixels");
    report(state, allocations - before, l.pixels());
}

int registerlines()
{
    for (const Line& l : {shallow, steep}) {
        for (bool write : {false, true}) {
            std::string a = std::string(write ? "setline/" : "getline/") + l.name;
            std::string b = std::string(write ? "do_line+putpixel/" : "do_line+getpixel/") + l.name;
            benchmark::RegisterBenchmark(a.c_str(), ours, l, write);
            benchmark::RegisterBenchmark(b.c_str(), library, l, write);
            pairup(a, b, "px");
        }
    }
    return 0;
}

// The initializer does the registering, so the benchmarks are known before main runs them.
const int lines = registerlines();

}  // namespace
