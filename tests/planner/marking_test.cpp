/*
 * Tests how the planner's date pickers mark a reading period and days off, and how they refuse bad
 * start and finish days. MarkingTest starts the app before each test and keeps plan::nextYear() in
 * y for the periods it sets. Most tests set a period, mark every panel with markAll, and read the
 * marks back as plan::looks strings, one character per day of the month. A chosen day is either
 * simulated with click, which sets the picker and its calendar and then calls onDayChosen, or made
 * by wxUIActionSimulator at a cell worked out from the calendar's start date, column width and row
 * height.
 */
#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include "planner/plan_grid.h"

#include <wx/log.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/notebook.h>
#include <wx/uiaction.h>

using plan::date;
using plan::rep;

namespace {

class MarkingTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        y = plan::nextYear();
    }
    DatePicker* off(int i) const
    {
        // i must be 0 to 3; index 0 is mpPickOff1 and index 3 is mpPickOff4.
        DatePicker* p[] = {app().mpPickOff1, app().mpPickOff2, app().mpPickOff3, app().mpPickOff4};
        return p[i];
    }
    void markAll()
    {
        // Marks the start panel, then the finish panel, then the days-off panels, all from the
        // period already set.
        app().C01_setStartPanel(app().mpPickStart);
        app().C01_setFinishPanel(app().mpPickFinish);
        app().C01_setDaysOffPanel();
    }
    int shownOffPickers() const
    {
        int n = 0;
        // Counts shown calendars, not pickers: a picker whose calendar is hidden can itself stay
        // shown, as the single-month test checks.
        for (int i = 0; i < 4; ++i)
            n += off(i)->calendar()->IsShown() ? 1 : 0;
        return n;
    }
    // Clicks a day on a picker the way its calendar reports it.
    void click(DatePicker* picker, const wxDateTime& d)
    {
        // The picker and its calendar both get the day before onDayChosen runs, so the handler
        // sees the same date wherever it reads it.
        plan::setDay(picker, d);
        picker->calendar()->SetDate(d);
        picker->onDayChosen();
    }
    int y = 0;
};

} // namespace

TEST_F(MarkingTest, PeriodWithinOneMonth)
{
    period(date(y, 3, 10), date(y, 3, 20));
    markAll();
    // 10 to 20 March inclusive: days 1 to 9 before the period, 11 days inside, then 21 to 31 after
    // it, 31 in all.
    const std::string march = rep(9, '.') + rep(11, 'B') + rep(11, '.');
    EXPECT_EQ(plan::looks(app().mpPickStart, 31), march);
    EXPECT_EQ(plan::looks(app().mpPickFinish, 31), march);
    EXPECT_EQ(plan::looks(off(0), 31), march);
    EXPECT_EQ(shownOffPickers(), 1);
    EXPECT_TRUE(off(0)->caption()->IsShown());
    EXPECT_FALSE(off(1)->caption()->IsShown());
    // Only the second picker's caption and calendar are hidden; its panel keeps its place.
    EXPECT_TRUE(off(1)->IsShown()) << "the red panel stays";
}

TEST_F(MarkingTest, PeriodOverThreeMonths)
{
    period(date(y, 1, 25), date(y, 3, 5));
    markAll();
    // February's length depends on y, so the expected string is built from it rather than fixed at
    // 28.
    const int feb = wxDateTime::GetNumberOfDays(wxDateTime::Feb, y);
    // 25 January to the 31st: 24 days before, then 7 inside.
    EXPECT_EQ(plan::looks(app().mpPickStart, 31), rep(24, '.') + rep(7, 'B'));
    EXPECT_EQ(plan::looks(app().mpPickFinish, 31), rep(5, 'B') + rep(26, '.'));
    EXPECT_EQ(shownOffPickers(), 3);
    // Each days-off picker keeps the start's day, 25, and moves one month on.
    EXPECT_EQ(off(0)->getDate(), date(y, 1, 25));
    EXPECT_EQ(off(1)->getDate(), date(y, 2, 25));
    EXPECT_EQ(off(2)->getDate(), date(y, 3, 25));
    EXPECT_EQ(plan::looks(off(0), 31), rep(24, '.') + rep(7, 'B'));
    EXPECT_EQ(plan::looks(off(1), feb), rep(feb, 'B'));
    EXPECT_EQ(plan::looks(off(2), 31), rep(5, 'B') + rep(26, '.'));
}

