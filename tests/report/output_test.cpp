/*
 * Drives VORK_PRINT's output paths (printing, printing to a PostScript file and previewing)
 * together with the helpers in report/printer_access.h, which decide whether output can go
 * anywhere before the library is asked. Tests swap the print factory with rpt::ScopedPrintFactory
 * so that output goes to a file. They make the print service unreachable through cupsSetServer or
 * a missing library name. Expected dialogs are answered through wxTEST_DIALOG, so any other dialog
 * fails the test. CountingReport's counter shows who frees a report: the caller, or the preview
 * frame once it closes.
 */
#include "tests/report/report_support.h"

#include "report/printer_access.h"

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/strconv.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/generic/printps.h>
#include <wx/print.h>
#include <wx/uiaction.h>

#include <cups/cups.h>

#include <chrono>
#include <memory>

namespace {

// These texts must match the shown message boxes character for character.
const char* const kPrintProblem =
    "There was a problem printing.\nPerhaps your current printer is not set correctly?";
const char* const kPreviewProblem =
    "There was a problem previewing.\nPerhaps your current printer is not set correctly?";

class ReportOutputTest : public ::testing::Test {
protected:
    void SetUp() override { rpt::ensureImageHandlers(); }
    void TearDown() override
    {
        // Nothing of a test may stay open for the next one.
        for (wxWindow* w : wxTopLevelWindows)
            w->Destroy();
        // Destroy on a top-level window only schedules deletion, so the test waits until the list
        // really empties.
        gui::waitUntil([] { return wxTopLevelWindows.empty(); }, 5000);
    }

    static size_t windows() { return wxTopLevelWindows.size(); }

    // A report of these lines that prints to a PostScript file.
    static void printToFile(VORK_PRINT& r, const wxString& path)
    {
        r.mpPrintData->SetPrintMode(wxPRINT_MODE_FILE);
        r.mpPrintData->SetFilename(path);
    }

