// The pixels that the line walk visits, recorded in order, for the tests that
// hold the walk against an exact one.
#pragma once
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "linewalk.h"

using Visits = std::vector<std::pair<long long, long long>>;

// The first `most` pixels that walkline visits, all of them by default; the
// walk is cut off there, so lines wider than an int can be sampled. A visit
// whose index is not its place in the run fails the test.
inline Visits walked(int x1, int y1, int x2, int y2, long long most = LLONG_MAX)
{
    struct EnoughPixels {};
    Visits v;
    try {
        walkline(x1, y1, x2, y2, [&](int x, int y, std::int64_t i) {
            if (i != static_cast<long long>(v.size()))
                ADD_FAILURE() << "visit " << v.size() << " has the index " << i;
            if (static_cast<long long>(v.size()) == most)
                throw EnoughPixels();
            v.push_back({x, y});
        });
    } catch (const EnoughPixels&) {
    }
    return v;
}
