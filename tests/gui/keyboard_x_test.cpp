/*
 * Feeds keys to the keyboard device, either straight into Allegro's key buffer or as real key
 * presses made with xdotool, then runs device passes and checks the posted messages and the
 * device's fields. A pass takes at most one waiting key and returns 1 if it got one, else 0.
 * Simulated keys are there at once, while real ones arrive in their own time and have to be polled
 * for.
 */
#include <ostream>
#include <string>

#include "xtest.h"

namespace {

class KeyboardTest : public XDevices {
protected:
    // Checks the whole message: scan code in wParam, character in lParam, and zero for the fields
    // a key has no use for. The ASSERT leaves only this helper, so a missing message fails the
    // test but the caller runs on.
    void expectKey(size_t i, int scan, int ascii)
    {
        ASSERT_LT(i, posted.size());
        const MSG& m = posted[i];
        EXPECT_EQ(0u, m.hModule);
        EXPECT_EQ(2000u, m.message);
        EXPECT_EQ(static_cast<DWORD>(scan), m.wParam);
        EXPECT_EQ(static_cast<DWORD>(ascii), m.lParam);
        EXPECT_EQ(0u, m.time);
        EXPECT_EQ(0, m.pt.x);
        EXPECT_EQ(0, m.pt.y);
    }
};

TEST_F(KeyboardTest, DeviceIsTheKeyboardModule)
{
    EXPECT_STREQ("KEYBOARD", kb->NAME);
    EXPECT_EQ(2000u, kb->ID);
    EXPECT_EQ(0, pass());
    EXPECT_EQ(0, kb->KeyPressed);
}

TEST_F(KeyboardTest, OneKeyPerPassInTypingOrder)
{
    // Allegro packs a key as the scan code in the high byte and the character in the low one, so
    // F1 alone gives character 0. All three wait before the first pass, which shows that a pass
    // does not drain the buffer.
    simulate_keypress('a' | (KEY_A << 8));
    simulate_keypress('b' | (KEY_B << 8));
    simulate_keypress(KEY_F1 << 8);  // a key without a character
    EXPECT_EQ(1, pass());
    EXPECT_EQ(1, pass());
    EXPECT_EQ(1, pass());
    EXPECT_EQ(1, kb->KeyPressed);
    EXPECT_EQ(0, pass());
    expectKey(0, KEY_A, 'a');
    expectKey(1, KEY_B, 'b');
    expectKey(2, KEY_F1, 0);
    // A pass without a key clears only KeyPressed.
    EXPECT_EQ(0, kb->KeyPressed);
    EXPECT_EQ(KEY_F1, kb->ScanCode);
    EXPECT_EQ(0, kb->AsciiChar);
}

TEST_F(KeyboardTest, RealEscapeKey)
{
    xdotool("key Escape");
    // The key travels through the X server, so passes repeat until its message appears.
    ASSERT_TRUE(until([&] { return !posted.empty(); }, [&] { pass(); }));
    ASSERT_EQ(1u, posted.size());
    expectKey(0, 59, 27);
    EXPECT_EQ(27, kb->AsciiChar);
    EXPECT_EQ(59, kb->ScanCode);
}

TEST_F(KeyboardTest, InactiveDeviceLeavesKeysWaiting)
{
    // An inactive device must not read the buffer at all, or the key would be lost before the
    // restart.
    kb->active = 0;
    simulate_keypress('x' | (KEY_X << 8));
    EXPECT_EQ(0, pass());
    EXPECT_EQ(0, pass());
    EXPECT_TRUE(keypressed());
    // Stopping and starting makes the device active again and keeps the waiting key, which the
    // next pass delivers.
    kb->stop();
    kb->start();
    EXPECT_EQ(1, pass());
    expectKey(0, KEY_X, 'x');
}

// The shift-state word as the library holds it when the key is read.
struct ShiftCase {
    // The word to set, followed by the 0 or 1 expected in each field.
    int shifts;
    int ctrl, alt, scroll, num, caps;
};
void PrintTo(const ShiftCase& c, std::ostream* os)
{
    *os << "key_shifts 0x" << std::hex << c.shifts;
}

class KeyboardShiftTest : public KeyboardTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(KeyboardShiftTest, StateFieldsFollowTheShiftWord)
{
    const ShiftCase c = GetParam();
    // Set by hand because a simulated key changes no modifiers; it has to be in place before the
    // pass reads it.
    key_shifts = c.shifts;
    simulate_keypress('q' | (KEY_Q << 8));
    ASSERT_EQ(1, pass());
    // Flags keeps the low byte only. The lock flags lie above it, so a word of 0xF07 gives 7 while
    // the lock fields still read 1.
    EXPECT_EQ(c.shifts & 0xff, kb->Flags);
    EXPECT_EQ(c.ctrl, kb->Ctrl);
    EXPECT_EQ(c.alt, kb->Alt);
    EXPECT_EQ(c.scroll, kb->ScrollL);
    EXPECT_EQ(c.num, kb->NumL);
    EXPECT_EQ(c.caps, kb->CapsL);
    EXPECT_EQ(0, kb->InsertL);
}

INSTANTIATE_TEST_SUITE_P(KeyboardFlags, KeyboardShiftTest,
                         ::testing::Values(ShiftCase{0, 0, 0, 0, 0, 0},
                                           ShiftCase{KB_CTRL_FLAG, 1, 0, 0, 0, 0},
                                           ShiftCase{KB_ALT_FLAG, 0, 1, 0, 0, 0},
                                           ShiftCase{KB_SCROLOCK_FLAG, 0, 0, 1, 0, 0},
                                           ShiftCase{KB_NUMLOCK_FLAG, 0, 0, 0, 1, 0},
                                           ShiftCase{KB_CAPSLOCK_FLAG, 0, 0, 0, 0, 1},
                                           ShiftCase{KB_SHIFT_FLAG | KB_CTRL_FLAG | KB_ALT_FLAG |
                                                         KB_SCROLOCK_FLAG | KB_NUMLOCK_FLAG |
                                                         KB_CAPSLOCK_FLAG | KB_INALTSEQ_FLAG,
                                                     1, 1, 1, 1, 1}));

// Real modifier keys held down while another key is typed.
struct HeldCase {
    const char* keysym;
    // A member pointer, so that one test body can check a different field for each key.
    BYTE KEY_DEVICE::*field;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.keysym; }

class KeyboardHeldTest : public KeyboardTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(KeyboardHeldTest, HeldModifierIsSeenWithTheKey)
{
    const HeldCase c = GetParam();
    xdotool((std::string("keydown ") + c.keysym + " key a").c_str());
    bool got = until([&] { return !posted.empty(); }, [&] { pass(); });
    // Released before any assertion, since a failed ASSERT returns at once and would leave the
    // modifier held down for later tests.
    xdotool((std::string("keyup ") + c.keysym).c_str());
    ASSERT_TRUE(got);
    EXPECT_EQ(1, kb->*c.field) << c.keysym;
    EXPECT_EQ(KEY_A, kb->ScanCode);
}

INSTANTIATE_TEST_SUITE_P(KeyboardKeys, KeyboardHeldTest,
                         ::testing::Values(HeldCase{"Control_L", &KEY_DEVICE::Ctrl},
                                           HeldCase{"Alt_L", &KEY_DEVICE::Alt},
                                           HeldCase{"Shift_L", &KEY_DEVICE::LeftShift},
                                           HeldCase{"Shift_R", &KEY_DEVICE::RightShift}));

}  // namespace
