// Alone in its binary, so the counters start from program start.
#include "flags.h"

#include <gtest/gtest.h>

TEST(HandleCounters, IndependentAndStartingAtOne)
{
    EXPECT_EQ(SYSTEM_MODULE_COUNT, 0u);
    EXPECT_EQ(SYSTEM_CONSOLE_COUNT, 0u);
    EXPECT_EQ(SYSTEM_COMPONENT_COUNT, 0u);
    EXPECT_EQ(GetModuleHandle(), 1u);
    EXPECT_EQ(GetModuleHandle(), 2u);
    EXPECT_EQ(GetConsoleHandle(), 1u);
    EXPECT_EQ(GetComponentHandle(), 1u);
    EXPECT_EQ(GetConsoleHandle(), 2u);
    EXPECT_EQ(GetModuleHandle(), 3u);
    EXPECT_EQ(GetComponentHandle(), 2u);
}
