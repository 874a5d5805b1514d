#include "report/report_layout.h"

#include "support/product.h"

#include <wx/wxcrt.h>

#include <algorithm>

namespace report {

const char* const kMakerName = kProductMaker;
const char* const kProductName = ::kProductName;
const char* const kVersionLine = kPrintedVersionLine;
const char* const kCopyrightNotice = kPrintedCopyrightNotice;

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

namespace {

// The length of the longest start of text that, with suffix after it, is
// no wider than room. No glyph is narrower than a unit, so no more than
// room characters are ever tried: a title of tens of thousands of
// characters is measured in short pieces.
size_t fittingLength(const wxString& text, int room, const wxString& suffix, int points,
                     const TitleWidth& width)
{
    size_t lo = 0, hi = std::min(text.length(), static_cast<size_t>(std::max(room, 0)));
    while (lo < hi) {
        const size_t mid = lo + (hi - lo + 1) / 2;
        if (width(points, text.Left(mid) + suffix) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

const wxChar kEllipsis = 0x2026;

} // namespace

TitleLines titleLines(const wxString& title, int room, int fullPoints, int bodyPoints,
                      const TitleWidth& width)
{
    const int full = width(fullPoints, title);
    if (full <= room || title.empty())
        return {fullPoints, {title}};

    // Widths grow with the size: start from the size in proportion and
    // step down while hinting keeps it too wide.
    int points = static_cast<int>(static_cast<double>(fullPoints) * room / full);
    points = std::min(points, fullPoints - 1);
    for (; points >= bodyPoints; --points)
        if (width(points, title) <= room)
            return {points, {title}};

    TitleLines out{bodyPoints, {}};
    size_t n = std::max<size_t>(fittingLength(title, room, "", bodyPoints, width), 1);
    if (n < title.length() && title[n] != ' ') {
        const size_t blank = title.Left(n).find_last_of(' ');
        if (blank != wxString::npos && title.Left(blank).find_first_not_of(' ') != wxString::npos)
            n = blank;
    }
    out.lines.push_back(wxString(title.Left(n)).Trim(true));
    wxString rest = title.Mid(n);
    rest.Trim(false);
    if (rest.empty())
        return out;
    if (rest.length() <= static_cast<size_t>(std::max(room, 0)) && width(bodyPoints, rest) <= room) {
        out.lines.push_back(rest);
        return out;
    }
    const wxString ellipsis(kEllipsis);
    wxString second = rest.Left(fittingLength(rest, room, ellipsis, bodyPoints, width));
    out.lines.push_back(second.Trim(true) + ellipsis);
    return out;
}

int centredX(float centre, int width)
{
    return static_cast<int>(centre - width / 2);
}

int cellTextX(float x, float xNext, int w, int align)
{
    switch (align) {
    case wxCENTRE:
        return static_cast<int>(x + (xNext - x) / 2 - w / 2);
    case wxRIGHT:
        return static_cast<int>(xNext - w - kCellInset);
    default:
        return static_cast<int>(x + kCellInset);
    }
}

HeaderLayout headerLayout(float top, int makerHeight, int productHeight,
                          const std::vector<int>& titleLineHeights, bool titleAtFullSize)
{
    HeaderLayout at;
    at.product = static_cast<int>(top + makerHeight + 10);
    at.ruler = at.product + productHeight + 10;
    int lines = 0;
    for (const int height : titleLineHeights) {
        at.titleLines.push_back(at.ruler + 20 + lines);
        lines += height;
    }
    const int box = titleAtFullSize ? lines : std::max(lines, productHeight);
    at.body = at.ruler + box + 25;
    return at;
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
