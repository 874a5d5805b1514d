/*
 * Works out a month grid from day numbers. monthLayout turns a year and month into the column of
 * the 1st and the month's length. The start date, a date's row, hit testing, key moves and month
 * changes all read that layout instead of building a local-time date per cell. Cells count row by
 * row from the first week row, because grid row 0 is the weekday header, so a cell's day is its
 * index minus firstColumn plus one.
 */
#include "calendar/calendar_grid.h"

#include "calendar/day_numbers.h"
#include "support/civil_date.h"

namespace calgrid {

wxDateTime::WeekDay columnWeekDay(int column, bool mondayFirst)
{
    // With Monday first, column 0 is Monday (1) and the last column wraps to Sunday: column 6
    // gives (6 + 1) % 7 = 0.
    const int day = mondayFirst ? (column + 1) % 7 : column;
    return static_cast<wxDateTime::WeekDay>(day);
}

wxDateTime MonthLayout::dateOf(int day) const
{
    // wxDateTime months count from 0, so month 1..12 maps to January..December by subtracting one;
    // no time is given, so the result is midnight.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), year);
}

MonthLayout monthLayout(int year, int month, bool mondayFirst)
{
    MonthLayout m;
    m.year = year;
    m.month = month;
    const long first = julianDayNumber(year, month, 1);
    m.days = static_cast<int>(daysInMonth(year, static_cast<unsigned>(month)));
    const int weekDay = weekDayOfJulianDay(first); // 0 Sunday
    // Monday first shifts the weekday one place left: a 1st on a Sunday (0) lands in column (0 +
    // 6) % 7 = 6, and a 1st on a Monday (1) lands in column 0.
    m.firstColumn = mondayFirst ? (weekDay + 6) % 7 : weekDay;
    return m;
}

MonthLayout monthLayout(const wxDateTime& date, bool mondayFirst)
{
    const wxDateTime::Tm tm = date.GetTm();
    // GetTm gives local-time fields whose month counts from 0, hence the +1.
    return monthLayout(tm.year, tm.mon + 1, mondayFirst);
}

wxDateTime startDate(const wxDateTime& date, bool mondayFirst)
{
    const MonthLayout m = monthLayout(date, mondayFirst);
    int year, month, day;
    // Stepping back firstColumn days on day numbers crosses into the previous month or year with
    // no month arithmetic. For example, a 1st of March in column 3 of a non-leap year gives 26
    // February.
    civilFromJulianDay(julianDayNumber(m.year, m.month, 1) - m.firstColumn, year, month, day);
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), year);
}

int weekRow(const wxDateTime& date, bool mondayFirst)
{
    const wxDateTime::Tm tm = date.GetTm();
    return monthLayout(tm.year, tm.mon + 1, mondayFirst).rowOf(tm.mday);
}

bool sameDay(const wxDateTime& a, const wxDateTime& b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

wxRect rowRefreshRect(int week, int colWidth, int rowHeight)
{
    // The week is the grid row 1..6, so y = week * rowHeight is the same top that the painting
    // code uses for that row.
    wxRect r(0, week * rowHeight, kColumns * colWidth, rowHeight);
    r.Inflate(0, 1);
    return r;
}

int dayTextX(int column, int colWidth, int textWidth)
{
    // The halving is integer division. A 30-wide column 2 with 13-wide text gives 60 + 17 / 2 =
    // 68. Text wider than the column starts left of the column's edge.
    return column * colWidth + (colWidth - textWidth) / 2;
}

Hit hitTest(const wxPoint& pos, int colWidth, int rowHeight, const MonthLayout& shown)
{
    Hit hit;
    const int column = pos.x / colWidth;
    // Everything above the first week row is the weekday header, including negative y, and a
    // header hit carries no date.
    if (pos.y < rowHeight) {
        hit.result = wxCAL_HITTEST_HEADER;
        return hit;
    }
    // Here row 0 is the first week row, one less than rowOf's numbering: a y of 2.5 row heights
    // gives (2.5 - 1) truncated to 1, the second week.
    const int row = (pos.y - rowHeight) / rowHeight;
    // A point left of the grid would otherwise count back into the row before.
    if (row >= kWeekRows || column >= kColumns || pos.x < 0)
        return hit;
    const int day = shown.dayAt(kColumns * row + column);
    // Cells before the 1st or after the last day give 0 and stay a miss.
    if (day == 0)
        return hit;
    hit.result = wxCAL_HITTEST_DAY;
    hit.date = shown.dateOf(day);
    return hit;
}

KeyAction dateForKey(const wxDateTime& date, int keyCode, bool ctrl, bool mondayFirst,
                     wxDateTime* moved)
{
    wxDateTime d = date;
    switch (keyCode) {
    case '+':
    case WXK_ADD:
        d += wxDateSpan::Year();
        break;
    case '-':
    case WXK_SUBTRACT:
        d -= wxDateSpan::Year();
        break;
    case WXK_PAGEUP:
        d -= wxDateSpan::Month();
        break;
    case WXK_PAGEDOWN:
        d += wxDateSpan::Month();
        break;
    case WXK_LEFT:
        // Ctrl moves to a day of the week before or after the date: the first column's weekday to
        // the left, or the last column's weekday to the right.
        if (ctrl)
            d.SetToPrevWeekDay(mondayFirst ? wxDateTime::Mon : wxDateTime::Sun);
        else
            d -= wxDateSpan::Day();
        break;
    case WXK_RIGHT:
        if (ctrl)
            d.SetToNextWeekDay(mondayFirst ? wxDateTime::Sun : wxDateTime::Sat);
        else
            d += wxDateSpan::Day();
        break;
    case WXK_UP:
        d -= wxDateSpan::Week();
        break;
    case WXK_DOWN:
        d += wxDateSpan::Week();
        break;
    case WXK_HOME:
        // Ctrl+Home jumps to today; plain Home goes to the 1st of the date's month.
        d = ctrl ? wxDateTime::Today() : wxDateTime(1, date.GetMonth(), date.GetYear());
        break;
    case WXK_END: {
        const MonthLayout m = monthLayout(date, mondayFirst);
        // The layout's month length gives the last day without any month arithmetic.
        d = m.dateOf(m.days);
        break;
    }
    case WXK_RETURN:
        // Return and any unknown key leave *moved unwritten; only Move writes it, and only if
        // moved is not null.
        return KeyAction::Consume;
    default:
        return KeyAction::Pass;
    }
    if (moved)
        *moved = d;
    return KeyAction::Move;
}

wxDateTime dateInMonth(const wxDateTime& date, wxDateTime::Month month, int year)
{
    int day = date.GetDay();
    // The month enum counts from 0, while daysInMonth takes 1..12. The day is then clamped, so 31
    // January moved into February 2023 becomes 28 February.
    const int length = static_cast<int>(daysInMonth(year, static_cast<unsigned>(month) + 1));
    if (day > length)
        day = length;
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year);
}

} // namespace calgrid
