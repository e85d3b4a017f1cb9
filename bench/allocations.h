// Every global allocation of the binary that links this unit, counted: it
// replaces the global new and delete. The benchmarks report what a pass
// allocates; the allocation tests also what it frees, and in which order.
#pragma once

extern long allocations;  // blocks handed out by new and new[]
extern long releases;     // blocks, not null, taken back by delete and delete[]

// While `recording`, the first `recordedBlocks` blocks handed out and taken
// back, in order. Plain arrays: the recorder must not allocate.
constexpr int recordedBlocks = 64;
extern bool recording;
extern void* madeBlocks[recordedBlocks];
extern int made;
extern void* freedBlocks[recordedBlocks];
extern int freedCount;
