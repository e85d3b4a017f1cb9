/*
 * Turns the Allegro library's mouse callbacks into messages. The callback stores the flags and
 * sets MouseAction; the reflex made in the constructor watches that variable and calls
 * mousehandler, which polls, works out what changed and posts it. Calling read refreshes the same
 * position and button fields but posts nothing. The object handles no callbacks until install has
 * run.
 */
#include "pointing.h"

#include <allegro.h>

#include "dpmi.h"

POINTING_DEVICE* MOUSE = nullptr;

volatile DWORD MouseAction = 0;
volatile DWORD myMouseFlags = 0;

// Runs at interrupt time (or on the library's input thread): two stores and
// nothing else.
static void MOUSE_HANDLER(int flags)
{
    MouseAction = 1;
    myMouseFlags = static_cast<DWORD>(flags);
}

// Marks the end of the callback's code for the lock.
static void MOUSE_HANDLER_end() {}

POINTING_DEVICE::POINTING_DEVICE() : Module("MOUSE", 1000), iACTION(nullptr)
{
    MouseAction = 0;
    ACTION = 0;
    On = 0;
    VISIBLE = 0;
    LBN_PRESSED = 0;
    LBN_RELEASED = 0;
    RBN_PRESSED = 0;
    RBN_RELEASED = 0;
    MOVE_X = 0;
    MOVE_Y = 0;
    L_BUTTON = 0;
    R_BUTTON = 0;
    OLD_L_BUTTON = 0;
    OLD_R_BUTTON = 0;
    pdPOINT.x = 0;
    pdPOINT.y = 0;
    pdOLD_POINT.x = 0;
    pdOLD_POINT.y = 0;
    // The reflex compares MouseAction with 1, the value the callback stores, so the two must stay
    // the same.
    iACTION = reflexor->MakeReflex(&MouseAction, 1, PMF(POINTING_DEVICE::mousehandler));
}

POINTING_DEVICE::~POINTING_DEVICE() {}

void POINTING_DEVICE::install()
{
    install_mouse();
    install_timer();
    // Set before show, which does nothing while On is 0. The timer is installed by then because
    // the library needs it to draw the pointer.
    On = 1;
    show();
    // Memory touched at interrupt time must not be paged out, so the variables and the callback's
    // code are locked before the callback is installed as the last step.
    _go32_dpmi_lock_data(const_cast<DWORD*>(&MouseAction), sizeof(MouseAction));
    _go32_dpmi_lock_data(const_cast<DWORD*>(&myMouseFlags), sizeof(myMouseFlags));
    char* start = reinterpret_cast<char*>(&MOUSE_HANDLER);
    char* end = reinterpret_cast<char*>(&MOUSE_HANDLER_end);
    // The compiler may place the marker elsewhere; then there is no range.
    if (end > start)
        _go32_dpmi_lock_code(start, static_cast<unsigned long>(end - start));
    INSTALL_HANDLER();
}

// Calls do not nest: after two calls to hide, a single show brings the pointer back.
void POINTING_DEVICE::hide()
{
    if (VISIBLE == 1 && On == 1) {
        show_mouse(nullptr);
        VISIBLE = 0;
    }
}

void POINTING_DEVICE::show()
{
    if (VISIBLE == 0 && On == 1) {
        show_mouse(screen);
        VISIBLE = 1;
    }
}

void POINTING_DEVICE::OFF()
{
    if (On == 1) {
        // Must come before On is cleared, since hide does nothing once On is 0.
        hide();
        On = 0;
    }
}

void POINTING_DEVICE::ON()
{
    if (On == 0) {
        On = 1;
        show();
    }
}

void POINTING_DEVICE::INSTALL_HANDLER() { mouse_callback = MOUSE_HANDLER; }

// Cleared before anything is read: a callback that comes later, the poll's
// own included, makes the next pass read again.
void POINTING_DEVICE::mousehandler()
{
    MouseAction = 0;
    // The old position and button states are saved before the poll can replace them.
    pdPOINT.COPY_TO(&pdOLD_POINT);
    OLD_L_BUTTON = L_BUTTON;
    OLD_R_BUTTON = R_BUTTON;
    poll_mouse();
    LBN_PRESSED = 0;
    LBN_RELEASED = 0;
    RBN_PRESSED = 0;
    RBN_RELEASED = 0;
    MOVE_X = 0;
    MOVE_Y = 0;
    DWORD f = myMouseFlags;  // once, so all edges come from one callback
    if (f & MOUSE_FLAG_LEFT_DOWN)
        LBN_PRESSED = 1;
    if (f & MOUSE_FLAG_LEFT_UP)
        LBN_RELEASED = 1;
    if (f & MOUSE_FLAG_RIGHT_DOWN)
        RBN_PRESSED = 1;
    if (f & MOUSE_FLAG_RIGHT_UP)
        RBN_RELEASED = 1;
    pdPOINT.x = mouse_x;
    pdPOINT.y = mouse_y;
    // Yields the movement since the previous call, so movement taken by read is not reported again
    // here.
    get_mouse_mickeys(&MOVE_X, &MOVE_Y);

    DWORD wParam = static_cast<DWORD>(MOVE_X);
    DWORD lParam = static_cast<DWORD>(MOVE_Y);
    // Releases are handled before presses: if one callback carries both left flags, LBN_RELEASE is
    // posted first, then LBN_PRESS, and L_BUTTON ends at 1.
    if (RBN_RELEASED == 1) {
        R_BUTTON = 0;
        POST_MESSAGE(0, RBN_RELEASE, wParam, lParam, pdPOINT);
    }
    if (RBN_PRESSED == 1) {
        R_BUTTON = 1;
        POST_MESSAGE(0, RBN_PRESS, wParam, lParam, pdPOINT);
    }
    if (LBN_RELEASED == 1) {
        L_BUTTON = 0;
        POST_MESSAGE(0, LBN_RELEASE, wParam, lParam, pdPOINT);
    }
    if (LBN_PRESSED == 1) {
        L_BUTTON = 1;
        POST_MESSAGE(0, LBN_PRESS, wParam, lParam, pdPOINT);
    }
    if (MOVE_X != 0 || MOVE_Y != 0)
        POST_MESSAGE(0, MOUSE_MOVE, wParam, lParam, pdPOINT);
}

void POINTING_DEVICE::read()
{
    pdPOINT.COPY_TO(&pdOLD_POINT);
    OLD_L_BUTTON = L_BUTTON;
    OLD_R_BUTTON = R_BUTTON;
    poll_mouse();
    pdPOINT.x = mouse_x;
    pdPOINT.y = mouse_y;
    get_mouse_mickeys(&MOVE_X, &MOVE_Y);
    // Takes the button's present state from its bit, not from the callback's edges: a mouse_b of 3
    // sets both buttons to 1.
    L_BUTTON = (mouse_b & 1) ? 1 : 0;
    R_BUTTON = (mouse_b & 2) ? 1 : 0;
}
