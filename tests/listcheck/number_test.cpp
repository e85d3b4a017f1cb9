/*
 * Checks a list of numbers by the text its methods write on standard output and by the order of
 * its values. listOf builds a list on the heap, values reads it from PRIMUS on, output catches
 * what a call prints, and destroy frees the list while swallowing its destructor text. Those texts
 * are expected to the letter, so even a missing line end counts.
 */
#include "number.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs f and yields what it wrote on standard output.
template <class F> std::string output(F f)
{
    // Text still buffered from before must go out first, or it would be caught as f's. Googletest
    // allows one stdout capture at a time, so f must not call output or destroy.
    std::fflush(stdout);
    ::testing::internal::CaptureStdout();
    f();
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

std::vector<unsigned> values(numberlist& l)
{
    std::vector<unsigned> out;
    // The ++ operator yields the next node, or null after the last. An empty list has a null
    // PRIMUS and gives an empty vector.
    for (number* n = static_cast<number*>(l.PRIMUS); n != nullptr; n = ++(*n))
        out.push_back(n->value);
    return out;
}

// add_number puts each value at the head, so {1, 2, 3} reads 3, 2, 1. The caller must free the
// list.
numberlist* listOf(std::initializer_list<unsigned> fromTail)
{
    numberlist* l = new numberlist("numbers");
    for (unsigned v : fromTail)
        l->add_number(v);
    return l;
}

void destroy(numberlist* l)
{
    output([&] { delete l; });
}

TEST(Number, PlaceTexts)
{
    number alone(4);
    EXPECT_EQ(output([&] { alone.show(); }), "UNUSNEXUS\t");
    EXPECT_EQ(output([&] { alone.show2(); }), "UNUSNEXUS \n");

    numberlist* l = listOf({1});
    number* only = static_cast<number*>(l->PRIMUS);
    EXPECT_EQ(output([&] { only->show(); }), "UNUSNEXUS\t");
    l->add_number(2);
    l->add_number(3);
    EXPECT_EQ(values(*l), (std::vector<unsigned>{3, 2, 1}));
    EXPECT_EQ(output([&] { l->show(); }), "PRIMUS\tINTERNEXUS\tMAXIMUS\t");
    EXPECT_EQ(output([&] {
                  for (number* n = static_cast<number*>(l->PRIMUS); n; n = ++(*n))
                      n->show2();
              }),
              "PRIMUS \nINTERNEXUS \nMAXIMUS \n");
    destroy(l);

    numberlist empty("e");
    EXPECT_EQ(output([&] { empty.show(); }), "");
}

TEST(Number, TheReflexPassWritesOnlyTheShow2Text)
{
    number n(7);
    // The same node at both ends means it is the only one: ipSHOW2 alone is active, ipSHOW alone
    // inactive. The second pass below writes the text again, so a pass does not switch it off.
    EXPECT_EQ(n.coordinator->ACTIVE->PRIMUS, n.ipSHOW2);
    EXPECT_EQ(n.coordinator->ACTIVE->MAXIMUS, n.ipSHOW2);
    EXPECT_EQ(n.coordinator->INACTIVE->PRIMUS, n.ipSHOW);
    EXPECT_EQ(n.coordinator->INACTIVE->MAXIMUS, n.ipSHOW);
    EXPECT_EQ(n.ipSHOW->VAR, &n.value);
    EXPECT_EQ(n.ipSHOW2->CONDITION, 7u);
    EXPECT_EQ(output([&] { n.coordinator->Reflex(&n); }), "UNUSNEXUS \n");
    EXPECT_EQ(output([&] { n.coordinator->Reflex(&n); }), "UNUSNEXUS \n");
}

TEST(NumberList, DeletionTrace)
{
    struct {
        std::initializer_list<unsigned> values;
        const char* trace;
    } cases[] = {
        {{}, "IN numberlist Destructor\n"},
        {{1}, "IN numberlist Destructor\nIN number Destructor\ndeleted temp"},
        {{1, 2, 3},
         "IN numberlist Destructor\nIN number Destructor\ndeleted tempIN number Destructor\n"
         "deleted tempIN number Destructor\ndeleted temp"},
    };
    for (auto& c : cases) {
        numberlist* l = listOf(c.values);
        EXPECT_EQ(output([&] { delete l; }), c.trace);
    }
    // A number deleted on its own leaves out "deleted temp", so that text belongs to the list's
    // destructor.
    number* n = new number(1);
    EXPECT_EQ(output([&] { delete n; }), "IN number Destructor\n");
}

TEST(NumberList, KeyedInsertion)
{
    struct {
        const char* what;
        bool after;
        unsigned v, key;
        std::vector<unsigned> result;
    } cases[] = {
        {"before an interior key", false, 2, 3, {6, 5, 2, 3, 1}},
        {"after the head", true, 4, 6, {6, 4, 5, 3, 1}},
        {"before the head", false, 9, 6, {9, 6, 5, 3, 1}},
        {"after the last", true, 9, 1, {6, 5, 3, 1, 9}},
        {"before the last", false, 9, 1, {6, 5, 3, 9, 1}},
        {"missing key before", false, 9, 8, {6, 5, 3, 1}},
        {"missing key after", true, 9, 8, {6, 5, 3, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reads 6, 5, 3, 1 from the head, and before and after follow that direction: 2 before 3
        // lands between 5 and 3.
        numberlist* l = listOf({1, 3, 5, 6});
        std::string written = output([&] {
            if (c.after)
                l->add_after_number(c.v, c.key);
            else
                l->add_before_number(c.v, c.key);
        });
        EXPECT_EQ(written, "");
        EXPECT_EQ(values(*l), c.result);
        destroy(l);
    }

    // The key nearest the head is used.
    numberlist* twice = listOf({3, 1, 3});
    // The list reads 3, 1, 3; a search from the tail would give 3, 1, 3, 8 instead.
    twice->add_after_number(8, 3);
    EXPECT_EQ(values(*twice), (std::vector<unsigned>{3, 8, 1, 3}));
    destroy(twice);

    // On an empty list or beside the only node nothing is made: deleting the
    // list shows no further number.
    for (std::initializer_list<unsigned> start :
         {std::initializer_list<unsigned>{}, std::initializer_list<unsigned>{5}}) {
        numberlist* l = listOf(start);
        EXPECT_EQ(output([&] {
                      l->add_before_number(9, 5);
                      l->add_after_number(9, 5);
                  }),
                  "");
        EXPECT_EQ(values(*l).size(), start.size());
        std::string trace = output([&] { delete l; });
        size_t count = 0;
        // The space after "number" keeps the list's own "IN numberlist Destructor" out of the
        // count.
        for (size_t at = trace.find("IN number Destructor"); at != std::string::npos;
             at = trace.find("IN number Destructor", at + 1))
            ++count;
        EXPECT_EQ(count, start.size());
    }
}

TEST(NumberList, KeepsItsOwnCopyOfTheName)
{
    char name[] = "List with 4 NEXUS";
    numberlist* l = new numberlist(name);
    // Overwrites the 17 characters but not the terminating null. A list that had kept only the
    // pointer would now show a row of x.
    std::memset(name, 'x', sizeof name - 1);
    EXPECT_STREQ(l->listname, "List with 4 NEXUS");
    EXPECT_NE(l->listname, name);
    destroy(l);
}

}  // namespace
