#pragma once

class LayoutScale;
class wxStaticText;
class wxWindow;

// The copyright line of the splash and the About box, in its box of the
// layout grown by the scale. Its lines grow a little more than the text's
// size (to whole pixels), and the box was made just tall enough for two:
// it is never smaller than they are.
wxStaticText* makeCopyrightNotice(wxWindow* parent, const LayoutScale& px);
