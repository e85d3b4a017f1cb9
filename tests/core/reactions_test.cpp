/*
 * Checks how impulses, each a condition paired with a handler, are fired, switched on and off, and
 * freed. A Coordinator makes them into its ACTIVE list and moves them between that and its
 * INACTIVE list. Respond runs the first active response whose condition equals the message's
 * number; Reflex walks the active list and runs each reflex whose watched word equals its
 * condition. The handlers run on a target object and append to its log, so a test compares the log
 * to see what fired and in which order.
 */
#include "messages.h"
#include "msg_records.h"
#include "reactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The object the handlers run on.
struct Target : NEXUS {
    std::vector<std::string> log;
    // The words that reflexes watch. An impulse keeps their address, so the target has to stay
    // alive while passes run.
    DWORD wa = 0, wb = 0, wc = 0;

    void a() { log.push_back("a"); }
    void b() { log.push_back("b"); }
    void c() { log.push_back("c"); }
    void aSetsB()
    {
        log.push_back("a");
        wb = 1;
    }
    void bSetsA()
    {
        log.push_back("b");
        wa = 1;
    }
    // Clears the word it was fired by, which is how a handler keeps its reflex from firing again
    // in the next pass.
    void aOnce()
    {
        log.push_back("a");
        wa = 0;
    }
    virtual void v() { log.push_back("base"); }
};

struct Derived : Target {
    void v() override { log.push_back("derived"); }
};

// Lists the nodes by address, so impulses with equal contents still count as different.
std::vector<NEXUS*> order(Reactor* r)
{
    std::vector<NEXUS*> out;
    for (NEXUS* n = r->PRIMUS; n != nullptr; n = n->next)
        out.push_back(n);
    return out;
}

TEST(Impulse, ConstructionAndConversion)
{
    impulse r(1100, PMF(Target::a));
    EXPECT_EQ(r.CONDITION, 1100u);
    // A null VAR marks a response; a reflex has the address of its word there.
    EXPECT_EQ(r.VAR, nullptr);
    EXPECT_TRUE(r.RESPOND == PMF(Target::a));

    DWORD word = 0;
    impulse x(&word, 7, PMF(Target::b));
    EXPECT_EQ(x.VAR, &word);
    EXPECT_EQ(x.CONDITION, 7u);

    ROTI l;
    l.PUT_MAXIMUS(&x);
    // Put behind x so that x has a successor. Otherwise the null `next` of the copy would prove
    // nothing.
    l.PUT_MAXIMUS(&r);
    impulse copy(&x);
    EXPECT_EQ(copy.VAR, &word);
    EXPECT_EQ(copy.CONDITION, 7u);
    EXPECT_TRUE(copy.RESPOND == PMF(Target::b));
    EXPECT_EQ(copy.next, nullptr);  // the copy is in no list

    // Turns the impulse into the other kind where it stands: word, condition and handler are
    // replaced, its place in the list is not.
    x.makeresponse(5, PMF(Target::c));
    EXPECT_EQ(x.VAR, nullptr);
    EXPECT_EQ(x.CONDITION, 5u);
    EXPECT_EQ(x.next, &r);  // links kept
    x.makereflex(&word, 3, PMF(Target::a));
    EXPECT_EQ(x.VAR, &word);
    EXPECT_EQ(x.CONDITION, 3u);

    Derived d;
    // The handler is named through the base class, but the target's own override runs.
    impulse virt(1, PMF(Target::v));
    virt.respond(&d);
    EXPECT_EQ(d.log, (std::vector<std::string>{"derived"}));
}

TEST(ReactorRespond, OnlyTheFirstActiveMatchFires)
{
    Target t;
    Coordinator co;
    impulse* first = co.MakeResponse(10, PMF(Target::a));
    co.MakeResponse(10, PMF(Target::b));
    impulse* off = co.MakeResponse(20, PMF(Target::c));
    co.Deactivate(off);

    MSG m = makeMessage(0, 10);
    co.Respond(&m, &t);
    EXPECT_EQ(t.log, (std::vector<std::string>{"a"}));

    // Switched off and on again, the first goes behind the second.
    co.Deactivate(first);
    co.Activate(first);
    t.log.clear();
    co.Respond(&m, &t);
    EXPECT_EQ(t.log, (std::vector<std::string>{"b"}));

    t.log.clear();
    // No response has 30, and the one for 20 is switched off, so neither message runs a handler.
    MSG none = makeMessage(0, 30), inactive = makeMessage(0, 20);
    co.Respond(&none, &t);
    co.Respond(&inactive, &t);
    EXPECT_TRUE(t.log.empty());
}

