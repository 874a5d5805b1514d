#include "calendar/day_numbers.h"

#include "support/civil_date.h"

#include <cmath>

namespace {

// Julian day number of 10 January 1900, the serial's day 0.
constexpr long kSerialEpoch = 2415030;

} // namespace

void civilFromJulianDay(long jdn, int& year, int& month, int& day)
{
    const CivilDate date = civilFromDays(jdn - kJulianDayOf1970);
    year = static_cast<int>(date.year);
    month = static_cast<int>(date.month);
    day = static_cast<int>(date.day);
}

long julianDayNumber(int year, int month, int day)
{
    return static_cast<long>(daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
                             kJulianDayOf1970);
}

double daySerialOf(int year, int month, int day)
{
    return static_cast<double>(julianDayNumber(year, month, day) - kSerialEpoch) + 0.5;
}

double daySerial(const wxDateTime& date)
{
    const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
    return daySerialOf(tm.year, tm.mon + 1, tm.mday);
}

wxDateTime dateFromSerial(double serial)
{
    // Held to years 1 to 9999, which the library's dates and the
    // four-digit captions can show; a plan file may hold any number.
    constexpr double kFirst = -693604; // 1 January 1
    constexpr double kLast = 2958454;  // 31 December 9999
    double whole = std::floor(serial);
    if (!(whole >= kFirst)) // NaN too
        whole = kFirst;
    if (whole > kLast)
        whole = kLast;

    int year, month, day;
    civilFromJulianDay(static_cast<long>(whole) + kSerialEpoch, year, month, day);
    wxDateTime date(static_cast<wxDateTime::wxDateTime_t>(day),
                    static_cast<wxDateTime::Month>(month - 1), year);

    // For some dates the library makes the midnight with one fixed offset
    // but shows it with the zone's rules for that date (1 January 1970 in
    // Dublin, for one); where the two differ, the date shows at another
    // hour, even on the day before or after: move it to its midnight.
    const double wanted = whole + 0.5;
    const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
    const long long shift = static_cast<long long>(wanted - daySerialOf(tm.year, tm.mon + 1, tm.mday)) * 86400 -
                            (tm.hour * 3600LL + tm.min * 60LL + tm.sec);
    if (shift != 0) {
        const wxDateTime moved = date + wxTimeSpan::Seconds(shift);
        // A day that the zone skipped (31 December 1994 on Kiritimati) has
        // no midnight: keep the library's next day.
        if (daySerial(moved) == wanted)
            date = moved;
    }
    return date;
}

int dayKeyOf(int year, int dayOfYear)
{
    // Cut toward zero, as the stored keys were made.
    return dayOfYear + static_cast<int>((year - 2002) * 365.25);
}

int dayKey(const wxDateTime& date)
{
    return dayKeyOf(date.GetYear(wxDateTime::Local), date.GetDayOfYear(wxDateTime::Local));
}