    static wxString readText(const wxString& path)
    {
        wxString text;
        // ISO 8859-1 maps every byte to one character, so the PostScript file reads without
        // conversion failures and find works on its raw text.
        wxFFile(path, "rb").ReadAll(&text, wxConvISO8859_1);
        return text;
    }
};

// A native factory whose previews are never ready.
class NotOkPreviewFactory : public wxNativePrintFactory {
public:
    // Both overloads mark their preview as not ready, so previewing fails whichever form the
    // report calls.
    wxPrintPreviewBase* CreatePrintPreview(wxPrintout* preview, wxPrintout* printout,
                                           wxPrintDialogData* data) override
    {
        auto* p = new wxPostScriptPrintPreview(preview, printout, data);
        p->SetOk(false);
        return p;
    }
    wxPrintPreviewBase* CreatePrintPreview(wxPrintout* preview, wxPrintout* printout,
                                           wxPrintData* data) override
    {
        auto* p = new wxPostScriptPrintPreview(preview, printout, data);
        p->SetOk(false);
        return p;
    }
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST_F(ReportOutputTest, NoPageAnswersFalseAndShowsNothing)
{
    int destroyed = 0;
    auto r = std::make_unique<rpt::CountingReport>(&destroyed);
    const size_t before = windows();
    // Any dialog would fail the test through the harness.
    EXPECT_FALSE(r->VORKP_printReport(false));
    EXPECT_FALSE(r->VORKP_previewReport());
    EXPECT_FALSE(r->VORKP_printReport(true));
    EXPECT_EQ(windows(), before);
    EXPECT_EQ(r->mpPrintDialogData, nullptr);
    EXPECT_EQ(r->mpPreview, nullptr);
    // Printing or previewing an empty report does not close a page.
    EXPECT_TRUE(r->mvecPages.empty());
    r.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ReportOutputTest, PrintingClosesTheLastPageButAddsNoEmptyOne)
{
    struct Case {
        const char* name;
        std::vector<wxString> lines;
        std::vector<int> pages;
    };
    // Printing closes a page left open at the end, as in {0,1}. A report that already ends in a
    // break gets no extra empty page. The lone empty page {0,-1} still prints as one page, and a
    // markup-only line gets the page {0,0}.
    const Case cases[] = {
        {"lines without a break", {"a", "b"}, {0, 1}},
        {"lines after the last break", {"a", "<EJECT>", "b"}, {0, 0, 1, 1}},
        {"ends in a break", {"a", "<EJECT>"}, {0, 0}},
        {"only a break", {"<EJECT>"}, {0, -1}},
        {"markup only", {"<LINE>"}, {0, 0}},
    };
    // With this factory, output to a file needs no print service (see
    // WhereOutputCanGoWithoutADialog).
    rpt::ScopedPrintFactory postscript(new wxNativePrintFactory);
    const wxString path = gui::testRoot() + "/pages.ps";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old file is removed so that a failed print cannot pass on a previous run's output.
        if (wxFileExists(path))
            wxRemoveFile(path);
        VORK_PRINT r;
        for (const wxString& line : c.lines)
            r.VORKP_addLine(line);
        printToFile(r, path);
        EXPECT_TRUE(r.VORKP_printReport(false));
        EXPECT_EQ(r.mvecPages, c.pages);
        ASSERT_TRUE(r.mpPrintDialogData);
        EXPECT_EQ(r.mpPrintDialogData->GetPrintData().GetPaperId(), wxPAPER_LETTER);
        // One PostScript page per recorded page, none more.
        const wxString ps = readText(path);
        size_t printed = 0;
        // Counts the "%%Page: " comments, which PostScript output writes once per page.
        for (size_t at = ps.find("%%Page: "); at != wxString::npos; at = ps.find("%%Page: ", at + 1))
            ++printed;
        EXPECT_EQ(printed, c.pages.size() / 2);
    }
}

TEST_F(ReportOutputTest, WithoutAPrinterPrintingSaysSoAtOnce)
{
    // With a default printer, the call would really print.
    if (report::defaultPrinterKnown())
        GTEST_SKIP() << "this machine has a default printer";
    int destroyed = 0;
    auto r = std::make_unique<rpt::CountingReport>(&destroyed);
    r->VORKP_addLine("nowhere to go");
    gui::MessageBoxSeen seen;
    bool answer = false;
    const auto start = std::chrono::steady_clock::now();
    // Exactly one message box is expected, and no print dialog.
    wxTEST_DIALOG(answer = r->VORKP_printReport(false), gui::ExpectMessageBox(&seen));
    EXPECT_LT(secondsSince(start), 10.0) << "printing must not wait for a printer";
    // The call still answers true; the failure shows only in the message box.
    EXPECT_TRUE(answer);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.message, kPrintProblem);
    EXPECT_EQ(seen.caption, "Printing");
    EXPECT_TRUE(seen.style & wxOK);
    // A failed print does not free the report.
    EXPECT_EQ(destroyed, 0);
    r.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ReportOutputTest, WhereOutputCanGoWithoutADialog)
{
    const bool printer = report::defaultPrinterKnown();
    wxPrintData toPrinter;
    wxPrintData toFile;
    toFile.SetPrintMode(wxPRINT_MODE_FILE);
    toFile.SetFilename(gui::testRoot() + "/x.ps");

    // wxGTK's printing needs the print service even for a file.
    EXPECT_FALSE(report::printsToFileItself(toFile));
    // Under wxGTK's own factory, both reachability answers follow whether a default printer is
    // known.
    EXPECT_EQ(report::outputReachable(toPrinter), printer);
    EXPECT_EQ(report::outputReachable(toFile), printer);
    {
        rpt::ScopedPrintFactory postscript(new wxNativePrintFactory);
        EXPECT_TRUE(report::printsToFileItself(toFile));
        EXPECT_TRUE(report::outputReachable(toFile));
        EXPECT_FALSE(report::printsToFileItself(toPrinter));
        // Even with the PostScript factory, printer output still needs a known printer.
        EXPECT_EQ(report::outputReachable(toPrinter), printer) << "it would hand the job to lpr";
    }
}

TEST_F(ReportOutputTest, AnUnreachablePrintServiceAnswersQuickly)
{
    // Each server is unreachable in a different way: a TCP address or a socket path.
    for (const char* server : {"localhost:1", "/nonexistent/cups.sock", "127.0.0.1:9"}) {
        SCOPED_TRACE(server);
        cupsSetServer(server);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(report::defaultPrinterKnown());
        EXPECT_LT(secondsSince(start), 5.0);
    }
    // A null server restores CUPS's default, so later tests are unaffected.
    cupsSetServer(nullptr);
}

TEST_F(ReportOutputTest, WithoutThePrintServicesLibraryNoPrinterIsKnown)
{
    // A machine without libcups: the question answers at once, and a print
    // without a dialog becomes the printing error the user is shown.
    const auto start = std::chrono::steady_clock::now();
    // The argument names the library to load. When it cannot load, the answer is false at once.
    EXPECT_FALSE(report::defaultPrinterKnown("libcups-not-installed.so.2"));
    EXPECT_LT(secondsSince(start), 1.0);

    VORK_PRINT r;
    r.VORKP_addLine("x");
    r.VORKP_ejectPage();
    wxPrintDialogData data(*r.mpPrintData);
    // Arguments: the dialog data, no parent, the report as printout, no prompt, and whether output
    // is reachable.
    const report::PrintResult result = report::printOut(
        data, nullptr, &r, false, report::defaultPrinterKnown("libcups-not-installed.so.2"));
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error, wxPRINTER_ERROR);
}

