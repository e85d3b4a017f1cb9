#include "editor.h"

#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "display.h"
#include "draw.h"
#include "keyboard.h"
#include "pointing.h"
#include "queue.h"
#include "screenmemory.h"
#include "signals.h"

const EditorSettings* editor = nullptr;

int status;
int done;
MSG* oldmsg;
MSG* currentMSG;
Modulator* DEVICE_MODULATOR;
PaletteModule* PM;
int reflextoggle;
int respondtoggle;
int hasoldmessage;
int mymouseaction;

static int startfailed;

// Without the library drawing would crash: say why it failed, as far as
// that is known, and end the loop before anything is built. The library
// gives no text when it finds no display, and the display is blamed only
// when it does not answer.
static int fail(const char* what)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        std::fprintf(stderr, "%s: %s: no display: DISPLAY is not set\n", editor->name, what);
    else if (!display_answers(display))
        std::fprintf(stderr, "%s: %s: cannot open display %s\n", editor->name, what, display);
    else if (allegro_error[0])
        std::fprintf(stderr, "%s: %s: %s\n", editor->name, what, allegro_error);
    else
        std::fprintf(stderr, "%s: %s: the display %s answers, but the library gives no reason\n",
                     editor->name, what, display);
    startfailed = 1;
    done = 1;
    return 0;
}

int construct()
{
    // The library sets no X error handlers of its own; its signal handlers
    // never meet a signal. The screen's shared memory is marked for removal
    // as soon as it is set up, so that it goes with the program however the
    // program ends; a signal before that releases it too.
    end_on_display_errors(editor->name);
    hold_signals();
    int started = install_allegro(SYSTEM_AUTODETECT, &errno, (int (*)(void (*)(void)))std::atexit);
    if (started != 0) {
        release_signals();
        return fail("cannot start the Allegro library");
    }
    initgrafix();
    release_screen_memory();
    release_signals();
    if (!screen)
        return fail("cannot set the 640x480 8-bit graphics mode");
    if (editor->transparentText)
        text_mode(-1);
    setcolor(15);
    DRAW_COLOR = 15;
    outtextxy(100, 100, "grafix going");

    oldmsg = new MSG;
    MSG_Q = new MSG_QUEUE;
    DEVICE_MODULATOR = new Modulator("DEVICE_MODULATOR", 1);
    kb = new KEY_DEVICE;
    MOUSE = new POINTING_DEVICE;
    PM = new PaletteModule(editor->consoleLeft, editor->consoleTop);
    DEVICE_MODULATOR->PUT_MAXIMUS(kb);
    DEVICE_MODULATOR->PUT_MAXIMUS(MOUSE);
    DEVICE_MODULATOR->PUT_MAXIMUS(PM);
    currentMSG = new MSG;
    MOUSE->active = 1;
    kb->active = 1;
    PM->active = 1;

    MOUSE->install();
    MOUSE->show();
    reflextoggle = 0;
    respondtoggle = 0;
    if (editor->pollAtStartUp)
        poll_mouse();
    return 1;
}

// The library draws the pointer from a thread of its own. The squares and
// the readouts are drawn with the pointer shown, so the screen is held while
// they are drawn: the pointer's drawing waits instead of racing with them,
// which left stray pointer images and crashed the library.

// One of the two squares in the top-left corner: 0 to 50 for the dispatch
// phase, 51 to 100 for the reflex phase.
static void square(int x1, int x2, int colour)
{
    acquire_screen();
    setfillstyle(SOLID_FILL, colour);
    bar(x1, 0, x2, 50);
    release_screen();
}

int process_action()
{
    if (editor->flagsReadout) {
        acquire_screen();
        setcolor(1);
        mymouseaction = myMouseFlags;
        outtextxy(200, 200, mymouseaction);
        outtextxy(210, 200, "mouseaction");
        release_screen();
    }
    // Once polled, the library reports mouse changes only from within
    // poll_mouse; a reading whose own poll finds nothing new would otherwise
    // be the last one.
    poll_mouse();
    hasoldmessage = 0;

    // engine's square runs through 0 to 255, test's through 1 to 255.
    if (editor->reflexSquareAllColors) {
        reflextoggle = (reflextoggle + 1) % 256;
        square(51, 100, reflextoggle);
    } else {
        reflextoggle = reflextoggle + 1;
        square(51, 100, reflextoggle);
        reflextoggle = reflextoggle % 255;
    }

    // The head was dispatched in the previous dispatch phase.
    if (MSG_Q->PRIMUS) {
        MSG_NODE* head = static_cast<MSG_NODE*>(MSG_Q->PRIMUS);
        copymessage(head->pMSG, oldmsg);
        MSG_Q->DELETE_MESSAGE(head);
        hasoldmessage = 1;
    }

    DEVICE_MODULATOR->Reflex();
    return MSG_Q->PRIMUS ? 2 : 1;
}

int process_message()
{
    if (editor->flagsReadout) {
        acquire_screen();
        setcolor(1);
        mymouseaction = myMouseFlags;
        outtextxy(200, 210, mymouseaction);
        release_screen();
    }
    respondtoggle = respondtoggle + 1;
    square(0, 50, respondtoggle);
    respondtoggle = respondtoggle % 255;

    // The head stays queued until the next reflex phase.
    if (MSG_Q->PRIMUS) {
        copymessage(static_cast<MSG_NODE*>(MSG_Q->PRIMUS)->pMSG, currentMSG);
        DEVICE_MODULATOR->Respond(currentMSG);
        if (editor->dispatchSetsHasOld)
            hasoldmessage = 1;
    }

    // Both checks read the devices as they are now, not the message.
    if (currentMSG->message == KEY_PRESS && kb->AsciiChar == 27)
        return 3;
    if (currentMSG->message == LBN_PRESS && MOUSE->pdPOINT.y <= 499) {
        MOUSE->hide();
        putpixel(MOUSE->pdPOINT.x, MOUSE->pdPOINT.y, static_cast<unsigned char>(DRAW_COLOR));
        MOUSE->show();
    }
    return 1;
}

int destruct()
{
    MOUSE->hide();
    // Nothing is left pointing at what was freed.
    if (MSG_Q) {
        delete MSG_Q;
        MSG_Q = nullptr;
    }
    if (editor->freeTreeAtExit && DEVICE_MODULATOR) {
        delete DEVICE_MODULATOR;  // and with it the three modules
        DEVICE_MODULATOR = nullptr;
        kb = nullptr;
        MOUSE = nullptr;
        PM = nullptr;
    }
    done = 1;
    return 0;
}

int run_editor(const EditorSettings& program)
{
    editor = &program;
    done = 0;
    status = 0;
    while (done == 0) {
        if (status == 0)
            status = construct();
        if (status == 1)
            status = process_action();
        if (status == 2)
            status = process_message();
        if (status == 3)
            status = destruct();
    }
    return startfailed ? 1 : 0;
}
