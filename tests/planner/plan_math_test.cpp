#include "tests/harness/gui_test.h"

#include "planner/plan_math.h"

#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"

#include <climits>

TEST(PlanMath, FiguresAndSentenceRounding)
{
    struct Case {
        int start, end, days, off;
        int readingDays;
        int shown;
    } cases[] = {
        {1, 300, 29, 0, 30, 10},  // 30 days, no days off
        {1, 300, 29, 1, 29, 10},  // finish day off: 10.34...
        {1, 15, 1, 0, 2, 7},      // 7.5 shows 7
        {1, 16, 2, 0, 3, 5},      // 5.33
        {1, 17, 2, 0, 3, 6},      // 5.66
        {1, 79, 9, 0, 10, 8},     // 7.9
        {1, 50, 4, 5, 1, 50},     // every day off: R is 1
        {5, 5, 0, 0, 1, 1},       // one day, one page
        {1, 100, -3, 0, -2, -49}, // finish before start: cut toward zero
    };
    for (const Case& c : cases) {
        const PlanFigures f = planFigures(c.start, c.end, c.days, c.off);
        EXPECT_EQ(f.pages, c.end - c.start + 1);
        EXPECT_EQ(f.readingDays, c.readingDays) << c.end << "/" << c.days;
        EXPECT_DOUBLE_EQ(f.perDay, double(f.pages) / f.readingDays);
        EXPECT_EQ(sentencePagesPerDay(f.perDay), c.shown) << c.end << "/" << c.days;
    }
}

TEST(PlanMath, RowsEndOnTheEndPageAndSkipDaysOff)
{
    auto toPages = [](const std::vector<PlanRow>& rows) {
        std::vector<std::pair<int, int>> out;
        for (const PlanRow& r : rows)
            out.push_back(r.dayOff ? std::make_pair(-1, -1) : std::make_pair(r.fromPage, r.toPage));
        return out;
    };
    using Pairs = std::vector<std::pair<int, int>>;

    // 1..100 over three reading days.
    EXPECT_EQ(toPages(planRows({false, false, false}, 1, 100, 100.0 / 3)),
              (Pairs{{1, 34}, {35, 67}, {68, 100}}));
    // A day off keeps the from-page; the finish day off makes the day before end on E.
    EXPECT_EQ(toPages(planRows({false, true, false, true}, 1, 10, 5.0)),
              (Pairs{{1, 6}, {-1, -1}, {7, 10}, {-1, -1}}));
    // One day from S to E.
    EXPECT_EQ(toPages(planRows({false}, 20, 45, 26.0)), (Pairs{{20, 45}}));
    // Every day off.
    EXPECT_EQ(toPages(planRows({true, true}, 1, 10, 10.0)), (Pairs{{-1, -1}, {-1, -1}}));
    // No days at all.
    EXPECT_TRUE(planRows({}, 1, 10, 10.0).empty());

    // 300 pages over 30 days: 1-11, 12-21, ..., 282-291, 292-300.
    const auto rows = planRows(std::vector<bool>(30, false), 1, 300, 10.0);
    EXPECT_EQ(rows[0].fromPage, 1);
    EXPECT_EQ(rows[0].toPage, 11);
    EXPECT_EQ(rows[1].fromPage, 12);
    EXPECT_EQ(rows[1].toPage, 21);
    EXPECT_EQ(rows[28].fromPage, 282);
    EXPECT_EQ(rows[28].toPage, 291);
    EXPECT_EQ(rows[29].fromPage, 292);
    EXPECT_EQ(rows[29].toPage, 300);
}

// Whatever the pages and the days: every page from S to E is read once, in
// order, no range runs backwards, and with more pages than reading days
// every reading day has its range by the to-page rule alone.
TEST(PlanMath, RowsReadEveryPageOnceInOrder)
{
    for (int pages = 1; pages <= 40; ++pages)
        for (int days = 1; days <= 45; ++days)
            for (int offEvery : {0, 2, 3, 7}) {
                std::vector<bool> off(static_cast<size_t>(days));
                for (int i = 0; offEvery && i < days; ++i)
                    off[static_cast<size_t>(i)] = i % offEvery == 1;
                const int start = 3, end = start + pages - 1;
                const PlanFigures f = planFigures(start, end, days - 1, countDaysOff(off));
                const auto rows = planRows(off, start, end, f.perDay);
                int next = start, k = 0;
                const int readingDays = days - countDaysOff(off);
                for (size_t i = 0; i < rows.size(); ++i) {
                    const PlanRow& r = rows[i];
                    ASSERT_EQ(r.dayOff, static_cast<bool>(off[i]));
                    if (r.dayOff)
                        continue;
                    ++k;
                    if (f.perDay > 1) {
                        ASSERT_FALSE(r.noPages) << pages << "/" << days << " day " << i;
                    }
                    if (r.noPages)
                        continue;
                    ASSERT_EQ(r.fromPage, next) << pages << "/" << days << " day " << i;
                    ASSERT_LE(r.fromPage, r.toPage) << pages << "/" << days << " day " << i;
                    if (k < readingDays) {
                        ASSERT_EQ(r.toPage, static_cast<int>(k * f.perDay + start));
                    }
                    next = r.toPage + 1;
                }
                ASSERT_EQ(next, end + 1) << pages << "/" << days << "/" << offEvery;
            }
}