TEST_F(MarkingTest, EndOfJanuaryIntoFebruaryNeedsTwoCalendars)
{
    // Only 21 days long, yet the period touches two months, so two days-off calendars are shown.
    period(date(y, 1, 31), date(y, 2, 20));
    markAll();
    const int feb = wxDateTime::GetNumberOfDays(wxDateTime::Feb, y);
    EXPECT_EQ(shownOffPickers(), 2);
    EXPECT_EQ(off(1)->getDate().GetMonth(), wxDateTime::Feb);
    EXPECT_EQ(plan::looks(off(0), 31), rep(30, '.') + "B");
    EXPECT_EQ(plan::looks(off(1), feb), rep(20, 'B') + rep(feb - 20, '.'));
}

TEST_F(MarkingTest, PeriodBeyondFourMonthsShowsFourAndTheMessage)
{
    // From 15 March to 10 March of the next year is more than four months, so markAll reports the
    // limit and shows only four calendars.
    period(date(y, 3, 15), date(y + 1, 3, 10));
    gui::MessageBoxSeen seen;
    // The message box is expected while markAll runs; its message, caption and style are recorded
    // in seen.
    wxTEST_DIALOG(markAll(), gui::ExpectMessageBox(&seen));
    EXPECT_EQ(seen.message,
              "VORK0101 ERR01 Even if you can, we can not handle greater than four months.");
    EXPECT_EQ(seen.caption, "");
    EXPECT_TRUE(seen.style & wxICON_HAND);
    // Start month: days 1 to 14 before, 15 to 31 inside.
    EXPECT_EQ(plan::looks(app().mpPickStart, 31), rep(14, '.') + rep(17, 'B'));
    EXPECT_EQ(plan::looks(app().mpPickFinish, 31), rep(10, 'B') + rep(21, '.'));
    EXPECT_EQ(shownOffPickers(), 4);
    const wxDateTime::Month months[] = {wxDateTime::Mar, wxDateTime::Apr, wxDateTime::May,
                                        wxDateTime::Jun};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(off(i)->getDate().GetMonth(), months[i]) << i;
        EXPECT_EQ(off(i)->getDate().GetYear(), y) << i;
    }
    // June lies wholly inside the period, yet the fourth calendar is expected to show the finish's
    // marking: days 1 to 10 inside, the rest outside.
    EXPECT_EQ(plan::looks(off(3), 30), rep(10, 'B') + rep(20, '.'));
}

TEST_F(MarkingTest, ThirtyDayMonthMarkedToThirtyOne)
{
    period(date(y, 4, 20), date(y, 5, 3));
    markAll();
    // April has 30 days, but all 31 places from day 20 on are expected marked: 19 before, 12
    // marked.
    EXPECT_EQ(plan::looks(app().mpPickStart, 31), rep(19, '.') + rep(12, 'B'));
}

TEST_F(MarkingTest, DaysOffShowGreenInAndOutsideThePeriodOnEveryCalendar)
{
    period(date(y, 3, 10), date(y, 3, 20));
    dayOff(date(y, 3, 12));
    dayOff(date(y, 3, 25));
    markAll();
    // Day 12 is a day off inside the period and day 25 one outside it; both show G, so days off
    // are marked whether or not they fall in the period.
    const std::string march =
        rep(9, '.') + "BBGBBBBBBBB" + rep(4, '.') + "G" + rep(6, '.');
    EXPECT_EQ(plan::looks(app().mpPickStart, 31), march);
    EXPECT_EQ(plan::looks(app().mpPickFinish, 31), march);
    EXPECT_EQ(plan::looks(off(0), 31), march);
}

