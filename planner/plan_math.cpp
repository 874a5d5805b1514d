/*
 * Turns a plan's inputs into what the Plan page shows: the figures, the page range for each day,
 * the calendar of the period and the texts of its cells. periodCalendar makes one PeriodDay per
 * calendar day; periodDaysOff marks those the days-off list names; planRows then gives pages to
 * the rest. The text writers build wide-character strings from digit pairs and cached name
 * prefixes, so that a long table is cheap to fill.
 */
#include "planner/plan_math.h"

#include "calendar/day_numbers.h"
#include "support/civil_date.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

PlanFigures planFigures(int startPage, int endPage, int days, int daysOff)
{
    PlanFigures f;
    f.pages = endPage - startPage + 1;
    f.days = days;
    f.daysOff = daysOff;
    // The period counts both its first and last day, so days is one less than the days in it. For
    // example, pages 1 to 100 with days 9 and daysOff 2 give 8 reading days and a perDay of 12.5.
    f.readingDays = days + 1 - daysOff;
    // Every day off leaves no reading day; the divisor is held at 1 so the division stays defined.
    if (f.readingDays == 0)
        f.readingDays = 1;
    f.perDay = static_cast<double>(f.pages) / f.readingDays;
    return f;
}

int sentencePagesPerDay(double perDay)
{
    // A half rounds down: 12.5 gives 12, and 12.5001 gives 13.
    return static_cast<int>(perDay + 0.4999);
}

