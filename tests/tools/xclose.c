/* Sends WM_DELETE_WINDOW to every top-level window whose title matches,
   as a window manager does when the close box is clicked.
   usage: xclose TITLE   (exit 0 when at least one window was told) */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <string.h>

static int closeMatching(Display* dpy, Window w, const char* title, Atom protocols, Atom del)
{
    int found = 0;
    char* name = NULL;
    XWindowAttributes attrs;
    int viewable = XGetWindowAttributes(dpy, w, &attrs) && attrs.map_state == IsViewable;
    if (viewable && XFetchName(dpy, w, &name) && name) {
        if (strcmp(name, title) == 0) {
            XEvent ev;
            memset(&ev, 0, sizeof ev);
            ev.xclient.type = ClientMessage;
            ev.xclient.window = w;
            ev.xclient.message_type = protocols;
            ev.xclient.format = 32;
            ev.xclient.data.l[0] = (long)del;
            ev.xclient.data.l[1] = CurrentTime;
            XSendEvent(dpy, w, False, NoEventMask, &ev);
            found = 1;
        }
    }
    if (name)
        XFree(name);
    Window root, parent, *children = NULL;
    unsigned int n = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i)
            found |= closeMatching(dpy, children[i], title, protocols, del);
        if (children)
            XFree(children);
    }
    return found;
}

/* Windows may go away while the tree is walked; that is no failure. */
static int ignoreErrors(Display* dpy, XErrorEvent* ev)
{
    (void)dpy;
    (void)ev;
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: xclose TITLE\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy)
        return 2;
    XSetErrorHandler(ignoreErrors);
    Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    Atom del = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    int found = closeMatching(dpy, DefaultRootWindow(dpy), argv[1], protocols, del);
    XFlush(dpy);
    XCloseDisplay(dpy);
    return found ? 0 : 1;
}
