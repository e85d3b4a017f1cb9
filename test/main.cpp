// The palette editor.
#include "programs.h"

int main() { return run_editor(TEST_SETTINGS); }