TEST(CoordinatorSwitching, MovesToTheEndOfTheOtherList)
{
    Target t;
    Coordinator co;
    DWORD w = 1;
    // All three watch the same word for the same value, so each active one fires in a pass and the
    // log gives the order of the list.
    impulse* x = co.MakeReflex(&w, 1, PMF(Target::a));
    impulse* y = co.MakeReflex(&w, 1, PMF(Target::b));
    impulse* z = co.MakeReflex(&w, 1, PMF(Target::c));
    EXPECT_EQ(order(co.ACTIVE), (std::vector<NEXUS*>{x, y, z}));

    // Taken from the middle, then from the end, then as the only one left, so the active list is
    // emptied through each of these cases.
    co.Deactivate(y);
    co.Deactivate(z);
    co.Deactivate(x);
    EXPECT_EQ(co.ACTIVE->PRIMUS, nullptr);
    EXPECT_EQ(co.ACTIVE->MAXIMUS, nullptr);
    EXPECT_EQ(order(co.INACTIVE), (std::vector<NEXUS*>{y, z, x}));
    co.Reflex(&t);
    EXPECT_TRUE(t.log.empty());

    // Switched on as z, then y, so z now fires first whatever their order was at the start.
    co.Activate(z);
    co.Activate(y);
    EXPECT_EQ(order(co.ACTIVE), (std::vector<NEXUS*>{z, y}));
    EXPECT_EQ(order(co.INACTIVE), (std::vector<NEXUS*>{x}));
    co.Reflex(&t);
    EXPECT_EQ(t.log, (std::vector<std::string>{"c", "b"}));
}

TEST(CoordinatorSwitching, WrongStateForeignOrNullChangesNothing)
{
    Coordinator co, other;
    DWORD w = 0;
    impulse* a1 = co.MakeResponse(1, PMF(Target::a));
    impulse* a2 = co.MakeResponse(2, PMF(Target::b));
    impulse* i1 = co.MakeResponse(3, PMF(Target::c));
    // A reflex among the responses: both kinds share the two lists.
    impulse* i2 = co.MakeReflex(&w, 0, PMF(Target::c));
    co.Deactivate(i1);
    co.Deactivate(i2);
    impulse* foreign = other.MakeResponse(1, PMF(Target::a));
    impulse* foreignOff = other.MakeResponse(2, PMF(Target::a));
    other.Deactivate(foreignOff);

    // Both lists as they stand after the set-up. A refused switch must leave members and order as
    // they are.
    const std::vector<NEXUS*> active{a1, a2}, inactive{i1, i2};
    struct {
        const char* what;
        void (Coordinator::*op)(impulse*);
        impulse* i;
    } cases[] = {
        {"activate active", &Coordinator::Activate, a1},
        {"deactivate inactive", &Coordinator::Deactivate, i1},
        {"activate foreign", &Coordinator::Activate, foreignOff},
        {"deactivate foreign", &Coordinator::Deactivate, foreign},
        {"activate null", &Coordinator::Activate, nullptr},
        {"deactivate null", &Coordinator::Deactivate, nullptr},
    };
    // The coordinators are not rebuilt between cases, so an impulse moved by mistake would also
    // fail the cases after it.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        (co.*c.op)(c.i);
        EXPECT_EQ(order(co.ACTIVE), active);
        EXPECT_EQ(order(co.INACTIVE), inactive);
    }
    EXPECT_EQ(order(other.ACTIVE), (std::vector<NEXUS*>{foreign}));
    EXPECT_EQ(order(other.INACTIVE), (std::vector<NEXUS*>{foreignOff}));
}

