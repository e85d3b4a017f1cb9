// Counts every global allocation, so it lives in a binary of its own.
#include "modulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
long releases = 0;
}  // namespace

// All kept out of line, so the compiler pairs new with delete and never sees
// the malloc and free inside them meet a delete or a new.
__attribute__((noinline)) void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

__attribute__((noinline)) void operator delete(void* p) noexcept
{
    if (p)
        ++releases;
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    if (p)
        ++releases;
    std::free(p);
}

namespace {

struct Busy : Component {
    DWORD word = 1;
    int fired = 0;
    Busy() : Component(0, "busy", 0)
    {
        responder->MakeResponse(1100, PMF(Busy::hit));
        reflexor->MakeReflex(&word, 1, PMF(Busy::hit));
        impulse* off = responder->MakeResponse(1100, PMF(Busy::hit));
        responder->Deactivate(off);
    }
    void hit() { ++fired; }
};

TEST(TreeAllocation, PassesAllocateNothing)
{
    Modulator* root = new Modulator("root", 1);
    root->AddModule("a", 1);
    root->AddModule("b", 2);
    Busy* busy[4];
    for (NEXUS* m = root->PRIMUS; m; m = m->next) {
        Module* mod = static_cast<Module*>(m);
        mod->AddConsole("c", 3);
        Console* con = static_cast<Console*>(mod->PRIMUS);
        con->AddComponent(0, "k", 4);
        for (int i = 0; i < 2; ++i) {
            Busy* b = new Busy;
            busy[(m == root->PRIMUS ? 0 : 2) + i] = b;
            con->PUT_MAXIMUS(b);
        }
    }
    MSG broadcast(0, 1100, 0, 0),
        addressed(static_cast<Module*>(root->MAXIMUS)->hMODULE, 1100, 0, 0);
    broadcast.time = addressed.time = 0;
    broadcast.pt = addressed.pt = NULL_POINT;

    long before = allocations;
    for (int i = 0; i < 3; ++i) {
        root->Reflex();
        root->Respond(&broadcast);
        root->Respond(&addressed);
    }
    EXPECT_EQ(allocations, before);
    EXPECT_EQ(busy[0]->fired, 6);
    EXPECT_EQ(busy[3]->fired, 9);

    // A post makes a temporary, a node and the node's copy, and frees the
    // temporary; removing the message frees the other two.
    MSG_Q = new MSG_QUEUE;
    before = allocations;
    long freedBefore = releases;
    POST_MESSAGE(0, 1, 2, 3, NULL_POINT);
    EXPECT_EQ(allocations - before, 3);
    EXPECT_EQ(releases - freedBefore, 1);
    MSG_Q->DELETE_MESSAGE(static_cast<MSG_NODE*>(MSG_Q->PRIMUS));
    EXPECT_EQ(releases - freedBefore, 3);
    delete MSG_Q;
    MSG_Q = nullptr;

    delete root;
}

}  // namespace
