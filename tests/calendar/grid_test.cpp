// The calendar's arithmetic, without a window.

#include "tests/harness/dates.h"

#include "calendar/calendar_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using gui::ymd;

std::string iso(const wxDateTime& d)
{
    // Invalid dates print as "invalid", so hit results compare as plain strings.
    return d.IsValid() ? d.FormatISODate().utf8_string() : std::string("invalid");
}

// The 6 x 7 grid as text: the day number of each cell of the shown month, "." for blank.
std::string layout(const wxDateTime& date, bool mondayFirst)
{
    // Builds rows like ". . . . . . 1\n2 3 ...": a day number or a dot per cell, a space between
    // cells, and a newline after the seventh.
    const wxDateTime start = calgrid::startDate(date, mondayFirst);
    std::string out;
    for (int i = 0; i < 42; ++i) {
        const wxDateTime d = start + wxDateSpan::Days(i);
        out += d.GetMonth() == date.GetMonth() ? std::to_string(d.GetDay()) : ".";
        // i % 7 == 6 is the last column of each row.
        out += (i % 7 == 6) ? "\n" : " ";
    }
    return out;
}

} // namespace

TEST(CalendarGrid, ColumnsRunSundayFirstUnlessMondayFirst)
{
    EXPECT_EQ(calgrid::columnWeekDay(0, false), wxDateTime::Sun);
    EXPECT_EQ(calgrid::columnWeekDay(6, false), wxDateTime::Sat);
    EXPECT_EQ(calgrid::columnWeekDay(0, true), wxDateTime::Mon);
    EXPECT_EQ(calgrid::columnWeekDay(5, true), wxDateTime::Sat);
    EXPECT_EQ(calgrid::columnWeekDay(6, true), wxDateTime::Sun);
}

