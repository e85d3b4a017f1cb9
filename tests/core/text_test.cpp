#include <gtest/gtest.h>

#include <float.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "text.h"

// ---- String ----

TEST(TextString, MadeFromTextAndCopied)
{
    String s("abc");
    EXPECT_STREQ(s.char_ptr, "abc");
    EXPECT_EQ(s.length, 3);

    String byRef(s);
    String byPtr(&s);
    for (String* c : {&byRef, &byPtr}) {
        EXPECT_STREQ(c->char_ptr, "abc");
        EXPECT_EQ(c->length, 3);
        EXPECT_NE(c->char_ptr, s.char_ptr);  // a copy has a buffer of its own
    }
    byRef.char_ptr[0] = 'x';
    EXPECT_STREQ(s.char_ptr, "abc");
}

TEST(TextString, AssignmentCopiesTheText)
{
    String a("first");
    String b("second text");
    a = b;
    EXPECT_STREQ(a.char_ptr, "second text");
    EXPECT_EQ(a.length, 11);
    EXPECT_NE(a.char_ptr, b.char_ptr);
    b.char_ptr[0] = 'S';
    EXPECT_STREQ(a.char_ptr, "second text");
    a = a;
    EXPECT_STREQ(a.char_ptr, "second text");
}

// A copy, made or assigned, is edited apart from its original, and grows
// from the room of its own buffer: the sanitizer catches a write past it.
TEST(TextString, CopiesAreEditedApartFromTheirOriginal)
{
    enum How { COPIED, FROM_POINTER, OVER_A_LONGER_TEXT, OVER_A_SHORTER_TEXT };
    for (How how : {COPIED, FROM_POINTER, OVER_A_LONGER_TEXT, OVER_A_SHORTER_TEXT}) {
        SCOPED_TRACE(how);
        String original("ab");
        original.INSERT_CHAR(2, 'c');  // its buffer has room to spare now
        String longer("a text much longer than the original one");
        String shorter("z");
        String* c = nullptr;
        switch (how) {
        case COPIED:
            c = new String(original);
            break;
        case FROM_POINTER:
            c = new String(&original);
            break;
        case OVER_A_LONGER_TEXT:
            c = &(longer = original);
            break;
        case OVER_A_SHORTER_TEXT:
            c = &(shorter = original);
            break;
        }
        std::string expected = "abc";
        for (int i = 0; i < 20; i++) {
            c->INSERT_CHAR(c->length, static_cast<char>('0' + i % 10));
            expected += static_cast<char>('0' + i % 10);
        }
        c->INSERT_CHAR(0, '!');
        c->DELETE_CHAR(2);
        expected = "!a" + expected.substr(2);
        EXPECT_EQ(std::string(c->char_ptr), expected);
        EXPECT_EQ(c->length, 23);
        EXPECT_STREQ(original.char_ptr, "abc");
        EXPECT_EQ(original.length, 3);

        original.DELETE_CHAR(0);
        original.INSERT_CHAR(2, 'd');
        EXPECT_STREQ(original.char_ptr, "bcd");
        EXPECT_EQ(std::string(c->char_ptr), expected);
        if (how == COPIED || how == FROM_POINTER)
            delete c;
    }
}

TEST(TextString, SizedIsEmptyUntilMeasured)
{
    String s(10);
    EXPECT_STREQ(s.char_ptr, "");
    EXPECT_EQ(s.length, 10);
    EXPECT_EQ(s.Get_len(), 0);
    EXPECT_EQ(s.length, 0);
}

TEST(TextString, SumsLeaveOperandsAlone)
{
    String ab("ab");
    String cd("cd");
    String withText = ab + "cd";
    EXPECT_STREQ(withText.char_ptr, "abcd");
    EXPECT_EQ(withText.length, 4);
    String withString = ab + cd;
    EXPECT_STREQ(withString.char_ptr, "abcd");
    EXPECT_EQ(withString.length, 4);
    EXPECT_STREQ(ab.char_ptr, "ab");
    EXPECT_EQ(ab.length, 2);
    EXPECT_STREQ(cd.char_ptr, "cd");

    // The sum keeps the room of a sized operand: the cached lengths add up.
    String room(6);
    String sum = room + "xy";
    EXPECT_STREQ(sum.char_ptr, "xy");
    EXPECT_EQ(sum.length, 8);
}

