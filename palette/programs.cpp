#include "programs.h"

// clang-format off
const EditorSettings TEST_SETTINGS = {
    "test",
    100, 100,  // console corner
    true,      // transparent text
    true,      // poll at start-up
    true,      // mouse flags readout
    false,     // reflex square 1 to 255
    true,      // dispatch sets hasoldmessage
    false,     // tree kept to the end
};

const EditorSettings ENGINE_SETTINGS = {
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
