// The pointing device without a mouse driver: the library's poll does
// nothing and its mickey counts stay 0, so a callback can be played by hand
// through the hook the device installs, with the position set in mouse_x
// and mouse_y.
#include <vector>

#include "case_name.h"
#include "guitest.h"
#include "keyboard.h"
// After allegro.h, which guitest.h brings: the mouse state the library
// compares at each poll.
#include <allegro/internal/aintern.h>

namespace {

class PointingTest : public MemoryScreen {
protected:
    Loop* loop = nullptr;

    void SetUp() override
    {
        MemoryScreen::SetUp();
        loop = new Loop;
        MOUSE->INSTALL_HANDLER();
        mouse_x = 123;
        mouse_y = 45;
    }
    void TearDown() override
    {
        delete loop;
        mouse_callback = nullptr;
        MemoryScreen::TearDown();
    }
    std::vector<DWORD> queued()
    {
        std::vector<DWORD> v;
        for (NEXUS* n = MSG_Q->PRIMUS; n != nullptr; n = n->next) {
            MSG* m = static_cast<MSG_NODE*>(n)->pMSG;
            v.push_back(m->message);
            EXPECT_EQ(0u, m->hModule);
            EXPECT_EQ(0u, m->wParam);
            EXPECT_EQ(0u, m->lParam);
            EXPECT_EQ(0u, m->time);
            EXPECT_EQ(123, m->pt.x);
            EXPECT_EQ(45, m->pt.y);
        }
        return v;
    }
};

TEST_F(PointingTest, NothingIsReadBeforeACallback)
{
    loop->reflex();
    EXPECT_EQ(nullptr, MSG_Q->PRIMUS);
    EXPECT_EQ(0, MOUSE->pdPOINT.x);
}

TEST_F(PointingTest, ButtonEdgesArePostedRightFirstReleaseFirst)
{
    mouse_callback(MOUSE_FLAG_LEFT_DOWN | MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_RIGHT_DOWN |
                   MOUSE_FLAG_RIGHT_UP | MOUSE_FLAG_MOVE);
    EXPECT_EQ(1u, MouseAction);
    loop->reflex();
    EXPECT_EQ(0u, MouseAction);
    EXPECT_EQ((std::vector<DWORD>{1104, 1101, 1103, 1100}), queued());
    EXPECT_EQ(1, MOUSE->L_BUTTON);
    EXPECT_EQ(1, MOUSE->R_BUTTON);
    EXPECT_EQ(123, MOUSE->pdPOINT.x);
    EXPECT_EQ(45, MOUSE->pdPOINT.y);

    loop->reflex();  // no callback since: no second reading
    EXPECT_EQ(4u, queued().size());
}

TEST_F(PointingTest, OnlyTheLastCallbackIsDecoded)
{
    mouse_callback(MOUSE_FLAG_LEFT_DOWN);
    mouse_callback(MOUSE_FLAG_RIGHT_DOWN);
    mouse_callback(MOUSE_FLAG_LEFT_UP | MOUSE_FLAG_MIDDLE_DOWN | MOUSE_FLAG_MOVE_Z);
    loop->reflex();
    EXPECT_EQ((std::vector<DWORD>{1103}), queued());
    EXPECT_EQ(0, MOUSE->L_BUTTON);
    EXPECT_EQ(0, MOUSE->R_BUTTON);
}

TEST_F(PointingTest, ButtonStateFollowsTheEdges)
{
    mouse_callback(MOUSE_FLAG_LEFT_DOWN);
    loop->reflex();
    EXPECT_EQ(1, MOUSE->L_BUTTON);
    EXPECT_EQ(0, MOUSE->OLD_L_BUTTON);
    mouse_x = 124;
    mouse_callback(MOUSE_FLAG_MOVE);  // motion alone: no button message, state kept
    loop->reflex();
    EXPECT_EQ(1, MOUSE->L_BUTTON);
    EXPECT_EQ(1, MOUSE->OLD_L_BUTTON);
    EXPECT_EQ(123, MOUSE->pdOLD_POINT.x);
    EXPECT_EQ(124, MOUSE->pdPOINT.x);
    EXPECT_EQ(1100u, MSG_Q->GET_PRIMUS_MESSAGE()->message);
    EXPECT_EQ(MSG_Q->PRIMUS, MSG_Q->MAXIMUS);
}

// Each button, pressed and then released, is up again after its release,
// and the other button's state is left as it was.
TEST_F(PointingTest, EachButtonIsUpAfterItsRelease)
{
    struct Button {
        int down, up;
        int POINTING_DEVICE::*state;
        int POINTING_DEVICE::*old;
        int POINTING_DEVICE::*other;
    };
    const Button buttons[] = {
        {MOUSE_FLAG_LEFT_DOWN, MOUSE_FLAG_LEFT_UP, &POINTING_DEVICE::L_BUTTON,
         &POINTING_DEVICE::OLD_L_BUTTON, &POINTING_DEVICE::R_BUTTON},
        {MOUSE_FLAG_RIGHT_DOWN, MOUSE_FLAG_RIGHT_UP, &POINTING_DEVICE::R_BUTTON,
         &POINTING_DEVICE::OLD_R_BUTTON, &POINTING_DEVICE::L_BUTTON},
    };
    for (const Button& b : buttons) {
        for (int otherHeld : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << (b.down == MOUSE_FLAG_LEFT_DOWN ? "left" : "right")
                                              << (otherHeld ? ", the other held" : ""));
            MOUSE->L_BUTTON = MOUSE->R_BUTTON = 0;
            MOUSE->*b.other = otherHeld;
            mouse_callback(b.down);
            loop->reflex();
            EXPECT_EQ(1, MOUSE->*b.state);
            mouse_callback(b.up);
            loop->reflex();
            EXPECT_EQ(0, MOUSE->*b.state);
            EXPECT_EQ(1, MOUSE->*b.old);
            EXPECT_EQ(otherHeld, MOUSE->*b.other);
            mouse_callback(MOUSE_FLAG_MOVE);  // motion after the release keeps it up
            loop->reflex();
            EXPECT_EQ(0, MOUSE->*b.state);
            EXPECT_EQ(0, MOUSE->*b.old);
        }
    }
}

