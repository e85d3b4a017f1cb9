/*
 * Compares itoa's text with known results, in decimal with its sign and extremes, then in radixes
 * 2, 16 and 36.
 */
#include <gtest/gtest.h>

#include <limits.h>
#include <string.h>

#include "itoa.h"

// ---- itoa ----

TEST(TextItoa, DecimalText)
{
    struct Case {
        int value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-1, "-1"},
                 {7, "7"},
                 {1234567, "1234567"},
                 {-305, "-305"},
                 {INT_MAX, "2147483647"},
                 {INT_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        char buffer[16];
        // Filled with a non-zero letter so that a missing terminator shows up as wrong text.
        memset(buffer, 'z', sizeof buffer);
        EXPECT_EQ(itoa(c.value, buffer, 10), buffer);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(TextItoa, OtherRadixes)
{
    // Room for the longest result, 32 binary digits and the terminator.
    char buffer[40];
    EXPECT_STREQ(itoa(255, buffer, 16), "ff");
    EXPECT_STREQ(itoa(5, buffer, 2), "101");
    EXPECT_STREQ(itoa(35, buffer, 36), "z");
    // Only radix 10 signs its text: others show the word's bits.
    EXPECT_STREQ(itoa(-1, buffer, 16), "ffffffff");
    EXPECT_STREQ(itoa(INT_MIN, buffer, 2), "10000000000000000000000000000000");
}
