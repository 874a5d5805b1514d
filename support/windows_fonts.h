#pragma once

#include <wx/font.h>

// The program was laid out with Windows' fonts: Times New Roman for the roman
// family and an 8-point sans serif for controls. On this platform the same
// families come out wider and taller, so texts outgrow the boxes made for
// them. These ask for the metric-compatible Liberation faces, which render
// with the family's usual face where they are not installed.

wxFont romanFont(int points, wxFontWeight weight);

// The font that controls had on the platform the layout was made for.
wxFont controlFont();
