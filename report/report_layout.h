#pragma once

// The page arithmetic of the report printout, free of any device context.

#include <wx/string.h>

#include <functional>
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

// Where a page's margins fall, in the page's logical units (one screen pixel
// at full size; see fit).
struct PageGeometry {
    double fit = 1;         // the share of its full size at which the page is drawn
    double userScale = 1;   // device pixels per logical unit
    float unitsPerMM = 0;   // logical units per millimetre of paper
    float centreMM = 0;     // middle between the side margins, millimetres
    float bottomMM = 0;     // bottom margin line, millimetres
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    float centre = 0;
};

// The page's geometry with everything drawn at fit times its full size
// (fit 1: one unit a screen pixel). Below 1 the units shrink on paper; the
// top and bottom margins stay where they are on the paper, and the width
// between the side margins at full size, in units, stands centred between
// them.
PageGeometry pageGeometry(const PageMetrics& page, const Margins& margins, double fit = 1);

// Room kept free between the lowest body element and the footer rule.
constexpr int kFooterGap = 10;

// The heights, in logical units, that decide whether a page fits.
struct PageHeights {
    int header = 0;      // from the top margin line to where the body starts
    int tallestBody = 0; // the body of the fullest page of the report
    int footer = 0;      // from the footer rule down to the bottom margin line
};

// The share of its full size at which the fullest page fits between the
// margin lines top and bottom (in units at full size), with the gap
// kept above the footer rule: 1 when it fits as it is. Margins stay on the
// paper, so at a share k the room in units grows to (bottom - top) / k
// while the heights, in units, stay.
double fitScale(float top, float bottom, const PageHeights& heights);

// x at which a text of the given width is centred on centre.
int centredX(float centre, int width);

// Inset of a cell text from the cell edge it is aligned to.
constexpr int kCellInset = 3;
// Height of a grid row.
constexpr int kGridRowHeight = 20;

// x of a cell text of width w in the cell from x to xNext: centred for
// wxCENTRE, kCellInset from the right edge for wxRIGHT, from the left for
// anything else (wxLEFT).
int cellTextX(float x, float xNext, int w, int align);

// The report title as a page draws it: at its own size when it fits the
// width between the side margins; else on one line at the largest size
// that fits; else, where that would be smaller than the body text, at the
// body text's size on two lines at most, broken after a word where one
// ends in time, the second ending in "\u2026" when more of it remains.
struct TitleLines {
    int points = 0;
    std::vector<wxString> lines; // one or two
};

// The width, in logical units, of a text in the title's face at a size.
using TitleWidth = std::function<int(int points, const wxString& text)>;

TitleLines titleLines(const wxString& title, int room, int fullPoints, int bodyPoints,
                      const TitleWidth& width);

// Where the page header's parts stand down the page, in logical units: the
// maker's name on the top margin line, the product name 10 under it, the
// ruler 10 under the product name, the title's lines one under the other
// from 20 into the ruler, and the body 25 under the title's box. A title
// drawn below full size keeps at least a full-size line (the product
// name's height), so that the body stays where it is; two lines may take a
// little more.
struct HeaderLayout {
    int product = 0;             // y of the product name
    int ruler = 0;               // y of the ruler picture
    std::vector<int> titleLines; // y of each line of the title
    int body = 0;                // y at which the body starts
};

HeaderLayout headerLayout(float top, int makerHeight, int productHeight,
                          const std::vector<int>& titleLineHeights, bool titleAtFullSize);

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
