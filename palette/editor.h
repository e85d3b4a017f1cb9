// The main loop of the palette editor programs: a four-state loop over
// start-up, reflex phase, dispatch phase and shut-down. The programs differ
// only in the settings they hand to run_editor.
#pragma once
#include "messages.h"
#include "modulator.h"
#include "palettemodule.h"

struct EditorSettings {
    const char* name;  // for messages on standard error
    int consoleLeft;   // corner of the palette console
    int consoleTop;
    bool transparentText;        // text without background from start-up on
    bool pollAtStartUp;          // one poll_mouse at the end of start-up
    bool flagsReadout;           // the mouse flags drawn in both phases
    bool reflexSquareAllColors;  // reflex square through 0 to 255, not 1 to 255
    bool dispatchSetsHasOld;     // the dispatch phase sets hasoldmessage
    bool freeTreeAtExit;         // shut-down frees the whole tree
};

// The settings of the running program; run_editor sets it.
extern const EditorSettings* editor;

extern int status;
extern int done;
extern MSG* oldmsg;
extern MSG* currentMSG;
extern Modulator* DEVICE_MODULATOR;
extern PaletteModule* PM;
extern int reflextoggle;
extern int respondtoggle;
extern int hasoldmessage;
extern int mymouseaction;

// Each yields the next value of status.
int construct();
int process_action();
int process_message();
int destruct();

// Runs the loop to its end. Yields 0, or 1 when the library or the
// graphics mode could not be started.
int run_editor(const EditorSettings& program);
