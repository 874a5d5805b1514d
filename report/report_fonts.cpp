#include "report/report_fonts.h"

#include "support/windows_fonts.h"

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

wxFont* fromList(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                 const wxString& face)
{
    wxFont* font = wxTheFontList->FindOrCreateFont(points, family, style, weight, false, face);
    return font && font->IsOk() ? font : nullptr;
}

} // namespace

bool faceInstalled(const wxString& face)
{
    return !face.empty() && wxFontEnumerator::IsValidFacename(face);
}

wxFont* FontFaces::font(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight,
                        const wxString& face)
{
    const Request key{points, family, style, weight, face};
    const auto found = mKnown.find(key);
    if (found != mKnown.end())
        if (wxFont* font = fromList(points, family, style, weight, found->second))
            return font;

    // A face this machine has is asked for as it is; a missing one by the
    // face with its widths where that is here, so that texts keep the room
    // the layout gave them; any other, or none, or one the toolkit would
    // not open, by the family's face.
    ++mResolved;
    wxFont* font = faceInstalled(face) ? fromList(points, family, style, weight, face) : nullptr;
    const wxString compatible = metricCompatibleFace(face);
    if (!font && faceInstalled(compatible))
        font = fromList(points, family, style, weight, compatible);
    if (!font)
        font = fromList(points, family, style, weight, familyFace(points, family, style, weight));
    if (font)
        mKnown[key] = font->GetFaceName();
    return font;
}

} // namespace report
