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

// What the X server shows, asked on a connection of the caller's own (so
// from any thread): a rectangle of the screen (none for an empty one), and
// the pointer's picture.
struct ScreenNow {
    std::vector<unsigned long> pixels;
    std::vector<unsigned long> cursor;
    int cursorWidth = 0, cursorHeight = 0;
    std::string cursorName;
};
ScreenNow screenNow(const wxRect& r);

// How many of two pictures' pixels differ (all of the longer one's beyond
// the shorter's end).
size_t differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b);

// The number of fonts in the library's shared font list.
size_t fontsInList();

// Runs a command line; answers its exit code.
int run(const wxString& command);

// Installs a print factory for the scope and puts wxGTK's own back after.
class ScopedPrintFactory {
public:
    explicit ScopedPrintFactory(wxPrintFactory* factory);
    ~ScopedPrintFactory();
};

} // namespace rpt
