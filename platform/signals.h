// The library's X start-up puts handlers of its own on seven signals:
// SIGINT, SIGTERM, SIGQUIT, SIGABRT, SIGFPE, SIGILL and SIGSEGV. They abort
// the program, or run the library's shut-down inside the handler, which
// waits for ever on the X lock that the interrupted call holds. Around that
// start-up the programs keep the handling they were started with, so a
// signal ends them as it ends any other program: killed by it, or not at
// all where it is ignored or where the parent blocked it.
#pragma once

// Notes how the seven are handled now and holds them back from the
// library, from just before it starts. One that comes meanwhile ends the
// program at once, as it would have without the library, even while the
// start-up waits on a display that does not answer: the screen's shared
// memory released, the handling noted put back, and the signal raised.
void hold_signals();

// Puts back the handling noted and the signal mask the program started
// with. Call once the library has started and set its mode (or failed to).
void release_signals();