TEST_F(ReportOutputTest, AReachablePrinterIsPrintedToWithoutAPrompt)
{
    // wxGTK runs even a print without a prompt through its print dialog
    // object; answering it stands in for the printer.
    VORK_PRINT r;
    r.VORKP_addLine("x");
    r.VORKP_ejectPage();
    wxPrintDialogData data(*r.mpPrintData);
    int seen = 0;
    report::PrintResult result;
    // Reachable and without a prompt, the library still shows its dialog. Cancelling it gives
    // wxPRINTER_CANCELLED, with nothing printed.
    wxTEST_DIALOG(result = report::printOut(data, nullptr, &r, false, true),
                  gui::ExpectPrintDialog(wxID_CANCEL, &seen));
    EXPECT_EQ(seen, 1) << "the library was asked to print";
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error, wxPRINTER_CANCELLED);

    // Out of reach and without a prompt the library is not asked at all:
    // the harness would fail the test on its dialog.
    result = report::printOut(data, nullptr, &r, false, false);
    EXPECT_FALSE(result.printed);
    EXPECT_EQ(result.error, wxPRINTER_ERROR);
}

TEST_F(ReportOutputTest, CancellingThePrintDialogIsReported)
{
    int destroyed = 0;
    auto r = std::make_unique<rpt::CountingReport>(&destroyed);
    r->VORKP_addLine("x");
    int dialogs = 0;
    gui::MessageBoxSeen seen;
    bool answer = false;
    // Two dialogs in this order: the print dialog, cancelled, then the message box.
    wxTEST_DIALOG(answer = r->VORKP_printReport(true), gui::ExpectPrintDialog(wxID_CANCEL, &dialogs),
                  gui::ExpectMessageBox(&seen));
    // The call answers true after a cancel, too.
    EXPECT_TRUE(answer);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(seen.message, "You canceled printing");
    EXPECT_EQ(seen.caption, "Printing");
    r.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ReportOutputTest, PreviewWindowIsCentredModalAndFreesTheReport)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "main", wxPoint(60, 40), wxSize(1300, 1000));
    ASSERT_TRUE(gui::showAndWait(parent));
    auto* other = new wxFrame(nullptr, wxID_ANY, "other", wxPoint(0, 0), wxSize(200, 100));
    ASSERT_TRUE(gui::showAndWait(other));

    int destroyed = 0;
    // Allocated with new because the preview frame frees the report when it closes, as checked
    // after Close below.
    auto* r = new rpt::CountingReport(&destroyed);
    rpt::buildSampleReport(*r);
    r->VORKP_init(rpt::kSampleTitle, parent);
    ASSERT_TRUE(r->VORKP_previewReport());
    ASSERT_NE(r->mpPreview, nullptr);
    wxPreviewFrame* frame = r->mpPreviewFrame;
    ASSERT_NE(frame, nullptr);
    wxPrintPreview* preview = r->mpPreview;
    // The third page was open until previewing closed it as {12,12}.
    EXPECT_EQ(r->mvecPages, (std::vector<int>{0, 5, 6, 11, 12, 12})) << "the last page was closed";
    EXPECT_EQ(preview->GetPrintout(), r);
    // No printout for printing means the preview bar has no Print button.
    EXPECT_EQ(preview->GetPrintoutForPrinting(), nullptr) << "no Print button";
    EXPECT_EQ(frame->GetParent(), parent);
    EXPECT_EQ(frame->GetTitle(), rpt::kSampleTitle);
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_EQ(frame->GetSize(), wxSize(750, 650));
    EXPECT_TRUE(frame->IsShown());

    // Centred on the main window rather than at (100, 100).
    const wxRect p = parent->GetScreenRect();
    // For example, a parent screen rect at x 60 and 1300 wide gives x = 60 + (1300 - 750) / 2 =
    // 335, and at y 40 and 1000 high gives y = 40 + 175 = 215.
    const wxPoint centred(p.x + (p.width - 750) / 2, p.y + (p.height - 650) / 2);
    gui::waitUntil([&] { return frame->GetScreenPosition() == centred; }, 2000);
    // The 2-pixel tolerance allows for window decorations.
    EXPECT_NEAR(frame->GetScreenPosition().x, centred.x, 2);
    EXPECT_NEAR(frame->GetScreenPosition().y, centred.y, 2);

    // Modal to the application: the other windows take no input.
    EXPECT_FALSE(parent->IsEnabled());
    EXPECT_FALSE(other->IsEnabled());
    EXPECT_TRUE(frame->IsEnabled());

    // Three pages, one for each first/last pair in mvecPages.
    gui::waitUntil([&] { return preview->GetMaxPage() == 3; });
    EXPECT_EQ(preview->GetMaxPage(), 3) << "the pages come from the report";
    // What a person sees of the page: the sheet and on it the day table, the
    // header row's two rules and one under each of the six days.
    const wxRect canvas(preview->GetCanvas()->GetScreenPosition() - frame->GetScreenPosition(),
                        preview->GetCanvas()->GetSize());
    const auto pageArea = [&](const wxImage& shot) {
        return shot.GetSubImage(canvas.Intersect(wxRect(shot.GetSize())));
    };
    const auto tableShown = [&](const wxImage& shot) {
        return rpt::sheetSeen(pageArea(shot)).tableLines == 8;
    };
    const wxImage top = gui::screenshotWhen(frame, "report_preview", tableShown);
    const rpt::SheetSeen first = rpt::sheetSeen(pageArea(top));
    EXPECT_GT(first.sheet.width, canvas.width / 2);
    EXPECT_EQ(first.tableLines, 8);
    // The whole first page, footer included, zoomed out with the bar's
    // own button as a person would.
    wxWindow* zoomOut = frame->FindWindow(wxID_PREVIEW_ZOOM_OUT);
    ASSERT_NE(zoomOut, nullptr);
    const int zoom = preview->GetZoom();
    wxUIActionSimulator sim;
    // Each click waits until the zoom falls below the start value less 5 per earlier click, so a
    // slow click is not counted twice.
    for (int i = 0; i < 4; ++i) {
        sim.MouseMove(zoomOut->ClientToScreen(wxPoint(10, 10)));
        sim.MouseClick();
        gui::waitUntil([&] { return preview->GetZoom() < zoom - 5 * i; }, 2000);
    }
    EXPECT_LT(preview->GetZoom(), zoom);
    const wxImage page = gui::screenshotWhen(
        frame, "report_preview_page", [&](const wxImage& shot) {
            const rpt::SheetSeen seen = rpt::sheetSeen(pageArea(shot));
            return seen.whole && seen.footerRule > 0;
        });
    // The whole sheet, its footer rule under the table.
    const rpt::SheetSeen whole = rpt::sheetSeen(pageArea(page));
    EXPECT_TRUE(whole.whole) << "sheet " << testing::PrintToString(whole.sheet);
    EXPECT_EQ(whole.tableLines, 8);
    // The footer rule lies below the table's lowest line.
    EXPECT_GT(whole.footerRule, whole.lowestTableLine);
    EXPECT_LT(whole.sheet.width, first.sheet.width) << "zoomed out";
    EXPECT_EQ(destroyed, 0);

    frame->Close();
    EXPECT_TRUE(gui::waitUntil([&] { return destroyed == 1; }, 5000));
    // Once the frame itself is gone, nothing is left to free the report again.
    EXPECT_TRUE(gui::waitUntil([&] { return !wxTopLevelWindows.Find(frame); }));
    EXPECT_EQ(destroyed, 1) << "the preview frees the report once";
    EXPECT_TRUE(parent->IsEnabled());
    EXPECT_TRUE(other->IsEnabled());
}

TEST_F(ReportOutputTest, PreviewThatIsNotReadyLeavesTheReportToTheCaller)
{
    const size_t before = windows();
    int destroyed = 0;
    auto r = std::make_unique<rpt::CountingReport>(&destroyed);
    r->VORKP_addLine("x");
    gui::MessageBoxSeen seen;
    bool answer = true;
    {
        // The failing factory applies only to this one call.
        rpt::ScopedPrintFactory failing(new NotOkPreviewFactory);
        wxTEST_DIALOG(answer = r->VORKP_previewReport(), gui::ExpectMessageBox(&seen));
    }
    EXPECT_FALSE(answer);
    EXPECT_EQ(seen.message, kPreviewProblem);
    EXPECT_EQ(seen.caption, "Previewing");
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_EQ(r->mpPreview, nullptr);
    EXPECT_EQ(r->GetPreview(), nullptr);
    gui::waitUntil([&] { return windows() == before; });
    EXPECT_EQ(windows(), before) << "no preview window is left";
    // A preview that was not ready leaves the report for the caller to free.
    EXPECT_EQ(destroyed, 0) << "the discarded preview did not take the report";
    r.reset();
    EXPECT_EQ(destroyed, 1);
}
