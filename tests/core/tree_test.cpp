#include "modulator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "msg_records.h"

namespace {

const DWORD PING = 500;
std::vector<std::string> trail;

// An impulse that never fires and only records when it is freed, to show
// when a node frees its tables.
struct TableMark : impulse {
    // A copy of its own, because the mark is destroyed while the node's base destructor runs, when
    // the Rec part is already gone.
    std::string name;
    explicit TableMark(std::string n) : impulse(DWORD(0xDEAD), nullptr), name(std::move(n)) {}
    ~TableMark() override { trail.push_back(name); }
};

// A tree node of any level that answers PING, fires one reflex per pass and
// records both, and records its own destruction.
template <class Base> struct Rec : Base {
    // The reflexor is given this field's address and the value 1 to match. Setting it to 0
    // therefore silences the node's reflex from the next pass on, without touching the table.
    DWORD fire = 1;
    // Zero means "leave the copy alone", so a response cannot be made to write a wParam of 0. The
    // value stays in force for later messages until it is reset.
    DWORD setW = 0;  // when set, the response rewrites the node's cMSG
    // Called from both the response and the reflex, after the node has logged itself, so whatever
    // the callback causes shows up behind the node's own entry.
    std::function<void()> onFire;

    // Arguments are taken by value with deduced types and handed to Base, whose parameters differ
    // by level: name and identifier for the root and modules, with a handle in front for consoles
    // and components.
    template <class... A> explicit Rec(A... a) : Base(a...)
    {
        this->responder->MakeResponse(PING, PMF(Rec::rsp));
        this->reflexor->MakeReflex(&fire, 1, PMF(Rec::rfx));
        std::string n = this->NAME;
        // The marks go in behind the real impulses, which keeps the node's own reflex at PRIMUS.
        // The test that deactivates an impulse through PRIMUS depends on this order.
        this->responder->ACTIVE->PUT_MAXIMUS(new TableMark(n + ".rsp"));
        this->reflexor->ACTIVE->PUT_MAXIMUS(new TableMark(n + ".rfx"));
    }
    // Runs before the destructor of Base, so "~name" is logged ahead of the table marks and of the
    // children that Base frees.
    ~Rec() override { trail.push_back("~" + std::string(this->NAME)); }

    void rsp()
    {
        // Logged before setW is applied, so the entry shows what the node received: a root with
        // setW 77 that is sent 5 logs "root:500/5", and only its modules log 77.
        trail.push_back(std::string(this->NAME) + ":" + std::to_string(this->cMSG->message) + "/" +
                        std::to_string(this->cMSG->wParam));
        if (setW)
            this->cMSG->wParam = setW;
        if (onFire)
            onFire();
    }
    void rfx()
    {
        // The bare name, without message numbers, tells a reflex entry from a response entry in
        // the same trail.
        trail.push_back(this->NAME);
        if (onFire)
            onFire();
    }
};

using RComponent = Rec<Component>;
using RConsole = Rec<Console>;
using RModule = Rec<Module>;
using RRoot = Rec<Modulator>;

std::vector<std::string> responses(std::initializer_list<const char*> names,
                                   const std::string& tail)
{
    std::vector<std::string> out;
    // The parentheses make ":" + tail a std::string first; n + ":" would try to add two pointers
    // and not compile.
    for (const char* n : names)
        out.push_back(n + (":" + tail));
    return out;
}

// root > M1 (C1a > K1, K2; C1b > K3), M2 (C2 > K4), M3 (C3).
// Consoles and components carry handles and identifiers that match nothing.
struct TreeTest : ::testing::Test {
    // Only the root is deleted by the fixture. The other pointers refer to nodes held in their
    // parents' lists and dangle once the root is gone.
    RRoot* root = nullptr;
    RModule *m1 = nullptr, *m2 = nullptr, *m3 = nullptr;
    RConsole *c1a = nullptr, *c1b = nullptr, *c2 = nullptr, *c3 = nullptr;
    RComponent *k1 = nullptr, *k2 = nullptr, *k3 = nullptr, *k4 = nullptr;

