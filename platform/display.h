// The X display the library draws on, seen from outside the library.
#pragma once

// Yields 1 when a connection to the named display opens now, else 0. It
// prints nothing: the reason a display gives for refusing a connection is
// printed by the connection's own code, and the library's attempt has
// printed it already.
int display_answers(const char* name);

// From now on, an X display's failure ends the process at once with status
// 1 and one line on standard error:
//   "PROGRAM: lost the connection to the display NAME" when the connection
//   breaks, and
//   "PROGRAM: the display NAME refused a request: ERROR" for an X protocol
//   error, which stays fatal as with Xlib's own handler.
// Xlib's own handlers call exit from inside a locked X call, and the
// library's shut-down among the exit handlers then waits for that lock for
// ever; these end without it. SIGPIPE is ignored from now on, so that a
// write to a closed connection fails and ends here or in a start-up failure
// rather than killing the program silently. Call before the library starts.
void end_on_display_errors(const char* program);
