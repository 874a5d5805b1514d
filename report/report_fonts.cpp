#include "report/report_fonts.h"

#include <wx/fontenum.h>
#include <wx/gdicmn.h>

namespace report {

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
    return wxTheFontList->FindOrCreateFont(points, family, style, weight, false);
}

} // namespace report
