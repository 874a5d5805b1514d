#pragma once

class wxWindow;

// Shows a top-level window and has it painted on the screen at once. GTK
// maps and paints windows only from its event loop, so a window shown
// while the program is still starting would otherwise never appear.
void showNow(wxWindow* window);
