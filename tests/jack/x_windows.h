// The display side of the program tests: finding a program's top-level window by its title and
// closing it as a window manager's close button does.
#pragma once
#include <X11/Xlib.h>

// The top-level window whose name starts with prefix, or 0.
Window find_window(Display* d, const char* prefix);
// The number of child windows of w.
unsigned children(Display* d, Window w);
// Asks w's program to close it (WM_DELETE_WINDOW, the window manager's message).
void close_window(Display* d, Window w);
