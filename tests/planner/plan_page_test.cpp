#include "tests/harness/app_fixture.h"
#include "tests/harness/child_process.h"
#include "tests/harness/plan_helpers.h"

#include "planner/plan_grid.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <climits>

using plan::date;

namespace {

class PlanPageTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        y = plan::nextYear();
    }
    // The rows that show "my day" and " off".
    std::vector<int> dayOffRows() const
    {
        std::vector<int> out;
        for (int r = 0; r < rows(); ++r)
            if (cell(r, 1) == "my day" && cell(r, 2) == " off")
                out.push_back(r);
        return out;
    }
    // Every row as text: its cells, the alignments of columns 1 and 2, its height.
    std::vector<wxString> table() const
    {
        std::vector<wxString> out;
        wxGrid* g = app().mpGrid;
        for (int r = 0; r < rows(); ++r) {
            int h1 = 0, v1 = 0, h2 = 0, v2 = 0;
            g->GetCellAlignment(r, 1, &h1, &v1);
            g->GetCellAlignment(r, 2, &h2, &v2);
            out.push_back(wxString::Format("%s|%s|%s|%d,%d|%d,%d|%d", cell(r, 0), cell(r, 1),
                                           cell(r, 2), h1, v1, h2, v2, g->GetRowSize(r)));
        }
        return out;
    }
    // Where a window of the Plan page stands on the page, whatever its scrolling.
    wxRect onPage(wxWindow* w) const
    {
        return wxRect(app().mpPanPlan->CalcUnscrolledPosition(w->GetPosition()), w->GetSize());
    }
    // The part of the page in view.
    wxRect inView() const
    {
        wxScrolledWindow* page = app().mpPanPlan;
        return wxRect(page->CalcUnscrolledPosition(wxPoint(0, 0)), page->GetClientSize());
    }
    // A cell of the table on the page.
    wxRect cellOnPage(int row, int col) const
    {
        wxGrid* g = app().mpGrid;
        const wxRect table = onPage(g);
        wxRect r = g->CellToRect(row, col);
        r.Offset(table.x + g->GetRowLabelSize(), table.y + g->GetColLabelSize());
        return r;
    }
    // A rectangle of the page on a screenshot of the main frame.
    wxRect onShot(const wxRect& pageRect) const
    {
        wxScrolledWindow* page = app().mpPanPlan;
        const wxPoint screen =
            page->ClientToScreen(page->CalcScrolledPosition(pageRect.GetPosition()));
        return wxRect(screen - app().mpFrame->GetScreenPosition(), pageRect.GetSize());
    }
    // 300 pages over a year, on the Plan page of the main window on screen.
    void showYearPlan()
    {
        ASSERT_TRUE(gui::showAndWait(app().mpFrame));
        book("B", 1, 300);
        period(date(y, 1, 1), date(y, 12, 31));
        ASSERT_TRUE(showPlan());
    }
    // The library's own row height, which the empty rows of a last block keep.
    int libraryRowHeight() const
    {
        auto* probe = new wxGrid(app().mpPanPlan, wxID_ANY);
        const int height = probe->GetDefaultRowSize();
        probe->Destroy();
        return height;
    }
    int y = 0;
};

bool isWhite(unsigned char r, unsigned char g, unsigned char b)
{
    return r > 200 && g > 200 && b > 200;
}

bool isDark(unsigned char r, unsigned char g, unsigned char b)
{
    return r < 100 && g < 100 && b < 100;
}

// The box around the dark pixels of img inside r (empty when there are none).
wxRect inkBox(const wxImage& img, const wxRect& r)
{
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = std::max(0, r.y); y <= std::min(img.GetHeight() - 1, r.GetBottom()); ++y)
        for (int x = std::max(0, r.x); x <= std::min(img.GetWidth() - 1, r.GetRight()); ++x)
            if (isDark(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? wxRect() : wxRect(wxPoint(left, top), wxPoint(right, bottom));
}


// The box around the ink of text drawn whole, black on white, in font.
wxRect drawnInk(const wxString& text, const wxFont& font)
{
    wxBitmap bitmap(200, 100);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetFont(font);
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(text, 10, 10);
    }
    const wxImage img = bitmap.ConvertToImage();
    return inkBox(img, wxRect(img.GetSize()));
}


