#pragma once

class wxStaticText;

// A static text on Windows wraps its words inside its box; GTK's label keeps
// each line whole unless told to wrap. Call after the text's box is set.
void wrapInBox(wxStaticText* text);