TEST_F(MarkingTest, StartDayRefusalsAndAcceptance)
{
    const wxDateTime today = wxDateTime::Today();
    gui::LogCatcher log;
    click(app().mpPickStart, today - wxDateSpan::Day());
    EXPECT_EQ(log.shown(), std::vector<wxString>{
                               "You can not start reading before today.\n\nIf you have already "
                               "read some of the book, change your start page on the book tab."});
    // A refused start leaves the finish picker at today, its value at startup.
    EXPECT_EQ(app().mpPickFinish->getDate(), today) << "a refused start moves nothing";

    log.clear();
    const wxDateTime later = today + wxDateSpan::Days(3);
    click(app().mpPickStart, later);
    EXPECT_TRUE(log.shown().empty());
    // An accepted start moves the finish picker to the same day.
    EXPECT_EQ(app().mpPickFinish->getDate(), later) << "the finish follows a valid start";

    log.clear();
    click(app().mpPickStart, today);
    EXPECT_TRUE(log.shown().empty()) << "today is a valid start";
}

TEST_F(MarkingTest, FinishDayRefusals)
{
    const wxDateTime today = wxDateTime::Today();
    const wxDateTime start = today + wxDateSpan::Days(5);
    // A one-day period five days ahead, so a finish two days ahead is before the start but not
    // before today.
    period(start, start);
    gui::LogCatcher log;

    click(app().mpPickFinish, today + wxDateSpan::Days(2));
    ASSERT_EQ(log.shown().size(), 1u);
    EXPECT_EQ(log.shown()[0],
              wxString::Format("Finish Date %s is before start date %s.",
                               (today + wxDateSpan::Days(2)).Format("%A %B %d, %Y"),
                               start.Format("%A %B %d, %Y")));

    log.clear();
    click(app().mpPickFinish, today - wxDateSpan::Day());
    // A day before today gives only the before-today message, not also the before-start one.
    EXPECT_EQ(log.shown(), std::vector<wxString>{"You can not finish reading before today."});

    log.clear();
    // The period is set back to today so that today can be tested as a valid finish.
    period(today, today);
    click(app().mpPickFinish, today);
    EXPECT_TRUE(log.shown().empty()) << "today is a valid finish";
}

TEST_F(MarkingTest, ClickingADayOffTogglesIt)
{
    period(date(y, 3, 10), date(y, 3, 20));
    const wxDateTime d = date(y, 3, 12);
    const int key = dayKey(d);
    click(off(0), d);
    // After period() the list holds two zeros; the first click appends the day's key.
    EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0, key}));
    EXPECT_EQ(plan::lookOf(off(0), 12), plan::Look::DayOff);
    click(off(0), d);
    // Clicking a day off again sets its entry to 0 instead of removing it, so the list keeps its
    // length.
    EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(plan::lookOf(off(0), 12), plan::Look::Inside);
    click(off(0), d);
    // A third click finds no entry with the key and appends it again.
    EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0, 0, key}));
}

TEST_F(MarkingTest, SharedKeyMarksBothDaysAndKeyZeroNeverMarks)
{
    // 31 December 2004 and 1 January 2005 share a key: one click marks both.
    period(date(2004, 12, 20), date(2005, 1, 10));
    click(off(0), date(2004, 12, 31));
    EXPECT_EQ(app().mvecDaysOff.back(), 1096);
    // C01_dayOff returns the slot where the day's key is found, here 2, the slot the click on 31
    // December appended.
    EXPECT_EQ(app().C01_dayOff(date(2005, 1, 1)), 2);
    EXPECT_EQ(plan::lookOf(off(1), 1), plan::Look::DayOff);
    // Clicking 1 January clears the shared slot, so 31 December stops being a day off too.
    click(off(1), date(2005, 1, 1));
    EXPECT_EQ(app().C01_dayOff(date(2004, 12, 31)), 0);

    // 31 December 2001 has key 0: it is found in slot 0 and never marked.
    period(date(2001, 12, 20), date(2001, 12, 31));
    const size_t before = app().mvecDaysOff.size();
    click(off(0), date(2001, 12, 31));
    click(off(0), date(2001, 12, 31));
    // Key 0 is found in slot 0, which C01_dayOff reports as 0, so the day never counts as marked
    // and every click appends again.
    EXPECT_EQ(app().mvecDaysOff.size(), before + 2) << "each click appends another 0";
    EXPECT_EQ(app().mvecDaysOff.back(), 0);
    EXPECT_NE(plan::lookOf(off(0), 31), plan::Look::DayOff);
}

