#pragma once

// Fonts of the printed report, all from the library's shared font list.

#include <wx/font.h>
#include <wx/string.h>

namespace report {

// The shared list's font of these attributes, not underlined, default
// encoding. A face this machine does not have is not asked for: the
// family's own face stands in for it (asking a missing face by name gives
// no font of that family here). The face is worked out once for each
// request; every call after that is a look-up in the list and makes no font.
wxFont* listFont(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                 const wxString& face = wxString());

// Whether this machine has a font face of that name.
bool faceInstalled(const wxString& face);

} // namespace report
