// The settings of the two palette editor programs, taken by their mains and
// by the tests alike.
#pragma once
#include "editor.h"

// The palette editor.
extern const EditorSettings TEST_SETTINGS;

// The palette editor with its console off the screen, opaque text, no
// readout, and the whole tree freed at shut-down.
extern const EditorSettings ENGINE_SETTINGS;