TEST_F(MarkingTest, RealClicksOnTheDaysOffCalendarToggleOnce)
{
    // Real mouse input needs the frame on screen.
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    period(date(y, 3, 10), date(y, 3, 20));
    // ChangeSelection switches to the days-off page without page-change events, so the panel is
    // set up directly on the next line.
    app().mpNotebook->ChangeSelection(3);
    app().C01_setDaysOffPanel();
    CalendarCtrl* cal = off(0)->calendar();
    ASSERT_TRUE(gui::waitUntil([cal] { return cal->IsShownOnScreen(); }));
    // Waits for a repaint so the cell geometry matches what is drawn.
    ASSERT_TRUE(gui::redrawn(cal));

    // The cell of 12 March: its row and column from the month's start date.
    const wxDateTime target = date(y, 3, 12);
    // Days from the grid's first shown date give the cell: index % 7 is the column, and index / 7
    // + 1 the row below the weekday header; index 16, for example, is column 2, row 3.
    const int index = (target - cal->GetStartDate()).GetDays();
    const wxPoint cell((index % 7) * cal->GetColumnWidth() + cal->GetColumnWidth() / 2,
                       (index / 7 + 1) * cal->GetRowHeight() + cal->GetRowHeight() / 2);
    wxUIActionSimulator sim;
    ASSERT_TRUE(gui::pointAt(sim, cal->ClientToScreen(cell)));
    sim.MouseClick();
    ASSERT_TRUE(gui::waitUntil([&] { return app().C01_dayOff(target) != 0; }));
    // After the click the panel's date is set back to 10 March, the month's date, not the day
    // clicked.
    EXPECT_EQ(off(0)->getDate(), date(y, 3, 10)) << "the panel is set back to its month's date";

    // A double click toggles once more: back to a reading day.
    gui::waitOutDoubleClick();
    const size_t before = app().mvecDaysOff.size();
    gui::EventLog presses(cal, {{wxEVT_LEFT_DOWN, "down"},
                                {wxEVT_LEFT_UP, "up"},
                                {wxEVT_LEFT_DCLICK, "dclick"}});
    sim.MouseDblClick();
    ASSERT_TRUE(gui::waitUntil([&] { return presses.count() >= 4; })) << presses.text();
    // A double click gives down, up, dclick, up, and the day is toggled once in all: back to a
    // reading day with the list's length unchanged.
    EXPECT_EQ(presses.text(), "down up dclick up ");
    EXPECT_EQ(app().C01_dayOff(target), 0);
    EXPECT_EQ(app().mvecDaysOff.size(), before);
}

