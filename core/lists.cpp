/*
 * Nodes carry their own links, so an operation rewires next and previous and keeps PRIMUS and
 * MAXIMUS on the two ends. A node's place is judged from its links alone, never from the list, so
 * callers must name the list that really holds it. Insertions at an end go through PUT_PRIMUS or
 * PUT_MAXIMUS, which also cover the empty list. Only DELETE_NEXUS and DELETE_EVERY_NEXUS free
 * nodes.
 */
#include "lists.h"

NEXUS::NEXUS() : next(nullptr), previous(nullptr) {}

NEXUS::~NEXUS() {}

// A sole node counts as neither first nor last in these tests: it is UNUSNEXUS, as is a node in no
// list.
int NEXUS::IS_PRIMUS() const { return (previous == nullptr && next != nullptr) ? 1 : 0; }
int NEXUS::IS_MAXIMUS() const { return (previous != nullptr && next == nullptr) ? 1 : 0; }
int NEXUS::IS_INTERNEXUS() const { return (previous != nullptr && next != nullptr) ? 1 : 0; }
int NEXUS::IS_UNUSNEXUS() const { return (previous == nullptr && next == nullptr) ? 1 : 0; }

NEXUS* NEXUS::GET_NEXT() const { return next; }

NEXUS* NEXUS::operator++() { return next; }

ROTI::ROTI() : PRIMUS(nullptr), MAXIMUS(nullptr), PROXIMUS(nullptr), BUFF(nullptr) {}

ROTI::~ROTI() {}

void ROTI::PUT_PRIMUS(NEXUS* p)
{
    p->next = PRIMUS;
    p->previous = nullptr;
    // In an empty list p is the last node too. Otherwise the old first node is linked back to p,
    // which has to happen while PRIMUS still names it.
    if (p->next == nullptr)
        MAXIMUS = p;
    else
        PRIMUS->previous = p;
    PRIMUS = p;
}

void ROTI::PUT_MAXIMUS(NEXUS* p)
{
    p->previous = MAXIMUS;
    p->next = nullptr;
    if (p->previous == nullptr)
        PRIMUS = p;
    else
        MAXIMUS->next = p;
    MAXIMUS = p;
}

// A reference node without neighbours is not treated as this list's only
// node: nothing records which list holds it, so p stays unlinked.
void ROTI::PUT_BEFORE_NEXUS(NEXUS* p, NEXUS* q)
{
    if (q == nullptr)
        return;
    if (q->IS_INTERNEXUS() || q->IS_MAXIMUS()) {
        p->next = q;
        p->previous = q->previous;
        q->previous->next = p;
        q->previous = p;
    } else if (q->IS_PRIMUS()) {
        // Here PRIMUS must move as well, which the relinking above does not do.
        PUT_PRIMUS(p);
    }
}

void ROTI::PUT_AFTER_NEXUS(NEXUS* p, NEXUS* q)
{
    if (q == nullptr)
        return;
    if (q->IS_INTERNEXUS() || q->IS_PRIMUS()) {
        p->previous = q;
        p->next = q->next;
        q->next->previous = p;
        q->next = p;
    } else if (q->IS_MAXIMUS()) {
        PUT_MAXIMUS(p);
    }
}

void ROTI::PUT_BEFORE_PROXIMUS(NEXUS* p)
{
    if (PROXIMUS != nullptr)
        PUT_BEFORE_NEXUS(p, PROXIMUS);
}

void ROTI::PUT_AFTER_PROXIMUS(NEXUS* p)
{
    if (PROXIMUS != nullptr)
        PUT_AFTER_NEXUS(p, PROXIMUS);
}

// Only appends to r. The sending list is not touched, so a node still linked there has to be
// extracted first, before its links are overwritten.
void ROTI::XFER(NEXUS* n, ROTI* r) { r->PUT_MAXIMUS(n); }

// p keeps its own links, so it still reports its former place.
void ROTI::EXTRACT_NEXUS(NEXUS* p)
{
    if (p->IS_PRIMUS()) {
        PRIMUS = p->next;
        p->next->previous = nullptr;
    } else if (p->IS_MAXIMUS()) {
        MAXIMUS = p->previous;
        p->previous->next = nullptr;
    } else if (p->IS_INTERNEXUS()) {
        p->previous->next = p->next;
        p->next->previous = p->previous;
    } else {
        // No neighbours means p was the only node, so the list becomes empty. Unlike DELETE_NEXUS,
        // no branch here adjusts PROXIMUS.
        PRIMUS = nullptr;
        MAXIMUS = nullptr;
    }
}

// A cursor on p moves to the successor, or to the predecessor when p is last: in A, B, C, deleting
// B leaves it on C, and deleting C then leaves it on A.
void ROTI::DELETE_NEXUS(NEXUS* p)
{
    if (p->previous != nullptr && p->next != nullptr) {
        p->previous->next = p->next;
        p->next->previous = p->previous;
        if (PROXIMUS == p)
            PROXIMUS = p->next;
    } else if (p->next == nullptr && p->previous != nullptr) {
        MAXIMUS = p->previous;
        p->previous->next = nullptr;
        if (PROXIMUS == p)
            PROXIMUS = p->previous;
    } else if (p->next == nullptr && p->previous == nullptr) {
        PRIMUS = nullptr;
        MAXIMUS = nullptr;
        if (PROXIMUS == p)
            PROXIMUS = nullptr;
    } else {
        PRIMUS = p->next;
        p->next->previous = nullptr;
        if (PROXIMUS == p)
            PROXIMUS = p->next;
    }
    delete p;
}

// The successor is read after the handler returns, so a handler may append
// nodes (they are visited) or extract its own node (the walk goes on from
// the links it kept).
void ROTI::FOR_EACH(pMF pFunc)
{
    if (PRIMUS == nullptr || MAXIMUS == nullptr)
        return;
    NEXUS* current = PRIMUS;
    while (current != nullptr) {
        (current->*pFunc)();
        current = ++(*current);
    }
}

void DELETE_EVERY_NEXUS(ROTI* list)
{
    NEXUS* current = list->PRIMUS;
    while (current != nullptr) {
        NEXUS* following = current->next;
        // The destructor is virtual, so a node that owns a list, such as a Console, takes its own
        // nodes with it.
        delete current;
        current = following;
    }
}
