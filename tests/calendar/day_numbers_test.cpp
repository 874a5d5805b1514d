/*
 * Tests the conversions between dates and day numbers in each zone that kZones lists. Known dates
 * pin daySerial, dayKey and dateFromSerial. Further cases cover 31-day steps across summer-time
 * changes and years before 1970 and from 2038, round trips of midnights, and serials out of range
 * being held to years 1..9999.
 */
#include "tests/harness/dates.h"
#include "tests/harness/gui_test.h"

#include "calendar/day_numbers.h"

#include <climits>
#include <limits>

using gui::kZones;
using gui::localYmd;
using gui::Ymd;
using gui::ymd;

TEST(DayNumbers, SerialsAndKeysOfKnownDatesInEveryZone)
{
    struct Case {
        int y, m, d;
        double serial;
        int key;
    };
    // The serials step by one a day with a half added, but the keys do not: 31 Dec 2004 and 1 Jan
    // 2005 share 1096, 31 Dec 2008 and 1 Jan 2009 share 2557, and 31 Dec 2005 to 1 Jan 2006 jumps
    // by two.
    const Case cases[] = {
        {1900, 1, 10, 0.5, -37245},    {2001, 12, 30, 37244.5, -1},   {2001, 12, 31, 37245.5, 0},
        {2002, 1, 1, 37246.5, 1},      {2002, 12, 31, 37610.5, 365},  {2003, 1, 1, 37611.5, 366},
        {2004, 1, 1, 37976.5, 731},    {2004, 9, 14, 38233.5, 988},   {2004, 12, 31, 38341.5, 1096},
        {2005, 1, 1, 38342.5, 1096},   {2005, 12, 31, 38706.5, 1460}, {2006, 1, 1, 38707.5, 1462},
        {2008, 12, 31, 39802.5, 2557}, {2009, 1, 1, 39803.5, 2557},
    };
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << zone << " " << (Ymd{c.y, c.m, c.d}));
            const wxDateTime date = ymd(c.y, c.m, c.d);
            // Exact equality is used because a serial is a whole number plus one half, which a
            // double holds exactly.
            EXPECT_EQ(daySerial(date), c.serial);
            EXPECT_EQ(dayKey(date), c.key);
            EXPECT_EQ(localYmd(dateFromSerial(c.serial)), (Ymd{c.y, c.m, c.d}));
            EXPECT_EQ(localYmd(dateFromSerial(c.serial - 0.5)), (Ymd{c.y, c.m, c.d}));
        }
        // A serial names the day of its whole part, taken downwards.
        EXPECT_EQ(localYmd(dateFromSerial(38233)), (Ymd{2004, 9, 14}));
        EXPECT_EQ(localYmd(dateFromSerial(38233.99)), (Ymd{2004, 9, 14}));
        // Below zero the rounding direction matters: -0.5 lies in day -1, one before serial 0.5's
        // 10 January, not in day 0 as truncation would give; -5.5 likewise goes to day -6.
        EXPECT_EQ(localYmd(dateFromSerial(-0.5)), (Ymd{1900, 1, 9}));
        EXPECT_EQ(localYmd(dateFromSerial(-5.5)), (Ymd{1900, 1, 4}));
    }
}

// Thirty-one days on from dates across summer time changes and the years
// that the library works out without the C library (before 1970, from
// 2038) and their edges, in every zone, even after the zone changed while
// the program ran.
TEST(DayNumbers, SerialPlusThirtyOneIsThirtyOneDaysOn)
{
    const struct {
        Ymd day, later;
    } cases[] = {
        {{2004, 9, 14}, {2004, 10, 15}},  {{2005, 1, 15}, {2005, 2, 15}},
        {{2005, 3, 27}, {2005, 4, 27}},   {{2005, 7, 1}, {2005, 8, 1}},
        {{2005, 10, 30}, {2005, 11, 30}}, {{2000, 2, 29}, {2000, 3, 31}},
        {{1969, 12, 15}, {1970, 1, 15}},  {{1969, 12, 31}, {1970, 1, 31}},
        {{1970, 1, 1}, {1970, 2, 1}},     {{1955, 6, 1}, {1955, 7, 2}},
        {{2037, 12, 20}, {2038, 1, 20}},  {{2038, 1, 19}, {2038, 2, 19}},
        {{2040, 7, 1}, {2040, 8, 1}},     {{2173, 10, 25}, {2173, 11, 25}},
        {{1, 1, 1}, {1, 2, 1}},           {{9999, 11, 30}, {9999, 12, 31}},
    };
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << zone << " " << c.day);
            const double serial = daySerialOf(c.day.year, c.day.month, c.day.day);
            // Each case checks the start day and the day 31 serials later, each both ways: serial
            // to date, and date back to the same serial.
            for (const auto& [s, expected] : {std::pair{serial, c.day}, {serial + 31, c.later}}) {
                const wxDateTime date = dateFromSerial(s);
                EXPECT_EQ(localYmd(date), expected);
                EXPECT_EQ(daySerial(date), s);
                // Outside the C library's years the library cannot always
                // show a midnight on its day (1 January 1970 east of UTC).
                const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
                // The edge years 1970 and 2038 themselves are also left out of the midnight check.
                if (expected.year > 1970 && expected.year < 2038) {
                    EXPECT_EQ(tm.hour * 3600 + tm.min * 60 + tm.sec, 0) << "not a midnight";
                }
            }
        }
    }
}

// The library's own midnights, in the years it leaves to the C library.
TEST(DayNumbers, SerialsOfTheLibrarysDatesInEveryZone)
{
    const Ymd dates[] = {{1971, 1, 1}, {2004, 9, 14}, {2005, 3, 27}, {2005, 7, 1}, {2037, 12, 31}};
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const Ymd& d : dates) {
            SCOPED_TRACE(::testing::Message() << zone << " " << d);
            const wxDateTime date = ymd(d.year, d.month, d.day);
            EXPECT_EQ(daySerial(date), daySerialOf(d.year, d.month, d.day));
            // The round trip must give back the same instant, not just the same day.
            EXPECT_EQ(dateFromSerial(daySerial(date)), date);
        }
    }
}

TEST(DayNumbers, SerialsOutsideTheCalendarAreHeldToYearsOneToNineThousand)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double serial;
        Ymd day;
    } cases[] = {
        {INT_MIN, {1, 1, 1}},     {-1e300, {1, 1, 1}},  {-inf, {1, 1, 1}}, {nan, {1, 1, 1}},
        {INT_MAX, {9999, 12, 31}}, {1e300, {9999, 12, 31}}, {inf, {9999, 12, 31}},
        {-693604, {1, 1, 1}},     {2958454.5, {9999, 12, 31}},
    };
    // NaN, minus infinity and INT_MIN land on 1 January of year 1; plus infinity and INT_MAX land
    // on 31 December 9999; -693604 and 2958454.5 must name exactly those two days.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(localYmd(dateFromSerial(c.serial)), c.day);
    }
}
