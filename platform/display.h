// The X display the library draws on, seen from outside the library.
#pragma once

// Yields 1 when a connection to the named display opens now, else 0.
int display_answers(const char* name);

// From now on, losing the connection to the X display ends the process at
// once with status 1 and one line on standard error, "PROGRAM: lost the
// connection to the display NAME". Xlib's own handler calls exit from
// inside a locked X call, and the library's shut-down among the exit
// handlers then waits for that lock for ever; this ends without it.
// SIGPIPE is ignored from now on, so that a write to the lost connection
// fails rather than killing the program.
void end_on_lost_display(const char* program);
