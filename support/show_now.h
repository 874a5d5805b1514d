#pragma once

class wxWindow;

// Showing a top-level window while the program is still starting. GTK maps
// and paints windows only from its event loop, so such a window would
// otherwise never appear. Showing is split in two so that the work between
// the two calls overlaps the X server's mapping of the window.

// Shows the window and sends the requests that map it, without waiting.
void showSoon(wxWindow* window);

// Waits (bounded) until the window is mapped and has it painted on the
// screen at once.
void paintNow(wxWindow* window);
