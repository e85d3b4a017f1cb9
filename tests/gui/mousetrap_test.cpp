/*
 * Plays mouse and key messages by hand at MouseTrap widgets and checks which actions run, in which
 * order, and what the flags and impulse lists hold in between. Spy logs each action as a word, and
 * the fixture puts one Spy into a Loop. Crossing the border takes two steps: dispatching the move
 * raises a flag, and the next reflex pass clears it, switches the four button responses and runs
 * the action. Tests that look between the steps call post, reflex and dispatch themselves; send
 * completes both. The last tests draw the widget and compare pixels.
 */
#include <ostream>
#include <string>
#include <vector>

#include "draw.h"
#include "guitest.h"
#include "keyboard.h"
#include "mousetrap.h"
#include "pixels.h"

namespace {

// A widget of 10 by 20 at 100,100: columns 100 to 109, rows 100 to 119;
// strictly inside are columns 101 to 108 and rows 101 to 118.
struct Spy : MouseTrap {
    // Actions in the order they ran. A struct derived from Spy that overrides an action again,
    // such as Watcher, adds nothing here for that action.
    std::vector<std::string> ev;
    Spy() : MouseTrap(1, 100, 100, 10, 20, "spy", 5) {}
    void actionMOUSE_IN() override { ev.push_back("in"); }
    void actionMOUSE_OUT() override { ev.push_back("out"); }
    void actionLBN_PRESS_IN() override { ev.push_back("press"); }
    void actionLBN_RELEASE_IN_LBN_PRESS_IN() override { ev.push_back("click"); }
    void actionLBN_RELEASE_IN_LBN_PRESS_NOT_IN() override { ev.push_back("release-unpressed"); }
    void actionLBN_RELEASE_NOT_IN() override { ev.push_back("release-out"); }
    void actionRBN_PRESS_IN() override { ev.push_back("rpress"); }
    void actionRBN_RELEASE_IN_RBN_PRESS_IN() override { ev.push_back("rclick"); }
    void actionRBN_RELEASE_IN_RBN_PRESS_NOT_IN() override { ev.push_back("rrelease-unpressed"); }
    void actionRBN_RELEASE_NOT_IN() override { ev.push_back("rrelease-out"); }
};

typedef std::vector<std::string> Events;

class MouseTrapTest : public MemoryScreen {
protected:
    Loop* loop = nullptr;
    // Kept for looking at the widget after it went to loop->add; TearDown deletes the loop and not
    // the widget.
    Spy* spy = nullptr;

