#include "report/report_layout.h"

#include <wx/wxcrt.h>

namespace report {

const char* const kMakerName = "Morvane";
const char* const kProductName = "Lumora";
const char* const kVersionLine = "v2.02 www.morvane.example.com";
const char* const kCopyrightNotice = "Copyright (c) 2004-2026 Morvane. All rights reserved.";

PageGeometry pageGeometry(const PageMetrics& page, const Margins& margins, double fit)
{
    PageGeometry g;
    // Guard the divisions: a framework that reports no resolution or no page
    // width gets an unscaled page rather than infinities.
    const float ppiScreen = page.ppiScreen > 0 ? page.ppiScreen : 1.0f;
    const float ppiPrinter = page.ppiPrinter > 0 ? page.ppiPrinter : ppiScreen;
    const float scale = ppiPrinter / ppiScreen;
    const float share =
        page.pageWidthPx > 0 ? static_cast<float>(page.dcWidth) / page.pageWidthPx : 1.0f;
    const float k = fit > 0 && fit < 1 ? static_cast<float>(fit) : 1.0f;
    g.fit = k;
    g.userScale = scale * share * k;

    // Units per millimetre at full size, then of the shrunk units.
    const float fullUnitsPerMM = ppiPrinter / (scale * 25.4f);
    g.unitsPerMM = fullUnitsPerMM / k;
    g.centreMM = margins.left + (page.pageWidthMM - margins.left - margins.right) / 2;
    g.bottomMM = page.pageHeightMM - margins.bottom;

    // Everything is drawn k times its size about the page's corner, so the
    // paper's margin lines lie 1/k as many units in; across, the full
    // width between the margins keeps its units and is centred on the paper.
    const float width = (page.pageWidthMM - margins.left - margins.right) * fullUnitsPerMM;
    g.top = g.unitsPerMM * margins.top;
    g.bottom = g.unitsPerMM * g.bottomMM;
    g.centre = g.unitsPerMM * g.centreMM;
    if (k == 1.0f) {
        g.left = g.unitsPerMM * margins.left;
        g.right = (page.pageWidthMM - margins.right) * g.unitsPerMM;
    } else {
        g.left = g.centre - width / 2;
        g.right = g.centre + width / 2;
    }
    return g;
}

double fitScale(float top, float bottom, const PageHeights& heights)
{
    // Two units more for the positions that are cut to whole units.
    const double need =
        heights.header + heights.tallestBody + heights.footer + kFooterGap + 2.0;
    const double room = bottom - top;
    if (need <= 0 || room <= 0 || need <= room)
        return 1;
    return room / need;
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
