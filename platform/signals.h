// The library's start-up puts handlers of its own on SIGINT and SIGTERM.
// They run its shut-down, which aborts the program when the signal comes
// while the screen is drawn. Around that start-up the programs keep the
// handling they were started with, so a signal ends them as it ends any
// other program: killed by it, or not at all where it is ignored.
#pragma once

// Notes how SIGINT and SIGTERM are handled now: call before the library
// starts.
void note_signal_handling();

// Puts back the handling noted: call once the library has started (or
// failed to).
void restore_signal_handling();
