// Every global allocation of the benchmark program, counted.
#pragma once

extern long allocations;
