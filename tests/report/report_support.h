#pragma once

// Helpers of the report tests: a report that counts its destruction, a
// printing framework stand-in that hands a printout one page, the sample
// report, and a scoped print factory.

#include "report/vork_print.h"

#include <wx/image.h>
#include <wx/printdlg.h>
#include "tests/harness/gui_test.h"

#include <memory>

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

// The number of fonts in the library's shared font list.
size_t fontsInList();

// Installs a print factory for the scope and puts wxGTK's own back after.
class ScopedPrintFactory {
public:
    explicit ScopedPrintFactory(wxPrintFactory* factory);
    ~ScopedPrintFactory();
};

// Expects the print dialog (wxGTK also runs a print without a prompt
// through it) and answers it with id.
class ExpectPrintDialog : public wxExpectModalBase<wxPrintDialogBase> {
public:
    explicit ExpectPrintDialog(int id, int* seen = nullptr) : m_id(id), m_seen(seen) {}

protected:
    int OnInvoked(wxPrintDialogBase*) const override
    {
        if (m_seen)
            ++*m_seen;
        return m_id;
    }

private:
    int m_id;
    int* m_seen;
};

} // namespace rpt
