// The report model: lines with their markup, pages against a line budget,
// and the grids with their columns and cells.

#include "report/vork_print.h"

#include "support/data_folder.h"
#include "support/dbg.h"

#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace {

const char* const kEject = "<EJECT>";

// Lines on a full page: fewer when the paper lies on its side.
int fullBudget(const wxPrintData& data)
{
    return data.GetOrientation() == wxLANDSCAPE ? 37 : 55;
}

template <typename T>
T entryOr(const std::vector<T>& v, size_t i, T fallback)
{
    return i < v.size() ? v[i] : fallback;
}

} // namespace

VORK_PRINT::VORK_PRINT(report::FontFaces* faces)
    : wxPrintout(""), mpOwnFaces(faces ? nullptr : std::make_unique<report::FontFaces>()),
      mpFaces(faces ? faces : mpOwnFaces.get())
{
    DBG_trace("VORK_PRINT", "VORK_PRINT a\n");
    mpPrintData = std::make_unique<wxPrintData>();
    mpPrintData->SetPaperId(wxPAPER_LETTER);
    VORKP_setMargins(12.55f, 12.55f, 17.57f, 12.55f);
    mpFontBody = mpFaces->font(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    mpBmpReading = std::make_unique<wxBitmap>(dataPath(data_path::kReadingPicture), wxBITMAP_TYPE_JPEG);
    mpBmpRuler = std::make_unique<wxBitmap>(dataPath(data_path::kRulerPicture), wxBITMAP_TYPE_JPEG);
}

VORK_PRINT::~VORK_PRINT()
{
    // Fonts stay with the font list; preview, frame, parent and DC are not ours.
    DBG_trace("VORK_PRINT", "~VORK_PRINT\n");
}

void VORK_PRINT::VORKP_init(const wxString& title, wxWindow* parent)
{
    mstrReportTitle = title;
    mpParent = parent;
}

void VORK_PRINT::VORKP_setMargins(float left, float right, float top, float bottom)
{
    mfltMarginLeft = left;
    mfltMarginRight = right;
    mfltMarginTop = top;
    mfltMarginBottom = bottom;
    mintLinesLeft = fullBudget(*mpPrintData);
}

int VORK_PRINT::VORKP_addLine(const wxString& line)
{
    if (line == kEject) {
        VORKP_ejectPage();
        return mintLinesLeft;
    }
    mvecLines.push_back(line);
    // Markup takes no room; the empty line is text and does.
    if (line.empty() || line[0] != '<')
        --mintLinesLeft;
    return mintLinesLeft;
}

void VORK_PRINT::VORKP_ejectPage()
{
    mvecPages.push_back(mintPageBegin);
    mintPageBegin = static_cast<int>(mvecLines.size());
    mvecPages.push_back(mintPageBegin - 1);
    mintLinesLeft = fullBudget(*mpPrintData);
}

void VORK_PRINT::VORKP_defineGrid(const std::vector<int>& widths, const std::vector<wxFont*>& fonts,
                                  const std::vector<int>& aligns)
{
    // A grid left open would shift every later grid's entries by one.
    if (mvecGrids.size() % 4 == 3)
        VORKP_endGrid();

    const int g = static_cast<int>(mvecGrids.size());
    const size_t columns = fonts.size();
    mvecGrids.push_back(static_cast<int>(mvecColWidths.size()));
    // Missing widths and alignments count as 0 (no width, left-aligned).
    mvecColWidths.push_back(entryOr(widths, 0, 0));
    for (size_t j = 0; j < columns; ++j) {
        mvecColWidths.push_back(entryOr(widths, j + 1, 0));
        mvecColFonts.push_back(fonts[j]);
        mvecColAligns.push_back(entryOr(aligns, j, 0));
    }
    mvecColFonts.push_back(nullptr);
    mvecColAligns.push_back(0);
    mvecGrids.push_back(static_cast<int>(mvecColWidths.size()) - 1);
    mvecGrids.push_back(static_cast<int>(mvecCells.size()));
    VORKP_addLine(wxString::Format("<GRID>%d", g));
}

int VORK_PRINT::VORKP_addGridRow(const std::vector<wxString>& cells, const std::vector<int>& codes)
{
    for (size_t i = 0; i < cells.size(); ++i) {
        mvecCells.push_back(cells[i]);
        mvecCellLines.push_back(entryOr(codes, i, 0));
    }
    return --mintLinesLeft;
}

void VORK_PRINT::VORKP_endGrid()
{
    // Only an open grid takes its closing entry.
    if (mvecGrids.size() % 4 == 3)
        mvecGrids.push_back(static_cast<int>(mvecCells.size()));
}

bool VORK_PRINT::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

void VORK_PRINT::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo)
{
    const int pages = static_cast<int>(mvecPages.size() / 2);
    *minPage = 1;
    *maxPage = pages;
    *selPageFrom = 1;
    *selPageTo = pages;
}

bool VORK_PRINT::HasPage(int page)
{
    return page >= 1 && page <= static_cast<int>(mvecPages.size() / 2);
}

void VORK_PRINT::VORKP_addListItems(wxTextCtrl* text)
{
    const int lines = text ? text->GetNumberOfLines() : 0;
    for (int i = 0; i < lines; ++i)
        VORKP_addLine(text->GetLineText(i));
    VORKP_ejectPage();
}

void VORK_PRINT::VORKP_addText(const wxString& text)
{
    // The default mode skips empty pieces, so blank lines are dropped.
    wxStringTokenizer pieces(text, "\n");
    while (pieces.HasMoreTokens())
        VORKP_addLine(pieces.GetNextToken());
    VORKP_ejectPage();
}

void VORK_PRINT::VORKP_addLineList(const std::vector<wxString>&) {}