std::vector<PlanRow> planRows(const std::vector<bool>& dayOff, int startPage, int endPage,
                              double perDay)
{
    std::vector<PlanRow> rows(dayOff.size());
    int last = -1;
    // The last reading day takes whatever pages remain, so the truncation below never leaves the
    // end page unassigned.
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
        // The kth reading day ends at start + k times perDay, truncated. For pages 1 to 10 over
        // four reading days (perDay 2.5) that gives 1–3, 4–6, 7–8, and 9–10 on the last day.
        const int to = static_cast<int>(i) == last ? endPage
                                                   : static_cast<int>(k * perDay + startPage);
        // When perDay is below 1, several days can end on a page already given, and those days
        // read nothing.
        if (to < from) {
            rows[i].noPages = true;
            continue;
        }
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
    // Local calendar dates, whatever their times of day; both ends are included.
    const long from = julianDayNumber(first.year, first.mon + 1, first.mday);
    const long to = julianDayNumber(last.year, last.mon + 1, last.mday);
    if (to < from)
        return out;
    out.resize(static_cast<size_t>(to - from + 1));
    PeriodDay d;
    civilFromJulianDay(from, d.year, d.month, d.day);
    d.weekday = weekDayOfJulianDay(from);
    d.dayOfYear = static_cast<int>(from - julianDayNumber(d.year, 1, 1) + 1);
    // Then day by day on the calendar itself.
    int monthEnd = static_cast<int>(daysInMonth(d.year, static_cast<unsigned>(d.month)));
    // Each day copies the running value, which then steps forward; weekday wraps from 6 to 0, and
    // dayOfYear restarts only in January.
    for (PeriodDay& day : out) {
        day = d;
        d.weekday = d.weekday == 6 ? 0 : d.weekday + 1;
        ++d.dayOfYear;
        if (++d.day > monthEnd) {
            d.day = 1;
            if (++d.month > 12) {
                d.month = 1;
                ++d.year;
                d.dayOfYear = 1;
            }
            monthEnd = static_cast<int>(daysInMonth(d.year, static_cast<unsigned>(d.month)));
        }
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

// "00" to "99", for writing numbers two digits at a time.
struct DigitPairs {
    constexpr DigitPairs() : text()
    {
        for (int i = 0; i < 100; ++i) {
            text[2 * i] = static_cast<wchar_t>(L'0' + i / 10);
            text[2 * i + 1] = static_cast<wchar_t>(L'0' + i % 10);
        }
    }
    wchar_t text[200];
};
constexpr DigitPairs kDigitPairs;

// n in decimal, with at least minDigits (1 or 2) digits, written backwards
// from end; answers where it begins. The texts are made of wide characters
// throughout: narrow ones would go through the locale's conversion on their
// way into a wxString, and a table of ten years of days writes a great many.
wchar_t* decimalBefore(wchar_t* end, int n, int minDigits = 1)
{
    wchar_t* p = end;
    // Negating in unsigned arithmetic keeps INT_MIN from overflowing.
    unsigned long v = n < 0 ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    while (v >= 100) {
        const wchar_t* pair = kDigitPairs.text + 2 * (v % 100);
        *--p = pair[1];
        *--p = pair[0];
        v /= 100;
    }
    const wchar_t* pair = kDigitPairs.text + 2 * v;
    *--p = pair[1];
    // With minDigits 2, a lone digit gets a leading '0': 7 becomes "07".
    if (v >= 10 || (minDigits > 1 && p == end - 1))
        *--p = pair[0];
    if (n < 0)
        *--p = L'-';
    return p;
}

} // namespace

void writeDecimalText(wxString& text, int n)
{
    // Twelve places hold "-2147483648", the longest int.
    wchar_t digits[12];
    wchar_t* const end = std::end(digits);
    const wchar_t* p = decimalBefore(end, n);
    // Clearing rather than reassigning lets text keep its buffer across many calls.
    text.clear();
    text.append(p, static_cast<size_t>(end - p));
}

wxString decimalText(int n)
{
    wxString text;
    writeDecimalText(text, n);
    return text;
}

LongDayWriter::LongDayWriter(const DayNames& names)
{
    for (int w = 0; w < 7; ++w)
        for (int m = 0; m < 12; ++m)
            m_prefix[w][m] << names.weekday[w] << L' ' << names.month[m] << L' ';
}

void LongDayWriter::write(wxString& text, const PeriodDay& d)
{
    // The weekday and month, then "dd, yyyy": two digits, a comma, a blank
    // and the year, which stays the same for many days in a row.
    if (d.year != m_year || m_tailLength == 0) {
        // The year is written at the array's end and then copied down to the fifth place, behind
        // the two day digits, the comma and the blank.
        wchar_t* const end = std::end(m_tail);
        const wchar_t* p = decimalBefore(end, d.year);
        m_tailLength = static_cast<size_t>(end - p) + 4;
        std::copy(p, static_cast<const wchar_t*>(end), m_tail + 4);
        m_tail[2] = L',';
        m_tail[3] = L' ';
        m_year = d.year;
    }
    // The day always takes two digits from the pair table: day 5 gives "05".
    m_tail[0] = kDigitPairs.text[2 * d.day];
    m_tail[1] = kDigitPairs.text[2 * d.day + 1];
    text.assign(m_prefix[d.weekday][d.month - 1]);
    text.append(m_tail, m_tailLength);
}

wxString longDayText(const PeriodDay& d, const DayNames& names)
{
    wxString text;
    // A fresh writer builds every prefix for one text; LongDayWriter does better for many.
    LongDayWriter(names).write(text, d);
    return text;
}

wxString weekdayText(const PeriodDay& d, const DayNames& names)
{
    return L"  " + names.weekday[d.weekday];
}

wxString monthDayText(const PeriodDay& d, const DayNames& names)
{
    wchar_t digits[4];
    wchar_t* const end = std::end(digits);
    const wchar_t* p = decimalBefore(end, d.day, 2);
    return L"  " + names.month[d.month - 1] + L' ' + wxString(p, static_cast<size_t>(end - p));
}

int dayOffSlot(const std::vector<int>& daysOff, int key)
{
    // Slot 0 doubles as the answer for a key no slot holds, which is why a key found there first
    // is no day off.
    for (size_t i = 0; i < daysOff.size(); ++i)
        if (daysOff[i] == key)
            return static_cast<int>(i);
    return 0;
}

std::vector<bool> periodDaysOff(const std::vector<PeriodDay>& days, const std::vector<int>& daysOff)
{
    std::vector<bool> off(days.size());
    if (days.empty())
        return off;
    // One flag per key of the period, so that a long list costs no more
    // than one look per slot.
    const auto keyOf = [](const PeriodDay& d) { return dayKeyOf(d.year, d.dayOfYear); };
    int first = keyOf(days.front()), last = first;
    for (const PeriodDay& d : days) {
        first = std::min(first, keyOf(d));
        last = std::max(last, keyOf(d));
    }
    // One flag per key between the period's smallest and largest key, so each list entry and each
    // day costs one index.
    std::vector<char> listed(static_cast<size_t>(last - first) + 1);
    const auto inPeriod = [&](int key) { return first <= key && key <= last; };
    for (int key : daysOff)
        if (inPeriod(key))
            listed[static_cast<size_t>(key - first)] = 1;
    // The first slot that holds a key is what counts: a key found in slot 0
    // is no day off.
    if (!daysOff.empty() && inPeriod(daysOff[0]))
        listed[static_cast<size_t>(daysOff[0] - first)] = 0;
    for (size_t i = 0; i < days.size(); ++i)
        if (listed[static_cast<size_t>(keyOf(days[i]) - first)])
            off[i] = true;
    return off;
}

int countDaysOff(const std::vector<bool>& dayOff)
{
    return static_cast<int>(std::count(dayOff.begin(), dayOff.end(), true));
}
