#include "report/report_fonts.h"

#include <wx/fontenum.h>
#include <wx/gdicmn.h>

#include <map>
#include <tuple>

namespace report {

namespace {

using Request = std::tuple<int, int, int, int, wxString>;

// The face that the family stands for on this machine. The font list
// matches a request without a face by family, and wxGTK reports another
// family for such fonts (a MODERN font comes back as TELETYPE), so asking
// without a face would add a new font to the list on every page.
wxString familyFace(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight)
{
    return wxFont(points, family, style, weight).GetFaceName();
}

// The face to ask the list for, worked out once for each request: a face
// this machine has stands as it is asked; a missing one, or none, becomes
// the family's own face. Only names are kept, never fonts: the list owns
// those, and a list of a later wx start-up has fonts of its own.
const wxString& resolvedFace(int points, wxFontFamily family, wxFontStyle style,
                             wxFontWeight weight, const wxString& face)
{
    static std::map<Request, wxString> faces;
    const Request key{points, family, style, weight, face};
    auto found = faces.find(key);
    if (found == faces.end()) {
        const wxString resolved =
            faceInstalled(face) ? face : familyFace(points, family, style, weight);
        found = faces.emplace(key, resolved).first;
    }
    return found->second;
}

} // namespace

bool faceInstalled(const wxString& face)
{
    return !face.empty() && wxFontEnumerator::IsValidFacename(face);
}

wxFont* listFont(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                 const wxString& face)
{
    const wxString& resolved = resolvedFace(points, family, style, weight, face);
    wxFont* font = wxTheFontList->FindOrCreateFont(points, family, style, weight, false, resolved);
    if (font && font->IsOk())
        return font;
    // An installed face that the toolkit would not open: the family's face.
    return wxTheFontList->FindOrCreateFont(points, family, style, weight, false,
                                           resolvedFace(points, family, style, weight, wxString()));
}

} // namespace report