TEST_F(PointingTest, HideAndShowDoNothingBeforeInstall)
{
    MOUSE->show();
    EXPECT_EQ(0, MOUSE->VISIBLE);
    MOUSE->hide();
    EXPECT_EQ(0, MOUSE->VISIBLE);
    EXPECT_EQ(0, MOUSE->On);
}

// keycheck reads the keyboard device's fields only.
using KeycheckTest = MemoryScreen;

TEST_F(KeycheckTest, YieldsTheLastKey)
{
    MSG_Q = new MSG_QUEUE;
    kb = new KEY_DEVICE;  // no keyboard driver here; install_keyboard just fails
    EXPECT_EQ(0u, kb->active);
    kb->ScanCode = 59;
    kb->AsciiChar = 27;
    kb->KeyPressed = 0;
    EXPECT_EQ(0, keycheck());
    kb->KeyPressed = 1;
    EXPECT_EQ(27, keycheck());
    EXPECT_EQ(0, nullkey);
    kb->AsciiChar = 0;
    EXPECT_EQ(59, keycheck());
    EXPECT_EQ(1, nullkey);
    delete kb;
    kb = nullptr;
    delete MSG_Q;
    MSG_Q = nullptr;
}

// A stand-in mouse driver for readings whose own poll_mouse brings a
// callback. The library's poll asks the driver for the mouse's state and
// calls the callback when that state changed since its last report; this
// driver hands over, at the next poll only, the state a test lines up.
struct StandInMouse {
    static bool pending;
    static int b, x, y;
    static int mickeyX, mickeyY;

    static void poll()
    {
        if (!pending)
            return;
        pending = false;
        _mouse_b = b;
        _mouse_x = x;
        _mouse_y = y;
    }
    static void mickeys(int* mx, int* my)
    {
        *mx = mickeyX;
        *my = mickeyY;
        mickeyX = 0;
        mickeyY = 0;
    }
};
bool StandInMouse::pending;
int StandInMouse::b, StandInMouse::x, StandInMouse::y;
int StandInMouse::mickeyX, StandInMouse::mickeyY;

MOUSE_DRIVER standInDriver()
{
    MOUSE_DRIVER d = {};
    d.id = AL_ID('S', 'T', 'I', 'N');
    d.name = d.desc = d.ascii_name = "stand-in";
    d.poll = StandInMouse::poll;
    d.get_mickeys = StandInMouse::mickeys;
    return d;
}

