#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include "report/vork_print.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdlib>

using plan::date;

namespace {

class PrintedPlanTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        y = plan::nextYear();
    }
    void book(const wxString& title, int s, int e)
    {
        app().mpTextTitle->SetValue(title);
        app().mpSpinStart->SetValue(s);
        app().mpSpinEnd->SetValue(e);
    }
    void period(const wxDateTime& start, int days)
    {
        plan::setDay(app().mpPickStart, start);
        plan::setDay(app().mpPickFinish, start + wxDateSpan::Days(days - 1));
    }
    wxPreviewFrame* previewFrame() const
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<wxPreviewFrame*>(w))
                return f;
        return nullptr;
    }
    // Runs File > Preview and answers the report that the preview shows.
    VORK_PRINT* preview(int id = ID_PREVIEW)
    {
        app().C01_setPlan(); // as on the Plan page, which enables the command
        menu(id);
        EXPECT_EQ(app().mpReport, nullptr);
        wxPreviewFrame* frame = previewFrame();
        if (!frame)
            return nullptr;
        return dynamic_cast<VORK_PRINT*>(frame->GetControlBar()->GetPrintPreview()->GetPrintout());
    }
    void closePreview()
    {
        if (wxPreviewFrame* frame = previewFrame()) {
            frame->Close(true);
            gui::waitUntil([this] { return previewFrame() == nullptr; });
        }
    }
    // The cells of every day row, in order: each grid's cells after its
    // header row.
    static std::vector<std::vector<wxString>> dayRows(const VORK_PRINT& r)
    {
        std::vector<std::vector<wxString>> out;
        for (size_t g = 0; g + 3 < r.mvecGrids.size(); g += 4) {
            if (r.mvecColFonts[r.mvecGrids[g]] == nullptr)
                continue;
            const bool header = r.mvecCells[r.mvecGrids[g + 2]] == " Day of the week";
            if (header)
                continue;
            for (int c = r.mvecGrids[g + 2]; c < r.mvecGrids[g + 3]; c += 5)
                out.emplace_back(r.mvecCells.begin() + c, r.mvecCells.begin() + c + 5);
        }
        return out;
    }
    int y = 0;
};

} // namespace

TEST_F(PrintedPlanTest, PagesHoldFortyFourDaysThenFortyEight)
{
    struct Case {
        int days;
        int pages;
    } cases[] = {{44, 1}, {45, 2}, {92, 2}, {93, 3}};
    book("Pages", 1, 400);
    for (const Case& c : cases) {
        period(date(y, 1, 1), c.days);
        VORK_PRINT* r = preview();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mvecPages.size() / 2, size_t(c.pages)) << c.days;
        EXPECT_EQ(dayRows(*r).size(), size_t(c.days));
        // Every later page begins with a blank line and the header grid.
        for (size_t p = 1; p < r->mvecPages.size() / 2; ++p) {
            const int first = r->mvecPages[2 * p];
            EXPECT_EQ(r->mvecLines[first], " ") << c.days << "/" << p;
            EXPECT_TRUE(r->mvecLines[first + 1].StartsWith("<GRID>")) << c.days << "/" << p;
        }
        closePreview();
    }
}