    // The depth-first order, each parent ahead of its children; it must be kept in step with the
    // lists that SetUp builds.
    const std::vector<std::string> all{"root", "M1", "C1a", "K1", "K2", "C1b",
                                       "K3",   "M2", "C2",  "K4", "M3", "C3"};

    void SetUp() override
    {
        trail.clear();
        root = new RRoot("root", DWORD(1));
        // The identifiers 2000, 1000 and 10200 are not in ascending order, so a walk ordered by
        // identifier instead of list position would fail the comparisons.
        m1 = new RModule("M1", DWORD(2000));
        m2 = new RModule("M2", DWORD(1000));
        m3 = new RModule("M3", DWORD(10200));
        root->PUT_MAXIMUS(m1);
        root->PUT_MAXIMUS(m2);
        root->PUT_MAXIMUS(m3);
        // C1a's identifier equals the PING message number and C1b's handle is 0, the broadcast
        // address. Either would alter the trail if consoles compared these fields with a message.
        c1a = new RConsole(DWORD(999), "C1a", DWORD(PING));
        c1b = new RConsole(DWORD(0), "C1b", DWORD(7));
        c2 = new RConsole(DWORD(999), "C2", DWORD(7));
        c3 = new RConsole(DWORD(999), "C3", DWORD(7));
        m1->PUT_MAXIMUS(c1a);
        m1->PUT_MAXIMUS(c1b);
        m2->PUT_MAXIMUS(c2);
        m3->PUT_MAXIMUS(c3);
        k1 = new RComponent(DWORD(999), "K1", DWORD(1));
        k2 = new RComponent(DWORD(999), "K2", DWORD(2));
        k3 = new RComponent(DWORD(999), "K3", DWORD(3));
        k4 = new RComponent(DWORD(999), "K4", DWORD(4));
        // K2 is appended first and K1 then put in front of it, so the expected order K1, K2
        // depends on both ends of the list working.
        c1a->PUT_MAXIMUS(k2);
        c1a->PUT_PRIMUS(k1);
        c1b->PUT_MAXIMUS(k3);
        c2->PUT_MAXIMUS(k4);
    }
    void TearDown() override
    {
        // Does nothing if a test has already deleted the root and set the pointer to null. The
        // trail is cleared afterwards because the destructors write to it.
        delete root;
        trail.clear();
    }
};

TEST_F(TreeTest, ReflexPassIsDepthFirstParentBeforeChildren)
{
    root->Reflex();
    EXPECT_EQ(trail, all);

    // Only impulses switched off in their Coordinator stay silent.
    trail.clear();
    // Two ways to silence a node: K2's watched value no longer matches, and C1b's impulse is
    // deactivated. K3 must still be logged, since a silent console does not stop the walk to its
    // components.
    k2->fire = 0;
    c1b->reflexor->Deactivate(static_cast<impulse*>(c1b->reflexor->ACTIVE->PRIMUS));
    root->Reflex();
    EXPECT_EQ(trail, (std::vector<std::string>{"root", "M1", "C1a", "K1", "K3", "M2", "C2", "K4",
                                               "M3", "C3"}));
}

TEST_F(TreeTest, ActiveFlagsChangeNeitherPass)
{
    std::vector<std::string> seen[2];
    for (DWORD a = 0; a < 2; ++a) {
        for (DWORD* flag : {&root->active, &m1->active, &m2->active, &m3->active, &c1a->active,
                            &c1b->active, &c2->active, &c3->active})
            *flag = a;
        trail.clear();
        root->Reflex();
        MSG m = makeMessage(0, PING, 5);
        root->Respond(&m);
        seen[a] = trail;
    }
    EXPECT_EQ(seen[0], seen[1]);
    // Two empty trails would also be equal. The count rules that out: 12 reflex entries plus 12
    // responses make 24.
    EXPECT_EQ(seen[0].size(), 2 * all.size());
}

TEST_F(TreeTest, BroadcastReachesEveryNodeAsTheRootsCopy)
{
    MSG m = makeMessage(0, PING, 5);
    root->Respond(&m);
    EXPECT_EQ(trail, responses({"root", "M1", "C1a", "K1", "K2", "C1b", "K3", "M2", "C2", "K4",
                                "M3", "C3"},
                               "500/5"));

    // A root response that rewrites its copy changes what the modules get.
    trail.clear();
    root->setW = 77;
    root->Respond(&m);
    std::vector<std::string> expected =
        responses({"M1", "C1a", "K1", "K2", "C1b", "K3", "M2", "C2", "K4", "M3", "C3"}, "500/77");
    // The root logs 5 before it writes 77, so its entry is added separately from those of the
    // nodes below.
    expected.insert(expected.begin(), "root:500/5");
    EXPECT_EQ(trail, expected);
    EXPECT_EQ(m.wParam, 5u);  // the caller's record is not written
}

TEST_F(TreeTest, EveryNodeCopiesAllSixFieldsFirst)
{
    // With no response to 501, the copies must be made by the dispatch itself. The fields below
    // hold distinct values, so a swapped or skipped field is noticed.
    MSG m(0, 501, 0xFFFFFFF0u, 0x12345678u);  // answered by no node
    m.time = 3;
    m.pt = POINT{-100, 2000};
    root->Respond(&m);
    EXPECT_TRUE(trail.empty());
    for (MSG* c : {root->cMSG, m1->cMSG, m3->cMSG, c1b->cMSG, c3->cMSG, k1->cMSG, k4->cMSG}) {
        EXPECT_EQ(c->hModule, 0u);
        EXPECT_EQ(c->message, 501u);
        EXPECT_EQ(c->wParam, 0xFFFFFFF0u);
        EXPECT_EQ(c->lParam, 0x12345678u);
        EXPECT_EQ(c->time, 3u);
        EXPECT_EQ(c->pt.x, -100);
        EXPECT_EQ(c->pt.y, 2000);
    }
}

TEST_F(TreeTest, AConsoleHandsOnItsOwnCopy)
{
    // Only K1 and K2 get 33. C1b is served from M1's copy, which C1a does not write to, and so it
    // still sees 5.
    c1a->setW = 33;
    MSG m = makeMessage(0, PING, 5);
    root->Respond(&m);
    EXPECT_EQ(trail, (std::vector<std::string>{"root:500/5", "M1:500/5", "C1a:500/5", "K1:500/33",
                                               "K2:500/33", "C1b:500/5", "K3:500/5", "M2:500/5",
                                               "C2:500/5", "K4:500/5", "M3:500/5", "C3:500/5"}));
}

TEST_F(TreeTest, AModuleHandsOnItsOwnCopy)
{
    // The rewrite has to reach M1's subtree whether the message is addressed or broadcast. In the
    // broadcast M2 and M3 still get 5, because they copy from the root and not from their sibling.
    m1->setW = 44;
    std::vector<std::string> addressed{"root:500/5", "M1:500/5"};
    for (const std::string& n : responses({"C1a", "K1", "K2", "C1b", "K3"}, "500/44"))
        addressed.push_back(n);
    std::vector<std::string> broadcast = addressed;
    for (const std::string& n : responses({"M2", "C2", "K4", "M3", "C3"}, "500/5"))
        broadcast.push_back(n);

    MSG m = makeMessage(m1->hMODULE, PING, 5);
    root->Respond(&m);
    EXPECT_EQ(trail, addressed);
    trail.clear();
    m = makeMessage(0, PING, 5);
    root->Respond(&m);
    EXPECT_EQ(trail, broadcast);
}

// The root routes by the address of the record it was handed, whatever its
// own response leaves in the root's copy.
TEST_F(TreeTest, RoutingReadsTheIncomingAddress)
{
    struct {
        const char* what;
        DWORD to, rewrite;
        std::vector<std::string> reached;
    } cases[] = {
        {"addressed, copy made a broadcast", m2->hMODULE, 0, {"root", "M2", "C2", "K4"}},
        {"addressed, copy sent elsewhere", m2->hMODULE, m3->hMODULE, {"root", "M2", "C2", "K4"}},
        {"broadcast, copy addressed", 0, m3->hMODULE, all},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The callback runs inside the root's response, before anything is handed on, so the
        // copy's address has already changed when the root picks its modules.
        root->onFire = [&] { root->cMSG->hModule = c.rewrite; };
        trail.clear();
        MSG m = makeMessage(c.to, PING, 5);
        root->Respond(&m);
        std::vector<std::string> expected;
        for (const std::string& n : c.reached)
            expected.push_back(n + ":500/5");
        EXPECT_EQ(trail, expected);
    }
    // The last callback refers to the loop variable c, which no longer exists here, so it must not
    // be called again.
    root->onFire = nullptr;
}

TEST_F(TreeTest, AddressedMessageReachesOnlyTheFirstModuleWithThatHandle)
{
    // Gives each node a known old record. A node that the addressed message passes by must still
    // hold 501/1 afterwards, which proves that it was neither called nor copied to.
    MSG first = makeMessage(0, 501, 1);
    root->Respond(&first);  // every node now holds 501/1

    root->setW = 77;
    MSG m = makeMessage(m2->hMODULE, PING, 5);
    root->Respond(&m);
    // The module gets the caller's record, not the root's rewritten copy.
    EXPECT_EQ(trail, (std::vector<std::string>{"root:500/5", "M2:500/5", "C2:500/5", "K4:500/5"}));
    EXPECT_EQ(root->cMSG->wParam, 77u);
    for (MSG* passedBy : {m1->cMSG, m3->cMSG, c1a->cMSG, k1->cMSG, c3->cMSG}) {
        EXPECT_EQ(passedBy->message, 501u);
        EXPECT_EQ(passedBy->wParam, 1u);
    }

    trail.clear();
    // Modules take rising handles and M3 was made last, so its handle plus 100 matches no module.
    // The root still responds itself, and nothing below it does.
    MSG nobody = makeMessage(m3->hMODULE + 100, PING, 6);
    root->Respond(&nobody);
    EXPECT_EQ(trail, (std::vector<std::string>{"root:500/6"}));

    trail.clear();
    // With M2 and M3 sharing a handle, the search stops at M2, the earlier one in the list. The
    // record m can be reused because the root wrote 77 only to its own copy.
    m3->hMODULE = m2->hMODULE;
    root->Respond(&m);
    EXPECT_EQ(trail, (std::vector<std::string>{"root:500/5", "M2:500/5", "C2:500/5", "K4:500/5"}));

    // Below the root a node's handle and identifier are never compared.
    trail.clear();
    MSG toM1 = makeMessage(m1->hMODULE, PING, 8);
    root->Respond(&toM1);
    EXPECT_EQ(trail, responses({"root", "M1", "C1a", "K1", "K2", "C1b", "K3"}, "500/8"));
}

TEST_F(TreeTest, NodesAppendedDuringAPassAreVisitedInIt)
{
    RConsole* late = nullptr;
    RComponent* lateK = nullptr;
    // M1's callback runs before its consoles are walked, so "late" joins the end of the list in
    // time and follows K3. The null check limits the append to one, as the callback runs again in
    // the dispatch pass below.
    m1->onFire = [&] {
        if (!late)
            m1->PUT_MAXIMUS(late = new RConsole(DWORD(0), "late", DWORD(0)));
    };
    c2->onFire = [&] {
        if (!lateK)
            c2->PUT_MAXIMUS(lateK = new RComponent(DWORD(0), "lateK", DWORD(0)));
    };
    root->Reflex();
    EXPECT_EQ(trail, (std::vector<std::string>{"root", "M1", "C1a", "K1", "K2", "C1b", "K3", "late",
                                               "M2", "C2", "K4", "lateK", "M3", "C3"}));

    trail.clear();
    m1->PUT_MAXIMUS(new RConsole(DWORD(0), "later", DWORD(0)));
    RConsole* later = static_cast<RConsole*>(m1->MAXIMUS);
    later->onFire = [&] {
        later->onFire = nullptr;
        m1->PUT_MAXIMUS(new RConsole(DWORD(0), "latest", DWORD(0)));
    };
    MSG m = makeMessage(0, PING, 1);
    root->Respond(&m);
    EXPECT_EQ(trail, responses({"root", "M1", "C1a", "K1", "K2", "C1b", "K3", "late", "later",
                                "latest", "M2", "C2", "K4", "lateK", "M3", "C3"},
                               "500/1"));
}

// A node appended behind the last child while that child's call runs is
// visited in the same walk: each successor is read only after the call. (A
// module's dispatch walk is shown by the test above.)
struct AppendCase {
    int level;  // 0: the root's modules, 1: a module's consoles, 2: a console's components
    bool reflex;
};
// GoogleTest finds this function by argument-dependent lookup, so it must stay in the namespace of
// AppendCase. It makes a failing parameter print as words instead of raw bytes.
void PrintTo(const AppendCase& c, std::ostream* os)
{
    static const char* walks[] = {"modules", "consoles", "components"};
    *os << walks[c.level] << (c.reflex ? " in the reflex pass" : " in the dispatch pass");
}

// WithParamInterface is used because TreeTest already derives from ::testing::Test; TestWithParam
// would bring in a second Test base.
class TreeAppendTest : public TreeTest, public ::testing::WithParamInterface<AppendCase> {};

TEST_P(TreeAppendTest, ANodeAppendedByTheLastChildIsVisited)
{
    const AppendCase c = GetParam();
    bool added = false;
    const char* after = nullptr;  // the last entry before the new node's
    switch (c.level) {
    case 0:
        // M3 is the root's last module when its callback runs, but its own subtree is finished
        // before the walk moves on. The new module therefore comes after C3, not directly after
        // M3.
        m3->onFire = [&] {
            if (!added)
                root->PUT_MAXIMUS(new RModule("new", DWORD(0)));
            added = true;
        };
        after = "C3";
        break;
    case 1:
        // C1b is M1's last console, and its component K3 is visited before the walk reaches the
        // new console.
        c1b->onFire = [&] {
            if (!added)
                m1->PUT_MAXIMUS(new RConsole(DWORD(0), "new", DWORD(0)));
            added = true;
        };
        after = "K3";
        break;
    default:
        // K2 is the last component of C1a and has no children, so the new entry follows it
        // directly.
        k2->onFire = [&] {
            if (!added)
                c1a->PUT_MAXIMUS(new RComponent(DWORD(0), "new", DWORD(0)));
            added = true;
        };
        after = "K2";
    }
    std::vector<std::string> expected;
    for (const std::string& n : all) {
        expected.push_back(n);
        if (n == after)
            expected.push_back("new");
    }
    if (c.reflex) {
        root->Reflex();
    } else {
        MSG m = makeMessage(0, PING, 5);
        root->Respond(&m);
        // The expected list holds bare names, which is the reflex form; a dispatch logs the
        // message and wParam as well.
        for (std::string& e : expected)
            e += ":500/5";
    }
    EXPECT_EQ(trail, expected);
}

INSTANTIATE_TEST_SUITE_P(TreeWalks, TreeAppendTest,
                         ::testing::Values(AppendCase{0, true}, AppendCase{0, false},
                                           AppendCase{1, true}, AppendCase{2, true},
                                           AppendCase{2, false}));

TEST_F(TreeTest, DestructionFreesTablesThenChildrenInListOrder)
{
    delete root;
    // Keeps TearDown from deleting the tree a second time.
    root = nullptr;
    // For the root, modules and consoles the response table goes before the reflex table; for
    // components it is the other way round. In both cases a node's tables are gone before its
    // first child is destroyed.
    const std::vector<std::string> expected{
        "~root", "root.rsp", "root.rfx", "~M1", "M1.rsp", "M1.rfx", "~C1a", "C1a.rsp", "C1a.rfx",
        "~K1",   "K1.rfx",   "K1.rsp",   "~K2", "K2.rfx", "K2.rsp", "~C1b", "C1b.rsp", "C1b.rfx",
        "~K3",   "K3.rfx",   "K3.rsp",   "~M2", "M2.rsp", "M2.rfx", "~C2",  "C2.rsp",  "C2.rfx",
        "~K4",   "K4.rfx",   "K4.rsp",   "~M3", "M3.rsp", "M3.rfx", "~C3",  "C3.rsp",  "C3.rfx"};
    EXPECT_EQ(trail, expected);
}

TEST(TreeNodes, ConstructionAndHandles)
{
    MSG_QUEUE* queueBefore = MSG_Q;
    char text[] = "KEYBOARD";
    // The counter is global and other tests advance it, so handles are checked relative to this
    // starting value.
    DWORD counter = SYSTEM_MODULE_COUNT;

    Modulator root("DEVICE_MODULATOR", 1);
    EXPECT_EQ(SYSTEM_MODULE_COUNT, counter);
    EXPECT_EQ(root.hMODULE, 0u);
    EXPECT_EQ(root.ID, 1u);
    EXPECT_STREQ(root.NAME, "DEVICE_MODULATOR");
    EXPECT_EQ(root.active, 0u);
    // The root hands out numbers from a count of its own that starts at 1; the global module
    // counter must not move.
    EXPECT_EQ(root.GETHANDLE(), 1u);
    EXPECT_EQ(root.GETHANDLE(), 2u);
    EXPECT_EQ(root.GETHANDLE(), 3u);
    EXPECT_EQ(SYSTEM_MODULE_COUNT, counter);

    Module* kb = new Module(text, 2000);
    // Changing the caller's buffer must leave the node's name intact, which shows that the
    // constructor copied the text.
    text[0] = 'X';
    EXPECT_STREQ(kb->NAME, "KEYBOARD");
    EXPECT_EQ(kb->hMODULE, counter + 1);
    root.PUT_MAXIMUS(kb);
    root.AddModule("MOUSE", 1000);
    Module* mouse = static_cast<Module*>(root.MAXIMUS);
    EXPECT_EQ(mouse->hMODULE, counter + 2);
    EXPECT_EQ(mouse->ID, 1000u);
    EXPECT_STREQ(mouse->NAME, "MOUSE");
    EXPECT_EQ(mouse->active, 0u);
    EXPECT_EQ(mouse->PRIMUS, nullptr);

    kb->AddConsole("", 5);
    Console* con = static_cast<Console*>(kb->MAXIMUS);
    // AddConsole takes no handle: the console gets its module's. AddComponent, by contrast, is
    // told the handle, as the 42 and 43 below show.
    EXPECT_EQ(con->hMODULE, kb->hMODULE);
    EXPECT_EQ(con->ID, 5u);
    EXPECT_EQ(con->NAME[0], '\0');
    EXPECT_EQ(con->active, 0u);
    EXPECT_EQ(con->iStart, nullptr);
    EXPECT_EQ(con->MSGQ, nullptr);
    EXPECT_EQ(con->responder->ACTIVE->PRIMUS, nullptr);

    con->AddComponent(42, "first", 1);
    con->AddComponent(43, "second", 2);
    Component* a = static_cast<Component*>(con->PRIMUS);
    // Prefix ++ on a node returns a pointer to its next sibling and leaves the node in place;
    // behind the last one it returns null.
    Component* b = ++(*a);
    EXPECT_EQ(a->hMODULE, 42u);
    EXPECT_EQ(b->hMODULE, 43u);
    EXPECT_STREQ(b->NAME, "second");
    EXPECT_EQ(con->MAXIMUS, b);
    EXPECT_EQ(++(*b), nullptr);
    EXPECT_EQ(b->MSG_BIN, nullptr);
    EXPECT_EQ(b->cMSG->message, 0u);
    EXPECT_NE(b->reflexor, b->responder);

    EXPECT_EQ(MSG_Q, queueBefore);
}

TEST(TreeNodes, StartAndStopMoveOnlyBetweenZeroAndOne)
{
    Modulator root("r", 1);
    Module mod("m", 2);
    Console con(0, "c", 3);
    for (DWORD* active : {&root.active, &mod.active, &con.active}) {
        EXPECT_EQ(*active, 0u);
    }
    auto stopAll = [&] {
        root.stop();
        mod.stop();
        con.stop();
    };
    auto startAll = [&] {
        root.start();
        mod.start();
        con.start();
    };
    stopAll();
    EXPECT_EQ(root.active + mod.active + con.active, 0u);
    startAll();
    startAll();
    EXPECT_EQ(root.active, 1u);
    EXPECT_EQ(mod.active, 1u);
    EXPECT_EQ(con.active, 1u);
    stopAll();
    EXPECT_EQ(root.active, 0u);
    EXPECT_EQ(mod.active, 0u);
    EXPECT_EQ(con.active, 0u);
    startAll();
    EXPECT_EQ(root.active + mod.active + con.active, 3u);
    root.active = 5;
    mod.active = 5;
    con.active = 5;
    stopAll();
    startAll();
    EXPECT_EQ(root.active + mod.active + con.active, 15u);

    // INITIALIZE and SHUTDOWN do nothing: no new handle, name or message.
    const HMODULE handle = mod.hMODULE;
    const DWORD modules = SYSTEM_MODULE_COUNT;
    const char *modName = mod.NAME, *rootName = root.NAME;
    const MSG *modMessage = mod.cMSG, *rootMessage = root.cMSG;
    mod.INITIALIZE();
    mod.SHUTDOWN();
    root.INITIALIZE();
    root.SHUTDOWN();
    EXPECT_EQ(mod.active, 5u);
    EXPECT_EQ(root.active, 5u);
    EXPECT_EQ(mod.hMODULE, handle);
    EXPECT_EQ(root.hMODULE, 0u);
    EXPECT_EQ(SYSTEM_MODULE_COUNT, modules);
    EXPECT_EQ(mod.NAME, modName);
    EXPECT_EQ(root.NAME, rootName);
    EXPECT_EQ(mod.cMSG, modMessage);
    EXPECT_EQ(root.cMSG, rootMessage);
}

TEST(TreeNodes, EmptyListsRunOnlyTheNodesOwnImpulses)
{
    trail.clear();
    {
        // Stack nodes in an inner block: their destructors write to the trail at its closing
        // brace, and the clear after it drops those entries.
        RRoot root("root", DWORD(1));
        RConsole con(DWORD(0), "con", DWORD(0));
        // Handle 4 belongs to no node here. The root and the console still answer, because a node
        // runs its own response without comparing the address.
        MSG m = makeMessage(4, PING, 2);
        root.Respond(&m);
        con.Respond(&m);
        root.Reflex();
        con.Reflex();
        EXPECT_EQ(trail, (std::vector<std::string>{"root:500/2", "con:500/2", "root", "con"}));
        EXPECT_EQ(root.cMSG->hModule, 4u);
        trail.clear();
    }
    trail.clear();
}

// The root and a module built where memory held a pattern, as a reused heap
// block may: every field the constructors own is set, none is left as found.
TEST(TreeNodes, RootAndModuleSetTheirFieldsInMemoryThatHeldAPattern)
{
    alignas(Modulator) unsigned char rootMemory[sizeof(Modulator)];
    std::memset(rootMemory, 0xA5, sizeof rootMemory);
    // What both start with: no reactions, no queue, no members.
    auto startsEmpty = [](const char* which, const auto* node) {
        SCOPED_TRACE(which);
        EXPECT_EQ(node->active, 0u);
        EXPECT_EQ(node->iStart, nullptr);
        EXPECT_EQ(node->iStop, nullptr);
        EXPECT_EQ(node->MSGQ, nullptr);
        EXPECT_EQ(node->PRIMUS, nullptr);
        EXPECT_EQ(node->MAXIMUS, nullptr);
    };
    Modulator* root = new (rootMemory) Modulator("DEVICE_MODULATOR", 1);
    EXPECT_EQ(root->hMODULE, 0u);
    startsEmpty("the root", root);
    // The root's handle count must be set by the constructor too: left at the pattern, the first
    // number would not be 1.
    EXPECT_EQ(root->GETHANDLE(), 1u);
    EXPECT_EQ(root->GETHANDLE(), 2u);
    // Placement new took no heap memory, so the destructor is called by hand; delete would try to
    // free a stack array.
    root->~Modulator();

    DWORD counter = SYSTEM_MODULE_COUNT;
    alignas(Module) unsigned char moduleMemory[sizeof(Module)];
    std::memset(moduleMemory, 0xA5, sizeof moduleMemory);
    Module* module = new (moduleMemory) Module("KEYBOARD", 2000);
    EXPECT_EQ(module->hMODULE, counter + 1);
    startsEmpty("the module", module);
    module->~Module();
}

}  // namespace
