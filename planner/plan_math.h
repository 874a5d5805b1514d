#pragma once

#include <wx/datetime.h>

#include <vector>

// The plan's arithmetic, shared by the Plan page and the printed plan.
struct PlanFigures {
    int pages = 0;       // P = end - start + 1
    int days = 0;        // D: calendar days from start to finish
    int daysOff = 0;     // O: days off within the period
    int readingDays = 1; // R = D + 1 - O, and 1 where that is 0
    double perDay = 0;   // Q = P / R, unrounded
};

PlanFigures planFigures(int startPage, int endPage, int days, int daysOff);

// Pages per day as the Plan page's sentence shows them: a fraction of
// exactly .5 goes down, .5001 and more up.
int sentencePagesPerDay(double perDay);

// One row of the plan: a day off, a reading day from..to, or a reading day
// with no page of its own (noPages), whose page cells stay empty.
struct PlanRow {
    bool dayOff = false;
    bool noPages = false;
    int fromPage = 0;
    int toPage = 0;
};

// The rows of a period, one per day in date order; dayOff[i] tells whether
// day i is a day off. The k-th reading day ends at the whole part of
// k * Q + S, the last one at E; each starts one page after the one before.
// With fewer pages than reading days that end can fall before the start:
// such a day reads nothing and hands its start on, so every page from S to
// E is read once, in order, and no range runs backwards.
std::vector<PlanRow> planRows(const std::vector<bool>& dayOff, int startPage, int endPage,
                              double perDay);

// Calendar days from start to finish, on the dates alone: a change of the
// clocks inside the period does not matter.
int periodDays(const wxDateTime& start, const wxDateTime& finish);


// One calendar day of a period, worked out on calendar dates alone.
struct PeriodDay {
    int year;
    int month;     // 1..12
    int day;       // 1..31
    int weekday;   // 0 Sunday .. 6 Saturday
    int dayOfYear; // 1..366
};

// The days from start to finish, both included (none when finish is earlier).
std::vector<PeriodDay> periodCalendar(const wxDateTime& start, const wxDateTime& finish);

// The full weekday and month names of the current locale, looked up once.
struct DayNames {
    DayNames();
    wxString weekday[7];
    wxString month[12];
};

// A day as "%A %B %d, %Y", "  %A" and "  %B %d" would write it.
wxString longDayText(const PeriodDay& d, const DayNames& names);
wxString weekdayText(const PeriodDay& d, const DayNames& names);
wxString monthDayText(const PeriodDay& d, const DayNames& names);

// Writes days as "%A %B %d, %Y" would, one after another into a text that
// keeps its buffer: for a table of many days. The weekday and month part is
// made once for every pair.
class LongDayWriter {
public:
    explicit LongDayWriter(const DayNames& names);
    void write(wxString& text, const PeriodDay& d);

private:
    wxString m_prefix[7][12];
    int m_year = 0;
    wchar_t m_tail[16] = {}; // "dd, yyyy" of the last day written
    size_t m_tailLength = 0;
};

// A number as "%d" writes it; the same into text, keeping its buffer.
wxString decimalText(int n);
void writeDecimalText(wxString& text, int n);

// The first slot of a days-off list that holds key, 0 when none does.
int dayOffSlot(const std::vector<int>& daysOff, int key);

// For each day of a period, whether the days-off list marks it: whether
// dayOffSlot finds its key in a slot other than 0.
std::vector<bool> periodDaysOff(const std::vector<PeriodDay>& days, const std::vector<int>& daysOff);

// The days off of a period: the days that its table shows as "my day off".
// A key listed twice is one day; a key that two days share is two.
int countDaysOff(const std::vector<bool>& dayOff);
