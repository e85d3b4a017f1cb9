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

class PolledReading : public PointingTest, public ::testing::WithParamInterface<PollCase> {
protected:
    void SetUp() override
    {
        PointingTest::SetUp();
        static MOUSE_DRIVER driver = standInDriver();
        mouse_driver = &driver;
        StandInMouse::pending = false;
        restAt(GetParam().before);
    }
    void TearDown() override
    {
        mouse_driver = nullptr;
        PointingTest::TearDown();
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

}  // namespace
