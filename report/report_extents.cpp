#include "report/report_extents.h"

#include <wx/dc.h>
#include <wx/font.h>

namespace report {

namespace {

bool digitsAndBlanks(const wxString& text)
{
    if (text.empty())
        return false;
    for (const wxUniChar ch : text)
        if (ch != ' ' && (ch < '0' || ch > '9'))
            return false;
    return true;
}

} // namespace

wxSize TextExtents::measure(wxDC& dc, const wxString& text)
{
    wxSize e;
    dc.GetTextExtent(text, &e.x, &e.y);
    ++m_measured;
    return e;
}

wxSize TextExtents::of(wxDC& dc, const wxFont* font, const wxString& text)
{
    OfFont& f = m_fonts[font];
    const auto found = f.byText.find(text);
    if (found != f.byText.end())
        return found->second;

    // The page's numbers: one measurement for each length, once a second
    // text of that length has measured the same (in a font whose glyphs
    // all advance alike, the blank included).
    if (f.byLengthHolds < 0)
        f.byLengthHolds = font && font->IsOk() && font->IsFixedWidth() ? 1 : 0;
    if (f.byLengthHolds == 1 && digitsAndBlanks(text)) {
        const size_t n = text.length();
        if (n < f.byLength.size() && f.byLength[n].x >= 0)
            return f.byLength[n];
        const wxSize e = measure(dc, text);
        const wxString other(text[0] == '8' ? '0' : '8', n);
        if (measure(dc, other) == e) {
            if (f.byLength.size() <= n)
                f.byLength.resize(n + 1, wxSize(-1, -1));
            f.byLength[n] = e;
            return e;
        }
        f.byLengthHolds = 0;
        f.byText.emplace(text, e);
        return e;
    }
    const wxSize e = measure(dc, text);
    f.byText.emplace(text, e);
    return e;
}

void TextExtents::clear()
{
    m_fonts.clear();
    m_measured = 0;
}

} // namespace report