// The mouse at rest at 123,45 with the given buttons down, as the library
// last reported it.
void restAt(int buttons)
{
    _mouse_b = mouse_b = buttons;
    _mouse_x = mouse_x = 123;
    _mouse_y = mouse_y = 45;
    _mouse_z = mouse_z = 0;
    _mouse_w = mouse_w = 0;
}

struct PollCase {
    const char* name;
    int before, after;  // buttons down before and at the reading's poll
    DWORD edge;
};

// CTest names the cases by their printed parameter.
void PrintTo(const PollCase& c, std::ostream* os) { *os << c.name; }

// The stand-in driver under a device that nothing has read yet, the mouse at
// rest at 123,45 with no button down.
class StandInTest : public PointingTest {
protected:
    void SetUp() override
    {
        PointingTest::SetUp();
        static MOUSE_DRIVER driver = standInDriver();
        mouse_driver = &driver;
        StandInMouse::pending = false;
        StandInMouse::mickeyX = StandInMouse::mickeyY = 0;
        restAt(0);
    }
    void TearDown() override
    {
        mouse_driver = nullptr;
        PointingTest::TearDown();
    }
};

class PolledReading : public StandInTest, public ::testing::WithParamInterface<PollCase> {
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        restAt(GetParam().before);
    }
    std::vector<MSG> queuedMessages()
    {
        std::vector<MSG> v;
        for (NEXUS* n = MSG_Q->PRIMUS; n != nullptr; n = n->next)
            v.push_back(*static_cast<MSG_NODE*>(n)->pMSG);
        return v;
    }
};

// The reading clears MouseAction before its poll and reads the flags after
// it: the poll's callback is decoded in the same reading, and the reflex
// fires once more on the next pass, which decodes the flags current then
// (the same callback's, as its own poll finds nothing new).
TEST_P(PolledReading, TheReadingsOwnPollIsDecodedAndReadAgainOnTheNextPass)
{
    const PollCase& c = GetParam();
    mouse_callback(MOUSE_FLAG_MOVE);  // an earlier report: the reflex fires
    StandInMouse::b = c.after;
    StandInMouse::x = 130;
    StandInMouse::y = 50;
    StandInMouse::mickeyX = -7;
    StandInMouse::mickeyY = 5;
    StandInMouse::pending = true;

    loop->reflex();
    EXPECT_FALSE(StandInMouse::pending);  // the reading polled
    EXPECT_EQ(1u, MouseAction);
    std::vector<MSG> first = queuedMessages();
    ASSERT_EQ(2u, first.size());
    EXPECT_EQ(c.edge, first[0].message);
    EXPECT_EQ(static_cast<DWORD>(MOUSE_MOVE), first[1].message);
    for (const MSG& m : first) {
        EXPECT_EQ(static_cast<DWORD>(-7), m.wParam);
        EXPECT_EQ(5u, m.lParam);
        EXPECT_EQ(130, m.pt.x);
        EXPECT_EQ(50, m.pt.y);
    }

    loop->reflex();
    EXPECT_EQ(0u, MouseAction);
    std::vector<MSG> second = queuedMessages();
    ASSERT_EQ(3u, second.size());
    EXPECT_EQ(c.edge, second[2].message);

    loop->reflex();  // the last poll found nothing: no further reading
    EXPECT_EQ(3u, queuedMessages().size());
}

INSTANTIATE_TEST_SUITE_P(Edges, PolledReading,
                         ::testing::Values(PollCase{"LeftPress", 0, 1, LBN_PRESS},
                                           PollCase{"LeftRelease", 1, 0, LBN_RELEASE},
                                           PollCase{"RightPress", 0, 2, RBN_PRESS},
                                           PollCase{"RightRelease", 2, 0, RBN_RELEASE}),
                         caseName);

class StandInReading : public StandInTest {
protected:
    void lineUp(int buttons, int x, int y, int mickeyX, int mickeyY)
    {
        StandInMouse::b = buttons;
        StandInMouse::x = x;
        StandInMouse::y = y;
        StandInMouse::mickeyX = mickeyX;
        StandInMouse::mickeyY = mickeyY;
        StandInMouse::pending = true;
    }
};

