// The pointing device without a mouse driver: the library's poll does
// nothing and its mickey counts stay 0, so a callback can be played by hand
// through the hook the device installs, with the position set in mouse_x
// and mouse_y.
#include <vector>

#include "guitest.h"
#include "keyboard.h"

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

}  // namespace