TEST(ReactorHolds, OnlyTheImpulsesOfItsOwnList)
{
    Coordinator co, other;
    impulse* on = co.MakeResponse(1, PMF(Target::a));
    impulse* off = co.MakeResponse(1, PMF(Target::b));
    co.Deactivate(off);
    impulse* foreign = other.MakeResponse(1, PMF(Target::a));
    // In no list at all. This one and `foreign` have the same condition and handler as `on`, so
    // the answer 0 shows that HOLDS goes by the impulse itself and not by its contents.
    impulse loose(1, PMF(Target::a));
    EXPECT_EQ(co.ACTIVE->HOLDS(on), 1);
    EXPECT_EQ(co.ACTIVE->HOLDS(off), 0);
    EXPECT_EQ(co.INACTIVE->HOLDS(off), 1);
    EXPECT_EQ(co.INACTIVE->HOLDS(on), 0);
    for (const impulse* i : {foreign, &loose, static_cast<impulse*>(nullptr)}) {
        EXPECT_EQ(co.ACTIVE->HOLDS(i), 0);
        EXPECT_EQ(co.INACTIVE->HOLDS(i), 0);
    }
}

TEST(ReactorReflex, LevelTriggeredAndResponsesNeverFire)
{
    Target t;
    Coordinator co;
    co.MakeResponse(0, PMF(Target::c));  // null word, condition 0
    co.MakeReflex(&t.wb, 1, PMF(Target::b));
    co.MakeReflex(&t.wa, 1, PMF(Target::aOnce));
    t.wa = 1;
    t.wb = 1;
    // The first pass logs b, then a, whose handler sets `wa` to 0. The second logs only b, because
    // `wb` is still 1. That makes b, a, b.
    co.Reflex(&t);
    co.Reflex(&t);
    EXPECT_EQ(t.log, (std::vector<std::string>{"b", "a", "b"}));
    t.wa = 1;
    co.Reflex(&t);
    EXPECT_EQ(t.log, (std::vector<std::string>{"b", "a", "b", "b", "a"}));
}

// A reflex fires on equality with its own value, not on a word that is
// merely set, larger, or sharing bits with it.
TEST(ReactorReflex, FiresOnlyWhileTheWordEqualsItsValue)
{
    // For 5, binary 101, the words 1 and 4 share one bit with it, and 7 and 13 contain both. A
    // test by mask or by size would fire on some of them.
    const struct {
        DWORD condition;
        // Words on which the reflex must run, and words on which it must not.
        std::vector<DWORD> fires, stays;
    } cases[] = {
        {5, {5}, {0, 1, 4, 6, 7, 13, 0xFFFFFFFF}},
        {0, {0}, {1, 2, 0x80000000}},
        {2, {2}, {0, 1, 3, 6}},
        {0xFFFFFFFF, {0xFFFFFFFF}, {0, 1, 0x7FFFFFFF, 0xFFFFFFFE}},
    };
    for (const auto& c : cases) {
        Target t;
        Coordinator co;
        co.MakeReflex(&t.wa, c.condition, PMF(Target::a));
        for (DWORD w : c.fires) {
            t.wa = w;
            // Emptied for each word, so the size is the number of times this one pass fired: 1 or
            // 0.
            t.log.clear();
            co.Reflex(&t);
            EXPECT_EQ(t.log.size(), 1u) << c.condition << " on " << w;
        }
        for (DWORD w : c.stays) {
            t.wa = w;
            t.log.clear();
            co.Reflex(&t);
            EXPECT_TRUE(t.log.empty()) << c.condition << " on " << w;
        }
    }
}

TEST(ReactorReflex, AWordStoredByAHandlerIsSeenLaterInThePass)
{
    {
        // The reflex on `wb` stands behind the one whose handler sets it, so the pass has yet to
        // reach it and both fire.
        Target t;
        Coordinator co;
        co.MakeReflex(&t.wa, 1, PMF(Target::aSetsB));
        co.MakeReflex(&t.wb, 1, PMF(Target::b));
        t.wa = 1;
        co.Reflex(&t);
        EXPECT_EQ(t.log, (std::vector<std::string>{"a", "b"}));
    }
    {
        // The other way round: the reflex on `wa` has already been passed over when `wa` is set,
        // so it waits for the next pass. `wb` stays 1, so b fires in both, which gives b, then a,
        // b.
        Target t;
        Coordinator co;
        co.MakeReflex(&t.wa, 1, PMF(Target::a));
        co.MakeReflex(&t.wb, 1, PMF(Target::bSetsA));
        t.wb = 1;
        co.Reflex(&t);
        EXPECT_EQ(t.log, (std::vector<std::string>{"b"}));
        co.Reflex(&t);
        EXPECT_EQ(t.log, (std::vector<std::string>{"b", "a", "b"}));
    }
}