    void SetUp() override
    {
        MemoryScreen::SetUp();
        loop = new Loop;
        spy = new Spy;
        loop->add(spy);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the loop goes while the base fixture is still set up.
        delete loop;
        MemoryScreen::TearDown();
    }
    // Leaves the pointer inside with the move and button responses on. The log is cleared, so the
    // expected lists of the tests that use this do not begin with "in".
    void enter()
    {
        spy->startMOUSE_MOVE_IMPULSES();
        loop->send(MOUSE_MOVE, 105, 110);
        spy->ev.clear();
    }
};

// The CONDITION of each node from PRIMUS onward, empty for an empty list. The cast is unchecked,
// so this is for a responder's lists, whose nodes are impulses; the reflexor's nodes are compared
// by pointer instead.
std::vector<DWORD> numbers(Reactor* r)
{
    std::vector<DWORD> v;
    for (NEXUS* n = r->PRIMUS; n != nullptr; n = n->next)
        v.push_back(static_cast<impulse*>(n)->CONDITION);
    return v;
}

TEST_F(MouseTrapTest, NewWidgetHasEveryImpulseOffInMakingOrder)
{
    EXPECT_EQ(nullptr, spy->responder->ACTIVE->PRIMUS);
    EXPECT_EQ(nullptr, spy->reflexor->ACTIVE->PRIMUS);
    // The literals fix both the numbers and their order, so an impulse added, dropped or made in
    // another place fails here.
    EXPECT_EQ((std::vector<DWORD>{1100, 1103, 1101, 1104, 1106, 2000}),
              numbers(spy->responder->INACTIVE));
    Reactor* reflexes = spy->reflexor->INACTIVE;
    ASSERT_NE(nullptr, reflexes->PRIMUS);
    // The order matters beyond looks: a pass that finds both flags raised must complete the
    // entering before the leaving.
    EXPECT_EQ(spy->ipMOUSE_IN, reflexes->PRIMUS);
    EXPECT_EQ(spy->ipMOUSE_OUT, reflexes->PRIMUS->next);
    // Each reflex points at the widget's own flag, so a response has only to set the flag for the
    // next pass to act on it.
    EXPECT_EQ(&spy->MOUSE_IN, spy->ipMOUSE_IN->VAR);
    EXPECT_EQ(&spy->MOUSE_OUT, spy->ipMOUSE_OUT->VAR);
    EXPECT_EQ(100, spy->left);
    // The edges are inclusive: 100 + 10 - 1 is 109, and 100 + 20 - 1 is 119.
    EXPECT_EQ(109, spy->right);
    EXPECT_EQ(119, spy->bottom);
}

TEST_F(MouseTrapTest, WidgetNotStartedIgnoresEverything)
{
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(LBN_PRESS, 105, 110);
    loop->send(LBN_RELEASE, 105, 110);
    EXPECT_EQ(Events{}, spy->ev);
    // Not even the pointer state follows the move, since the response that would write it is off.
    EXPECT_EQ(0u, spy->MOUSE_REL);
    EXPECT_EQ(0u, spy->LBN_PRESS_IN);
}

TEST_F(MouseTrapTest, EnteringAndLeavingAreCompletedByTheNextReflexPass)
{
    spy->startMOUSE_MOVE_IMPULSES();
    Loop::post(MOUSE_MOVE, 105, 110);
    // This pass comes before the dispatch and finds no flag raised, so the entering stays pending
    // and can be examined halfway.
    loop->reflex();
    loop->dispatch();
    EXPECT_EQ(1u, spy->MOUSE_REL);
    EXPECT_EQ(1u, spy->MOUSE_IN);
    EXPECT_EQ(nullptr, spy->responder->ACTIVE->PRIMUS->next);  // only the move response
    EXPECT_EQ(Events{}, spy->ev);

    // The second pass finds MOUSE_IN raised, clears it and runs the action. From here on the
    // button responses are on, as the press below shows.
    loop->reflex();
    EXPECT_EQ(0u, spy->MOUSE_IN);
    EXPECT_EQ(Events{"in"}, spy->ev);
    loop->send(MOUSE_MOVE, 106, 111);  // still inside: nothing new
    loop->send(LBN_PRESS, 106, 111);
    EXPECT_EQ((Events{"in", "press"}), spy->ev);

    Loop::post(MOUSE_MOVE, 300, 300);
    loop->reflex();
    loop->dispatch();
    // MOUSE_REL follows the pointer at the dispatch, while the action and the switching off of the
    // buttons wait for the pass.
    EXPECT_EQ(0u, spy->MOUSE_REL);
    EXPECT_EQ(1u, spy->MOUSE_OUT);
    EXPECT_EQ((Events{"in", "press"}), spy->ev);
    loop->reflex();
    EXPECT_EQ(0u, spy->MOUSE_OUT);
    EXPECT_EQ((Events{"in", "press", "out"}), spy->ev);
    loop->send(MOUSE_MOVE, 301, 301);  // still outside: nothing new
    loop->send(LBN_PRESS, 105, 110);   // the button group is off again
    loop->send(LBN_RELEASE, 105, 110);
    EXPECT_EQ((Events{"in", "press", "out"}), spy->ev);
}

// The entering and leaving actions run with the button group already
// switched: a widget may rely on it from its action.
TEST_F(MouseTrapTest, InAndOutActionsSeeTheButtonGroupSwitched)
{
    // Counts the active button responses from inside the actions, the only moment at which the
    // order of switching and calling can be seen.
    struct Watcher : Spy {
        std::vector<int> buttonsOn;  // how many of the four were on, at each action
        int on()
        {
            int n = 0;
            // Compares by identity along the whole ACTIVE list, so a response entered twice would
            // count twice and not pass for 4.
            for (impulse* i : {ipLBN_PRESS, ipLBN_RELEASE, ipRBN_PRESS, ipRBN_RELEASE})
                for (NEXUS* a = responder->ACTIVE->PRIMUS; a != nullptr; a = a->next)
                    n += a == i;
            return n;
        }
        void actionMOUSE_IN() override { buttonsOn.push_back(on()); }
        void actionMOUSE_OUT() override { buttonsOn.push_back(on()); }
    };
    Watcher* w = new Watcher;
    // The fixture's own spy is in the same loop but was never started, so it stays out of this.
    loop->add(w);
    w->startMOUSE_MOVE_IMPULSES();
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(MOUSE_MOVE, 300, 300);
    EXPECT_EQ((std::vector<int>{4, 0}), w->buttonsOn);
}

// The press and release flags are written before the action runs, so an
// action sees the new values.
TEST_F(MouseTrapTest, ActionsSeeTheFlagsAlreadyWritten)
{
    struct Reader : Spy {
        std::vector<std::string> seen;
        void note(const char* what)
        {
            // The first digit is the left flag and the second the right one, so "rpress11" means
            // that the left button was still held when the right one went down.
            seen.push_back(what + std::to_string(LBN_PRESS_IN) + std::to_string(RBN_PRESS_IN));
        }
        void actionLBN_PRESS_IN() override { note("press"); }
        void actionLBN_RELEASE_IN_LBN_PRESS_IN() override { note("click"); }
        void actionRBN_PRESS_IN() override { note("rpress"); }
        void actionRBN_RELEASE_IN_RBN_PRESS_IN() override { note("rclick"); }
    };
    Reader* r = new Reader;
    loop->add(r);
    r->startMOUSE_MOVE_IMPULSES();
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(LBN_PRESS, 105, 110);
    loop->send(RBN_PRESS, 105, 110);
    loop->send(LBN_RELEASE, 105, 110);
    loop->send(RBN_RELEASE, 105, 110);
    // Releasing the left button clears only its own flag, hence click01, and the right release
    // then gives rclick00.
    EXPECT_EQ((Events{"press10", "rpress11", "click01", "rclick00"}), r->seen);
}

// Entering and leaving both dispatched before one reflex pass: the pass
// completes the entering first, so the button group ends off.
TEST_F(MouseTrapTest, InAndOutPendingTogetherEndWithTheButtonsOff)
{
    spy->startMOUSE_MOVE_IMPULSES();
    MSG in = {}, out = {};
    in.message = out.message = MOUSE_MOVE;
    in.pt = POINT{105, 110};
    out.pt = POINT{300, 300};
    // Handing the messages straight to root leaves no reflex pass between them, which send would
    // run. The second one counts as a leaving because the first has already set MOUSE_REL.
    loop->root->Respond(&in);
    loop->root->Respond(&out);
    EXPECT_EQ(1u, spy->MOUSE_IN);
    EXPECT_EQ(1u, spy->MOUSE_OUT);
    loop->reflex();
    EXPECT_EQ((Events{"in", "out"}), spy->ev);
    // Had the leaving been completed first, the entering would have switched the buttons on with
    // the pointer outside.
    EXPECT_EQ(spy->ipMOUSE_MOVE, spy->responder->ACTIVE->PRIMUS);
    EXPECT_EQ(nullptr, spy->responder->ACTIVE->PRIMUS->next);  // no button response on
    loop->send(LBN_PRESS, 105, 110);
    EXPECT_EQ((Events{"in", "out"}), spy->ev);
}

struct HitCase {
    int x, y;
    bool inside;
};
// Googletest prints a parameter through this overload, so a failing case shows as its point, such
// as 109,110, and not as raw bytes.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.x << "," << c.y; }

class MouseTrapHitTest : public MouseTrapTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(MouseTrapHitTest, OnlyPointsStrictlyInsideHit)
{
    const HitCase c = GetParam();
    enter();
    // All three messages carry the same point after an entering at 105,110. An outside press logs
    // nothing at all, the release still logs "release-out", and the move then logs "out". An
    // inside point gives a click, and its move changes nothing.
    loop->send(LBN_PRESS, c.x, c.y);
    loop->send(LBN_RELEASE, c.x, c.y);
    loop->send(MOUSE_MOVE, c.x, c.y);
    if (c.inside)
        EXPECT_EQ((Events{"press", "click"}), spy->ev);
    else
        EXPECT_EQ((Events{"release-out", "out"}), spy->ev);
}

// The two innermost corners hit. The others lie on the border itself, one on each side and one at
// the corner 109,119, and miss.
INSTANTIATE_TEST_SUITE_P(MouseTrapEdges, MouseTrapHitTest,
                         ::testing::Values(HitCase{101, 101, true}, HitCase{108, 118, true},
                                           HitCase{100, 110, false}, HitCase{109, 110, false},
                                           HitCase{105, 100, false}, HitCase{105, 119, false},
                                           HitCase{109, 119, false}));

// One reading posts its press before its move, so the press that comes with
// the entering move finds the button group still off.
TEST_F(MouseTrapTest, PressReadWithTheEnteringMoveIsLost)
{
    spy->startMOUSE_MOVE_IMPULSES();
    Loop::post(LBN_PRESS, 105, 110);
    Loop::post(MOUSE_MOVE, 105, 110);
    loop->run();
    EXPECT_EQ(Events{"in"}, spy->ev);
    // The lost press left no flag behind, so the release below counts as one without a press.
    EXPECT_EQ(0u, spy->LBN_PRESS_IN);
    loop->send(LBN_RELEASE, 105, 110);
    EXPECT_EQ((Events{"in", "release-unpressed"}), spy->ev);
}

TEST_F(MouseTrapTest, ReleaseOutsideBeforeTheLeavingKeepsThePress)
{
    enter();
    loop->send(LBN_PRESS, 105, 110);
    // The release is posted ahead of the move, so it finds the button responses still on and is
    // seen, though it lies outside.
    Loop::post(LBN_RELEASE, 300, 300);
    Loop::post(MOUSE_MOVE, 300, 300);
    loop->reflex();
    loop->dispatch();
    EXPECT_EQ((Events{"press", "release-out"}), spy->ev);
    EXPECT_EQ(1u, spy->LBN_PRESS_IN);
    loop->run();
    EXPECT_EQ((Events{"press", "release-out", "out"}), spy->ev);
    // Neither a release outside nor the leaving clears the press flag.
    EXPECT_EQ(1u, spy->LBN_PRESS_IN);
}

TEST_F(MouseTrapTest, ReenteringWithTheButtonHeldStillClicks)
{
    enter();
    loop->send(LBN_PRESS, 105, 110);
    loop->send(MOUSE_MOVE, 300, 300);
    loop->send(MOUSE_MOVE, 105, 110);
    loop->send(LBN_RELEASE, 105, 110);
    // The press flag outlives the trip outside, so the release completes the click begun before
    // it.
    EXPECT_EQ((Events{"press", "out", "in", "click"}), spy->ev);
    EXPECT_EQ(0u, spy->LBN_PRESS_IN);
}

TEST_F(MouseTrapTest, RightButtonRunsTheTwinTransitionsOnly)
{
    enter();
    // A press outside logs nothing and sets no flag, so the log below starts with the second
    // press.
    loop->send(RBN_PRESS, 300, 300);
    loop->send(RBN_PRESS, 105, 110);
    EXPECT_EQ(1u, spy->RBN_PRESS_IN);
    loop->send(RBN_RELEASE, 300, 300);
    EXPECT_EQ(1u, spy->RBN_PRESS_IN);
    loop->send(RBN_RELEASE, 105, 110);
    // The first inside release used up the flag, so the same message now takes the unpressed
    // branch.
    loop->send(RBN_RELEASE, 105, 110);
    EXPECT_EQ((Events{"rpress", "rrelease-out", "rclick", "rrelease-unpressed"}), spy->ev);
    EXPECT_EQ(0u, spy->RBN_PRESS_IN);
    EXPECT_EQ(0u, spy->LBN_PRESS_IN);
}

TEST_F(MouseTrapTest, StoppedMoveGroupFreezesThePointerState)
{
    enter();
    spy->stopMOUSE_MOVE_IMPULSES();
    loop->send(MOUSE_MOVE, 300, 300);
    // The pointer is at 300,300 by now, but with the move response off the widget still counts it
    // as inside.
    EXPECT_EQ(1u, spy->MOUSE_REL);
    loop->send(LBN_PRESS, 105, 110);  // the button group kept its state
    EXPECT_EQ(Events{"press"}, spy->ev);
}

// The key group is one response, off until started: it reads the keyboard
// device, runs the widget's own override, and changes nothing of the
// pointer or button state, whatever the key.
TEST_F(MouseTrapTest, KeyGroupRunsTheKeyResponseOnlyWhileStarted)
{
    struct KeySpy : Spy {
        int keys = 0;
        void rspKEY_PRESS() override
        {
            keys++;
            // Runs the base response too, so the checks on flags and events below cover what
            // MouseTrap itself does with the key.
            MouseTrap::rspKEY_PRESS();
        }
    };
    KeySpy* w = new KeySpy;
    loop->add(w);
    kb = new KEY_DEVICE;  // no keyboard driver here; install_keyboard just fails
    kb->AsciiChar = 27;
    kb->Ctrl = 1;
    loop->send(KEY_PRESS, 0, 0);
    EXPECT_EQ(0, w->keys);

    w->startKEY_PRESS_IMPULSE();
    ASSERT_NE(nullptr, w->responder->ACTIVE->PRIMUS);
    EXPECT_EQ(w->ipKEY_PRESS, w->responder->ACTIVE->PRIMUS);
    EXPECT_EQ(nullptr, w->responder->ACTIVE->PRIMUS->next);
    // Unlike the move group, starting the key group puts no reflex on.
    EXPECT_EQ(nullptr, w->reflexor->ACTIVE->PRIMUS);
    w->startKEY_PRESS_IMPULSE();  // already on: no second entry
    EXPECT_EQ(nullptr, w->responder->ACTIVE->PRIMUS->next);

    // Escape and Backspace with and without Ctrl, and a plain key.
    const struct {
        BYTE ascii, ctrl;
    } keys[] = {{27, 1}, {8, 1}, {27, 0}, {8, 0}, {'a', 1}, {0, 0}};
    int n = 0;
    for (const auto& k : keys) {
        kb->AsciiChar = k.ascii;
        kb->Ctrl = k.ctrl;
        loop->send(KEY_PRESS, 105, 110);
        // Googletest evaluates the argument once, so n goes up by one for each key and must match
        // the number of responses.
        EXPECT_EQ(++n, w->keys) << int(k.ascii) << "/" << int(k.ctrl);
    }
    EXPECT_EQ(Events{}, w->ev);
    // The flags are unsigned, so the sum is 0 when none of them was touched, although the messages
    // carried a point inside the widget.
    EXPECT_EQ(0u, w->MOUSE_REL + w->MOUSE_IN + w->MOUSE_OUT + w->LBN_PRESS_IN + w->RBN_PRESS_IN);
    loop->send(LBN_PRESS, 105, 110);  // the other groups stay off
    loop->send(MOUSE_MOVE, 105, 110);
    EXPECT_EQ(Events{}, w->ev);

    w->stopKEY_PRESS_IMPULSE();
    EXPECT_EQ(nullptr, w->responder->ACTIVE->PRIMUS);
    // Stopping puts the impulse back on the INACTIVE list, at its MAXIMUS end.
    EXPECT_EQ(w->ipKEY_PRESS, w->responder->INACTIVE->MAXIMUS);
    loop->send(KEY_PRESS, 0, 0);
    EXPECT_EQ(n, w->keys);
    delete kb;
    // kb is a global, so it is reset to keep later tests from seeing a deleted device.
    kb = nullptr;
}

// The two looks: a bevelled bar in 27 with the caption at (left+4, top).
struct LookCase {
    // Which of the two drawing methods to run; the colours belong to that method.
    void (MouseTrap::*look)();
    int lit, shadow, caption;
};
// The lit colour is enough to tell the two cases apart, as only show has 15 there.
void PrintTo(const LookCase& c, std::ostream* os) { *os << (c.lit == 15 ? "show" : "show2"); }

class MouseTrapLookTest : public MemoryScreen, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MouseTrapLookTest, BarAndCaption)
{
    const LookCase c = GetParam();
    // Drawing needs no loop, so both widgets are plain locals. They take columns 100 to 139 and
    // 200 to 239 and do not overlap.
    MouseTrap blank(1, 100, 100, 40, 20, "", 5);
    MouseTrap titled(1, 200, 100, 40, 20, "Ab", 5);
    (blank.*c.look)();
    (titled.*c.look)();

