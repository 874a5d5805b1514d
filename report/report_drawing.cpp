// Drawing one report page: geometry from the device context, the decorated
// header, the footer, text lines, rules and grids.

#include "report/vork_print.h"

#include "report/report_fonts.h"
#include "report/report_layout.h"
#include "support/dbg.h"

#include <wx/dc.h>
#include <wx/msgdlg.h>

namespace {

const char* const kRule = "<LINE>";
const char* const kGrid = "<GRID>";

wxFont* makerCapitalFont()
{
    return report::listFont(22, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                            "BRAGGADOCIO");
}

wxFont* makerRestFont()
{
    return report::listFont(22, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                            "BRADLEY HAND ITC");
}

wxFont* titleFont()
{
    return report::listFont(22, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD,
                            "PAPYRUS");
}

// wxGTK measures an empty text as 0 high; an empty report line still takes
// a line of the page, as it takes a line of the budget.
int lineHeight(wxDC& dc, const wxString& line, int measured)
{
    return line.empty() ? dc.GetCharHeight() : measured;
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
                long n = -1;
                // Not a number: no grid of ours, so nothing is drawn.
                if (!line.Mid(6).ToLong(&n))
                    n = -1;
                mintGrid = static_cast<int>(n);
                y = VORKP_drawGrid(y);
            } else {
                mpDC->DrawText(line, static_cast<int>(mfltLeft), y);
                mpDC->GetTextExtent(line, &mintTextWidth, &mintTextHeight);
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

    const report::PageGeometry g = report::pageGeometry(
        page, {mfltMarginLeft, mfltMarginTop, mfltMarginRight, mfltMarginBottom});
    mpDC->SetUserScale(g.userScale, g.userScale);
    mfltCentreMM = g.centreMM;
    mfltBottomMM = g.bottomMM;
    mfltLeft = g.left;
    mfltTop = g.top;
    mfltRight = g.right;
    mfltCentre = g.centre;
    mfltBottom = g.bottom;
}

int VORK_PRINT::VORKP_drawHeaderFooter(int page)
{
    VORKP_drawMakerName();
    const int h0 = mintTextHeight;

    if (mpBmpReading && mpBmpReading->IsOk())
        mpDC->DrawBitmap(*mpBmpReading, static_cast<int>(mfltRight - 93),
                         static_cast<int>(mfltTop), true);

    const int yProduct = static_cast<int>(mfltTop + h0 + 10);
    mstrWork = report::kProductName;
    mpFont = titleFont();
    mpDC->SetFont(*mpFont);
    mpDC->GetTextExtent(mstrWork, &mintTextWidth, &mintTextHeight);
    const int h1 = mintTextHeight;
    mintTextX = report::centredX(mfltCentre, mintTextWidth);
    mpDC->DrawText(mstrWork, mintTextX, yProduct);

    const int yRuler = yProduct + h1 + 10;
    mpDC->SetPen(*wxBLACK_PEN);
    if (mpBmpRuler && mpBmpRuler->IsOk())
        mpDC->DrawBitmap(*mpBmpRuler, static_cast<int>(mfltLeft), yRuler, true);

    mpDC->GetTextExtent(mstrReportTitle, &mintTextWidth, &mintTextHeight);
    const int h2 = mintTextHeight;
    mintTextX = report::centredX(mfltCentre, mintTextWidth);
    mpDC->DrawText(mstrReportTitle, mintTextX, yRuler + 20);
    const int bodyTop = yRuler + h2 + 25;

    const wxString footer = report::footerText(page, static_cast<int>(mvecPages.size() / 2));
    mpFont = report::listFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    mpDC->SetFont(*mpFont);
    mpDC->GetTextExtent(footer, &mintTextWidth, &mintTextHeight);
    const int yFooter = static_cast<int>(mfltBottom - mintTextHeight);
    mpDC->DrawLine(static_cast<int>(mfltLeft), yFooter, static_cast<int>(mfltRight), yFooter);
    mintTextX = report::centredX(mfltCentre, mintTextWidth);
    mpDC->DrawText(footer, mintTextX, yFooter);

    mpFont = report::listFont(8, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    mpDC->SetFont(*mpFont);
    mpDC->DrawText(report::kVersionLine, static_cast<int>(mfltLeft), yFooter);

    mpDC->GetTextExtent(report::kCopyrightNotice, &mintTextWidth, &mintTextHeight);
    mintTextX = static_cast<int>(mfltRight - mintTextWidth);
    mpDC->DrawText(report::kCopyrightNotice, mintTextX, static_cast<int>(mfltBottom - mintTextHeight));

    mpDC->SetFont(*mpFontBody);
    return bodyTop;
}

void VORK_PRINT::VORKP_drawMakerName()
{
    const std::vector<report::NamePiece> pieces = report::splitMakerName(report::kMakerName);
    wxFont* capitals = makerCapitalFont();
    wxFont* rest = makerRestFont();

    std::vector<int> widths;
    int total = 0;
    for (const report::NamePiece& piece : pieces) {
        mpDC->SetFont(piece.capital ? *capitals : *rest);
        mpDC->GetTextExtent(piece.text, &mintTextWidth, &mintTextHeight);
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

int VORK_PRINT::VORKP_drawGrid(int y)
{
    // A number that names no complete grid, or entries that point outside
    // the arrays, draw nothing rather than read past them.
    const size_t n = static_cast<size_t>(mintGrid);
    if (mintGrid < 0 || mintGrid % 4 != 0 || n + 3 >= mvecGrids.size())
        return y;
    const int b = mvecGrids[n];
    const int e = mvecGrids[n + 1];
    const int cell0 = mvecGrids[n + 2];
    const int cellEnd = mvecGrids[n + 3];
    if (b < 0 || e < b || static_cast<size_t>(e) >= mvecColWidths.size() || cell0 < 0 ||
        cellEnd < cell0 || static_cast<size_t>(cellEnd) > mvecCells.size())
        return y;

    const int columns = e - b;
    const int rows = columns > 0 ? (cellEnd - cell0) / columns : 0;
    const float xStart = mfltLeft + mvecColWidths[b];
    float xEnd = mfltLeft;
    for (int k = b; k <= e; ++k)
        xEnd += mvecColWidths[k];
    const int x0 = static_cast<int>(xStart);
    const int x1 = static_cast<int>(xEnd);

    mpDC->DrawLine(x0, y, x1, y);
    const int h = report::kGridRowHeight;
    int c = cell0;
    const wxFont* selected = nullptr; // the font last selected by this grid
    for (int row = 0; row < rows; ++row) {
        mpDC->DrawLine(x0, y, x0, y + h);
        mpDC->DrawLine(x1, y, x1, y + h);
        float x = xStart;
        for (int j = 0; j < columns; ++j, ++c) {
            const float xNext = x + mvecColWidths[b + 1 + j];
            const int left = static_cast<int>(x);
            const int code = static_cast<size_t>(c) < mvecCellLines.size() ? mvecCellLines[c] : 0;
            if (code == 1 || code == 3)
                mpDC->DrawLine(left, y, static_cast<int>(xNext), y);
            if (code == 2 || code == 3)
                mpDC->DrawLine(left, y, left, y + h);

            wxFont* font = mvecColFonts[b + j];
            if (font && font->IsOk() && font != selected) {
                mpDC->SetFont(*font);
                selected = font;
            }
            // Only a centred or right-aligned text needs its width, and a
            // cell of blanks shows nothing: measuring and drawing text are
            // the dear part of a page.
            const wxString& text = mvecCells[c];
            if (text.find_first_not_of(' ') != wxString::npos) {
                const int align = mvecColAligns[b + j];
                if (align == 0x01 || align == 0x20)
                    mpDC->GetTextExtent(text, &mintTextWidth, &mintTextHeight);
                mpDC->DrawText(text, report::cellTextX(x, xNext, mintTextWidth, align), y);
            }
            x = xNext;
        }
        y += h;
    }
    mpDC->DrawLine(x0, y, x1, y);
    mpDC->SetFont(*mpFontBody);
    return y;
}
