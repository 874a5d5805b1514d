#pragma once

// The proleptic Gregorian calendar as plain numbers, with no time zone:
// the one place the program turns dates into day counts and back, and
// knows how long a month is. Exact for every year a long long holds days
// for (H. Hinnant's algorithms).

struct CivilDate {
    long long year;
    unsigned month; // 1..12
    unsigned day;
};

// Days from 1 January 1970 to a date.
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The date that many days after 1 January 1970.
constexpr CivilDate civilFromDays(long long z)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = static_cast<long long>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// The Julian day number of 1 January 1970.
inline constexpr long long kJulianDayOf1970 = 2440588;

// The day of the week of a Julian day number, 0 for Sunday: Julian day 0
// was a Monday.
constexpr int weekDayOfJulianDay(long long jdn)
{
    const long long day = (jdn + 1) % 7;
    return static_cast<int>(day < 0 ? day + 7 : day);
}

// Unlike wxDateTime's, these take any year: its Inv_Year stands for "this
// year", and a year read from text may be anything.
constexpr bool isLeapYear(long long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

constexpr unsigned daysInMonth(long long year, unsigned month /* 1..12 */)
{
    constexpr unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

static_assert(daysFromCivil(1970, 1, 1) == 0, "day 0");
static_assert(civilFromDays(daysFromCivil(2004, 2, 29)).day == 29, "round trip");
static_assert(weekDayOfJulianDay(kJulianDayOf1970) == 4, "1 January 1970 was a Thursday");
static_assert(daysInMonth(1900, 2) == 28 && daysInMonth(2000, 2) == 29, "century years");
