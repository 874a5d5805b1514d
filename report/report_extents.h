#pragma once

// Extents of the report's texts, each measured once on one kind of page.

#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/string.h>

#include <unordered_map>
#include <vector>

class wxDC;
class wxFont;

namespace report {

// The extents that texts measure on one kind of page: one kind of DC at
// one scale (a text measures a little differently at another scale, where
// its glyphs are hinted to other pixels, and on another kind of DC). The
// owner clears it when the kind of page changes.
class TextExtents {
public:
    // The extent of text in font, which is the font selected on dc.
    wxSize of(wxDC& dc, const wxFont* font, const wxString& text);
    void clear();
    // How many texts were measured on the DC since the last clear.
    int measured() const { return m_measured; }

private:
    struct OfFont {
        std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> byText;
        // In a fixed-width font every text of digits and blanks of one
        // length has one width; -1 while that is still to be seen, 0 when
        // the font's texts are found not to, 1 when they do.
        int byLengthHolds = -1;
        std::vector<wxSize> byLength; // by length; a width below 0: not yet measured
    };
    wxSize measure(wxDC& dc, const wxString& text);

    std::unordered_map<const wxFont*, OfFont> m_fonts;
    int m_measured = 0;
};

} // namespace report
