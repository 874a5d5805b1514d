#include "report/report_fonts.h"

#include <wx/fontenum.h>
#include <wx/gdicmn.h>

namespace report {

namespace {

// The face that the family stands for on this machine. The font list
// matches a request without a face by family, and wxGTK reports another
// family for such fonts (a MODERN font comes back as TELETYPE), so asking
// without a face would add a new font to the list on every page.
wxString familyFace(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight)
{
    return wxFont(points, family, style, weight).GetFaceName();
}

} // namespace

bool faceInstalled(const wxString& face)
{
    return !face.empty() && wxFontEnumerator::IsValidFacename(face);
}

wxFont* listFont(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                 const wxString& face)
{
    if (faceInstalled(face)) {
        wxFont* font = wxTheFontList->FindOrCreateFont(points, family, style, weight, false, face);
        if (font && font->IsOk())
            return font;
    }
    return wxTheFontList->FindOrCreateFont(points, family, style, weight, false,
                                           familyFace(points, family, style, weight));
}

} // namespace report
