// The palette editor.
#include "editor.h"

int main()
{
    // clang-format off
    static const EditorSettings program = {
        "test",
        100, 100,  // console corner
        true,      // transparent text
        true,      // poll at start-up
        true,      // mouse flags readout
        false,     // reflex square 1 to 255
        true,      // dispatch sets hasoldmessage
        false,     // tree kept to the end
    };
    // clang-format on
    return run_editor(program);
}
