// Drawing one report page: geometry from the device context, the decorated
// header, the footer, text lines, rules and grids.

#include "report/vork_print.h"

#include "report/report_layout.h"
#include "support/dbg.h"

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <iterator>
#include <typeinfo>

namespace {

const char* const kRule = "<LINE>";
constexpr char kGrid[] = "<GRID>";

// The number after "<GRID>" in a grid line: the index of its grid's first
// entry; -1 when no number stands there (no grid of ours).
int gridNumber(const wxString& line)
{
    long n = -1;
    if (!line.Mid(sizeof kGrid - 1).ToLong(&n))
        return -1;
    return static_cast<int>(n);
}

wxFont* makerCapitalFont(report::FontFaces& faces)
{
    return faces.font(22, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                      "BRAGGADOCIO");
}

wxFont* makerRestFont(report::FontFaces& faces)
{
    return faces.font(22, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                      "BRADLEY HAND ITC");
}

// The size of the product name, and of the report title where it fits.
constexpr int kTitlePoints = 22;

wxFont* titleFont(report::FontFaces& faces, int points = kTitlePoints)
{
    return faces.font(points, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                      "PAPYRUS");
}

wxFont* pageNumberFont(report::FontFaces& faces)
{
    return faces.font(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

wxFont* smallPrintFont(report::FontFaces& faces)
{
    return faces.font(8, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
}

// wxGTK measures an empty text as 0 high; an empty report line still takes
// a line of the page, as it takes a line of the budget.
int lineHeight(wxDC& dc, const wxString& line, int measured)
{
    return line.empty() ? dc.GetCharHeight() : measured;
}

// One straight line of a grid, in logical units.
struct Stroke {
    int x1, y1, x2, y2;
};

// Calls run(from, to) for each run of consecutive i in [0, count) for
// which on(i) holds, to being one past the run's last.
template <class On, class Run>
void forEachRun(int count, On on, Run run)
{
    int from = -1;
    for (int i = 0; i < count; ++i) {
        if (on(i)) {
            if (from < 0)
                from = i;
        } else if (from >= 0) {
            run(from, i);
            from = -1;
        }
    }
    if (from >= 0)
        run(from, count);
}

// Draws the lines with the DC's pen. A DC that draws through a graphics
// context (a memory DC, the preview's) takes them all as one path, stroked
// once; any other DC (a printer's, PostScript) line by line.
void drawStrokes(wxDC& dc, const std::vector<Stroke>& strokes)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || strokes.size() < 2) {
        for (const Stroke& s : strokes)
            dc.DrawLine(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    std::vector<wxPoint2DDouble> from, to;
    from.reserve(strokes.size());
    to.reserve(strokes.size());
    for (const Stroke& s : strokes) {
        from.emplace_back(s.x1, s.y1);
        to.emplace_back(s.x2, s.y2);
    }
    gc->StrokeLines(strokes.size(), from.data(), to.data());
}

// Where a grid's entries are, once they have been checked against the
// arrays.
struct GridSpan {
    int b = 0;       // index of the x offset in the column arrays
    int columns = 0;
    int cell0 = 0;
    int rows = 0;
};

// The grid whose entries in mvecGrids begin at n. A number that names no
// complete grid, or entries that point outside the arrays, give none, and
// nothing is drawn rather than read past them.
bool gridAt(const VORK_PRINT& r, int n, GridSpan* span)
{
    const size_t at = static_cast<size_t>(n);
    if (n < 0 || n % 4 != 0 || at + 3 >= r.mvecGrids.size())
        return false;
    const int b = r.mvecGrids[at];
    const int e = r.mvecGrids[at + 1];
    const int cell0 = r.mvecGrids[at + 2];
    const int cellEnd = r.mvecGrids[at + 3];
    if (b < 0 || e < b || static_cast<size_t>(e) >= r.mvecColWidths.size() ||
        static_cast<size_t>(e) >= r.mvecColFonts.size() ||
        static_cast<size_t>(e) >= r.mvecColAligns.size() || cell0 < 0 || cellEnd < cell0 ||
        static_cast<size_t>(cellEnd) > r.mvecCells.size())
        return false;
    span->b = b;
    span->columns = e - b;
    span->cell0 = cell0;
    span->rows = span->columns > 0 ? (cellEnd - cell0) / span->columns : 0;
    return true;
}

// The header's texts and where they stand: the product name's width, the
// title's lines with their widths, and the layout. Measured with the page's
// cached extents while a page is drawn, afresh while the fit is sought (the
// scale changes between tries).
struct Header {
    int productWidth = 0;
    report::TitleLines title;
    std::vector<int> titleWidths;
    report::HeaderLayout at;
};

Header layHeader(VORK_PRINT& r, float top, int makerHeight, bool cached)
{
    const auto extent = [&r, cached](wxFont* font, const wxString& text) {
        if (cached) {
            r.VORKP_measure(font, text);
            return wxSize(r.mintTextWidth, r.mintTextHeight);
        }
        wxSize e;
        r.mpDC->GetTextExtent(text, &e.x, &e.y);
        return e;
    };
    Header h;
    wxFont* font = titleFont(*r.mpFaces);
    r.mpDC->SetFont(*font);
    const wxSize product = extent(font, report::kProductName);
    h.productWidth = product.x;
    h.title = r.VORKP_layTitle(cached);
    font = titleFont(*r.mpFaces, h.title.points);
    r.mpDC->SetFont(*font);
    std::vector<int> heights;
    for (const wxString& line : h.title.lines) {
        const wxSize e = extent(font, line);
        h.titleWidths.push_back(e.x);
        heights.push_back(e.y);
    }
    h.at = report::headerLayout(top, makerHeight, product.y, heights, h.title.points == kTitlePoints);
    return h;
}

} // namespace

bool VORK_PRINT::OnPrintPage(int page)
{
    DBG_trace("VORK_PRINT", "OnPrintPage %d\n", page);
    mpDC = GetDC();
    if (!mpDC) {
        wxMessageBox("There was a problem getting a DC.\n", "Message", wxOK | wxCENTRE);
        return false;
    }
    VORKP_setupPage();
    int y = VORKP_drawHeaderFooter(page);

    if (HasPage(page)) {
        const int first = mvecPages[2 * page - 2];
        const int last = mvecPages[2 * page - 1];
        for (int i = first; i <= last; ++i) {
            const wxString& line = mvecLines[i];
            if (line == kRule) {
                mpDC->DrawLine(static_cast<int>(mfltLeft), y, static_cast<int>(mfltRight), y);
            } else if (line.StartsWith(kGrid)) {
                mintGrid = gridNumber(line); // not a number: nothing is drawn
                y = VORKP_drawGrid(y);
            } else {
                mpDC->DrawText(line, static_cast<int>(mfltLeft), y);
                VORKP_measure(mpFontBody, line);
                y += lineHeight(*mpDC, line, mintTextHeight);
            }
        }
    }
    mpDC = nullptr;
    return true;
}

void VORK_PRINT::VORKP_setupPage()
{
    report::PageMetrics page;
    int x = 0, unused = 0;
    GetPPIScreen(&x, &unused);
    page.ppiScreen = static_cast<float>(x);
    GetPPIPrinter(&x, &unused);
    page.ppiPrinter = static_cast<float>(x);
    mpDC->GetSize(&page.dcWidth, &unused);
    GetPageSizePixels(&page.pageWidthPx, &unused);
    GetPageSizeMM(&mintPageWidthMM, &mintPageHeightMM);
    page.pageWidthMM = mintPageWidthMM;
    page.pageHeightMM = mintPageHeightMM;

    // At full size the fullest page may not fit the paper (a Letter page
    // has no room for 44 or 48 rows of 20 units under the header): the whole
    // page is then drawn smaller, by one share for every page of the report,
    // so that each page keeps its look and every row is on the paper.
    const report::Margins margins{mfltMarginLeft, mfltMarginTop, mfltMarginRight,
                                  mfltMarginBottom};
    const report::PageGeometry full = report::pageGeometry(page, margins);
    // The width between the margins, in units, is the same at every share:
    // the title is laid out in it while the share is worked out.
    mfltLeft = full.left;
    mfltRight = full.right;
    const double fit = VORKP_fitPage(full.userScale, full.top, full.bottom);
    const report::PageGeometry g = fit < 1 ? report::pageGeometry(page, margins, fit) : full;
    mpDC->SetUserScale(g.userScale, g.userScale);
    mfltCentreMM = g.centreMM;
    mfltBottomMM = g.bottomMM;
    mfltLeft = g.left;
    mfltTop = g.top;
    mfltRight = g.right;
    mfltCentre = g.centre;
    mfltBottom = g.bottom;
}

bool VORK_PRINT::FitKey::operator==(const FitKey& o) const
{
    return dcType == o.dcType && fullScale == o.fullScale && dcWidth == o.dcWidth &&
           dcHeight == o.dcHeight && pageWidthMM == o.pageWidthMM && pageHeightMM == o.pageHeightMM &&
           std::equal(std::begin(margins), std::end(margins), std::begin(o.margins)) &&
           lines == o.lines && pages == o.pages && grids == o.grids && cells == o.cells &&
           title == o.title;
}

double VORK_PRINT::VORKP_fitPage(double fullScale, float top, float bottom)
{
    FitKey key;
    const wxDCImpl* impl = mpDC->GetImpl();
    key.dcType = &typeid(*impl);
    key.fullScale = fullScale;
    mpDC->GetSize(&key.dcWidth, &key.dcHeight);
    key.pageWidthMM = mintPageWidthMM;
    key.pageHeightMM = mintPageHeightMM;
    const float margins[4] = {mfltMarginLeft, mfltMarginTop, mfltMarginRight, mfltMarginBottom};
    std::copy(std::begin(margins), std::end(margins), std::begin(key.margins));
    key.lines = mvecLines.size();
    key.pages = mvecPages.size();
    key.grids = mvecGrids.size();
    key.cells = mvecCells.size();
    key.title = mstrReportTitle;
    if (mbFitKnown && key == mFitKey)
        return mdblFit;

    // Texts are hinted to the device's pixels, so their heights in units
    // change a little with the scale: measure again at the share found
    // until the page fits at the share it was measured at.
    double fit = 1;
    for (int round = 0; round < 6; ++round) {
        mpDC->SetUserScale(fullScale * fit, fullScale * fit);
        report::PageHeights heights;
        VORKP_measurePage(&heights.header, &heights.tallestBody, &heights.footer);
        const double share = report::fitScale(top, bottom, heights);
        if (share >= fit)
            break;
        fit = round < 5 ? share : share * 0.99;
    }
    mFitKey = key;
    mdblFit = fit;
    mbFitKnown = true;
    mExtents.clear();
    DBG_trace("VORK_PRINT", "fit %.4f for a DC %dx%d\n", fit, key.dcWidth, key.dcHeight);
    return fit;
}

void VORK_PRINT::VORKP_measurePage(int* header, int* tallestBody, int* footer)
{
    int w = 0, h0 = 0, h3 = 0;
    // The maker's name stands on the top margin line; its height is its
    // last piece's, as VORKP_drawMakerName leaves it.
    const std::vector<report::NamePiece> pieces = report::splitMakerName(report::kMakerName);
    if (!pieces.empty()) {
        mpDC->SetFont(pieces.back().capital ? *makerCapitalFont(*mpFaces)
                                            : *makerRestFont(*mpFaces));
        mpDC->GetTextExtent(pieces.back().text, &w, &h0);
    }
    *header = layHeader(*this, 0, h0, false).at.body;

    const int pages = static_cast<int>(mvecPages.size() / 2);
    mpDC->SetFont(*pageNumberFont(*mpFaces));
    mpDC->GetTextExtent(report::footerText(pages, pages), &w, &h3);
    *footer = h3;

    // Every body as OnPrintPage draws it: text lines in the body font,
    // grids 20 units a row, rules nothing.
    mpDC->SetFont(*mpFontBody);
    *tallestBody = 0;
    for (int p = 0; p < pages; ++p) {
        int body = 0;
        for (int i = mvecPages[2 * p]; i <= mvecPages[2 * p + 1]; ++i) {
            const wxString& line = mvecLines[i];
            if (line == kRule)
                continue;
            if (line.StartsWith(kGrid)) {
                GridSpan span;
                if (gridAt(*this, gridNumber(line), &span))
                    body += span.rows * report::kGridRowHeight;
                continue;
            }
            int h = 0;
            mpDC->GetTextExtent(line, &w, &h);
            body += lineHeight(*mpDC, line, h);
        }
        *tallestBody = std::max(*tallestBody, body);
    }
}

int VORK_PRINT::VORKP_drawHeaderFooter(int page)
{
    VORKP_drawMakerName();
    const Header header = layHeader(*this, mfltTop, mintTextHeight, true);

    if (mpBmpReading && mpBmpReading->IsOk())
        mpDC->DrawBitmap(*mpBmpReading, static_cast<int>(mfltRight - 93),
                         static_cast<int>(mfltTop), true);

    mstrWork = report::kProductName;
    mpFont = titleFont(*mpFaces);
    mpDC->SetFont(*mpFont);
    mintTextX = report::centredX(mfltCentre, header.productWidth);
    mpDC->DrawText(mstrWork, mintTextX, header.at.product);

    mpDC->SetPen(*wxBLACK_PEN);
    if (mpBmpRuler && mpBmpRuler->IsOk())
        mpDC->DrawBitmap(*mpBmpRuler, static_cast<int>(mfltLeft), header.at.ruler, true);

    mpFont = titleFont(*mpFaces, header.title.points);
    mpDC->SetFont(*mpFont);
    for (size_t i = 0; i < header.title.lines.size(); ++i) {
        mintTextX = report::centredX(mfltCentre, header.titleWidths[i]);
        mpDC->DrawText(header.title.lines[i], mintTextX, header.at.titleLines[i]);
    }

    const wxString footer = report::footerText(page, static_cast<int>(mvecPages.size() / 2));
    mpFont = pageNumberFont(*mpFaces);
    mpDC->SetFont(*mpFont);
    VORKP_measure(mpFont, footer);
    const int yFooter = static_cast<int>(mfltBottom - mintTextHeight);
    mpDC->DrawLine(static_cast<int>(mfltLeft), yFooter, static_cast<int>(mfltRight), yFooter);
    mintTextX = report::centredX(mfltCentre, mintTextWidth);
    mpDC->DrawText(footer, mintTextX, yFooter);

    mpFont = smallPrintFont(*mpFaces);
    mpDC->SetFont(*mpFont);
    mpDC->DrawText(report::kVersionLine, static_cast<int>(mfltLeft), yFooter);

    VORKP_measure(mpFont, report::kCopyrightNotice);
    mintTextX = static_cast<int>(mfltRight - mintTextWidth);
    mpDC->DrawText(report::kCopyrightNotice, mintTextX, static_cast<int>(mfltBottom - mintTextHeight));

    mpDC->SetFont(*mpFontBody);
    return header.at.body;
}

void VORK_PRINT::VORKP_drawMakerName()
{
    const std::vector<report::NamePiece> pieces = report::splitMakerName(report::kMakerName);
    wxFont* capitals = makerCapitalFont(*mpFaces);
    wxFont* rest = makerRestFont(*mpFaces);

    std::vector<int> widths;
    int total = 0;
    for (const report::NamePiece& piece : pieces) {
        wxFont* font = piece.capital ? capitals : rest;
        mpDC->SetFont(*font);
        VORKP_measure(font, piece.text);
        widths.push_back(mintTextWidth);
        total += mintTextWidth;
    }
    const int measuredHeight = mintTextHeight;

    mintTextX = report::centredX(mfltCentre, total);
    std::vector<int> xs;
    int x = mintTextX;
    for (const int w : widths) {
        xs.push_back(x);
        x += w;
    }

    const int y = static_cast<int>(mfltTop);
    for (const bool capital : {true, false}) {
        mpDC->SetFont(capital ? *capitals : *rest);
        for (size_t i = 0; i < pieces.size(); ++i)
            if (pieces[i].capital == capital)
                mpDC->DrawText(pieces[i].text, xs[i], y);
    }
    mintTextHeight = measuredHeight;
}

report::TitleLines VORK_PRINT::VORKP_layTitle(bool cached)
{
    const auto width = [this, cached](int points, const wxString& text) {
        wxFont* font = titleFont(*mpFaces, points);
        mpDC->SetFont(*font);
        if (cached) {
            VORKP_measure(font, text);
            return mintTextWidth;
        }
        int w = 0, h = 0;
        mpDC->GetTextExtent(text, &w, &h);
        return w;
    };
    return report::titleLines(mstrReportTitle, static_cast<int>(mfltRight - mfltLeft),
                              kTitlePoints, mpFontBody->GetPointSize(), width);
}

void VORK_PRINT::VORKP_measure(const wxFont* font, const wxString& text)
{
    const wxSize e = mExtents.of(*mpDC, font, text);
    mintTextWidth = e.x;
    mintTextHeight = e.y;
}

int VORK_PRINT::VORKP_drawGrid(int y)
{
    GridSpan span;
    if (!gridAt(*this, mintGrid, &span))
        return y;
    const int b = span.b;
    const int columns = span.columns;
    const int rows = span.rows;

    // Column edges: from the offset, width by width.
    std::vector<float> xs(static_cast<size_t>(columns) + 1);
    xs[0] = mfltLeft + mvecColWidths[b];
    for (int j = 0; j < columns; ++j)
        xs[j + 1] = xs[j] + mvecColWidths[b + 1 + j];
    std::vector<int> edge(xs.size());
    for (size_t j = 0; j < xs.size(); ++j)
        edge[j] = static_cast<int>(xs[j]);
    const int h = report::kGridRowHeight;

    // The cell texts, row by row.
    int c = span.cell0;
    const wxFont* selected = nullptr; // the font last selected by this grid
    const wxFont* current = mpFontBody; // the font in force: the body font to begin with
    for (int row = 0; row < rows; ++row) {
        const int yRow = y + row * h;
        for (int j = 0; j < columns; ++j, ++c) {
            wxFont* font = mvecColFonts[b + j];
            if (font && font->IsOk() && font != selected) {
                mpDC->SetFont(*font);
                selected = font;
                current = font;
            }
            // Only a centred or right-aligned text needs its width, and a
            // cell of blanks shows nothing: measuring and drawing text are
            // the dear part of a page.
            const wxString& text = mvecCells[c];
            if (text.find_first_not_of(' ') != wxString::npos) {
                const int align = mvecColAligns[b + j];
                if (align == wxCENTRE || align == wxRIGHT)
                    VORKP_measure(current, text);
                mpDC->DrawText(text, report::cellTextX(xs[j], xs[j + 1], mintTextWidth, align),
                               yRow);
            }
        }
    }

    // The rules, each drawn once however many cells share it: the grid's
    // top and closing lines, the cells' top lines (codes 1 and 3) and left
    // lines (codes 2 and 3) and the two side lines, joined where they meet
    // end to end, so that a row's rule or a column's edge is one stroke
    // rather than a piece for every cell.
    auto code = [&](int row, int j) {
        const size_t at = static_cast<size_t>(span.cell0) + static_cast<size_t>(row) * columns + j;
        return at < mvecCellLines.size() ? mvecCellLines[at] : 0;
    };
    std::vector<Stroke> strokes;
    if (columns == 0)
        strokes.push_back({edge[0], y, edge[0], y});
    for (int row = 0; row <= rows && columns > 0; ++row) {
        const int yy = y + row * h;
        forEachRun(
            columns,
            [&](int j) {
                const int k = row < rows ? code(row, j) : 0;
                return row == 0 || row == rows || k == 1 || k == 3;
            },
            [&](int from, int to) { strokes.push_back({edge[from], yy, edge[to], yy}); });
    }
    for (int j = 0; j <= columns; ++j) {
        forEachRun(
            rows,
            [&](int row) {
                const int k = j < columns ? code(row, j) : 0;
                return j == 0 || j == columns || k == 2 || k == 3;
            },
            [&](int from, int to) {
                strokes.push_back({edge[j], y + from * h, edge[j], y + to * h});
            });
    }
    drawStrokes(*mpDC, strokes);

    mpDC->SetFont(*mpFontBody);
    return y + rows * h;
}
