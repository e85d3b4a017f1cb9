/*
 * Checks a doubly linked list whose nodes carry their own links, and which keeps a first node, a
 * last node and a cursor. The tests insert, extract, delete and walk nodes, then read the list
 * back through values(), which also checks the links in both directions. Fixture and stack nodes
 * serve where the list must leave its nodes alone; heap nodes serve where the list, or the test
 * itself, deletes them. Handlers called by FOR_EACH get no arguments, so they report through
 * globals that a test sets up before the walk.
 */
#include "lists.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Counts destroyed Nodes over the whole binary, the fixture's own included, so a test sets it to 0
// just before the step it measures.
int destroyed = 0;

// A node with a value to recognise it by. The destructor overrides the base's, so deleting through
// a NEXUS pointer is counted as well.
struct Node : NEXUS {
    int v;
    explicit Node(int value = 0) : v(value) {}
    ~Node() override { ++destroyed; }
};

// Values from PRIMUS to MAXIMUS, after checking that both directions agree
// and that the ends are set as the list says.
std::vector<int> values(ROTI& list)
{
    // Walks by `next` and expects each `previous` to name the node just left; for the first node
    // that is null.
    std::vector<int> forward;
    NEXUS* last = nullptr;
    for (NEXUS* n = list.PRIMUS; n != nullptr; n = n->next) {
        EXPECT_EQ(n->previous, last);
        forward.push_back(static_cast<Node*>(n)->v);
        last = n;
        // A wrong link can close a ring. The walk gives up at the 101st node, so such a fault
        // fails the test instead of hanging it.
        if (forward.size() > 100) {
            ADD_FAILURE() << "list does not end";
            break;
        }
    }
    // `last` is the node the walk ended on, or still null when the list is empty.
    EXPECT_EQ(list.MAXIMUS, last);
    if (list.PRIMUS == nullptr) {
        EXPECT_EQ(list.MAXIMUS, nullptr);
    }
    return forward;
}

// A list made of nodes owned by the fixture.
struct ListTest : ::testing::Test {
    // Declared before the nodes, so it is destroyed after them: its destructor must not follow a
    // link into a node.
    ROTI list;
    Node nodes[8];

    void SetUp() override
    {
        // Value and index agree, so the lists of numbers in the tests name the nodes as well as
        // their values.
        for (int i = 0; i < 8; ++i)
            nodes[i].v = i;
    }
    void fill(std::initializer_list<int> which)
    {
        for (int i : which)
            list.PUT_MAXIMUS(&nodes[i]);
    }
};

enum Place { PRIMUS_, MAXIMUS_, INTER, UNUS };

// Expects exactly one of the four position tests to hold, and returns which. They go by the node's
// own links, so a node in no list with null links gives UNUS, just as the only node of a list
// does.
Place place(NEXUS& n)
{
    int tests = n.IS_PRIMUS() + n.IS_MAXIMUS() + n.IS_INTERNEXUS() + n.IS_UNUSNEXUS();
    EXPECT_EQ(tests, 1);
    if (n.IS_PRIMUS())
        return PRIMUS_;
    if (n.IS_MAXIMUS())
        return MAXIMUS_;
    if (n.IS_INTERNEXUS())
        return INTER;
    return UNUS;
}

TEST_F(ListTest, PositionTestsAndTheIncrement)
{
    EXPECT_EQ(place(nodes[0]), UNUS);
    fill({1});
    EXPECT_EQ(place(nodes[1]), UNUS);
    fill({2, 3});
    EXPECT_EQ(place(nodes[1]), PRIMUS_);
    EXPECT_EQ(place(nodes[2]), INTER);
    EXPECT_EQ(place(nodes[3]), MAXIMUS_);

    // The increment yields next and moves nothing.
    EXPECT_EQ(++nodes[1], &nodes[2]);
    EXPECT_EQ(nodes[1].next, &nodes[2]);
    EXPECT_EQ(nodes[1].GET_NEXT(), &nodes[2]);
    // Past the last node the increment gives null, which ends a walk.
    EXPECT_EQ(++nodes[3], nullptr);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3}));
}