wxString expectedSentence(const wxString& title, const wxDateTime& start, const wxDateTime& finish,
                          const wxString& off, int pages, int days, int perDay)
{
    return "I plan to start reading " + title + " on " + start.Format("%A %B %d, %Y") +
           " and to finish reading on " + finish.Format("%A %B %d, %Y") +
           ".  During this time I will take " + off + " off from reading this book." +
           wxString::Format("\n\nMy plan then is to read %d pages in %d days at about %d pages "
                            "per day.",
                            pages, days, perDay);
}

} // namespace

TEST_F(PlanPageTest, ThirtyDaysOfThreeHundredPages)
{
    book("Moon Over Harbour", 1, 300);
    const wxDateTime start = date(y, 4, 1), finish = date(y, 4, 30);
    period(start, finish);
    app().C01_setPlan();

    EXPECT_EQ(app().mpTextPlan->GetLabelText(),
              expectedSentence("Moon Over Harbour", start, finish, "no days", 300, 30, 10));
    EXPECT_EQ(app().mpTextPlan->GetSize(), wxSize(480, 150));
    ASSERT_EQ(rows(), 30);
    EXPECT_EQ(cell(0, 0), start.Format("%A %B %d, %Y"));
    EXPECT_EQ(cell(0, 1), "1");
    EXPECT_EQ(cell(0, 2), "11");
    EXPECT_EQ(cell(1, 1), "12");
    EXPECT_EQ(cell(1, 2), "21");
    EXPECT_EQ(cell(28, 1), "282");
    EXPECT_EQ(cell(28, 2), "291");
    EXPECT_EQ(cell(29, 0), finish.Format("%A %B %d, %Y"));
    EXPECT_EQ(cell(29, 1), "292");
    EXPECT_EQ(cell(29, 2), "300");
    for (int r = 0; r < 30; ++r)
        EXPECT_EQ(app().mpGrid->GetRowSize(r), 30) << r;

    // 480 wide, or wider by what the row labels need beyond their 25.
    EXPECT_EQ(app().mpGrid->GetSize(),
              wxSize(std::max(480, app().mpGrid->GetRowLabelSize() + 300 + 70 + 70 + 15),
                     30 * 30 + 90));
    EXPECT_EQ(app().mpGrid->GetPosition(), wxPoint(15, 175));
    EXPECT_EQ(app().mpTextHint->GetPosition(), wxPoint(20, 30 * 30 + 281));
    EXPECT_EQ(app().mpTextHint->GetSize(), wxSize(450, 70));
    for (wxMenu* m : {app().mpMenuFile, app().mpMenuPrint}) {
        EXPECT_TRUE(m->IsEnabled(ID_PRINT));
        EXPECT_TRUE(m->IsEnabled(ID_PREVIEW));
    }
}

TEST_F(PlanPageTest, DaysOffShowMyDayOffAndTheLastReadingDayEndsTheBook)
{
    book("T", 1, 300);
    const wxDateTime start = date(y, 4, 1), finish = date(y, 4, 30);
    period(start, finish);
    dayOff(finish);
    app().C01_setPlan();
    EXPECT_EQ(app().mpTextPlan->GetLabelText(),
              expectedSentence("T", start, finish, "one day", 300, 29, 10));
    EXPECT_EQ(cell(28, 2), "300");
    EXPECT_EQ(cell(29, 1), "my day");
    EXPECT_EQ(cell(29, 2), " off");
    int h = 0, v = 0;
    app().mpGrid->GetCellAlignment(29, 1, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);
    EXPECT_EQ(v, wxALIGN_CENTRE);
    app().mpGrid->GetCellAlignment(29, 2, &h, &v);
    EXPECT_EQ(h, wxALIGN_LEFT);
    EXPECT_EQ(v, wxALIGN_CENTRE);
    // Reading days keep the table's own alignment.
    int dh = 0, dv = 0;
    app().mpGrid->GetDefaultCellAlignment(&dh, &dv);
    app().mpGrid->GetCellAlignment(0, 1, &h, &v);
    EXPECT_EQ(h, dh);
}

