// Each measured operation of ours beside the library's own equivalent. Both
// report the time of one unit of work (a pixel, a node), so that the run
// ends with a table of the ratios.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

struct BenchPair {
    std::string ours, library, unit;
};

// Registers a pair for the table; the names are the benchmarks' full names,
// the unit names the work for the reader ("px", "node").
void pairup(const std::string& ours, const std::string& library, const std::string& unit);

// The counters of every benchmark, set after its loop: "allocs", the blocks
// allocated in one iteration (`allocated` over the whole loop), and "unit",
// the time of one unit of work, `units` of them done in every iteration.
void report(benchmark::State& state, long allocated, double units);
