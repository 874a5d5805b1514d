#pragma once

#include <wx/gdicmn.h>

// The windows are laid out in pixels for text of the standard size. A
// desktop's larger text (GNOME's "Large Text", GDK_DPI_SCALE=1.25) grows
// every font but none of those pixels: labels lost their last lines, a
// calendar outgrew its picker and a spin control lost its "+". One factor,
// measured once at start-up, grows every position and size the windows set;
// fonts, given in points, grow by themselves and are left alone.
//
// The factor is never below 1: smaller text cuts nothing. At the standard
// size it is exactly 1, and every figure stays as it is given.
class LayoutScale {
public:
    LayoutScale() = default;
    explicit LayoutScale(double factor);

    // The scale for text that is `now` high where it is `standard` high at
    // the standard size.
    static LayoutScale fromTextHeights(double now, double standard);

    double factor() const { return m_factor; }

    // A figure of the layout at this scale, to the nearest pixel. The
    // library's "default" (-1) stays the default.
    int operator()(int pixels) const;
    wxPoint operator()(const wxPoint& at) const;
    wxSize operator()(const wxSize& size) const;

private:
    double m_factor = 1.0;
};

// The scale of the screen's text: the height of the GUI font now, against
// its height at 96 dots per inch, the standard size the layout was made at.
// Needs the display.
LayoutScale screenTextScale();