TEST_F(PlanPageTest, PhrasesAndRoundingOfTheSentence)
{
    struct Case {
        int pages;
        int days;     // length of the period
        int daysOff;  // taken from the first days
        const char* phrase;
        int readingDays;
        int shown;
    } cases[] = {
        {15, 2, 0, "no days", 2, 7},
        {16, 3, 0, "no days", 3, 5},
        {17, 3, 0, "no days", 3, 6},
        {17, 4, 1, "one day", 3, 6},
        {17, 5, 2, "2 days", 3, 6},
        {40, 4, 4, "4 days", 1, 40},
    };
    for (const Case& c : cases) {
        book("B", 1, c.pages);
        const wxDateTime start = date(y, 6, 1);
        const wxDateTime finish = start + wxDateSpan::Days(c.days - 1);
        period(start, finish);
        daysOff({});
        for (int i = 0; i < c.daysOff; ++i)
            dayOff(start + wxDateSpan::Days(i));
        app().C01_setPlan();
        EXPECT_EQ(app().mpTextPlan->GetLabelText(),
                  expectedSentence("B", start, finish, c.phrase, c.pages, c.readingDays, c.shown))
            << c.pages << "/" << c.days;
        EXPECT_EQ(rows(), (c.days + 4) / 5 * 5);
    }
}

TEST_F(PlanPageTest, OneDayPlanAndTitleWithAmpersand)
{
    book("Tom & Jerry", 20, 45);
    const wxDateTime d = date(y, 2, 10);
    period(d, d);
    app().C01_setPlan();
    EXPECT_EQ(app().mpTextPlan->GetLabelText(),
              expectedSentence("Tom & Jerry", d, d, "no days", 26, 1, 26));
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(cell(0, 1), "20");
    EXPECT_EQ(cell(0, 2), "45");
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(app().mpGrid->GetSize(), wxSize(480, 5 * 30 + 90));
    // The day's row is 30 high; the empty rest of its block keeps the library's height.
    EXPECT_EQ(app().mpGrid->GetRowSize(0), 30);
    for (int r = 1; r < 5; ++r)
        EXPECT_EQ(app().mpGrid->GetRowSize(r), libraryRowHeight()) << r;
}

TEST_F(PlanPageTest, SecondCallGivesTheSameTable)
{
    book("B", 1, 70);
    period(date(y, 5, 1), date(y, 5, 7));
    app().C01_setPlan();
    const std::vector<wxString> first = table();
    app().C01_setPlan();
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(table(), first);
}