    for (int x = 100; x <= 139; x++) {
        EXPECT_EQ(c.lit, getpixel(canvas, x, 100)) << x;
        // The lit sides own the shared corners: 139,100 belongs to the top row and 100,119 to the
        // left column, and the shadow takes the rest of the bottom row.
        EXPECT_EQ(x == 100 ? c.lit : c.shadow, getpixel(canvas, x, 119)) << x;
    }
    for (int y = 101; y <= 118; y++) {
        EXPECT_EQ(c.lit, getpixel(canvas, 100, y)) << y;
        EXPECT_EQ(c.shadow, getpixel(canvas, 139, y)) << y;
        for (int x = 101; x <= 138; x++)
            ASSERT_EQ(27, getpixel(canvas, x, y)) << x << "," << y;
    }
    // The nearest points off two opposite corners must still show the untouched ground.
    EXPECT_EQ(paper, getpixel(canvas, 99, 99));
    EXPECT_EQ(paper, getpixel(canvas, 140, 120));

    // The titled widget is the blank one plus its caption.
    BITMAP* expected = create_bitmap(40, 20);
    // The blank bar serves as the ground and Allegro draws the caption over it at 4,0, which is
    // 204,100 on the canvas. The -1 leaves the ground between the letters as it is.
    blit(canvas, expected, 100, 100, 0, 0, 40, 20);
    textout_ex(expected, font, "Ab", 4, 0, c.caption, -1);
    EXPECT_TRUE(pixelsAre(canvas, 200, 100, 239, 119,
                          [&](int x, int y) { return getpixel(expected, x - 200, y - 100); }));
    destroy_bitmap(expected);
    // Drawing has a side effect: myDrawColor is left at the caption's colour.
    EXPECT_EQ(c.caption, myDrawColor);
}

// The second look swaps the lit and shadow colours of the first.
INSTANTIATE_TEST_SUITE_P(MouseTrapLooks, MouseTrapLookTest,
                         ::testing::Values(LookCase{&MouseTrap::show, 15, 8, 0},
                                           LookCase{&MouseTrap::show2, 8, 15, 15}));

}  // namespace