TEST_F(MarkingTest, RealClicksChooseTheStartAndFinishDays)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    book("Clicks", 1, 100);
    wxUIActionSimulator sim;
    auto clickDay = [&](DatePicker* picker, const wxDateTime& target) {
        CalendarCtrl* cal = picker->calendar();
        ASSERT_TRUE(gui::waitUntil([cal] { return cal->IsShownOnScreen(); }));
        ASSERT_TRUE(gui::redrawn(cal));
        const int index = (target - cal->GetStartDate()).GetDays();
        const wxPoint cell((index % 7) * cal->GetColumnWidth() + cal->GetColumnWidth() / 2,
                           (index / 7 + 1) * cal->GetRowHeight() + cal->GetRowHeight() / 2);
        ASSERT_TRUE(gui::pointAt(sim, cal->ClientToScreen(cell)));
        sim.MouseClick();
        ASSERT_TRUE(gui::waitUntil([&] { return picker->getDate() == target; }));
    };
    // Days later in this month, so the calendar need not turn.
    const wxDateTime today = wxDateTime::Today();
    wxDateTime last = today;
    last.SetToLastMonthDay();
    // Days left in this month; start a third of the way in and finish on the last day, so neither
    // calendar has to turn. On the last day of a month both are today.
    const int room = last.GetDay() - today.GetDay();
    const wxDateTime start = today + wxDateSpan::Days(room / 3);
    const wxDateTime finish = today + wxDateSpan::Days(room);

    menu(ID_PAGE_START);
    clickDay(app().mpPickStart, start);
    EXPECT_EQ(app().mpPickFinish->getDate(), start) << "the finish follows the start";
    EXPECT_EQ(app().mpPickStart->caption()->GetLabel(), " " + start.Format("%A   %B %d, %Y"));

    menu(ID_PAGE_FINISH);
    clickDay(app().mpPickFinish, finish);
    EXPECT_EQ(plan::lookOf(app().mpPickFinish, finish.GetDay()), plan::Look::Inside);
    EXPECT_EQ(plan::lookOf(app().mpPickFinish, start.GetDay()), plan::Look::Inside);
    // Day 1 has no earlier day in the month to check.
    if (start.GetDay() > 1) {
        EXPECT_EQ(plan::lookOf(app().mpPickFinish, start.GetDay() - 1), plan::Look::Outside);
    }

    menu(ID_PAGE_PLAN);
    EXPECT_EQ(app().mpNotebook->GetSelection(), 4);
    // The plan's first row shows the start day in the long date format.
    EXPECT_EQ(cell(0, 0), start.Format("%A %B %d, %Y"));
}

// A click on a day gives its calendar the keys on each of the three pages
// with calendars: Page Down then turns it to the next month.
TEST_F(MarkingTest, AClickedCalendarTakesTheKeys)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    app().mpTextTitle->SetValue("Keys");
    app().mpSpinEnd->SetValue(100);
    const wxDateTime today = wxDateTime::Today();
    const struct {
        const char* page;
        int id;
        DatePicker* picker;
    } rows[] = {
        {"Start", ID_PAGE_START, app().mpPickStart},
        {"Finish", ID_PAGE_FINISH, app().mpPickFinish},
        {"Days off", ID_PAGE_OFF, app().mpPickOff1},
    };
    wxUIActionSimulator sim;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.page);
        menu(row.id);
        CalendarCtrl* cal = row.picker->calendar();
        ASSERT_TRUE(gui::waitUntil([cal] { return cal->IsShownOnScreen(); }));
        // The keys start elsewhere: on the page's Next button.
        wxWindow* next = app().mpNotebook->GetCurrentPage()->FindWindow(row.id + 1);
        ASSERT_NE(next, nullptr);
        next->SetFocus();
        ASSERT_TRUE(gui::waitUntil([next] { return wxWindow::FindFocus() == next; }));

        // Today's cell, from its row and column in the month shown.
        const int index = (today - cal->GetStartDate()).GetDays();
        const wxPoint cell((index % 7) * cal->GetColumnWidth() + cal->GetColumnWidth() / 2,
                           (index / 7 + 1) * cal->GetRowHeight() + cal->GetRowHeight() / 2);
        sim.MouseMove(cal->ClientToScreen(cell));
        sim.MouseClick();
        EXPECT_TRUE(gui::waitUntil([cal] { return wxWindow::FindFocus() == cal; }, 2000));
        // On the days-off page the click also marks today as a day off.
        if (row.picker == app().mpPickOff1) {
            EXPECT_NE(app().C01_dayOff(today), 0) << "the click made today a day off";
        }
        // With the keys on the calendar, Page Down turns it a month past today.
        sim.Char(WXK_PAGEDOWN);
        EXPECT_TRUE(gui::waitUntil(
            [&] { return cal->GetDate().IsSameDate(today + wxDateSpan::Month()); }, 2000))
            << "shows " << cal->GetDate().FormatISODate();
    }
}