// A plan made after others shows what it shows when made first: no cell,
// alignment or row height of an earlier, longer or shorter, plan stays, and
// no selection or cursor the user left on it.
TEST_F(PlanPageTest, EarlierPlansLeaveNothingBehind)
{
    book("B", 1, 400);
    const auto twelveDays = [&] {
        daysOff({date(y, 5, 4)});
        period(date(y, 5, 1), date(y, 5, 12));
    };
    twelveDays();
    app().C01_setPlan();
    const std::vector<wxString> fresh = table();
    ASSERT_EQ(fresh.size(), 15u);

    struct Other {
        const char* what;
        wxDateTime finish;
        std::vector<int> offDays; // of May
    } others[] = {
        {"longer, days off where the twelve days read", date(y, 6, 9), {1, 2, 3, 5, 11, 13, 14}},
        {"shorter, its last block's empty rows where the twelve days are", date(y, 5, 3), {2}},
        {"the same length, every day off", date(y, 5, 12),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Other& other : others) {
        daysOff({});
        for (int day : other.offDays)
            dayOff(date(y, 5, day));
        period(date(y, 5, 1), other.finish);
        app().C01_setPlan();
        app().mpGrid->SetGridCursor(2, 2);
        app().mpGrid->SelectBlock(1, 0, 2, 2);
        twelveDays();
        app().C01_setPlan();
        EXPECT_EQ(table(), fresh) << "after a plan " << other.what;
        EXPECT_EQ(app().mpGrid->GetGridCursorCoords(), wxGridCellCoords(0, 0)) << other.what;
        EXPECT_FALSE(app().mpGrid->IsSelection()) << other.what;
    }
}

// The sentence counts as days off the rows that the table shows as "my day
// off", and so does the printed plan's count.
TEST_F(PlanPageTest, DaysOffCountIsTheTablesDaysOff)
{
    struct Case {
        const char* what;
        std::vector<int> list;
        wxDateTime start, finish;
        std::vector<int> offRows;
        const char* phrase;
        int readingDays;
        int shown;
    } cases[] = {
        // The list's zeros were counted when the period held 31 December 2001 (key 0).
        {"key 0 in the period", {0, 0}, date(2001, 12, 30), date(2002, 1, 2), {}, "no days", 4,
         25},
        // One day listed five times once gave "-2 days at about -49 pages per day".
        {"a key listed five times", {0, 0, 1097, 1097, 1097, 1097, 1097}, date(2005, 1, 1),
         date(2005, 1, 3), {1}, "one day", 2, 50},
        // 31 December 2004 and 1 January 2005 share key 1096: two days off.
        {"a key two days share", {0, 0, 1096}, date(2004, 12, 30), date(2005, 1, 2), {1, 2},
         "2 days", 2, 50},
        {"an ordinary plan", {0, 0, dayKey(date(y, 3, 3)), dayKey(date(y, 3, 8))}, date(y, 3, 1),
         date(y, 3, 10), {2, 7}, "2 days", 8, 12},
    };
    for (const Case& c : cases) {
        book("B", 1, 100);
        app().mvecDaysOff = c.list;
        period(c.start, c.finish);
        app().C01_setPlan();
        EXPECT_EQ(dayOffRows(), c.offRows) << c.what;
        EXPECT_EQ(app().C01_countDaysOff(), static_cast<int>(c.offRows.size())) << c.what;
        EXPECT_EQ(app().mpTextPlan->GetLabelText(),
                  expectedSentence("B", c.start, c.finish, c.phrase, 100, c.readingDays, c.shown))
            << c.what;
    }
}

TEST_F(PlanPageTest, FinishBeforeStartLeavesAnEmptyTable)
{
    book("B", 1, 100);
    period(date(y, 5, 10), date(y, 5, 7));
    app().C01_setPlan();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(app().mpTextHint->GetPosition(), wxPoint(20, 281));
}

TEST_F(PlanPageTest, ScreenshotsOfThePlanPage)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    book("Moon Over Harbour", 1, 240);
    period(date(y, 9, 14), date(y, 10, 13));
    daysOff({date(y, 9, 18), date(y, 9, 19)});
    ASSERT_TRUE(showPlan());
    EXPECT_EQ(rows(), 30);
    // The first and the last day's dates, each once it is drawn in view.
    auto drawn = [this](int row) {
        return [this, row](const wxImage& shot) {
            return inView().Contains(cellOnPage(row, 0)) &&
                   gui::countPixels(shot, onShot(cellOnPage(row, 0)), isDark) > 30;
        };
    };
    const wxImage top = gui::screenshotWhen(app().mpFrame, "plan-30-days", drawn(0));
    EXPECT_TRUE(drawn(0)(top)) << "first day";
    app().mpPanPlan->Scroll(0, 30);
    const wxImage end = gui::screenshotWhen(app().mpFrame, "plan-30-days-scrolled", drawn(29));
    EXPECT_TRUE(drawn(29)(end)) << "last day";
    // Its number whole in the row labels: as wide as "30" drawn uncut.
    wxGrid* g = app().mpGrid;
    const wxRect last = cellOnPage(29, 0);
    const wxRect label(onPage(g).x + 1, last.y + 2, g->GetRowLabelSize() - 2, last.height - 4);
    EXPECT_GE(inkBox(end, onShot(label)).width, drawnInk("30", g->GetLabelFont()).width);
}

