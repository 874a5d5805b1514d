#pragma once

// Days as the tests write them, and the time zones the day tests run in.

#include <wx/datetime.h>

#include <ostream>

namespace gui {

// Date at local midnight; month 1..12.
inline wxDateTime ymd(int year, int month, int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), year);
}

struct Ymd {
    int year, month, day;
    bool operator==(const Ymd& o) const
    {
        return year == o.year && month == o.month && day == o.day;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Ymd& d)
{
    return os << d.year << '-' << d.month << '-' << d.day;
}

inline Ymd localYmd(const wxDateTime& date)
{
    const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
    return {tm.year, tm.mon + 1, tm.mday};
}

// East and west of UTC, whole and part hours, both sides of the date line,
// with and without summer time.
inline const char* const kZones[] = {"UTC",           "Pacific/Kiritimati", "Asia/Kolkata",
                                     "America/St_Johns", "Pacific/Pago_Pago", "Europe/London",
                                     "Australia/Sydney", "Europe/Dublin"};

} // namespace gui