TEST_F(PrintedPlanTest, OpeningLinesAndSummary)
{
    book("Sum", 1, 79);
    period(date(y, 3, 1), 10);
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->mvecLines.size(), 6u);
    EXPECT_EQ(r->mvecLines[0], " ");
    EXPECT_EQ(r->mvecLines[1], "  My plan is to read 79 pages in 10 days at about 7 pages per day.");
    EXPECT_EQ(r->mvecLines[2], " ");
    EXPECT_EQ(r->mvecLines[3], "");
    EXPECT_EQ(r->mvecLines[4], " ");
    EXPECT_EQ(r->mvecLines[5], "<GRID>0");
    EXPECT_EQ(r->mstrReportTitle, "Sum");
    EXPECT_FLOAT_EQ(r->mfltMarginLeft, 14);
    EXPECT_FLOAT_EQ(r->mfltMarginRight, 14);
    EXPECT_FLOAT_EQ(r->mfltMarginTop, 10);
    EXPECT_FLOAT_EQ(r->mfltMarginBottom, 10);
    // The header grid: widths, alignments, fonts and its one row.
    EXPECT_EQ(std::vector<int>(r->mvecColWidths.begin(), r->mvecColWidths.begin() + 6),
              (std::vector<int>{55, 120, 150, 138, 97, 50}));
    EXPECT_EQ(std::vector<int>(r->mvecColAligns.begin(), r->mvecColAligns.begin() + 5),
              (std::vector<int>{16, 16, 32, 32, 16}));
    const wxFont* header = r->mvecColFonts[0];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetPointSize(), 10);
    EXPECT_EQ(header->GetWeight(), wxFONTWEIGHT_BOLD);
    const wxFont* body = r->mvecColFonts[r->mvecGrids[4]];
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetPointSize(), 12);
    EXPECT_EQ(body->GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_TRUE(body->IsFixedWidth()) << "the modern family is a fixed-width face";
    EXPECT_NE(header, body);
    EXPECT_EQ(std::vector<wxString>(r->mvecCells.begin(), r->mvecCells.begin() + 5),
              (std::vector<wxString>{" Day of the week", "   Date", "I'll read from page ",
                                     " To page  ", " Done"}));
    closePreview();
}

TEST_F(PrintedPlanTest, DayRowsFollowThePlanPage)
{
    book("Rows", 1, 100);
    period(date(y, 5, 4), 4);
    app().mvecDaysOff.push_back(dayKey(date(y, 5, 5)));
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    const auto rows = dayRows(*r);
    ASSERT_EQ(rows.size(), 4u);
    const wxDateTime d0 = date(y, 5, 4);
    EXPECT_EQ(rows[0], (std::vector<wxString>{d0.Format("  %A"), d0.Format("  %B %d"), "1  ",
                                              "34  ", " "}));
    EXPECT_EQ(rows[1][2], "my day off");
    EXPECT_EQ(rows[1][3], "");
    EXPECT_EQ(rows[2][2], "35  ");
    EXPECT_EQ(rows[2][3], "67  ");
    EXPECT_EQ(rows[3][2], "68  ");
    EXPECT_EQ(rows[3][3], "100  ");
    // The day-off row's to-page cell has only its top line.
    const int firstDayCell = r->mvecGrids[4 + 2];
    EXPECT_EQ(r->mvecCellLines[firstDayCell + 5 + 3], 1);
    EXPECT_EQ(r->mvecCellLines[firstDayCell + 5 + 2], 3);
    EXPECT_EQ(r->mvecCellLines[firstDayCell + 3], 3);
    closePreview();
}

TEST_F(PrintedPlanTest, EdgePeriods)
{
    struct Case {
        int pages, days;
        std::vector<int> offDays; // offsets from the start
        const char* summary;
        size_t rows;
    } cases[] = {
        {26, 1, {}, "  My plan is to read 26 pages in 1 days at about 26 pages per day.", 1},
        {30, 3, {0, 1, 2}, "  My plan is to read 30 pages in 1 days at about 30 pages per day.", 3},
        {30, 3, {2}, "  My plan is to read 30 pages in 2 days at about 15 pages per day.", 3},
    };
    for (const Case& c : cases) {
        app().mvecDaysOff = {0, 0};
        book("Edge", 1, c.pages);
        const wxDateTime start = date(y, 8, 1);
        period(start, c.days);
        for (int off : c.offDays)
            app().mvecDaysOff.push_back(dayKey(start + wxDateSpan::Days(off)));
        VORK_PRINT* r = preview();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mvecLines[1], c.summary);
        const auto rows = dayRows(*r);
        ASSERT_EQ(rows.size(), c.rows);
        if (c.offDays.size() == 1) { // the finish day off: the day before ends the book
            EXPECT_EQ(rows[1][3], wxString::Format("%d  ", c.pages));
        }
        closePreview();
    }
}

