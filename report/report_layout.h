#pragma once

// The page arithmetic of the report printout, free of any device context.

#include <wx/string.h>

#include <vector>

namespace report {

// What the printing framework tells a printout about one page.
struct PageMetrics {
    float ppiScreen = 0;   // horizontal pixels per inch of the screen
    float ppiPrinter = 0;  // horizontal pixels per inch of the printer
    int dcWidth = 0;       // width of the page's device context in pixels
    int pageWidthPx = 0;   // width of the printer page in pixels
    int pageWidthMM = 0;
    int pageHeightMM = 0;
};

// Margins in millimetres.
struct Margins {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Where a page's margins fall, in the page's logical units (one screen pixel).
struct PageGeometry {
    double userScale = 1;   // device pixels per logical unit
    float unitsPerMM = 0;   // logical units per millimetre
    float centreMM = 0;     // middle between the side margins, millimetres
    float bottomMM = 0;     // bottom margin line, millimetres
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float centre = 0;
};

PageGeometry pageGeometry(const PageMetrics& page, const Margins& margins);

// x at which a text of the given width is centred on centre.
int centredX(float centre, int width);

// Inset of a cell text from the cell edge it is aligned to.
constexpr int kCellInset = 3;
// Height of a grid row.
constexpr int kGridRowHeight = 20;

// x of a cell text of width w in the cell from x to xNext, by alignment code.
int cellTextX(float x, float xNext, int w, int align);

// The footer text of page p of n.
wxString footerText(int page, int pages);

// One piece of the maker's name: a capital letter alone, or the text
// that runs from after a capital up to the next one.
struct NamePiece {
    wxString text;
    bool capital = false;
};

std::vector<NamePiece> splitMakerName(const wxString& name);

// The texts that every page carries.
extern const char* const kMakerName;
extern const char* const kProductName;
extern const char* const kVersionLine;
extern const char* const kCopyrightNotice;

} // namespace report