// read() takes the position, the motion and the buttons as they are now, and
// keeps the values before; it decodes no edge and posts nothing.
TEST_F(StandInReading, ReadTakesTheStateAsItIsAndPostsNothing)
{
    mouse_callback = nullptr;  // the poll's report is not what is checked here
    MouseAction = 1;
    myMouseFlags = MOUSE_FLAG_LEFT_UP;
    MOUSE->LBN_PRESSED = 1;
    MOUSE->RBN_RELEASED = 1;
    MOUSE->pdPOINT = {1, 2};
    MOUSE->R_BUTTON = 1;

    lineUp(1, 130, 50, -7, 5);  // left down
    MOUSE->read();
    EXPECT_EQ(130, MOUSE->pdPOINT.x);
    EXPECT_EQ(50, MOUSE->pdPOINT.y);
    EXPECT_EQ(1, MOUSE->pdOLD_POINT.x);
    EXPECT_EQ(2, MOUSE->pdOLD_POINT.y);
    EXPECT_EQ(-7, MOUSE->MOVE_X);
    EXPECT_EQ(5, MOUSE->MOVE_Y);
    EXPECT_EQ(1, MOUSE->L_BUTTON);
    EXPECT_EQ(0, MOUSE->R_BUTTON);
    EXPECT_EQ(0, MOUSE->OLD_L_BUTTON);
    EXPECT_EQ(1, MOUSE->OLD_R_BUTTON);

    lineUp(2, 131, 52, 0, 2);  // right down, left up
    MOUSE->read();
    EXPECT_EQ(131, MOUSE->pdPOINT.x);
    EXPECT_EQ(130, MOUSE->pdOLD_POINT.x);
    EXPECT_EQ(0, MOUSE->MOVE_X);
    EXPECT_EQ(2, MOUSE->MOVE_Y);
    EXPECT_EQ(0, MOUSE->L_BUTTON);
    EXPECT_EQ(1, MOUSE->R_BUTTON);
    EXPECT_EQ(1, MOUSE->OLD_L_BUTTON);
    EXPECT_EQ(0, MOUSE->OLD_R_BUTTON);

    lineUp(4, 131, 52, 0, 0);  // the middle button alone
    MOUSE->read();
    EXPECT_EQ(0, MOUSE->L_BUTTON);
    EXPECT_EQ(0, MOUSE->R_BUTTON);
    EXPECT_EQ(1, MOUSE->OLD_R_BUTTON);

    EXPECT_EQ(nullptr, MSG_Q->PRIMUS);
    EXPECT_EQ(1u, MouseAction);
    EXPECT_EQ(static_cast<DWORD>(MOUSE_FLAG_LEFT_UP), myMouseFlags);
    EXPECT_EQ(1, MOUSE->LBN_PRESSED);
    EXPECT_EQ(0, MOUSE->LBN_RELEASED);
    EXPECT_EQ(0, MOUSE->RBN_PRESSED);
    EXPECT_EQ(1, MOUSE->RBN_RELEASED);
}

struct MotionCase {
    const char* name;
    int mickeyX, mickeyY;
    bool moves;
};
void PrintTo(const MotionCase& c, std::ostream* os) { *os << c.name; }

class MotionReading : public StandInReading, public ::testing::WithParamInterface<MotionCase> {};

// A reading posts the move when either count is not 0, with both counts as
// the library gives them.
TEST_P(MotionReading, MoveIsPostedWhenEitherCountIsNotZero)
{
    const MotionCase& c = GetParam();
    StandInMouse::mickeyX = c.mickeyX;
    StandInMouse::mickeyY = c.mickeyY;
    mouse_callback(MOUSE_FLAG_MOVE);
    loop->reflex();
    if (!c.moves) {
        EXPECT_EQ(nullptr, MSG_Q->PRIMUS);
        return;
    }
    ASSERT_NE(nullptr, MSG_Q->PRIMUS);
    EXPECT_EQ(MSG_Q->PRIMUS, MSG_Q->MAXIMUS);
    const MSG* m = MSG_Q->GET_PRIMUS_MESSAGE();
    EXPECT_EQ(static_cast<DWORD>(MOUSE_MOVE), m->message);
    EXPECT_EQ(0u, m->hModule);
    EXPECT_EQ(static_cast<DWORD>(c.mickeyX), m->wParam);
    EXPECT_EQ(static_cast<DWORD>(c.mickeyY), m->lParam);
    EXPECT_EQ(123, m->pt.x);
    EXPECT_EQ(45, m->pt.y);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, MotionReading,
    ::testing::Values(MotionCase{"VerticalOnly", 0, 4, true}, MotionCase{"UpOnly", 0, -1, true},
                      MotionCase{"HorizontalOnly", -3, 0, true}, MotionCase{"None", 0, 0, false}),
    caseName);

}  // namespace
