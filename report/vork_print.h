#pragma once

// The report printout: a report model (lines, pages, grids) that the
// library's printing framework prints or previews page by page.

#include "report/report_extents.h"
#include "report/report_fonts.h"
#include "report/report_layout.h"

#include <wx/bitmap.h>
#include <wx/cmndata.h>
#include <wx/prntbase.h>
#include <wx/string.h>

#include <memory>
#include <typeinfo>
#include <vector>

class wxDC;
class wxFont;
class wxPreviewFrame;
class wxPrintPreview;
class wxTextCtrl;
class wxWindow;

class VORK_PRINT : public wxPrintout {
public:
    // The report's fonts come through faces, or through faces of its own
    // when none are given.
    explicit VORK_PRINT(report::FontFaces* faces = nullptr);
    ~VORK_PRINT() override;

    // framework answers (report_model.cpp, report_drawing.cpp)
    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;

    // model (report_model.cpp)
    void VORKP_init(const wxString& title, wxWindow* parent);
    void VORKP_setMargins(float left, float right, float top, float bottom);
    int VORKP_addLine(const wxString& line);
    void VORKP_ejectPage();
    // aligns: wxLEFT, wxCENTRE or wxRIGHT for each column.
    void VORKP_defineGrid(const std::vector<int>& widths, const std::vector<wxFont*>& fonts,
                          const std::vector<int>& aligns);
    int VORKP_addGridRow(const std::vector<wxString>& cells, const std::vector<int>& codes);
    void VORKP_endGrid();
    void VORKP_addListItems(wxTextCtrl* text);
    void VORKP_addText(const wxString& text);
    // Does nothing, and nothing in the program calls it; kept on purpose.
    void VORKP_addLineList(const std::vector<wxString>& lines);

    // drawing (report_drawing.cpp)
    void VORKP_setupPage();
    // The share of its full size at which the fullest page of this report
    // fits the page that the DC stands for (fullScale: the user scale that
    // makes a unit one screen pixel).
    double VORKP_fitPage(double fullScale, float top, float bottom);
    // Header, tallest body and footer, measured on the DC as it is scaled.
    void VORKP_measurePage(int* header, int* tallestBody, int* footer);
    int VORKP_drawHeaderFooter(int page);
    // The title's size and lines on this page (report::titleLines), in the
    // width between the margins, measured through the page's cache of
    // extents or, while the share is worked out, afresh.
    report::TitleLines VORKP_layTitle(bool cached);
    void VORKP_drawMakerName();
    int VORKP_drawGrid(int y);

    // printing and preview (report_output.cpp)
    bool VORKP_printReport(bool prompt);
    bool VORKP_previewReport();

    std::unique_ptr<report::FontFaces> mpOwnFaces;
    report::FontFaces* mpFaces = nullptr; // never null
    wxString mstrReportTitle;
    wxString mstrWork;
    wxFont* mpFontBody = nullptr;
    wxFont* mpFont = nullptr;
    std::unique_ptr<wxBitmap> mpBmpReading;
    std::unique_ptr<wxBitmap> mpBmpRuler;
    std::vector<wxString> mvecLines;
    std::vector<int> mvecPages;
    int mintPageBegin = 0;
    std::vector<int> mvecGrids;
    std::vector<int> mvecColWidths;
    std::vector<wxFont*> mvecColFonts;
    std::vector<int> mvecColAligns;
    std::vector<wxString> mvecCells;
    std::vector<int> mvecCellLines;
    int mintGrid = 0;
    std::unique_ptr<wxPrintData> mpPrintData;
    std::unique_ptr<wxPrintDialogData> mpPrintDialogData;
    wxPrintPreview* mpPreview = nullptr;
    wxPreviewFrame* mpPreviewFrame = nullptr;
    wxWindow* mpParent = nullptr;
    wxDC* mpDC = nullptr;
    int mintPageWidthMM = 0;
    int mintPageHeightMM = 0;
    float mfltMarginLeft = 0;
    float mfltMarginTop = 0;
    float mfltMarginRight = 0;
    float mfltMarginBottom = 0;
    float mfltBottomMM = 0;
    float mfltCentreMM = 0;
    float mfltLeft = 0;
    float mfltTop = 0;
    float mfltRight = 0;
    float mfltBottom = 0;
    float mfltCentre = 0;
    int mintTextWidth = 0;
    int mintTextHeight = 0;
    int mintTextX = 0;
    int mintLinesLeft = 0;

    // The fit last worked out (VORKP_fitPage) and what it was worked out
    // for: every page of a print, or of a preview at one zoom, has the same.
    struct FitKey {
        const std::type_info* dcType = nullptr;
        double fullScale = 0;
        int dcWidth = 0, dcHeight = 0, pageWidthMM = 0, pageHeightMM = 0;
        float margins[4] = {0, 0, 0, 0};
        size_t lines = 0, pages = 0, grids = 0, cells = 0;
        wxString title;
        bool operator==(const FitKey& o) const;
    };
    FitKey mFitKey;
    double mdblFit = 1;
    bool mbFitKnown = false;
    // Extents of the texts drawn, measured once on the kind of page the fit
    // was worked out for; VORKP_measure leaves one in mintTextWidth and
    // mintTextHeight, as a measurement with the font selected would.
    report::TextExtents mExtents;
    void VORKP_measure(const wxFont* font, const wxString& text);
};
