// On a local display the library draws through a System V shared-memory
// segment that the program and the X server both attach, and only its own
// shut-down removes it: a program that ends any other way would leave it in
// the system until reboot.
#pragma once

// Marks every shared-memory segment that this process created for removal.
// A marked segment lives on while it is attached and goes away with its
// last detach, so drawing goes on through it and nothing is left however
// the process ends. Call once the graphics mode is set (the server has
// attached it by then), and before a death that comes earlier. Where the
// library draws without shared memory there is none, and it does nothing.
void release_screen_memory();
