#pragma once

#include <wx/font.h>
#include <wx/string.h>

// The program was laid out with Windows' fonts: Times New Roman for the roman
// family, Arial for the report's table header and an 8-point sans serif for
// controls. On this platform the same families come out wider and taller
// (DejaVu Sans Bold is about 26 % wider than Arial Bold), so texts outgrow
// the boxes made for them. The screen and the report both ask for the
// metric-compatible faces below instead.

// The face with the same widths as that Windows face (case does not
// matter): Liberation Sans for Arial, Liberation Mono for Courier New,
// Liberation Serif for Times New Roman; empty for any other face. Whether
// it is installed is the caller's question.
wxString metricCompatibleFace(const wxString& windowsFace);

// These render with the family's usual face where the Liberation faces are
// not installed.
wxFont romanFont(int points, wxFontWeight weight);

// The font that controls had on the platform the layout was made for.
wxFont controlFont();
