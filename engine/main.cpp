// The palette editor with its console off the screen, opaque text, no
// readout, and the whole tree freed at shut-down.
#include "programs.h"

int main() { return run_editor(ENGINE_SETTINGS); }
