#include "planner/plan_math.h"

#include "calendar/day_numbers.h"

#include <cmath>
#include <cstddef>
#include <string>

PlanFigures planFigures(int startPage, int endPage, int days, int daysOff)
{
    PlanFigures f;
    f.pages = endPage - startPage + 1;
    f.days = days;
    f.daysOff = daysOff;
    f.readingDays = days + 1 - daysOff;
    if (f.readingDays == 0)
        f.readingDays = 1;
    f.perDay = static_cast<double>(f.pages) / f.readingDays;
    return f;
}

int sentencePagesPerDay(double perDay)
{
    return static_cast<int>(perDay + 0.4999);
}

std::vector<PlanRow> planRows(const std::vector<bool>& dayOff, int startPage, int endPage,
                              double perDay)
{
    std::vector<PlanRow> rows(dayOff.size());
    int last = -1;
    for (int i = static_cast<int>(dayOff.size()) - 1; i >= 0; --i)
        if (!dayOff[i]) {
            last = i;
            break;
        }
    int from = startPage;
    int k = 0;
    for (size_t i = 0; i < dayOff.size(); ++i) {
        if (dayOff[i]) {
            rows[i].dayOff = true;
            continue;
        }
        ++k;
        const int to = static_cast<int>(i) == last ? endPage
                                                   : static_cast<int>(k * perDay + startPage);
        rows[i].fromPage = from;
        rows[i].toPage = to;
        from = to + 1;
    }
    return rows;
}

int periodDays(const wxDateTime& start, const wxDateTime& finish)
{
    return static_cast<int>(std::lround(daySerial(finish) - daySerial(start)));
}


std::vector<PeriodDay> periodCalendar(const wxDateTime& start, const wxDateTime& finish)
{
    std::vector<PeriodDay> out;
    const wxDateTime::Tm first = start.GetTm(wxDateTime::Local);
    const wxDateTime::Tm last = finish.GetTm(wxDateTime::Local);
    const long from = julianDayNumber(first.year, first.mon + 1, first.mday);
    const long to = julianDayNumber(last.year, last.mon + 1, last.mday);
    if (to < from)
        return out;
    out.reserve(static_cast<size_t>(to - from + 1));
    for (long jdn = from; jdn <= to; ++jdn) {
        PeriodDay d;
        civilFromJulianDay(jdn, d.year, d.month, d.day);
        d.weekday = static_cast<int>((jdn + 1) % 7);
        d.dayOfYear = static_cast<int>(jdn - julianDayNumber(d.year, 1, 1) + 1);
        out.push_back(d);
    }
    return out;
}

DayNames::DayNames()
{
    for (int i = 0; i < 7; ++i)
        weekday[i] = wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(i));
    for (int i = 0; i < 12; ++i)
        month[i] = wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(i));
}

namespace {

// Two digits, as "%d" writes a day of the month; plain concatenation, since
// a table of ten years of days formats a great many of these.
wxString twoDigits(int n)
{
    const wchar_t text[] = {wchar_t(L'0' + n / 10 % 10), wchar_t(L'0' + n % 10), 0};
    return wxString(text);
}

} // namespace

wxString pageNumberText(int n)
{
    return wxString(std::to_string(n));
}

wxString longDayText(const PeriodDay& d, const DayNames& names)
{
    wxString text = names.weekday[d.weekday];
    text << ' ' << names.month[d.month - 1] << ' ' << twoDigits(d.day) << ", "
         << wxString(std::to_string(d.year));
    return text;
}

wxString weekdayText(const PeriodDay& d, const DayNames& names)
{
    return "  " + names.weekday[d.weekday];
}

wxString monthDayText(const PeriodDay& d, const DayNames& names)
{
    return "  " + names.month[d.month - 1] + " " + twoDigits(d.day);
}

int dayOffSlot(const std::vector<int>& daysOff, int key)
{
    for (size_t i = 0; i < daysOff.size(); ++i)
        if (daysOff[i] == key)
            return static_cast<int>(i);
    return 0;
}

std::vector<bool> periodDaysOff(const std::vector<PeriodDay>& days, const std::vector<int>& daysOff)
{
    std::vector<bool> off;
    off.reserve(days.size());
    for (const PeriodDay& d : days)
        off.push_back(dayOffSlot(daysOff, dayKeyOf(d.year, d.dayOfYear)) != 0);
    return off;
}