// A plan of ten years: the page scrolls to its last row and the hint below.
TEST_F(PlanPageTest, TenYearPlanScrollsToItsLastRowAndTheHint)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    book("Moon Over Harbour", 1, 5000);
    const wxDateTime start = date(y, 1, 1);
    period(start, 3650);
    for (int i = 0; i < 10; ++i)
        dayOff(start + wxDateSpan::Days(3640 + i));
    ASSERT_TRUE(showPlan());
    ASSERT_EQ(rows(), 3650);

    wxScrolledWindow* page = app().mpPanPlan;
    const wxRect table = onPage(app().mpGrid), hint = onPage(app().mpTextHint);
    // Wider than 480 by what the row labels need beyond their 25.
    EXPECT_EQ(table, wxRect(15, 175, app().mpGrid->GetRowLabelSize() + 300 + 70 + 70 + 15,
                            3650 * 30 + 90));
    EXPECT_EQ(hint, wxRect(20, table.GetBottom() + 1 + 16, 450, 70));
    int unitX = 0, unitY = 0;
    page->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(wxSize(unitX, unitY), wxSize(20, 20));
    EXPECT_GE(page->GetVirtualSize().y, hint.GetBottom() + 1);

    const wxImage top = gui::screenshotWhen(app().mpFrame, "plan-10-years-top", [&](const wxImage& shot) {
        return gui::countPixels(shot, onShot(cellOnPage(0, 0)), isDark) > 30;
    });
    ASSERT_TRUE(top.IsOk());
    EXPECT_TRUE(inView().Contains(cellOnPage(0, 0)));
    EXPECT_GT(gui::countPixels(top, onShot(cellOnPage(0, 0)), isDark), 30) << "first day";
    EXPECT_GT(gui::countPixels(top, onShot(onPage(app().mpTextPlan)), isWhite), 300)
        << "plan sentence";

    // To the end, as the scroll bar takes it there (in whole units of 20).
    wxScrollWinEvent toEnd(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    page->GetEventHandler()->ProcessEvent(toEnd);
    ASSERT_TRUE(gui::waitUntil([&] { return inView().GetBottom() + 1 >= page->GetVirtualSize().y; }))
        << "view " << inView().y << " to " << inView().GetBottom() << " of "
        << page->GetVirtualSize().y;
    const wxRect lastDay = cellOnPage(3649, 0), lastTo = cellOnPage(3649, 2);
    EXPECT_TRUE(inView().Contains(lastDay)) << "view " << inView().y << ", last row " << lastDay.y;
    EXPECT_TRUE(inView().Contains(hint)) << "view " << inView().y << ", hint " << hint.y;
    EXPECT_EQ(cell(3649, 0), (start + wxDateSpan::Days(3649)).Format("%A %B %d, %Y"));
    EXPECT_EQ(cell(3639, 2), "5000"); // the last reading day, before ten days off
    EXPECT_EQ(cell(3649, 1), "my day");

    const wxImage end = gui::screenshotWhen(app().mpFrame, "plan-10-years-end", [&](const wxImage& shot) {
        return gui::countPixels(shot, onShot(lastDay), isDark) > 30;
    });
    ASSERT_TRUE(end.IsOk());
    EXPECT_GT(gui::countPixels(end, onShot(lastDay), isDark), 30) << "last day";
    EXPECT_GT(gui::countPixels(end, onShot(lastTo), isDark), 5) << "last day's \" off\"";
    EXPECT_GT(gui::countPixels(end, onShot(hint), isWhite), 300) << "hint";
}

