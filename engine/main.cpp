// The palette editor with its console off the screen, opaque text, no
// readout, and the whole tree freed at shut-down.
#include "editor.h"

int main()
{
    // clang-format off
    static const EditorSettings program = {
        "engine",
        500, 500,  // console corner, below the visible screen
        false,     // opaque text
        false,     // no poll at start-up
        false,     // no mouse flags readout
        true,      // reflex square 0 to 255
        false,     // dispatch leaves hasoldmessage alone
        true,      // tree freed at shut-down
    };
    // clang-format on
    return run_editor(program);
}
