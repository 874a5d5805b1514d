#pragma once

// The arithmetic of a month calendar, free of any window: which date a cell
// holds, which row a date lies in, what a point hits and where a key moves
// the date. CalendarCtrl uses these; tests call them directly.

#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/gdicmn.h>

namespace calgrid {

constexpr int kColumns = 7;
constexpr int kWeekRows = 6;

// The weekday shown in column 0..6: Sunday to Saturday, or Monday to Sunday.
wxDateTime::WeekDay columnWeekDay(int column, bool mondayFirst);

// One month as the grid lays it out, worked out on day numbers: the cells
// are found without a local-time date per cell, which on this platform
// costs a look at the time-zone file each.
struct MonthLayout {
    int year = 0;
    int month = 0;       // 1..12
    int firstColumn = 0; // column of the 1st, 0..6
    int days = 0;        // length of the month

    // The day number in cell 0..41 (row by row from row 1), 0 for a blank.
    int dayAt(int cell) const
    {
        const int day = cell - firstColumn + 1;
        return day >= 1 && day <= days ? day : 0;
    }
    // The grid row (1..6) of a day of the month.
    int rowOf(int day) const { return (firstColumn + day - 1) / 7 + 1; }
    // Local midnight of a day of the month.
    wxDateTime dateOf(int day) const;
};

MonthLayout monthLayout(int year, int month /* 1..12 */, bool mondayFirst);
// The layout of date's month (local time).
MonthLayout monthLayout(const wxDateTime& date, bool mondayFirst);

// The date of the first cell: the 1st of date's month, moved back to the
// week's first day (a 1st that already is one stays).
wxDateTime startDate(const wxDateTime& date, bool mondayFirst);

// The grid row (1..6) of a date of the shown month.
int weekRow(const wxDateTime& date, bool mondayFirst);

// Same day of the month, month and year (local time); the time is ignored.
bool sameDay(const wxDateTime& a, const wxDateTime& b);

// The rectangle to repaint for a week row: the row grown by a pixel above and below.
wxRect rowRefreshRect(int week, int colWidth, int rowHeight);

// Left edge of a day number of width textWidth centred in its column.
int dayTextX(int column, int colWidth, int textWidth);

// What a point of the grid hits; the date only for wxCAL_HITTEST_DAY.
struct Hit {
    wxCalendarHitTestResult result = wxCAL_HITTEST_NOWHERE;
    wxDateTime date;
};
Hit hitTest(const wxPoint& pos, int colWidth, int rowHeight, const MonthLayout& shown);

// What a key does to the date.
enum class KeyAction {
    Move,    // *moved holds the new date
    Consume, // the key is eaten and nothing happens
    Pass     // the key is not ours
};
KeyAction dateForKey(const wxDateTime& date, int keyCode, bool ctrl, bool mondayFirst,
                     wxDateTime* moved);

// The date of the given month and year at local midnight, keeping date's
// day of the month unless that month is shorter.
wxDateTime dateInMonth(const wxDateTime& date, wxDateTime::Month month, int year);

} // namespace calgrid