// A short plan's page scrolls over its first 4,000 pixels, as it always did.
TEST_F(PlanPageTest, ShortPlanPageScrollsOverFourThousandPixels)
{
    book("B", 1, 300);
    period(date(y, 4, 1), date(y, 4, 30));
    app().C01_setPlan();
    wxScrolledWindow* page = app().mpPanPlan;
    EXPECT_EQ(page->GetVirtualSize(), wxSize(1800, 4000));
    int unitX = 0, unitY = 0;
    page->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(wxSize(unitX, unitY), wxSize(20, 20));
}

// Back, another finish day, Next: the page was scrolled, the new plan is
// shown from its top, and the hint still stands 16 below the table.
TEST_F(PlanPageTest, ReplanOnAScrolledPageKeepsTheHintUnderTheTable)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    book("B", 1, 300);
    period(date(y, 4, 1), date(y, 6, 30));
    ASSERT_TRUE(showPlan());
    app().mpPanPlan->Scroll(0, 40);
    ASSERT_TRUE(gui::waitUntil([&] { return inView().y == 800; }));

    menu(ID_PAGE_FINISH);
    plan::setDay(app().mpPickFinish, date(y, 6, 10));
    ASSERT_TRUE(showPlan());
    ASSERT_EQ(rows(), 75);
    EXPECT_EQ(inView().y, 0) << "the new plan from its top";
    const wxRect table = onPage(app().mpGrid);
    EXPECT_EQ(table, wxRect(15, 175,
                            std::max(480, app().mpGrid->GetRowLabelSize() + 300 + 70 + 70 + 15),
                            75 * 30 + 90));
    EXPECT_EQ(onPage(app().mpTextHint), wxRect(20, table.GetBottom() + 1 + 16, 450, 70));
}

// Every plan computation shows the page from its top, the sentence in full
// view: after a scrolled plan and a visit to another page, after a long plan
// scrolled to its end, and for the short plans whose table the page once
// scrolled into view by a unit when the table took the focus.
TEST_F(PlanPageTest, EveryPlanIsShownFromItsTop)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    ASSERT_EQ(app().mpFrame->GetSize(), wxSize(800, 600));
    wxScrolledWindow* page = app().mpPanPlan;
    const auto planOf = [&](int days, const char* what) {
        menu(ID_PAGE_BOOK);
        period(date(y, 1, 1), days);
        ASSERT_TRUE(showPlan()) << what;
        // The table takes the focus once the page is shown.
        ASSERT_TRUE(gui::waitUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == app().mpGrid || focus->GetParent() == app().mpGrid);
        })) << what;
        EXPECT_EQ(inView().y, 0) << what;
        EXPECT_TRUE(inView().Contains(onPage(app().mpTextPlan))) << what;
    };
    book("B", 1, 300);
    for (int days = 6; days <= 10; ++days)
        planOf(days, wxString::Format("a plan of %d days", days));

    planOf(365, "a year");
    page->Scroll(0, 60);
    ASSERT_TRUE(gui::waitUntil([&] { return inView().y == 1200; }));
    planOf(365, "a year again, after the Book page");

    book("B", 1, 5000);
    planOf(3653, "ten years");
    wxScrollWinEvent toEnd(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    page->GetEventHandler()->ProcessEvent(toEnd);
    ASSERT_TRUE(gui::waitUntil([&] { return inView().y > 100000; }));
    planOf(1, "one day after ten years at their end");
}