TEST(TextString, InsertsIntoRoom)
{
    String s(10);
    s.INSERT_CHAR(0, 'c');
    s.INSERT_CHAR(0, 'a');
    s.INSERT_CHAR(1, 'b');
    EXPECT_STREQ(s.char_ptr, "abc");
    EXPECT_EQ(s.length, 3);
    s.INSERT_CHAR(3, 'x');
    EXPECT_STREQ(s.char_ptr, "abcx");
    EXPECT_EQ(s.length, 4);
    s.INSERT_CHAR(0, 'y');
    EXPECT_STREQ(s.char_ptr, "yabcx");
    EXPECT_EQ(s.length, 5);
}

TEST(TextString, InsertWithoutRoomEnlargesTheBuffer)
{
    // Made from a text, the buffer is full; the sanitizer catches a write past it.
    String s("abc");
    s.INSERT_CHAR(1, 'X');
    EXPECT_STREQ(s.char_ptr, "aXbc");
    EXPECT_EQ(s.length, 4);
    std::string expected = "aXbc";
    for (int i = 0; i < 40; i++) {
        s.INSERT_CHAR(s.length, static_cast<char>('0' + i % 10));
        expected += static_cast<char>('0' + i % 10);
    }
    EXPECT_EQ(std::string(s.char_ptr), expected);
    EXPECT_EQ(s.length, 44);

    // A copy of the enlarged String is as long as its text and can grow too.
    String copy(s);
    copy.INSERT_CHAR(0, '!');
    EXPECT_EQ(std::string(copy.char_ptr), "!" + expected);
}

TEST(TextString, Deletes)
{
    struct Case {
        int at;
        const char* text;
        int length;
    } cases[] = {{0, "bcd", 3}, {3, "abc", 3}, {1, "acd", 3}, {4, "abcd", 4}, {9, "abcd", 4}};
    for (const Case& c : cases) {
        String s("abcd");
        s.DELETE_CHAR(c.at);
        EXPECT_STREQ(s.char_ptr, c.text) << "at " << c.at;
        EXPECT_EQ(s.length, c.length) << "at " << c.at;
    }
    String room(10);
    room.DELETE_CHAR(0);
    EXPECT_STREQ(room.char_ptr, "");
    EXPECT_EQ(room.length, 0);
}

// A sum is sized from the cached lengths alone, so a large cached length
// reaches the limit without a large buffer.
TEST(TextString, SumsLongerThanIntAreRefused)
{
    String big("abc");
    big.length = INT_MAX;
    String de("de");
    EXPECT_THROW(big + de, std::length_error);
    EXPECT_THROW(de + big, std::length_error);
    EXPECT_THROW(big + "x", std::length_error);
    EXPECT_STREQ(big.char_ptr, "abc");
    EXPECT_EQ(big.length, INT_MAX);
    EXPECT_STREQ(de.char_ptr, "de");
    EXPECT_EQ(de.length, 2);
}

// A read-only text longer than int can count, in a few megabytes: one
// megabyte of 'a' mapped again and again, then a tail of its own that holds
// the terminator.
class LongText : public ::testing::Test {
protected:
    static constexpr size_t MEGABYTE = size_t(1) << 20;
    static constexpr size_t REPEATS = 2047;
    static constexpr size_t TAIL = 2 * MEGABYTE;
    static constexpr size_t SPAN = REPEATS * MEGABYTE + TAIL;
    static char* area;

