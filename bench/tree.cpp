// The passes over trees of three sizes, beside Allegro's GUI broadcasting a
// message over a dialog of as many objects; and a post with its removal.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocations.h"
#include "modulator.h"
#include "pairs.h"
#include "queue.h"

namespace {

long hits = 0;
// Nothing here writes it, so only the watch for 0 matches; volatile makes each comparison read it
// afresh.
volatile DWORD word = 0;

// Every node answers three message numbers and watches one word for three
// values; the last of each three is the one the benchmarks meet.
template <class Node> struct Busy : Node {
    // The arguments pass through to the node's own constructor, which has to create responder and
    // reflexor before the body below uses them.
    template <class... Args> explicit Busy(Args... args) : Node(args...)
    {
        // The base class depends on Node, so its members are found only through this->.
        this->responder->MakeResponse(LBN_PRESS, PMF(Busy::hit));
        this->responder->MakeResponse(RBN_PRESS, PMF(Busy::hit));
        this->responder->MakeResponse(LBN_RELEASE, PMF(Busy::hit));
        this->reflexor->MakeReflex(&word, 1, PMF(Busy::hit));
        this->reflexor->MakeReflex(&word, 2, PMF(Busy::hit));
        this->reflexor->MakeReflex(&word, 0, PMF(Busy::hit));
    }
    void hit() { ++hits; }
};

struct Shape {
    int modules, consoles, components;
    // Counts the root too: 3x1x3 gives 1 + 3 * (1 + 1 * (1 + 3)) = 16, and 16x16x64 gives 16657.
    int nodes() const { return 1 + modules * (1 + consoles * (1 + components)); }
    std::string name() const
    {
        return std::to_string(modules) + "x" + std::to_string(consoles) + "x" +
               std::to_string(components);
    }
};

const Shape shapes[] = {{3, 1, 3}, {4, 4, 16}, {16, 16, 64}};

// The caller owns the root. Deleting it frees the whole tree, since each level's destructor
// deletes the nodes in its list.
Modulator* grow(const Shape& s)
{
    Modulator* root = new Busy<Modulator>("root", 1);
    for (int m = 0; m < s.modules; m++) {
        Module* module = new Busy<Module>("module", 100 + m);
        root->PUT_MAXIMUS(module);
        for (int c = 0; c < s.consoles; c++) {
            // The module took its handle in its constructor, so it can already be passed down to
            // consoles and components.
            Console* console = new Busy<Console>(module->hMODULE, "console", 200 + c);
            module->PUT_MAXIMUS(console);
            for (int k = 0; k < s.components; k++)
                console->PUT_MAXIMUS(new Busy<Component>(module->hMODULE, "component", 300 + k));
        }
    }
    return root;
}

// Allegro's side: the same comparisons in a dialog procedure, first match
// wins for a message, every match for the idle watch.
int respondproc(int msg, DIALOG*, int)
{
    if (msg == MSG_USER)
        ++hits;
    else if (msg == MSG_USER + 1)
        ++hits;
    else if (msg == MSG_USER + 2)
        ++hits;
    return D_O_K;
}

int idleproc(int msg, DIALOG*, int)
{
    if (msg == MSG_IDLE) {
        if (word == 1)
            ++hits;
        if (word == 2)
            ++hits;
        if (word == 0)
            ++hits;
    }
    return D_O_K;
}

std::vector<DIALOG> dialog(int objects, DIALOG_PROC proc)
{
    // The extra zeroed entry has a null proc, which is where Allegro stops walking a dialog.
    std::vector<DIALOG> d(objects + 1, DIALOG{});
    for (int i = 0; i < objects; i++)
        d[i].proc = proc;
    return d;
}

void check(benchmark::State& state, long fired, int nodes)
{
    // Each node must add one hit per iteration: 1000 iterations over 16 nodes make 16000. This
    // shows that both sides reached every node and did equal work.
    if (fired != static_cast<long>(state.iterations()) * nodes)
        state.SkipWithError("not every node answered once");
}

void respond(benchmark::State& state, Shape s)
{
    Modulator* root = grow(s);
    // Handle 0 makes the root broadcast, so the message reaches all modules and what lies below
    // them.
    MSG current(0, LBN_RELEASE, 0, 0);
    // The constructor leaves time and pt unset, and every node copies both.
    current.time = 0;
    current.pt = NULL_POINT;
    hits = 0;
    // Read after the tree is built, so that only blocks allocated by the passes are counted.
    long before = allocations;
    for (auto _ : state)
        root->Respond(&current);
    report(state, allocations - before, s.nodes());
    check(state, hits, s.nodes());
    delete root;
}

void reflex(benchmark::State& state, Shape s)
{
    Modulator* root = grow(s);
    hits = 0;
    long before = allocations;
    for (auto _ : state)
        root->Reflex();
    report(state, allocations - before, s.nodes());
    check(state, hits, s.nodes());
    delete root;
}

void broadcast(benchmark::State& state, Shape s, int msg, DIALOG_PROC proc)
{
    std::vector<DIALOG> d = dialog(s.nodes(), proc);
    // dialog_message sets this only when a procedure returns something other than D_O_K, which
    // neither procedure here does.
    int obj = -1;
    hits = 0;
    long before = allocations;
    for (auto _ : state)
        dialog_message(d.data(), msg, 0, &obj);
    report(state, allocations - before, s.nodes());
    check(state, hits, s.nodes());
}

void postpop(benchmark::State& state)
{
    // Created before the count is read, so the queue's own block is not charged to the loop.
    MSG_Q = new MSG_QUEUE;
    long before = allocations;
    for (auto _ : state) {
        POST_MESSAGE(0, LBN_PRESS, 0, 0, NULL_POINT);
        // Each iteration removes what it posted, so PRIMUS is the node just added and the queue
        // never grows with the iteration count.
        MSG_Q->DELETE_MESSAGE(static_cast<MSG_NODE*>(MSG_Q->PRIMUS));
    }
    report(state, allocations - before, 1);
    if (MSG_Q->PRIMUS != nullptr)
        state.SkipWithError("the queue is not empty");
    delete MSG_Q;
    MSG_Q = nullptr;
}

int registertree()
{
    for (const Shape& s : shapes) {
        // Gives names such as Respond/3x1x3 (16). The pair must be registered under the same
        // strings as the benchmarks, because the table looks its figures up by name.
        std::string size = s.name() + " (" + std::to_string(s.nodes()) + ")";
        std::string a = "Respond/" + size, b = "dialog_message/" + size;
        benchmark::RegisterBenchmark(a.c_str(), respond, s);
        // MSG_USER + 2 is the third comparison in respondproc, as LBN_RELEASE is the third
        // response of a Busy node, so both sides meet their match last.
        benchmark::RegisterBenchmark(b.c_str(), broadcast, s, MSG_USER + 2, respondproc);
        pairup(a, b, "node");
    }
    for (const Shape& s : shapes) {
        std::string size = s.name() + " (" + std::to_string(s.nodes()) + ")";
        std::string a = "Reflex/" + size, b = "dialog_message(MSG_IDLE)/" + size;
        // One Reflex call is set against one MSG_IDLE broadcast; in both, each node compares word
        // with 1, 2 and 0.
        benchmark::RegisterBenchmark(a.c_str(), reflex, s);
        benchmark::RegisterBenchmark(b.c_str(), broadcast, s, MSG_IDLE, idleproc);
        pairup(a, b, "node");
    }
    benchmark::RegisterBenchmark("POST_MESSAGE+DELETE_MESSAGE", postpop);
    return 0;
}

// Runs the registration during static initialization, ahead of the benchmark run in main.
const int tree = registertree();

}  // namespace
