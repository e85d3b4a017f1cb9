// The library's X start-up puts handlers of its own on seven signals:
// SIGINT, SIGTERM, SIGQUIT, SIGABRT, SIGFPE, SIGILL and SIGSEGV. They abort
// the program, or run the library's shut-down inside the handler, which
// waits for ever on the X lock that the interrupted call holds. Around that
// start-up the programs keep the handling they were started with, so a
// signal ends them as it ends any other program: killed by it, or not at
// all where it is ignored.
#pragma once

// Notes how the seven are handled now and holds them back: call just
// before the library starts, so that none meets the library's handlers.
void hold_signals();

// Puts back the handling noted, then lets the seven through again: one
// that came meanwhile acts now, as it would have when it came. Call once
// the library has started (or failed to).
void release_signals();