// Four reflexes on a word that always holds: x, y, z on and w off. One
// handler switches an impulse once; the rest of the pass follows that
// handler's `next` as it is after the switch.
struct Switching : NEXUS {
    // Lives in the object its handlers run on, so that a handler can switch impulses in the middle
    // of a pass.
    Coordinator co;
    DWORD on = 1;
    impulse *ix, *iy, *iz, *iw;
    std::vector<std::string> log;
    std::string actor;  // the handler that switches, once
    void (Coordinator::*op)(impulse*) = nullptr;
    impulse* target = nullptr;

    Switching()
    {
        ix = co.MakeReflex(&on, 1, PMF(Switching::x));
        iy = co.MakeReflex(&on, 1, PMF(Switching::y));
        iz = co.MakeReflex(&on, 1, PMF(Switching::z));
        iw = co.MakeReflex(&on, 1, PMF(Switching::w));
        co.Deactivate(iw);
    }
    void fire(const char* n)
    {
        log.push_back(n);
        // The name is cleared before the switch, so it happens once and the following pass shows
        // the lists as the switch left them. `op` and `target` must be set whenever `actor` is.
        if (actor == n) {
            actor.clear();
            (co.*op)(target);
        }
    }
    void x() { fire("x"); }
    void y() { fire("y"); }
    void z() { fire("z"); }
    void w() { fire("w"); }
};

TEST(ReactorReflex, AHandlerThatSwitchesChangesTheRestOfThePass)
{
    typedef std::vector<std::string> Log;
    // `pass` is the log of the pass in which the switch happens, `next` that of the one after it.
    // `target` names a member and not an impulse, because each case builds its own Switching later
    // on.
    struct {
        const char* what;
        const char* actor;
        void (Coordinator::*op)(impulse*);
        impulse* Switching::*target;
        Log pass, next;
    } cases[] = {
        // Last of the inactive list now: its successor is null, the pass ends.
        {"x switches itself off", "x", &Coordinator::Deactivate, &Switching::ix, {"x"}, {"y", "z"}},
        // The successor read after the handler is the one behind y.
        {"x switches y off", "x", &Coordinator::Deactivate, &Switching::iy, {"x", "z"}, {"x", "z"}},
        // Appended behind z, so reached in this same pass.
        {"z switches w on",
         "z",
         &Coordinator::Activate,
         &Switching::iw,
         {"x", "y", "z", "w"},
         {"x", "y", "z", "w"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        Switching t;
        t.actor = c.actor;
        t.op = c.op;
        // Picks the impulse out of the object just built.
        t.target = t.*c.target;
        t.co.Reflex(&t);
        EXPECT_EQ(t.log, c.pass);
        t.log.clear();
        t.co.Reflex(&t);
        EXPECT_EQ(t.log, c.next);
    }
}

std::vector<int> freed;

// An impulse that notes its tag when it is destroyed. The destructor overrides the base's, so the
// tag is noted when the list deletes it through a base pointer.
struct Counted : impulse {
    int tag;
    Counted(int t) : impulse(DWORD(0), PMF(Target::a)), tag(t) {}
    ~Counted() override { freed.push_back(tag); }
};

TEST(ReactionLifetime, DestroyingACoordinatorFreesBothListsInOrder)
{
    freed.clear();
    Coordinator* co = new Coordinator;
    // Put into the lists directly, because MakeResponse and MakeReflex make plain impulses that
    // carry no tag. They come from the heap since the coordinator deletes them.
    co->ACTIVE->PUT_MAXIMUS(new Counted(1));
    co->ACTIVE->PUT_MAXIMUS(new Counted(2));
    co->INACTIVE->PUT_MAXIMUS(new Counted(3));
    co->MakeResponse(4, PMF(Target::a));
    impulse* off = co->MakeReflex(nullptr, 0, PMF(Target::a));
    co->Deactivate(off);
    delete co;
    // The active list goes first, each list from first to last. The two plain impulses are in the
    // lists as well but leave no tag.
    EXPECT_EQ(freed, (std::vector<int>{1, 2, 3}));

    freed.clear();
    // A Reactor frees its impulses without a Coordinator too. A plain ROTI leaves its nodes alone,
    // so an impulse on the stack must not be in a Reactor when that is destroyed.
    Reactor* r = new Reactor;
    r->PUT_MAXIMUS(new Counted(5));
    r->PUT_MAXIMUS(new Counted(6));
    delete r;
    EXPECT_EQ(freed, (std::vector<int>{5, 6}));
}

}  // namespace
