#pragma once

// Fonts of the printed report, all from the library's shared font list.

#include <wx/font.h>
#include <wx/string.h>

#include <map>
#include <tuple>

namespace report {

// The face names that the shared font list knows the report's fonts by,
// one for each request, worked out the first time it is made: every later
// request is a look-up in the list by that name and makes no font, not
// even a passing one. Only names are kept, never fonts: the list owns those.
class FontFaces {
public:
    // The list's font of these attributes, not underlined, default
    // encoding. A face this machine does not have is not asked for: its
    // metric-compatible face stands in for it where that is installed
    // (Liberation Sans for Arial, metricCompatibleFace), else the family's
    // own face (asking a missing face by name gives no font of that family
    // here).
    wxFont* font(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                 const wxString& face = wxString());

    // How many times a request's face has been worked out.
    int resolved() const { return mResolved; }

private:
    using Request = std::tuple<int, int, int, int, wxString>;
    std::map<Request, wxString> mKnown;
    int mResolved = 0;
};

// Whether this machine has a font face of that name.
bool faceInstalled(const wxString& face);

} // namespace report
