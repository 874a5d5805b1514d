#pragma once

// Helpers of the report tests: a report that counts its destruction, a
// printing framework stand-in that hands a printout one page, the sample
// report, and a scoped print factory.

#include "report/vork_print.h"

#include <wx/image.h>
#include "tests/harness/gui_test.h"

#include <memory>
#include <string>
#include <vector>

class wxDC;
class wxPrintFactory;

namespace rpt {

// JPEG for the report pictures, PNG for the files the tests write.
void ensureImageHandlers();

// A report that adds one to *destroyed when it is destroyed.
class CountingReport : public VORK_PRINT {
public:
    explicit CountingReport(int* destroyed) : m_destroyed(destroyed) {}
    ~CountingReport() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// A page as the printing framework describes it: Letter unless told.
struct PageSetup {
    int ppiScreen = 96;
    int ppiPrinter = 192;
    wxSize pageMM{216, 279};
    double inchesWide = 8.5, inchesHigh = 11;
    wxSize pagePixels() const
    {
        return {static_cast<int>(ppiPrinter * inchesWide + 0.5),
                static_cast<int>(ppiPrinter * inchesHigh + 0.5)};
    }
};

// An A4 page (210 by 297 mm) at that printer resolution.
PageSetup a4Page(int ppiPrinter = 192);

// Gives the printout the DC and the page figures that the framework would.
void attachPage(wxPrintout& printout, wxDC* dc, const PageSetup& page);

// Draws page p onto a memory DC dcWidth pixels wide (0: the page's own
// width, the height in proportion) and answers what it shows.
wxImage renderPage(VORK_PRINT& report, int page, const PageSetup& setup, int dcWidth = 0);

// Three pages: text, a rule and two grids with mixed line codes,
// alignments and fonts; the last page ends without a page break.
void buildSampleReport(VORK_PRINT& report);
extern const char* const kSampleTitle;

// What the X server shows, asked on connections of the caller's own (so
// from any thread): a rectangle of the screen (none for an empty one), and
// the pointer's picture.
struct ScreenNow {
    wxImage pixels;
    std::vector<unsigned long> cursor;
    int cursorWidth = 0, cursorHeight = 0;
    std::string cursorName;
};
ScreenNow screenNow(const wxRect& r);

// How many of two pictures' pixels differ (all of the longer one's beyond
// the shorter's end).
size_t differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b);
// The pixels of a picture, and those two pictures do not share (all of them
// for pictures of other sizes).
size_t pixels(const wxImage& img);
size_t differing(const wxImage& a, const wxImage& b);

// The number of fonts in the library's shared font list.
size_t fontsInList();

// Pictures of pages, printed or shown by the preview.
// Whether a pixel is ink: dark enough to be text or a line; or, on a page
// drawn small, where thin lines come out grey, any grey of them.
bool dark(const wxImage& img, int x, int y);
bool greyOrDarker(const wxImage& img, int x, int y);
// The smallest rectangle that holds every white pixel of a picture: the
// sheet, on the preview's grey.
wxRect whiteArea(const wxImage& img);

// A dark horizontal line of a picture: its row and its length in pixels.
struct Line {
    int y;
    int length;
};
// The dark horizontal lines of a picture a quarter of its width long or
// longer, top to bottom; a line two rows thick counts once.
std::vector<Line> horizontalLines(const wxImage& img,
                                  bool (*ink)(const wxImage&, int, int) = dark);
// The rows of the lines from least to below times the longest line long.
// The longest lines of a page run across its whole text width (the ruler
// picture's edges, the footer rule); the table's are about 0.78 of that.
std::vector<int> linesOf(const std::vector<Line>& lines, double least, double below = 2);
// Lengths of lines against the longest of their page: a rule runs the
// whole text width, a line of the table about 0.78 of it.
constexpr double kRule = 0.95;
constexpr double kTableLine = 0.5;

// What a picture of the preview's page area shows of the page.
struct SheetSeen {
    wxRect sheet;             // the paper, on the picture
    int tableLines = 0;       // the table's rules on it (a quarter of the sheet wide or more)
    int lowestTableLine = -1; // the row of the lowest of them on the sheet
    int footerRule = -1;      // the row of a rule across the lowest quarter of the sheet
    // Whether the whole sheet lies inside the picture, grey all round it.
    bool whole = false;
};
SheetSeen sheetSeen(const wxImage& pageArea);

// Installs a print factory for the scope and puts wxGTK's own back after.
class ScopedPrintFactory {
public:
    explicit ScopedPrintFactory(wxPrintFactory* factory);
    ~ScopedPrintFactory();
};

} // namespace rpt
