/*
 * Builds the numbers and the list that the check program prints. Each number owns a coordinator
 * with two reflexes on its own value, and the list owns its numbers and its name. The walks start
 * at PRIMUS and step with ++ until they meet null.
 */
#include "number.h"
#include <cstdio>
#include <cstring>

number::number(unsigned int v) : value(v), ipSHOW2(nullptr), ipSHOW(nullptr), coordinator(nullptr)
{
    coordinator = new Coordinator;
    // The reflex watches value for v, the very number it holds, so its condition is met from the
    // start. The same goes for ipSHOW2, which is the one left switched on.
    ipSHOW = coordinator->MakeReflex(&value, v, PMF(number::show));
    ipSHOW2 = coordinator->MakeReflex(&value, v, PMF(number::show2));
    coordinator->Deactivate(ipSHOW);
}

number::~number()
{
    std::printf("IN number Destructor\n");
    if (coordinator != nullptr)
        delete coordinator;
}

void number::show()
{
    if (IS_PRIMUS())
        std::printf("PRIMUS\t");
    if (IS_MAXIMUS())
        std::printf("MAXIMUS\t");
    if (IS_INTERNEXUS())
        std::printf("INTERNEXUS\t");
    if (IS_UNUSNEXUS())
        std::printf("UNUSNEXUS\t");
}

void number::show2()
{
    if (IS_PRIMUS())
        std::printf("PRIMUS ");
    if (IS_MAXIMUS())
        std::printf("MAXIMUS ");
    if (IS_INTERNEXUS())
        std::printf("INTERNEXUS ");
    if (IS_UNUSNEXUS())
        std::printf("UNUSNEXUS ");
    std::printf("\n");
}

// Yields the next node and leaves this one unchanged, so callers must assign the result to move
// on.
number* number::operator++() { return static_cast<number*>(next); }

numberlist::numberlist(const char* name) : listname(nullptr)
{
    // One byte more for the terminator: a name of 17 characters takes 18.
    listname = new char[std::strlen(name) + 1];
    std::strcpy(listname, name);
}

numberlist::~numberlist()
{
    std::printf("IN numberlist Destructor\n");
    if (listname != nullptr)
        delete[] listname;
    if (PRIMUS != nullptr && MAXIMUS != nullptr) {
        number* current = static_cast<number*>(PRIMUS);
        while (current != nullptr) {
            // Fetched before the delete, because the link lies inside the node being freed.
            number* following = ++(*current);
            delete current;
            std::printf("deleted temp");
            current = following;
        }
    }
}

void numberlist::add_number(unsigned int v) { PUT_PRIMUS(new number(v)); }

// With duplicate keys the first match from PRIMUS wins; null means the key is absent.
static number* find_key(numberlist* list, unsigned int key)
{
    for (number* n = static_cast<number*>(list->PRIMUS); n != nullptr; n = ++(*n))
        if (n->value == key)
            return n;
    return nullptr;
}

// A key on the only node links nothing, so no number is made for it.
void numberlist::add_before_number(unsigned int v, unsigned int key)
{
    number* found = find_key(this, key);
    if (found == nullptr || found->IS_UNUSNEXUS())
        return;
    PUT_BEFORE_NEXUS(new number(v), found);
}

void numberlist::add_after_number(unsigned int v, unsigned int key)
{
    // Looked up before a number is made, so a missing key leaves nothing to free.
    number* found = find_key(this, key);
    if (found == nullptr || found->IS_UNUSNEXUS())
        return;
    PUT_AFTER_NEXUS(new number(v), found);
}

void numberlist::show() { FOR_EACH(PMF(number::show)); }
