/*
 * Searches and counts windows one level deep in the X window tree, and closes a window by
 * messaging its program, which then ends in its own way.
 */
#include "x_windows.h"

#include <cstring>

Window find_window(Display* d, const char* prefix) {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &kids, &n))
        for (unsigned i = 0; i < n && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(d, kids[i], &name) && name) {
                if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) found = kids[i];
                XFree(name);
            }
        }
    // Xlib allocates the list and leaves it null when there are no children.
    if (kids) XFree(kids);
    return found;
}

unsigned children(Display* d, Window w) {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    XQueryTree(d, w, &root, &parent, &kids, &n);
    if (kids) XFree(kids);
    return n;
}

void close_window(Display* d, Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created w,
    // whatever events that client selected.
    XSendEvent(d, w, False, NoEventMask, &e);
    XSync(d, False);
}