TEST(CalendarGrid, MonthsFillTheRightCells)
{
    struct Case {
        wxDateTime date;
        bool mondayFirst;
        const char* grid;
    };
    // Only the month of each date matters, so the 14th, 31st and 1st all give whole-month layouts.
    const Case cases[] = {
        {ymd(2009, 2, 14), false,
         "1 2 3 4 5 6 7\n8 9 10 11 12 13 14\n15 16 17 18 19 20 21\n22 23 24 25 26 27 28\n"
         ". . . . . . .\n. . . . . . .\n"},
        {ymd(2009, 2, 14), true,
         ". . . . . . 1\n2 3 4 5 6 7 8\n9 10 11 12 13 14 15\n16 17 18 19 20 21 22\n"
         "23 24 25 26 27 28 .\n. . . . . . .\n"},
        {ymd(2005, 1, 31), false,
         ". . . . . . 1\n2 3 4 5 6 7 8\n9 10 11 12 13 14 15\n16 17 18 19 20 21 22\n"
         "23 24 25 26 27 28 29\n30 31 . . . . .\n"},
        {ymd(2005, 1, 1), true,
         ". . . . . 1 2\n3 4 5 6 7 8 9\n10 11 12 13 14 15 16\n17 18 19 20 21 22 23\n"
         "24 25 26 27 28 29 30\n31 . . . . . .\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(iso(c.date) + (c.mondayFirst ? " monday first" : " sunday first"));
        EXPECT_EQ(layout(c.date, c.mondayFirst), c.grid);
    }
}

TEST(CalendarGrid, MonthLayoutAgreesWithTheLibrarysCalendar)
{
    // Two centuries of months, leap years and both week starts: the day
    // numbers give the weekday of the 1st and the length that the
    // library's own calendar gives.
    for (int year = 1900; year <= 2100; ++year)
        for (int month = 1; month <= 12; ++month) {
            // wxDateTime's months count from 0, hence month - 1.
            const wxDateTime first(1, static_cast<wxDateTime::Month>(month - 1), year);
            const int weekDay = first.GetWeekDay();
            for (bool mondayFirst : {false, true}) {
                const calgrid::MonthLayout m = calgrid::monthLayout(year, month, mondayFirst);
                // GetWeekDay gives 0 for Sunday. Monday-first shifts each day left by one column,
                // so Sunday 0 goes to 6 and Monday 1 goes to 0.
                ASSERT_EQ(m.firstColumn, mondayFirst ? (weekDay + 6) % 7 : weekDay) << iso(first);
                ASSERT_EQ(m.days, wxDateTime::GetNumberOfDays(first.GetMonth(), year)) << iso(first);
                ASSERT_EQ(m.dayAt(m.firstColumn), 1);
                // When the 1st is in column 0, this asks dayAt for index -1, which must give 0.
                ASSERT_EQ(m.dayAt(m.firstColumn - 1), 0);
                ASSERT_EQ(m.dayAt(m.firstColumn + m.days - 1), m.days);
                // ASSERT stops at the first failing month instead of reporting the same fault
                // thousands of times.
                ASSERT_EQ(m.dayAt(m.firstColumn + m.days), 0);
            }
        }
}

TEST(CalendarGrid, WeekRowIsTheGridRow)
{
    // Every day of a few awkward months lies in the row the grid puts it in.
    for (const wxDateTime& month : {ymd(2009, 2, 1), ymd(2005, 1, 1), ymd(2004, 2, 1), ymd(2026, 8, 1)})
        for (bool mondayFirst : {false, true}) {
            const wxDateTime start = calgrid::startDate(month, mondayFirst);
            for (int i = 0; i < 42; ++i) {
                const wxDateTime d = start + wxDateSpan::Days(i);
                if (d.GetMonth() == month.GetMonth()) {
                    // Rows count from 1 because row 0 is the header.
                    EXPECT_EQ(calgrid::weekRow(d, mondayFirst), i / 7 + 1) << iso(d);
                }
            }
        }
}

TEST(CalendarGrid, StartDateIsAMidnightOnOrBeforeTheFirst)
{
    EXPECT_EQ(iso(calgrid::startDate(ymd(2009, 2, 20), false)), "2009-02-01"); // a Sunday stays
    // Monday-first steps back to the Monday before: Sunday 1 February goes to 26 January.
    EXPECT_EQ(iso(calgrid::startDate(ymd(2009, 2, 20), true)), "2009-01-26");
    EXPECT_EQ(iso(calgrid::startDate(ymd(2005, 1, 9), false)), "2004-12-26");
    const wxDateTime noon = ymd(2005, 1, 9) + wxTimeSpan::Hours(12);
    // A noon input still gives the start at midnight; EXPECT_EQ compares the whole instant.
    EXPECT_EQ(calgrid::startDate(noon, false), ymd(2004, 12, 26));
}

TEST(CalendarGrid, HitTest)
{
    // W 30, H 20; January 2005 Sunday first: start 26 December 2004.
    const int W = 30, H = 20;
    // January 2005 Sunday-first puts the 1st in column 6, with 31 days.
    const calgrid::MonthLayout shown = calgrid::monthLayout(ymd(2005, 1, 15), false);
    struct Case {
        const char* what;
        wxPoint pos;
        wxCalendarHitTestResult result;
        const char* date;
    };
    // The header row hits for any x, even beyond the seventh column. Below it, x = 7 * W is
    // already outside. Cells span [col * W, (col + 1) * W), so 7 * W - 1 is still the 1st. The
    // middle case is row 3, column 3: index 17 minus the 1st's column 6, plus 1, gives the 12th.
    const Case cases[] = {
        {"header, first column", {0, 0}, wxCAL_HITTEST_HEADER, "invalid"},
        {"header, last pixel row", {100, H - 1}, wxCAL_HITTEST_HEADER, "invalid"},
        {"header right of the seventh column", {7 * W + 40, 5}, wxCAL_HITTEST_HEADER, "invalid"},
        {"the 1st, row 1 column 6", {6 * W + 1, H}, wxCAL_HITTEST_DAY, "2005-01-01"},
        {"last pixel of the 1st", {7 * W - 1, 2 * H - 1}, wxCAL_HITTEST_DAY, "2005-01-01"},
        {"a middle day", {3 * W + 15, 3 * H + 10}, wxCAL_HITTEST_DAY, "2005-01-12"},
        {"the 31st, row 6 column 1", {W + 2, 6 * H + 2}, wxCAL_HITTEST_DAY, "2005-01-31"},
        {"blank before the 1st", {W * 2, H + 5}, wxCAL_HITTEST_NOWHERE, "invalid"},
        {"blank after the last", {2 * W, 6 * H + 5}, wxCAL_HITTEST_NOWHERE, "invalid"},
        {"below row 6", {W + 2, 7 * H}, wxCAL_HITTEST_NOWHERE, "invalid"},
        {"right of column 7", {7 * W, 3 * H}, wxCAL_HITTEST_NOWHERE, "invalid"},
        {"left of the grid", {-3 * W, 3 * H}, wxCAL_HITTEST_NOWHERE, "invalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const calgrid::Hit hit = calgrid::hitTest(c.pos, W, H, shown);
        EXPECT_EQ(hit.result, c.result);
        EXPECT_EQ(iso(hit.date), c.date);
    }
}

TEST(CalendarGrid, KeysMoveTheDate)
{
    using calgrid::KeyAction;
    struct Case {
        wxDateTime from;
        int key;
        bool ctrl;
        bool mondayFirst;
        KeyAction action;
        const char* to;
    };
    const wxDateTime wed = ymd(2005, 3, 16); // a Wednesday
    // Moves by month or year keep the day unless the target month is shorter, then they clamp. Up
    // and Down step 7 days across month ends. Ctrl+Left and Ctrl+Right go to the ends of the week
    // for the chosen week start, staying put when already there.
    const Case cases[] = {
        {ymd(2005, 1, 31), WXK_PAGEDOWN, false, false, KeyAction::Move, "2005-02-28"},
        {ymd(2005, 3, 31), WXK_PAGEUP, false, false, KeyAction::Move, "2005-02-28"},
        {ymd(2004, 2, 29), '+', false, false, KeyAction::Move, "2005-02-28"},
        {ymd(2004, 2, 29), WXK_ADD, false, false, KeyAction::Move, "2005-02-28"},
        {ymd(2004, 2, 29), '-', false, false, KeyAction::Move, "2003-02-28"},
        {ymd(2005, 3, 16), WXK_SUBTRACT, false, false, KeyAction::Move, "2004-03-16"},
        {ymd(2005, 3, 1), WXK_LEFT, false, false, KeyAction::Move, "2005-02-28"},
        {ymd(2005, 2, 28), WXK_RIGHT, false, false, KeyAction::Move, "2005-03-01"},
        {ymd(2005, 3, 3), WXK_UP, false, false, KeyAction::Move, "2005-02-24"},
        {ymd(2005, 3, 30), WXK_DOWN, false, false, KeyAction::Move, "2005-04-06"},
        {wed, WXK_LEFT, true, false, KeyAction::Move, "2005-03-13"},  // Sunday before
        {wed, WXK_RIGHT, true, false, KeyAction::Move, "2005-03-19"}, // Saturday of the week
        {wed, WXK_LEFT, true, true, KeyAction::Move, "2005-03-14"},   // Monday
        {wed, WXK_RIGHT, true, true, KeyAction::Move, "2005-03-20"},  // Sunday
        {ymd(2005, 3, 19), WXK_RIGHT, true, false, KeyAction::Move, "2005-03-19"}, // stays
        {ymd(2005, 3, 13), WXK_LEFT, true, false, KeyAction::Move, "2005-03-13"},  // stays
        {ymd(2005, 3, 16), WXK_HOME, false, false, KeyAction::Move, "2005-03-01"},
        {ymd(2005, 3, 16), WXK_END, false, false, KeyAction::Move, "2005-03-31"},
        {ymd(2004, 2, 3), WXK_END, false, false, KeyAction::Move, "2004-02-29"},
        {ymd(2005, 3, 16), WXK_PAGEDOWN, true, false, KeyAction::Move, "2005-04-16"}, // Ctrl ignored
        {ymd(2005, 3, 16), WXK_RETURN, false, false, KeyAction::Consume, "unchanged"},
        {ymd(2005, 3, 16), 'a', false, false, KeyAction::Pass, "unchanged"},
        {ymd(2005, 3, 16), WXK_TAB, false, false, KeyAction::Pass, "unchanged"},
        {ymd(2005, 3, 16), WXK_F1, false, false, KeyAction::Pass, "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(iso(c.from) + " key " + std::to_string(c.key) + (c.ctrl ? " ctrl" : "") +
                     (c.mondayFirst ? " monday first" : ""));
        wxDateTime moved;
        EXPECT_EQ(calgrid::dateForKey(c.from, c.key, c.ctrl, c.mondayFirst, &moved), c.action);
        // When the action is not Move, only "unchanged" is expected, and moved is not read.
        EXPECT_EQ(c.action == KeyAction::Move ? iso(moved) : "unchanged", c.to);
        if (c.action == KeyAction::Move) {
            EXPECT_EQ(moved.GetHour(), 0); // midnights stay midnights
            EXPECT_EQ(moved.GetMinute(), 0);
        }
    }
    wxDateTime today;
    // Ctrl+Home goes to today, whatever the starting date.
    EXPECT_EQ(calgrid::dateForKey(ymd(1999, 5, 5), WXK_HOME, true, false, &today), KeyAction::Move);
    EXPECT_EQ(today, wxDateTime::Today());
}

TEST(CalendarGrid, DateInMonthKeepsTheDayUnlessTheMonthIsShorter)
{
    // The day is kept if the target month has it, and otherwise clamped to the month's last day,
    // with leap years honoured and any year accepted.
    EXPECT_EQ(iso(calgrid::dateInMonth(ymd(2005, 3, 31), wxDateTime::Feb, 2005)), "2005-02-28");
    EXPECT_EQ(iso(calgrid::dateInMonth(ymd(2004, 2, 29), wxDateTime::Feb, 2005)), "2005-02-28");
    EXPECT_EQ(iso(calgrid::dateInMonth(ymd(2004, 2, 29), wxDateTime::Feb, 2008)), "2008-02-29");
    EXPECT_EQ(iso(calgrid::dateInMonth(ymd(2005, 1, 31), wxDateTime::Apr, 2005)), "2005-04-30");
    EXPECT_EQ(iso(calgrid::dateInMonth(ymd(2005, 1, 15), wxDateTime::Dec, 1999)), "1999-12-15");
    const wxDateTime noon = ymd(2005, 1, 15) + wxTimeSpan::Hours(12);
    // The time of day is dropped: noon comes back as midnight.
    EXPECT_EQ(calgrid::dateInMonth(noon, wxDateTime::Jun, 2005), ymd(2005, 6, 15));
}

TEST(CalendarGrid, RowRectangleReachesOnePixelIntoTheRowsAround)
{
    // y = row * H - 1 and height H + 2. With H 19, row 6 starts at 6 * 19 - 1 = 113, and the width
    // is 7 * 30 = 210.
    EXPECT_EQ(calgrid::rowRefreshRect(1, 30, 19), wxRect(0, 18, 210, 21));
    EXPECT_EQ(calgrid::rowRefreshRect(6, 30, 19), wxRect(0, 113, 210, 21));
}

TEST(CalendarGrid, DayNumbersAreCentredCuttingTowardZero)
{
    EXPECT_EQ(calgrid::dayTextX(0, 30, 9), 10);  // (30 - 9) / 2 = 10
    EXPECT_EQ(calgrid::dayTextX(3, 30, 16), 97); // 90 + 7
    // Text wider than its column starts before the column's left edge: x 8 while the column begins
    // at 10.
    EXPECT_EQ(calgrid::dayTextX(1, 10, 15), 8);  // 10 + (-5 / 2 = -2)
}