TEST(PlanMath, PeriodDaysCountCalendarDaysInEveryZone)
{
    const char* zones[] = {"America/New_York", "Europe/London", "Australia/Lord_Howe",
                           "Pacific/Kiritimati"};
    for (const char* zone : zones) {
        gui::ScopedTimeZone tz(zone);
        // Both periods hold a change of the clocks in the zones that have one.
        const wxDateTime marchStart(1, wxDateTime::Mar, 2024), marchEnd(31, wxDateTime::Mar, 2024);
        const wxDateTime octStart(1, wxDateTime::Oct, 2024), novEnd(30, wxDateTime::Nov, 2024);
        EXPECT_EQ(periodDays(marchStart, marchEnd), 30) << zone;
        EXPECT_EQ(periodDays(octStart, novEnd), 60) << zone;
        EXPECT_EQ(periodCalendar(marchStart, marchEnd).size(), 31u) << zone;
        EXPECT_TRUE(periodCalendar(marchEnd, marchStart).empty()) << zone;
        EXPECT_EQ(periodDays(marchEnd, marchStart), -30) << zone;
    }
}

// The day texts that the plan writes come from calendar arithmetic; they
// must read as the library's own formatting of each local date. One writer
// goes through the whole period, as the plan's does, across years.
TEST(PlanMath, DayTextsMatchTheLibrarysFormatting)
{
    const DayNames names;
    LongDayWriter writer(names);
    wxString text;
    const wxDateTime start(28, wxDateTime::Dec, 2003);
    const wxDateTime finish(5, wxDateTime::Mar, 2009);
    const std::vector<PeriodDay> days = periodCalendar(start, finish);
    ASSERT_EQ(days.size(), static_cast<size_t>(periodDays(start, finish) + 1));
    wxDateTime d = start;
    for (const PeriodDay& day : days) {
        writer.write(text, day);
        ASSERT_EQ(text, d.Format("%A %B %d, %Y")) << d.FormatISODate();
        ASSERT_EQ(longDayText(day, names), text);
        ASSERT_EQ(weekdayText(day, names), d.Format("  %A"));
        ASSERT_EQ(monthDayText(day, names), d.Format("  %B %d"));
        ASSERT_EQ(dayKeyOf(day.year, day.dayOfYear), dayKey(d));
        d += wxDateSpan::Day();
    }
}

TEST(PlanMath, NumbersReadAsPrintfWritesThem)
{
    wxString text;
    for (int n : {0, 7, 10, 99, 100, 101, 4999, 5000, 123456, -1, -49, -100, INT_MAX, INT_MIN}) {
        EXPECT_EQ(decimalText(n), wxString::Format("%d", n));
        writeDecimalText(text, n);
        EXPECT_EQ(text, wxString::Format("%d", n));
    }
}

TEST(PlanMath, DaysOffOfAPeriodFollowTheList)
{
    const wxDateTime start(30, wxDateTime::Dec, 2004);
    const auto days = periodCalendar(start, wxDateTime(3, wxDateTime::Jan, 2005));
    // 1096 is both 31 December 2004 and 1 January 2005: two days off.
    const std::vector<bool> shared = periodDaysOff(days, {0, 0, 1096, 0});
    EXPECT_EQ(shared, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(countDaysOff(shared), 2);
    // A key listed five times is one day off.
    EXPECT_EQ(countDaysOff(periodDaysOff(days, {0, 0, 1097, 1097, 1097, 1097, 1097})), 1);
    EXPECT_EQ(dayOffSlot({0, 0, 5, 0, 7, 5}, 5), 2);
    EXPECT_EQ(dayOffSlot({0, 0, 5}, 0), 0);
    EXPECT_EQ(dayOffSlot({0, 0, 5}, 6), 0);
}

// Whatever a list holds, a day of the period is off exactly when the list's
// search finds its key in a slot other than 0.
TEST(PlanMath, DaysOffOfAPeriodAgreeWithTheSearch)
{
    const std::vector<int> lists[] = {
        {0, 0},
        {0, 0, 0, 0},                               // the zeros of unmarked days
        {0, 0, 1096, 1096, 1460, 1461, 1462},       // shared, skipped and doubled keys
        {0, 0, -364, -5, 2191, 99999, -99999},      // keys before and after the period
        {1095, 0, 1095, 1100},                      // a key in slot 0 is never found past it
    };
    // 2000 to 2006 holds leap years, a shared key and a skipped one.
    const auto days =
        periodCalendar(wxDateTime(25, wxDateTime::Dec, 2000), wxDateTime(3, wxDateTime::Jan, 2006));
    for (const std::vector<int>& list : lists) {
        const std::vector<bool> off = periodDaysOff(days, list);
        ASSERT_EQ(off.size(), days.size());
        int count = 0;
        for (size_t i = 0; i < days.size(); ++i) {
            const bool found = dayOffSlot(list, dayKeyOf(days[i].year, days[i].dayOfYear)) != 0;
            EXPECT_EQ(off[i], found) << days[i].year << "-" << days[i].dayOfYear;
            count += found;
        }
        EXPECT_EQ(countDaysOff(off), count);
    }
    EXPECT_TRUE(periodDaysOff({}, {0, 0, 5}).empty());
}