    static void SetUpTestSuite()
    {
        void* p =
            mmap(nullptr, SPAN, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            return;
        area = static_cast<char*>(p);
        int fd = memfd_create("longtext", 0);
        bool made = fd >= 0 && ftruncate(fd, MEGABYTE) == 0;
        if (made) {
            void* a = mmap(nullptr, MEGABYTE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            made = a != MAP_FAILED;
            if (made) {
                memset(a, 'a', MEGABYTE);
                munmap(a, MEGABYTE);
            }
        }
        for (size_t i = 0; made && i < REPEATS; i++)
            made = mmap(area + i * MEGABYTE, MEGABYTE, PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) !=
                   MAP_FAILED;
        if (fd >= 0)
            close(fd);
        if (made)
            made = mmap(area + REPEATS * MEGABYTE, TAIL, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED;
        if (!made) {
            munmap(area, SPAN);
            area = nullptr;
        }
    }
    static void TearDownTestSuite()
    {
        if (area != nullptr)
            munmap(area, SPAN);
        area = nullptr;
    }
    void SetUp() override
    {
        if (area == nullptr)
            GTEST_SKIP() << "no room to map a text of 2 GiB here";
    }

    // A text of `count` characters; count lies within the tail.
    static const char* text(size_t count)
    {
        char* tail = area + REPEATS * MEGABYTE;
        memset(tail, 'a', TAIL);
        area[count] = 0;
        return area;
    }
};
char* LongText::area = nullptr;

TEST_F(LongText, TextLongerThanIntIsRefused)
{
    const char* t = text(size_t(INT_MAX) + 1);
    EXPECT_THROW(String s(t), std::length_error);
}

TEST_F(LongText, SumWithATextLongerThanIntIsRefused)
{
    String ab("ab");
    EXPECT_THROW(ab + text(size_t(INT_MAX) - 1), std::length_error);
    EXPECT_STREQ(ab.char_ptr, "ab");
    EXPECT_EQ(ab.length, 2);
}

// The longest text an int can count, lent to a String for the call: the
// text is read-only, so any write faults.
TEST_F(LongText, InsertIntoTheLongestTextIsRefused)
{
    String s("abc");
    char* own = s.char_ptr;
    s.char_ptr = const_cast<char*>(text(INT_MAX));
    EXPECT_THROW(s.INSERT_CHAR(0, 'x'), std::length_error);
    s.char_ptr = own;
    EXPECT_STREQ(s.char_ptr, "abc");
}

// ---- charinstrat ----

TEST(TextCharinstrat, InsertsIntoTheFiveByteField)
{
    struct Case {
        const char* field;  // five bytes
        int p;
        const char* after;  // five bytes
    } cases[] = {
        {"ABCD\0", 1, "AXBC\0"},  // the terminator stays, the fourth character goes
        {"ABCDE", 1, "AXBCD"},    // no terminator: the fifth goes
        {"ABCD\0", 4, "ABCDX"},   // replaces the terminator
        {"ABCD\0", 0, "XABC\0"}, {"ABCD\0", 3, "ABCX\0"},
        {"ABCDE", 4, "ABCDX"},   {"A\0\0\0\0", 1, "AX\0\0\0"},
    };
    for (const Case& c : cases) {
        unsigned char field[7] = {0x55, 0, 0, 0, 0, 0, 0x55};  // guards round the field
        memcpy(field + 1, c.field, 5);
        charinstrat('X', field + 1, c.p);
        EXPECT_EQ(memcmp(field + 1, c.after, 5), 0) << c.field << " at " << c.p;
        EXPECT_EQ(field[0], 0x55);
        EXPECT_EQ(field[6], 0x55);
    }
}

// ---- dtoa ----

TEST(TextDtoa, WritesFixedPointText)
{
    struct Case {
        double num;
        int ndig;
        const char* text;
    } cases[] = {
        {3.14159, 2, "3.14"},
        {0.5, 2, ".50"},
        {0.05, 2, ".05"},
        {-1.5, 1, "-1.5"},
        {42, 0, "42"},
        {0, 2, "0.00"},
        {-0.05, 2, "-.05"},
        {-42.25, 0, "-42"},
        {0.004, 2, ".00"},
        {123.456, 1, "123.5"},
        {1e-16, 16, ".0000000000000001"},
    };
    for (const Case& c : cases) {
        char buffer[64];
        EXPECT_EQ(dtoa(c.num, buffer, c.ndig), buffer);
        EXPECT_STREQ(buffer, c.text) << c.num << " with " << c.ndig;
    }
}

TEST(TextDtoa, LargestValuesGiveEveryDigit)
{
    // The digits before the point are the exact ones that %f gives.
    for (double v : {1e308, -DBL_MAX, DBL_MAX, 123456789012345678.0}) {
        char expected[400];
        snprintf(expected, sizeof expected, "%.16f", v);
        char buffer[400];
        dtoa(v, buffer, 16);
        EXPECT_STREQ(buffer, expected);
    }
}

TEST(TextDtoa, TinyValuesWithManyDecimalsStayInTheirRoom)
{
    // More zeros before the first digit than a sixteen-zero pad holds.
    char buffer[64];
    dtoa(1e-30, buffer, 40);
    EXPECT_EQ(std::string(buffer), "." + std::string(17, '0'));
    dtoa(-1e-17, buffer, 17);
    EXPECT_EQ(std::string(buffer), "-.00000000000000001");
}
