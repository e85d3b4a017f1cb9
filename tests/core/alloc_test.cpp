// Counts every global allocation, so it lives in a binary of its own.
#include "modulator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "allocations.h"
#include "msg_records.h"

namespace {

// Counts its own hits. `word` stays 1, so the reflex on it fires in each Reflex pass, and one
// active response answers 1100.
struct Busy : Component {
    DWORD word = 1;
    int fired = 0;
    Busy() : Component(0, "busy", 0)
    {
        responder->MakeResponse(1100, PMF(Busy::hit));
        reflexor->MakeReflex(&word, 1, PMF(Busy::hit));
        // A second response to the same number, switched off at once, so the responder has an
        // impulse in both of its lists while the passes run. It must add nothing to `fired`.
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
    // Each module gets one console that holds a plain component and two Busy ones, so the passes
    // have to go down through the whole tree.
    for (NEXUS* m = root->PRIMUS; m; m = m->next) {
        Module* mod = static_cast<Module*>(m);
        mod->AddConsole("c", 3);
        Console* con = static_cast<Console*>(mod->PRIMUS);
        con->AddComponent(0, "k", 4);
        for (int i = 0; i < 2; ++i) {
            Busy* b = new Busy;
            // The first module fills slots 0 and 1, the second slots 2 and 3.
            busy[(m == root->PRIMUS ? 0 : 2) + i] = b;
            con->PUT_MAXIMUS(b);
        }
    }
    // Address 0 reaches the components of both modules, the handle of the last module only those
    // below it.
    MSG broadcast = makeMessage(0, 1100),
        addressed = makeMessage(static_cast<Module*>(root->MAXIMUS)->hMODULE, 1100);

    // Read once the tree and both messages exist, so that only the passes are counted.
    long before = allocations;
    for (int i = 0; i < 3; ++i) {
        root->Reflex();
        root->Respond(&broadcast);
        root->Respond(&addressed);
    }
    EXPECT_EQ(allocations, before);
    // Three rounds: busy[0] is hit by the reflex and the broadcast, 3 * 2 = 6; busy[3], in the
    // last module, by the addressed message as well, 3 * 3 = 9.
    EXPECT_EQ(busy[0]->fired, 6);
    EXPECT_EQ(busy[3]->fired, 9);

    // A post makes a temporary, a node and the node's copy, and frees the
    // temporary; removing the message frees the other two.
    MSG_Q = new MSG_QUEUE;
    // Taken again now that the queue exists, which keeps the queue's own blocks out of the count.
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

// The blocks a tree node owns, named, so a recorded order reads as names.
struct Blocks {
    // Keyed by address, so a block can still be named after it has been freed. A later name for
    // the same address replaces the earlier one.
    std::map<void*, std::string> names;
    void add(void* p, const std::string& n) { names[p] = n; }
    void addTables(Coordinator* c, const std::string& n)
    {
        add(c, n);
        add(c->ACTIVE, n + ".active");
        add(c->INACTIVE, n + ".inactive");
    }
    // A tree node and the blocks it owns, each named after `prefix`.
    template <typename Node>
    void addNode(Node* node, const std::string& n, const std::string& prefix)
    {
        // Follows the node's pointers, so call it while the node is alive.
        add(node, n);
        add(node->NAME, prefix + "name");
        add(node->cMSG, prefix + "cMSG");
        addTables(node->reflexor, prefix + "reflexor");
        addTables(node->responder, prefix + "responder");
    }
    // An address without a name comes out as "?", so a block nobody expected fails the comparison
    // instead of dropping out of it.
    std::vector<std::string> read(void** blocks, int count)
    {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(names.count(blocks[i]) ? names[blocks[i]] : "?");
        return out;
    }
};

// Starts a fresh recording. The caller sets `recording` back to false before it allocates anything
// of its own, such as the map in Blocks, or those blocks would be listed too.
void record()
{
    made = freedCount = 0;
    recording = true;
}

TEST(BlockOrder, AComponentMakesAndFreesItsBlocksInOrder)
{
    record();
    Component* c = new Component(0, "component", 1);
    recording = false;
    Blocks b;
    b.addNode(c, "component", "");
    EXPECT_EQ(b.read(madeBlocks, made),
              (std::vector<std::string>{"component", "name", "reflexor", "reflexor.active",
                                        "reflexor.inactive", "responder", "responder.active",
                                        "responder.inactive", "cMSG"}));
    record();
    delete c;
    recording = false;
    EXPECT_EQ(b.read(freedBlocks, freedCount),
              (std::vector<std::string>{"cMSG", "name", "reflexor.active", "reflexor.inactive",
                                        "reflexor", "responder.active", "responder.inactive",
                                        "responder", "component"}));
}

// The root frees its own blocks before its modules, and each module its own
// before it goes.
TEST(BlockOrder, TheRootMakesAndFreesItsBlocksInOrder)
{
    record();
    Modulator* root = new Modulator("root", 1);
    recording = false;
    Blocks b;
    b.addNode(root, "root", "");
    EXPECT_EQ(b.read(madeBlocks, made),
              (std::vector<std::string>{"root", "name", "cMSG", "responder", "responder.active",
                                        "responder.inactive", "reflexor", "reflexor.active",
                                        "reflexor.inactive"}));

    root->AddModule("module", 2);
    Module* m = static_cast<Module*>(root->PRIMUS);
    // The prefix keeps the two nodes apart: "name" is the root's block, "M.name" the module's.
    b.addNode(m, "M", "M.");
    record();
    // The root's own block goes last although its parts go first, because its memory is released
    // only after its destructor has finished.
    delete root;
    recording = false;
    EXPECT_EQ(b.read(freedBlocks, freedCount),
              (std::vector<std::string>{
                  "cMSG", "responder.active", "responder.inactive", "responder", "reflexor.active",
                  "reflexor.inactive", "reflexor", "name", "M.responder.active",
                  "M.responder.inactive", "M.responder", "M.reflexor.active", "M.reflexor.inactive",
                  "M.reflexor", "M.cMSG", "M.name", "M", "root"}));
}

}  // namespace