TEST_F(ListTest, InsertionAtBothEndsAndBesideANode)
{
    list.PUT_PRIMUS(&nodes[3]);
    EXPECT_EQ(list.PRIMUS, &nodes[3]);
    EXPECT_EQ(list.MAXIMUS, &nodes[3]);

    // A second, empty list, to see that an insertion at the far end also sets both ends.
    ROTI other;
    other.PUT_MAXIMUS(&nodes[7]);
    EXPECT_EQ(other.PRIMUS, &nodes[7]);
    EXPECT_EQ(other.MAXIMUS, &nodes[7]);

    list.PUT_PRIMUS(&nodes[1]);
    list.PUT_MAXIMUS(&nodes[5]);
    list.PUT_MAXIMUS(&nodes[6]);
    // The list is 1, 3, 5, 6 here. Node 2 goes before 3 and node 4 after it, which gives 1 to 6 in
    // order.
    list.PUT_BEFORE_NEXUS(&nodes[2], &nodes[3]);
    list.PUT_AFTER_NEXUS(&nodes[4], &nodes[3]);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    // Beside an end node, the list's own end pointer has to move too: `first` becomes PRIMUS and
    // `last` MAXIMUS.
    Node first(0), last(9);
    list.PUT_BEFORE_NEXUS(&first, &nodes[1]);
    list.PUT_AFTER_NEXUS(&last, &nodes[6]);
    EXPECT_EQ(list.PRIMUS, &first);
    EXPECT_EQ(list.MAXIMUS, &last);
    EXPECT_EQ(values(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(list.PROXIMUS, nullptr);
}

TEST_F(ListTest, InsertionBesideTheOnlyNodeOrNullDoesNothing)
{
    Node stray;
    NEXUS* const mark = &nodes[7];  // stale links that must not be touched
    fill({1});
    for (int after = 0; after < 2; ++after) {
        for (NEXUS* q : {static_cast<NEXUS*>(&nodes[1]), static_cast<NEXUS*>(nullptr)}) {
            SCOPED_TRACE(after ? "after" : "before");
            // Set anew in each round, so a write made in one round cannot pass unseen in the next.
            // A caller cannot take it for granted that the node went in: beside the only node it
            // stays out.
            stray.next = mark;
            stray.previous = mark;
            if (after)
                list.PUT_AFTER_NEXUS(&stray, q);
            else
                list.PUT_BEFORE_NEXUS(&stray, q);
            EXPECT_EQ(values(list), (std::vector<int>{1}));
            EXPECT_EQ(stray.next, mark);
            EXPECT_EQ(stray.previous, mark);
            EXPECT_EQ(nodes[1].next, nullptr);
            EXPECT_EQ(nodes[1].previous, nullptr);
        }
    }
}

TEST_F(ListTest, CursorInsertions)
{
    fill({1, 3, 5});
    list.PUT_BEFORE_PROXIMUS(&nodes[0]);  // null cursor
    list.PUT_AFTER_PROXIMUS(&nodes[0]);
    EXPECT_EQ(values(list), (std::vector<int>{1, 3, 5}));

    // Insertions beside the cursor leave it where it is, so 2 and 4 both land next to node 3.
    list.PROXIMUS = &nodes[3];
    list.PUT_BEFORE_PROXIMUS(&nodes[2]);
    list.PUT_AFTER_PROXIMUS(&nodes[4]);
    EXPECT_EQ(values(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(list.PROXIMUS, &nodes[3]);

    list.PROXIMUS = &nodes[5];
    list.PUT_AFTER_PROXIMUS(&nodes[6]);
    EXPECT_EQ(list.MAXIMUS, &nodes[6]);
}

TEST_F(ListTest, XferAppendsToTheOtherListOnly)
{
    ROTI other;
    fill({1, 2});
    other.PUT_MAXIMUS(&nodes[5]);
    // Taken out by the caller first, since XFER does only the appending.
    list.EXTRACT_NEXUS(&nodes[2]);
    list.XFER(&nodes[2], &other);
    EXPECT_EQ(values(list), (std::vector<int>{1}));
    EXPECT_EQ(values(other), (std::vector<int>{5, 2}));
}

// `before` and `after` list values from first to last; `taken` is a value too, not a position.
struct ExtractCase {
    std::vector<int> before;
    int taken;
    std::vector<int> after;
};

TEST_F(ListTest, ExtractionOfEachShapeKeepsTheNodesLinks)
{
    const ExtractCase cases[] = {
        {{1, 2, 3}, 1, {2, 3}},  // first
        {{1, 2, 3}, 3, {1, 2}},  // last
        {{1, 2, 3}, 2, {1, 3}},  // interior
        {{1}, 1, {}},            // only node
        {{1, 2}, 1, {2}},       {{1, 2}, 2, {1}},
    };
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "taking " << c.taken << " of " << c.before.size());
        ROTI l;
        for (int v : c.before)
            l.PUT_MAXIMUS(&nodes[v]);
        Node& p = nodes[c.taken];
        // Noted before the extraction, because the node must come out with both links as they
        // were.
        NEXUS* oldnext = p.next;
        NEXUS* oldprevious = p.previous;
        Place oldplace = place(p);
        // Extraction leaves the cursor on the node taken out, so a caller that goes on using the
        // cursor has to move it. DELETE_NEXUS moves it by itself.
        l.PROXIMUS = &p;
        l.EXTRACT_NEXUS(&p);
        EXPECT_EQ(values(l), c.after);
        EXPECT_EQ(p.next, oldnext);
        EXPECT_EQ(p.previous, oldprevious);
        // The position tests still give the old place, so they cannot tell whether a node is in a
        // list.
        EXPECT_EQ(place(p), oldplace);
        EXPECT_EQ(l.PROXIMUS, &p);
        // The one node left must have lost both links, or it would still point at the node taken
        // out.
        if (c.after.size() == 1) {
            EXPECT_EQ(place(*l.PRIMUS), UNUS);
        }
    }
}

// An extracted node keeps its old links; every insertion writes both of
// them, so the node can go in again anywhere, in this list or another.
TEST_F(ListTest, ANodeTakenOutGoesInAgainWithFreshLinks)
{
    // The ways back in. `q` is the neighbour's index and is read only for BEFORE and AFTER; the
    // other rows put 0 there.
    enum How { FIRST, LAST, BEFORE, AFTER, OTHER_FIRST, OTHER_LAST };
    const struct {
        int taken;
        How how;
        int q;
        std::vector<int> after;
    } cases[] = {
        {2, FIRST, 0, {2, 1, 3, 4}},    {2, LAST, 0, {1, 3, 4, 2}},    {2, BEFORE, 4, {1, 3, 2, 4}},
        {2, AFTER, 4, {1, 3, 4, 2}},    {2, AFTER, 1, {1, 2, 3, 4}},   {2, BEFORE, 1, {2, 1, 3, 4}},
        {1, LAST, 0, {2, 3, 4, 1}},     {4, FIRST, 0, {4, 1, 2, 3}},   {1, AFTER, 3, {2, 3, 1, 4}},
        {2, OTHER_FIRST, 0, {1, 3, 4}}, {3, OTHER_LAST, 0, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "taking " << c.taken << ", case " << c.how);
        ROTI l, other;
        for (int v : {1, 2, 3, 4})
            l.PUT_MAXIMUS(&nodes[v]);
        Node& p = nodes[c.taken];
        // For the row {2, AFTER, 4}, node 2 comes out still linked to 1 and 3. Put behind 4, it
        // must end up last: 1, 3, 4, 2.
        l.EXTRACT_NEXUS(&p);
        switch (c.how) {
        case FIRST:
            l.PUT_PRIMUS(&p);
            break;
        case LAST:
            l.PUT_MAXIMUS(&p);
            break;
        case BEFORE:
            l.PUT_BEFORE_NEXUS(&p, &nodes[c.q]);
            break;
        case AFTER:
            l.PUT_AFTER_NEXUS(&p, &nodes[c.q]);
            break;
        case OTHER_FIRST:
            other.PUT_PRIMUS(&p);
            break;
        case OTHER_LAST:
            other.PUT_MAXIMUS(&p);
            break;
        }
        EXPECT_EQ(values(l), c.after);
        if (c.how == OTHER_FIRST || c.how == OTHER_LAST) {
            EXPECT_EQ(values(other), (std::vector<int>{c.taken}));
            // The other list was empty, so both old links must have been replaced by null.
            EXPECT_EQ(place(p), UNUS);
        }
    }
}

struct DeleteCase {
    int size;
    int taken;   // index of the deleted node
    int cursor;  // index of the cursor's node, -1 for null
    int moved;   // index the cursor ends on, -1 for null
};

TEST(ListDelete, DeleteNexusUnlinksFreesAndMovesTheCursor)
{
    const DeleteCase cases[] = {
        {3, 0, 0, 1},    // first: to the following node
        {3, 1, 1, 2},    // interior: to the following node
        {3, 2, 2, 1},    // last: to the preceding node
        {1, 0, 0, -1},   // only node: to null
        {3, 1, 0, 0},    // another node: stays
        {3, 2, -1, -1},  // null: stays null
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " deleting " << c.taken);
        ROTI l;
        std::vector<Node*> n;
        for (int i = 0; i < c.size; ++i) {
            // On the heap, because DELETE_NEXUS deletes the node it unlinks.
            n.push_back(new Node(i));
            l.PUT_MAXIMUS(n.back());
        }
        l.PROXIMUS = c.cursor < 0 ? nullptr : n[c.cursor];
        destroyed = 0;
        l.DELETE_NEXUS(n[c.taken]);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(l.PROXIMUS, c.moved < 0 ? nullptr : n[c.moved]);
        std::vector<int> expected;
        for (int i = 0; i < c.size; ++i)
            if (i != c.taken)
                expected.push_back(i);
        EXPECT_EQ(values(l), expected);
        // The list does not free its nodes when it goes, so the rest are deleted here, each
        // successor read before its node is gone.
        for (NEXUS* p = l.PRIMUS; p != nullptr;) {
            NEXUS* following = p->next;
            delete p;
            p = following;
        }
    }
}

// FOR_EACH handlers reach the list through this pointer.
ROTI* walked = nullptr;
std::vector<int> visits;
// The node that appendOnce adds; set it before the walk.
NEXUS* appended = nullptr;

struct Walker : Node {
    using Node::Node;
    void visit() { visits.push_back(v); }
    // The added node carries 99, so its own visit appends nothing and the walk ends.
    void appendOnce()
    {
        visits.push_back(v);
        if (v == 2)  // the last node: its successor exists only after this
            walked->PUT_MAXIMUS(appended);
    }
    // The walk survives this because an extracted node keeps its `next`, which FOR_EACH reads
    // after the handler returns.
    void extractSelf()
    {
        visits.push_back(v);
        walked->EXTRACT_NEXUS(this);
    }
    // The base logs -1 and the override 100 + v, so the log tells which one ran: 103 is the
    // override on node 3.
    virtual void kind() { visits.push_back(-1); }
};

struct LoudWalker : Walker {
    using Walker::Walker;
    void kind() override { visits.push_back(100 + v); }
};

TEST(ListForEach, WalksFromFirstToLastReadingEachSuccessorAfterTheHandler)
{
    ROTI l;
    walked = &l;
    visits.clear();
    l.FOR_EACH(PMF(Walker::visit));
    EXPECT_TRUE(visits.empty());

    Walker a(1), b(2);
    LoudWalker c(3);
    l.PUT_MAXIMUS(&a);
    l.PUT_MAXIMUS(&b);
    l.PUT_MAXIMUS(&c);

    l.FOR_EACH(PMF(Walker::kind));  // virtual: the node's own override runs
    EXPECT_EQ(visits, (std::vector<int>{-1, -1, 103}));

    visits.clear();
    l.FOR_EACH(PMF(Walker::extractSelf));
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(l.PRIMUS, nullptr);
    EXPECT_EQ(l.MAXIMUS, nullptr);

    // The list is empty again, since each of the first three nodes took itself out.
    Walker d(1), e(2), late(99);
    appended = &late;
    l.PUT_MAXIMUS(&d);
    l.PUT_MAXIMUS(&e);
    visits.clear();
    l.FOR_EACH(PMF(Walker::appendOnce));
    EXPECT_EQ(visits, (std::vector<int>{1, 2, 99}));
    EXPECT_EQ(l.MAXIMUS, &late);
    walked = nullptr;
    appended = nullptr;
}

TEST(ListLifetime, DestroyingAListLeavesItsNodesLinked)
{
    Node a(1), b(2);
    ROTI* l = new ROTI;
    l->PUT_MAXIMUS(&a);
    l->PUT_MAXIMUS(&b);
    destroyed = 0;
    delete l;
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(a.next, &b);
    EXPECT_EQ(b.previous, &a);

    // Nor does destroying a node unlink it.
    ROTI m;
    Node* c = new Node(3);
    Node d(4);
    m.PUT_MAXIMUS(c);
    m.PUT_MAXIMUS(&d);
    delete c;
    // The list still names the destroyed node. The address is only compared here, not followed;
    // extract a node before destroying it if the list is to be used further.
    EXPECT_EQ(m.PRIMUS, c);
    EXPECT_EQ(d.previous, c);
}

}  // namespace
