// Names each case of a parameterised suite after the `name` of its
// parameter, so that the case reads as that name in a test's listing.
#pragma once
#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
inline constexpr CaseName caseName{};
