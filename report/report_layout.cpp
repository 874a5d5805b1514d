#include "report/report_layout.h"

#include <wx/wxcrt.h>

namespace report {

const char* const kMakerName = "Morvane";
const char* const kProductName = "Lumora";
const char* const kVersionLine = "v2.02 www.morvane.example.com";
const char* const kCopyrightNotice = "Copyright (c) 2004-2026 Morvane. All rights reserved.";

PageGeometry pageGeometry(const PageMetrics& page, const Margins& margins)
{
    PageGeometry g;
    // Guard the divisions: a framework that reports no resolution or no page
    // width gets an unscaled page rather than infinities.
    const float ppiScreen = page.ppiScreen > 0 ? page.ppiScreen : 1.0f;
    const float ppiPrinter = page.ppiPrinter > 0 ? page.ppiPrinter : ppiScreen;
    const float scale = ppiPrinter / ppiScreen;
    const float share =
        page.pageWidthPx > 0 ? static_cast<float>(page.dcWidth) / page.pageWidthPx : 1.0f;
    g.userScale = scale * share;

    g.unitsPerMM = ppiPrinter / (scale * 25.4f);
    g.centreMM = margins.left + (page.pageWidthMM - margins.left - margins.right) / 2;
    g.bottomMM = page.pageHeightMM - margins.bottom;

    g.left = g.unitsPerMM * margins.left;
    g.top = g.unitsPerMM * margins.top;
    g.right = (page.pageWidthMM - margins.right) * g.unitsPerMM;
    g.centre = g.unitsPerMM * g.centreMM;
    g.bottom = g.unitsPerMM * g.bottomMM;
    return g;
}

int centredX(float centre, int width)
{
    return static_cast<int>(centre - width / 2);
}

int cellTextX(float x, float xNext, int w, int align)
{
    switch (align) {
    case 0x01: // wxCENTRE
        return static_cast<int>(x + (xNext - x) / 2 - w / 2);
    case 0x20: // wxRIGHT
        return static_cast<int>(xNext - w - kCellInset);
    default:
        return static_cast<int>(x + kCellInset);
    }
}

wxString footerText(int page, int pages)
{
    return wxString::Format("page %d  of  %d", page, pages);
}

std::vector<NamePiece> splitMakerName(const wxString& name)
{
    std::vector<NamePiece> pieces;
    for (const wxUniChar ch : name) {
        if (wxIsupper(ch)) {
            pieces.push_back({wxString(ch), true});
        } else {
            if (pieces.empty() || pieces.back().capital)
                pieces.push_back({wxString(), false});
            pieces.back().text += ch;
        }
    }
    return pieces;
}

} // namespace report