namespace {

// Where a point of the page is on the screen.
wxPoint screenPoint(wxScrolledWindow* page, const wxPoint& onPage)
{
    return page->ClientToScreen(page->CalcScrolledPosition(onPage));
}

// One step of a real mouse wheel at a point of the screen: X button 4 up, 5 down.
void wheelAt(const wxPoint& screen, bool down)
{
    const Ran wheel = runProgram({"xdotool", "mousemove", "--sync", std::to_string(screen.x),
                                  std::to_string(screen.y), "click", down ? "5" : "4"});
    ASSERT_TRUE(wheel.ok()) << wheel.told();
}

} // namespace

// The wheel scrolls the page wherever it turns: over the sentence, the
// cells, the row labels and the column labels alike, three units a step.
TEST_F(PlanPageTest, TheWheelScrollsThePageOverEveryPart)
{
    ASSERT_NO_FATAL_FAILURE(showYearPlan());
    wxGrid* g = app().mpGrid;
    const wxRect table = onPage(g);
    struct Place {
        const char* what;
        wxPoint at; // on the page
    } places[] = {
        {"the sentence", onPage(app().mpTextPlan).GetPosition() + wxPoint(100, 20)},
        {"a day cell", cellOnPage(2, 0).GetPosition() + wxPoint(150, 15)},
        {"a page cell", cellOnPage(4, 2).GetPosition() + wxPoint(30, 15)},
        {"a row label", wxPoint(table.x + g->GetRowLabelSize() / 2, cellOnPage(3, 0).y + 15)},
        {"a column label", wxPoint(cellOnPage(0, 1).x + 30, table.y + g->GetColLabelSize() / 2)},
        {"the blue margin", wxPoint(table.GetRight() + 40, table.y + 200)},
    };
    for (const Place& p : places) {
        ASSERT_EQ(inView().y, 0) << p.what;
        const wxPoint screen = screenPoint(app().mpPanPlan, p.at);
        wheelAt(screen, true);
        EXPECT_TRUE(gui::waitUntil([&] { return inView().y == 60; }))
            << p.what << ": view at " << inView().y;
        // Up again, at the same place of the screen.
        wheelAt(screen + wxPoint(1, 0), false);
        EXPECT_TRUE(gui::waitUntil([&] { return inView().y == 0; }))
            << p.what << ": view at " << inView().y;
    }
}

// Keys move the table's cursor; the page scrolls so that its cell stays in
// view, down to the last row and back up to the first.
TEST_F(PlanPageTest, ThePageFollowsTheTablesCursor)
{
    ASSERT_NO_FATAL_FAILURE(showYearPlan());
    wxGrid* g = app().mpGrid;
    wxUIActionSimulator sim;
    sim.MouseMove(screenPoint(app().mpPanPlan, cellOnPage(1, 1).GetPosition() + wxPoint(20, 15)));
    sim.MouseClick();
    ASSERT_TRUE(gui::waitUntil([&] { return g->GetGridCursorRow() == 1; }));
    const auto cursorInView = [&] {
        return inView().Contains(cellOnPage(g->GetGridCursorRow(), g->GetGridCursorCol()));
    };
    struct Press {
        const char* what;
        int key;
        int modifiers;
        int times;
    } presses[] = {
        {"Down", WXK_DOWN, wxMOD_NONE, 25},
        {"Page Down", WXK_PAGEDOWN, wxMOD_NONE, 3},
        {"Up", WXK_UP, wxMOD_NONE, 3},
        {"Ctrl+Home", WXK_HOME, wxMOD_CONTROL, 1},
        {"Ctrl+End", WXK_END, wxMOD_CONTROL, 1},
        {"Page Up", WXK_PAGEUP, wxMOD_NONE, 1},
        {"Ctrl+Home", WXK_HOME, wxMOD_CONTROL, 1},
    };
    // Page Down and Page Up go by the rows that the page shows.
    const int pageRows = app().mpPanPlan->GetClientSize().y / 30;
    for (const Press& p : presses) {
        for (int i = 0; i < p.times; ++i) {
            const wxGridCellCoords before = g->GetGridCursorCoords();
            sim.Char(p.key, p.modifiers);
            ASSERT_TRUE(gui::waitUntil([&] { return g->GetGridCursorCoords() != before; }))
                << p.what << " did not move the cursor from row " << before.GetRow();
            EXPECT_TRUE(cursorInView()) << p.what << ": cursor row " << g->GetGridCursorRow()
                                        << ", view from " << inView().y;
            if (p.key == WXK_PAGEDOWN) {
                EXPECT_EQ(g->GetGridCursorRow(), before.GetRow() + pageRows) << p.what;
            } else if (p.key == WXK_PAGEUP) {
                EXPECT_EQ(g->GetGridCursorRow(), before.GetRow() - pageRows) << p.what;
            }
        }
    }
    EXPECT_EQ(g->GetGridCursorRow(), 0);
    EXPECT_EQ(inView().y, cellOnPage(0, 0).y / 20 * 20);
}


