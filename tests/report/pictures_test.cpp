// Pictures of the sample report for a person to look at: the pages drawn
// as the preview draws them, and the pages that the library's PostScript
// printer writes, turned into PNG files. Both go to the shots folder.

#include "tests/report/report_support.h"
#include "tests/harness/child_process.h"

#include <wx/filefn.h>
#include <wx/print.h>

namespace {

class ReportPicturesTest : public ::testing::Test {
protected:
    void SetUp() override { rpt::ensureImageHandlers(); }
};

// The longest run of dark pixels in row y.
int darkRun(const wxImage& image, int y)
{
    int best = 0, run = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
        if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100 && image.GetBlue(x, y) < 100)
            best = std::max(best, ++run);
        else
            run = 0;
    }
    return best;
}

// Whether the lowest quarter of the page holds a dark line over most of
// the width between the margins: the footer rule.
bool hasFooterRule(const wxImage& image, double marginsWidth)
{
    for (int y = image.GetHeight() * 3 / 4; y < image.GetHeight(); ++y)
        if (darkRun(image, y) > marginsWidth * 0.95)
            return true;
    return false;
}

} // namespace

TEST_F(ReportPicturesTest, SamplePagesAsThePreviewDrawsThem)
{
    VORK_PRINT r;
    rpt::buildSampleReport(r);
    r.VORKP_ejectPage();
    ASSERT_EQ(r.mvecPages.size(), 6u);
    rpt::PageSetup screen;
    screen.ppiPrinter = 96; // one pixel a unit
    for (int page = 1; page <= 3; ++page) {
        const wxImage image = rpt::renderPage(r, page, screen);
        ASSERT_EQ(image.GetSize(), wxSize(816, 1056));
        EXPECT_TRUE(hasFooterRule(image, (216 - 25.1) * 96 / 25.4)) << "page " << page;
        const wxString path = wxString::Format("%s/report_page_%d.png", gui::shotFolder(), page);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
    }
}

TEST_F(ReportPicturesTest, SamplePagesAsThePostScriptPrinterWritesThem)
{
    if (!onPath("ps2pdf") || !onPath("pdftoppm"))
        GTEST_SKIP() << "ps2pdf or pdftoppm missing";
    const wxString dir = gui::shotFolder();
    const wxString ps = dir + "/report_printed.ps";
    const wxString pdf = dir + "/report_printed.pdf";
    for (const wxString& old : {ps, pdf, dir + "/report_printed-1.png", dir + "/report_printed-2.png",
                                dir + "/report_printed-3.png", dir + "/report_printed-4.png"})
        if (wxFileExists(old))
            wxRemoveFile(old);
    {
        rpt::ScopedPrintFactory postscript(new wxNativePrintFactory);
        VORK_PRINT r;
        rpt::buildSampleReport(r);
        r.mpPrintData->SetPrintMode(wxPRINT_MODE_FILE);
        r.mpPrintData->SetFilename(ps);
        EXPECT_TRUE(r.VORKP_printReport(false));
    }
    ASSERT_TRUE(wxFileExists(ps));
    const Ran converted = runProgram(
        {"ps2pdf", "-sPAPERSIZE=letter", "-dFIXEDMEDIA", ps.utf8_string(), pdf.utf8_string()});
    ASSERT_TRUE(converted.ok()) << converted.told();
    const Ran pages = runProgram(
        {"pdftoppm", "-r", "72", "-png", pdf.utf8_string(), (dir + "/report_printed").utf8_string()});
    ASSERT_TRUE(pages.ok()) << pages.told();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const wxString png = wxString::Format("%s/report_printed-%d.png", dir, page);
        wxImage image;
        ASSERT_TRUE(image.LoadFile(png, wxBITMAP_TYPE_PNG));
        // A Letter page at 72 dpi.
        EXPECT_EQ(image.GetSize(), wxSize(612, 792));
        EXPECT_TRUE(hasFooterRule(image, (216 - 25.1) * 72 / 25.4));
    }
    EXPECT_FALSE(wxFileExists(dir + "/report_printed-4.png")) << "three pages, no more";
}
