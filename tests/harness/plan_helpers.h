#pragma once

// Small helpers for tests that drive the planner's pages.

#include "calendar/calendar_ctrl.h"
#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/c01.h"

#include <wx/datetime.h>

namespace plan {

inline wxDateTime date(int year, int month, int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), year);
}

// A year that lies wholly in the future, so no check refuses its days.
inline int nextYear()
{
    return wxDateTime::Today().GetYear() + 1;
}

inline void setDay(DatePicker* picker, const wxDateTime& d)
{
    picker->setDay(daySerial(d));
}

// The look the marking gave a day of a picker's calendar.
enum class Look { Outside, Inside, DayOff, Other };

inline Look lookOf(DatePicker* picker, int day)
{
    const CalendarDateAttr* attr = picker->calendar()->GetAttr(static_cast<unsigned>(day));
    const wxColour c = attr->GetTextColour();
    const wxFont& f = attr->GetFont();
    // GTK reports the family of the face it found, so the family is not compared.
    if (c == *wxLIGHT_GREY && f.GetPointSize() == 7 && f.GetWeight() == wxFONTWEIGHT_NORMAL)
        return Look::Outside;
    if (c == *wxBLUE && f.GetPointSize() == 10 && f.GetWeight() == wxFONTWEIGHT_BOLD)
        return Look::Inside;
    if (c == wxColour(0, 100, 0) && f.GetPointSize() == 8 && f.IsFixedWidth())
        return Look::DayOff;
    return Look::Other;
}

// The looks of days 1..lastDay as a string: '.' outside, 'B' inside, 'G' day off.
inline std::string looks(DatePicker* picker, int lastDay)
{
    std::string out;
    for (int day = 1; day <= lastDay; ++day) {
        switch (lookOf(picker, day)) {
        case Look::Outside: out += '.'; break;
        case Look::Inside: out += 'B'; break;
        case Look::DayOff: out += 'G'; break;
        case Look::Other: out += '?'; break;
        }
    }
    return out;
}

// n copies of c.
inline std::string rep(int n, char c)
{
    return std::string(static_cast<size_t>(n), c);
}

} // namespace plan