// Every label reads whole on a plan of ten years: the last rows' numbers in
// all their digits, and both lines of the column labels inside their row.
TEST_F(PlanPageTest, LabelsReadWholeOnATenYearPlan)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    book("Moon Over Harbour", 1, 3000);
    const wxDateTime start = date(y, 1, 1);
    period(start, 3653);
    ASSERT_TRUE(showPlan());
    ASSERT_EQ(rows(), 3655);
    wxGrid* g = app().mpGrid;
    const wxRect table = onPage(g);
    const wxFont font = g->GetLabelFont();
    const auto extent = [&](const wxString& text) {
        int w = 0, h = 0;
        g->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return wxSize(w, h);
    };
    // The library draws a label 2 pixels inside each edge of its cell.
    EXPECT_GE(g->GetRowLabelSize(), extent("3655").x + 4);
    EXPECT_GE(g->GetColLabelSize(), 2 * extent("Page").y);

    // The column labels, at the top. Their edges' lines are left out.
    const wxImage top(gui::screenshot(app().mpFrame, "plan-3653-days-labels-top"));
    ASSERT_TRUE(top.IsOk());
    for (int col : {1, 2}) {
        const wxRect cell = cellOnPage(0, col);
        const wxRect label(cell.x + 2, table.y + 2, cell.width - 4, g->GetColLabelSize() - 4);
        const wxRect ink = inkBox(top, onShot(label));
        ASSERT_FALSE(ink.IsEmpty()) << "column " << col;
        // Both lines: clear of the label row's top and bottom, as tall as two lines' ink.
        EXPECT_GT(ink.y, onShot(label).y) << "column " << col;
        EXPECT_LT(ink.GetBottom(), onShot(label).GetBottom()) << "column " << col;
        EXPECT_GT(ink.height, extent("Page").y) << "column " << col;
    }

    // The last rows.
    wxScrolledWindow* page = app().mpPanPlan;
    wxScrollWinEvent toEnd(wxEVT_SCROLLWIN_BOTTOM, 0, wxVERTICAL);
    page->GetEventHandler()->ProcessEvent(toEnd);
    ASSERT_TRUE(gui::waitUntil([&] { return inView().GetBottom() + 1 >= page->GetVirtualSize().y; }));
    const wxImage end(gui::screenshot(app().mpFrame, "plan-3653-days-labels-end"));
    ASSERT_TRUE(end.IsOk());
    for (int row : {3649, 3652, 3654}) {
        const wxRect cell = cellOnPage(row, 0);
        ASSERT_TRUE(inView().Contains(cell)) << row;
        const wxRect label(table.x + 1, cell.y + 2, g->GetRowLabelSize() - 2, cell.height - 4);
        const wxRect ink = inkBox(end, onShot(label));
        const wxString number = g->GetRowLabelValue(row);
        EXPECT_EQ(number, wxString::Format("%d", row + 1));
        // All four digits whole: as wide as the number's ink drawn uncut,
        // clear of the left edge.
        EXPECT_GE(ink.width, drawnInk(number, font).width) << number;
        EXPECT_GT(ink.x, onShot(label).x) << number;
    }
}