TEST_F(PrintedPlanTest, FinishBeforeStartGivesOnlyTheOpeningLines)
{
    book("Back", 1, 100);
    plan::setDay(app().mpPickStart, date(y, 5, 10));
    plan::setDay(app().mpPickFinish, date(y, 5, 7));
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mvecLines.size(), 3u);
    EXPECT_TRUE(r->mvecGrids.empty());
    closePreview();
}

TEST_F(PrintedPlanTest, PreviewFromBothMenusShowsAFrameThatClosingFrees)
{
    book("Menus", 1, 50);
    period(date(y, 2, 1), 5);
    app().C01_setPlan();
    ASSERT_TRUE(app().mpMenuPrint->IsEnabled(ID_PREVIEW));
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    for (wxMenu* m : {app().mpMenuFile, app().mpMenuPrint}) {
        // A real menu event from each menu.
        wxCommandEvent ev(wxEVT_MENU, ID_PREVIEW);
        ev.SetEventObject(m);
        m->ProcessEvent(ev);
        wxPreviewFrame* frame = previewFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle(), "Menus");
        EXPECT_EQ(frame->GetSize(), wxSize(750, 650));
        closePreview();
        EXPECT_EQ(previewFrame(), nullptr);
    }
}

TEST_F(PrintedPlanTest, PrintWithoutAPrinterTellsAndComesBack)
{
    book("Print", 1, 50);
    period(date(y, 2, 1), 5);
    app().C01_setPlan();
    gui::MessageBoxSeen seen;
    wxTEST_DIALOG(menu(ID_PRINT), gui::ExpectMessageBox(&seen));
    EXPECT_EQ(seen.message, "There was a problem printing.\nPerhaps your current printer is not "
                            "set correctly?");
    EXPECT_EQ(seen.caption, "Printing");
    EXPECT_EQ(app().mpReport, nullptr);
}

TEST_F(PrintedPlanTest, HundredDayPlanRendersToPages)
{
    book("A Long Book", 1, 480);
    period(date(y, 9, 1), 100);
    for (int i = 5; i < 100; i += 7)
        app().mvecDaysOff.push_back(dayKey(date(y, 9, 1) + wxDateSpan::Days(i)));
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    gui::pump(500);
    gui::screenshot(previewFrame(), "printed-plan-preview");
    const int pages = static_cast<int>(r->mvecPages.size() / 2);
    EXPECT_EQ(pages, 3);
    closePreview();

    // Draw every page of the same plan onto a Letter page at 96 dpi.
    menu(ID_PREVIEW);
    ASSERT_NE(previewFrame(), nullptr);
    VORK_PRINT* again =
        dynamic_cast<VORK_PRINT*>(previewFrame()->GetControlBar()->GetPrintPreview()->GetPrintout());
    ASSERT_NE(again, nullptr);
    for (int p = 1; p <= pages; ++p) {
        wxBitmap page(816, 1056, 24);
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        again->SetDC(&dc);
        again->SetPageSizePixels(816, 1056);
        again->SetPageSizeMM(216, 279);
        again->SetPPIScreen(96, 96);
        again->SetPPIPrinter(96, 96);
        EXPECT_TRUE(again->OnPrintPage(p));
        dc.SelectObject(wxNullBitmap);
        const char* shots = std::getenv("LUMORA_SHOT_DIR");
        const wxString folder = shots ? wxString::FromUTF8(shots) : gui::testRoot() + "/shots";
        page.ConvertToImage().SaveFile(wxString::Format("%s/printed-plan-page-%d.png", folder, p),
                                       wxBITMAP_TYPE_PNG);
    }
    closePreview();
}
