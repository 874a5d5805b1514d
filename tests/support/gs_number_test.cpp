/*
 * Tests the GS_ helpers for numbers, money, names, tokens and dates against fixed tables of inputs
 * with exact expected texts or values. Each formatter returns a wxString, which u8 turns into
 * UTF-8 so it can be compared with narrow literals. The date tests run once per time zone: the
 * GsDateInZone fixture sets TZ before each case, checks the zone's offset so a missing zone file
 * fails instead of silently testing UTC, and restores TZ afterwards. Day numbers are checked in
 * both directions and against wxDateTime formatting.
 */
#include "tests/harness/gui_test.h"

#include "support/gs_number.h"

#include <wx/tokenzr.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <ostream>
#include <string>

namespace {

std::string u8(const wxString& s)
{
    // Converting to UTF-8 lets EXPECT_EQ compare with char literals and print readable text on
    // failure.
    return s.utf8_string();
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(GsNumber, FormatInt)
{
    struct Case {
        int value;
        bool noPadding;
        const char* expected;
    };
    // Without noPadding the text is right-aligned in six characters, as in "     0"; longer text
    // is never cut. The last two cases expect commas only before the final two groups of three
    // digits.
    const Case cases[] = {
        {0, false, "     0"},
        {999, false, "   999"},
        {1000, false, " 1,000"},
        {123456, false, "123,456"}, // longer than the field: not cut
        {1234567, true, "1,234,567"},
        {-123, true, "-123"},
        {-123456, true, "-123,456"},
        {-1234567, false, "-1,234,567"},
        {2147483647, true, "2147,483,647"},
        {INT_MIN, true, "-2147,483,648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(GS_formatInt(c.value, c.noPadding)), c.expected) << c.value;
}

TEST(GsNumber, FormatDollars)
{
    struct Case {
        double amount;
        bool noPadding;
        bool dollarSign;
        const char* expected;
    };
    // The amount is cut toward zero after adding 0.49999; for example -123.4 becomes -122.90001
    // and then -122. The padded field is eleven characters wide, and any dollar sign goes before
    // the minus sign.
    const Case cases[] = {
        {0.5, false, false, "          0"},
        {999.5, true, false, "999"}, // + 0.49999 stays below 1000
        {999.6, true, false, "1,000"},
        {-123.4, true, false, "-122"},
        {-0.4, true, false, "0"},
        {1234567.49, true, true, "$1,234,567"},
        {-1234.6, true, true, "$-1,234"},
        {5, false, true, "         $5"},
        {1234567890, false, false, "1234,567,890"},
        {12345678901.0, false, true, "$12345,678,901"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(GS_formatDollars(c.amount, c.noPadding, c.dollarSign)), c.expected) << c.amount;
}

TEST(GsNumber, FormatAmount)
{
    struct Case {
        float amount;
        bool noPadding;
        const char* expected;
    };
    // Two decimals are shown, and the padded field is thirteen characters wide. The float cases
    // depend on single-precision sums, as their own comments note.
    const Case cases[] = {
        {0.0f, false, "         0.00"},
        {1234.567f, false, "     1,234.57"},
        {0.004f, true, "0.00"},
        {0.005f, true, "0.01"},
        {-123.45f, true, "-123.44"}, // the single-precision sum is -123.444997
        {999.995f, true, "1,000.00"},
        {-0.001f, true, "0.00"},
        {-1234567.5f, true, "-1,234,567.50"},
        {1234567890.0f, true, "1234,567,936.00"}, // the nearest float
        {65536.99f, true, "65,537.00"}, // the sum rounds to a float step of 1/128
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(GS_formatAmount(c.amount, c.noPadding)), c.expected) << c.amount;
}

TEST(GsNumber, FormatPercent)
{
    struct Case {
        double part;
        double whole;
        int width;
        const char* expected;
    };
    // The quotient times 100 is cut to two decimals, not rounded, so 2/3 gives "66.66". A positive
    // width adds that many leading blanks: width 3 turns "25.00" into "   25.00".
    const Case cases[] = {
        {1, 2, 0, "50.00"},
        {1, 8, 0, "12.50"},
        {1, 3, 0, "33.33"},
        {2, 3, 0, "66.66"}, // cut, not rounded
        {-1, 8, 0, "-12.50"},
        {1, 4, 3, "   25.00"},
        {1, 2, 1, " 50.00"},
        {0, 5, 0, "0.00"},
        {1, 1, 0, "100.00"},
        {1234, 1, 0, "123,400.00"},
        {1, 2, -1, "50.00"},
        {0, 1, -10, "0.00 "}, // "%-5s"
        // Exponent texts of "%g" are written in fixed notation.
        {12345, 1, 0, "1,234,500.00"},
        {123456, 10, 0, "1,234,560.00"},
        {1, 1e7, 0, "0.00"},
        {-1, 1e7, 0, "-0.00"},
        // No finite quotient.
        {5, 0, 0, "0.00"},
        {0, 0, 2, "   0.00"},
        {-5, 0, 0, "0.00"},
        {kNaN, 1, 0, "0.00"},
        {kInf, 1, 0, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(GS_formatPercent(c.part, c.whole, c.width)), c.expected)
            << c.part << " of " << c.whole << " width " << c.width;
}

TEST(GsNumber, FormatPhoneAndStripCommas)
{
    // The digits are placed one by one into the mask, padded with leading zeros; any extra digits
    // stay at the end and a '-' in the input is treated like a digit.
    const std::pair<const char*, const char*> phones[] = {
        {"2125551234", "(212) 555-1234"},
        {"5551234", "(000) 555-1234"},
        {"", "(000) 000-0000"},
        {"12345678901", "(123) 456-78901"},
        {"555-1234", "(005) 55--1234"}, // laid out character for character
    };
    for (const auto& [in, expected] : phones)
        EXPECT_EQ(u8(GS_formatPhone(in)), expected) << in;

    const std::pair<const char*, const char*> commas[] = {
        {"1,234,567", "1234567"}, {",,a,,b,", "ab"}, {"", ""}, {"no commas", "no commas"}};
    for (const auto& [in, expected] : commas)
        EXPECT_EQ(u8(GS_stripCommas(in)), expected) << in;
}

TEST(GsNumber, Round)
{
    struct Case {
        double value;
        int mode;
        double expected;
    };
    // Mode 2 rounds to hundredths and mode 0 to a whole number, both by adding 0.5 and cutting
    // toward zero. For example, -1.234 gives -123.4 + 0.5 = -122.9, which is cut to -122 and read
    // as -1.22. Other modes return the value as it is.
    const Case cases[] = {
        {2.346, 2, 2.35},
        {-1.234, 2, -1.22}, // the whole part is cut toward zero
        {2.5, 0, 3},
        {2.4999, 0, 2},
        {-2.7, 0, -2},
        {-2.5, 0, -2},
        {7.77, 1, 7.77},
        {7.77, 3, 7.77},
        {-7.77, -1, -7.77},
        // Beyond 32 bits: no wrap, no clamp.
        {5000000000.7, 0, 5000000001},
        {-3000000000000.7, 0, -3000000000000},
        {42949672.956, 2, 42949672.96},
        {1e307, 2, 1e307}, // * 100 overflows: no hundredths to drop
        {kInf, 0, kInf},
        {-kInf, 2, -kInf},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GS_round(c.value, c.mode), c.expected) << c.value << " mode " << c.mode;
    // A result cut to zero must be +0, not -0.
    EXPECT_FALSE(std::signbit(GS_round(-0.3, 0))) << "a cut -0 reads 0";
    EXPECT_FALSE(std::signbit(GS_round(-0.001, 2)));
    EXPECT_TRUE(std::isnan(GS_round(kNaN, 0)));
    EXPECT_TRUE(std::isnan(GS_round(kNaN, 2)));
}

TEST(GsNumber, RoundFloat)
{
    struct Case {
        float value;
        int mode;
        float expected;
    };
    // The float version follows the same rules; large values and infinity must pass through
    // unchanged.
    const Case cases[] = {
        {2.346f, 2, 2.35f},
        {2.5f, 0, 3.0f},
        {-2.7f, 0, -2.0f},
        {-1.234f, 2, -1.22f},
        {7.77f, 1, 7.77f},
        {5e9f, 0, 5e9f},
        {-3e12f, 2, -3e12f},
        {3e37f, 2, 3e37f},
        {std::numeric_limits<float>::infinity(), 0, std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GS_roundFloat(c.value, c.mode), c.expected) << c.value << " mode " << c.mode;
    EXPECT_FALSE(std::signbit(GS_roundFloat(-0.3f, 0)));
    EXPECT_TRUE(std::isnan(GS_roundFloat(std::numeric_limits<float>::quiet_NaN(), 2)));
}

TEST(GsNumber, FormatSSN)
{
    struct Case {
        long number;
        bool unknown;
        const char* expected;
    };
    // Nine-digit numbers starting with 22 use the " 22-" layout; with unknown set, 900012345 alone
    // becomes "    Unknown". Numbers with more than nine digits widen the first group.
    const Case cases[] = {
        {12345, false, "000-01-2345"},
        {0, true, "000-00-0000"},
        {123456789, false, "123-45-6789"},
        {221234567, false, " 22-1234567"},
        {221234567, true, " 22-1234567"},
        {22, false, "000-00-0022"},
        {2212345678, false, " 22-12345678"},
        {900012345, true, "    Unknown"},
        {900012345, false, "900-01-2345"},
        {901012345, true, "901-01-2345"},
        {1234567890123, false, "1234567-89-0123"},
        // Negative: "-" and the plain form of the magnitude.
        {-12345, false, "-000-01-2345"},
        {-900012345, true, "-900-01-2345"},
        {-221234567, false, "-221-23-4567"},
        {LONG_MIN, false, "-9223372036854-77-5808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(GS_formatSSN(c.number, c.unknown)), c.expected) << c.number;
}

TEST(GsNumber, ParseMoney)
{
    // Blanks, '$' and commas are skipped and reading stops at the first other non-digit, so
    // "12.75" gives 12. A number beyond long gives 0.
    const std::pair<const char*, long> cases[] = {
        {"$1,234", 1234},
        {"12.75", 12},
        {"", 0},
        {" $ 1 2 3 ", 123},
        {"-$5", -5},
        {"$-1,234", -1234},
        {"abc", 0},
        {"12abc", 12},
        {"99999999999999999999", 0}, // beyond long: ToLong delivers nothing
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(GS_parseMoney(text), expected) << text;
}

TEST(GsNumber, CapitalizeName)
{
    // Words start only after a space. A final roman-numeral suffix or "CPA" is written in
    // capitals, and the outer whitespace is trimmed.
    const std::pair<const char*, const char*> cases[] = {
        {"  john q public iii  ", "John Q Public III"},
        {"MARY SMITH CPA", "Mary Smith CPA"},
        {"henry ford ii", "Henry Ford II"},
        {"louis iv", "Louis IV"},
        {"henry ii smith", "Henry Ii Smith"}, // only a final " Ii" is fixed
        {"ii", "Ii"},
        {"ivan iii jr", "Ivan III Jr"},
        {"\tanna  de\tla cruz\n", "Anna  De\tla Cruz"}, // only blanks start words
        {"a", "A"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& [in, expected] : cases) {
        wxString name = in;
        GS_capitalizeName(name);
        EXPECT_EQ(u8(name), expected) << '"' << in << '"';
    }
}

// Each token reader takes exactly one token: the one after it stays.
TEST(GsNumber, TokenReaders)
{
    // Appending "|next" with wxTOKEN_RET_EMPTY makes even an empty token a real token, so the
    // check on the following token proves exactly one was taken.
    const auto withToken = [](const char* token) {
        return wxStringTokenizer(wxString(token) + "|next", "|", wxTOKEN_RET_EMPTY);
    };

    // Only whole decimal integers are read; anything else, including hex and overflow, gives 0.
    // The sign and surrounding blanks are allowed, and reading stops at a '.'.
    const std::pair<const char*, long> longs[] = {
        {"42", 42}, {" 42 ", 42}, {"-7", -7}, {"+8", 8}, {"3.9", 3},
        {"abc", 0}, {"", 0}, {"0x10", 0}, {"9223372036854775808", 0},
    };
    for (const auto& [token, expected] : longs) {
        wxStringTokenizer tokens = withToken(token);
        EXPECT_EQ(GS_tokenLong(tokens), expected) << token;
        EXPECT_EQ(u8(tokens.GetNextToken()), "next") << token;
    }

    const std::pair<const char*, const char*> trimmed[] = {
        {"  a b \t", "a b"}, {"", ""}, {"\n x", "x"}};
    for (const auto& [token, expected] : trimmed) {
        wxStringTokenizer tokens = withToken(token);
        EXPECT_EQ(u8(GS_tokenTrimmed(tokens)), expected) << token;
        EXPECT_EQ(u8(tokens.GetNextToken()), "next") << token;
    }

    const std::pair<const char*, double> doubles[] = {
        {" 3.25 ", 3.25}, {"-1e3", -1000}, {"2.5kg", 2.5}, {"abc", 0},
        {"", 0},          {"1e999", 0},    {"inf", kInf},
    };
    for (const auto& [token, expected] : doubles) {
        wxStringTokenizer tokens = withToken(token);
        EXPECT_EQ(GS_tokenDouble(tokens), expected) << token;
        EXPECT_EQ(u8(tokens.GetNextToken()), "next") << token;
    }

    // The double is cut toward zero and then clamped to the 32-bit int range; NaN gives 0.
    // GS_tokenLongFromDouble and GS_tokenInt must agree, so each reads from its own tokenizer.
    const std::pair<const char*, long> cut[] = {
        {"3.9", 3},
        {" -3.9 ", -3},
        {"abc", 0},
        {"2147483647.9", 2147483647},
        {"-2147483648.5", -2147483648L},
        {"2147483648", 2147483647}, // beyond 32 bits: clamped
        {"1e12", 2147483647},
        {"-1e12", -2147483648L},
        {"inf", 2147483647},
        {"-inf", -2147483648L},
        {"nan", 0},
    };
    for (const auto& [token, expected] : cut) {
        wxStringTokenizer a = withToken(token);
        wxStringTokenizer b = withToken(token);
        EXPECT_EQ(GS_tokenLongFromDouble(a), expected) << token;
        EXPECT_EQ(GS_tokenInt(b), expected) << token;
        EXPECT_EQ(u8(a.GetNextToken()), "next") << token;
        EXPECT_EQ(u8(b.GetNextToken()), "next") << token;
    }

    // A tokenizer with no tokens left makes every reader return zero or an empty string.
    wxStringTokenizer empty(wxString(), ",");
    EXPECT_EQ(GS_tokenLong(empty), 0);
    EXPECT_EQ(u8(GS_tokenTrimmed(empty)), "");
    EXPECT_EQ(GS_tokenDouble(empty), 0.0);
    EXPECT_EQ(GS_tokenInt(empty), 0);
}

namespace {

struct Zone {
    const char* name;
    // The expected offset is checked on a fixed instant, so a zone that is not really in effect
    // fails SetUp.
    long offsetOn14Sep2004; // seconds east of UTC, to prove the zone is in effect
};

// gtest calls this to name a parameter in failure messages.
void PrintTo(const Zone& zone, std::ostream* os)
{
    *os << zone.name;
}

// Runs each case with TZ set to the zone, then restores the old TZ.
class GsDateInZone : public testing::TestWithParam<Zone> {
protected:
    void SetUp() override
    {
        // The old TZ, if any, is saved so that TearDown can put it back.
        if (const char* old = std::getenv("TZ")) {
            m_hadTz = true;
            m_oldTz = old;
        }
        setenv("TZ", GetParam().name, 1);
        // tzset must follow setenv, or localtime_r could still use the previous zone.
        tzset();
        // Without its tzdata file a zone silently becomes UTC.
        const std::time_t midnightUtc = 1095120000; // 2004-09-14 00:00 UTC
        std::tm local{};
        localtime_r(&midnightUtc, &local);
        // A zone whose data file is missing silently acts as UTC; this offset check stops the case
        // instead.
        ASSERT_EQ(local.tm_gmtoff, GetParam().offsetOn14Sep2004) << GetParam().name;
    }

    void TearDown() override
    {
        // Without a saved value TZ is removed, and tzset makes the restored zone take effect.
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_hadTz = false;
    std::string m_oldTz;
};

// Day numbers of dates that zones tend to move: the first days, 1970 and
// 2038 (where wx changes its way of converting), days a zone skipped
// (Kiritimati 31 December 1994).
struct DayCase {
    const char* text;
    std::uint32_t day;
};
// The pairs include the last day before and the first day after 2038-era 32-bit seconds, and they
// skip from day 59 to day 60 with no day for the 29th of February 1900.
const DayCase kDays[] = {
    {"01/01/1900", 1},      {"01/10/1900", 10},     {"02/28/1900", 59},
    {"03/01/1900", 60},     {"01/01/1970", 25568},  {"01/02/1976", 27760},
    {"02/29/2000", 36584},  {"09/14/2004", 38243},  {"12/31/1994", 34698},
    {"12/30/2011", 40906},  {"01/19/2038", 50423},  {"01/20/2038", 50424},
    {"12/31/9999", 2958464},
};

} // namespace

TEST_P(GsDateInZone, StrToDay)
{
    for (const DayCase& c : kDays)
        EXPECT_EQ(GS_strToDay(c.text), c.day) << c.text;

    // The all-blank "none" text and a few exact texts give 0, as does anything that is not a valid
    // MM/DD/YYYY date.
    const std::pair<const char*, double> others[] = {
        {"      none", 0},
        {"01/01/1976", 0},
        {"01/01/1976 ", 27759}, // not the special text
        {"12/31/1899", 0},
        {"09-14-2004", 38243},  // characters 3 and 6 are skipped
        // No calendar date.
        {"02/29/1900", 0}, {"13/01/2000", 0}, {"00/10/2000", 0}, {"04/31/2004", 0},
        {"04/00/2004", 0}, {"ab/cd/efgh", 0}, {"1/2/2004", 0},   {"", 0},
        {"TODAY ", 0},     {"today", 0},
    };
    for (const auto& [text, expected] : others)
        EXPECT_EQ(GS_strToDay(text), expected) << '"' << text << '"';
}

TEST_P(GsDateInZone, DayToStr)
{
    // Day 0 prints as "  unknown " and the largest day still prints without failing.
    EXPECT_EQ(u8(GS_dayToStr(0)), "  unknown ");
    for (const DayCase& c : kDays)
        EXPECT_EQ(u8(GS_dayToStr(c.day)), c.text) << c.day;
    EXPECT_EQ(u8(GS_dayToStr(UINT32_MAX)), "01/19/11761121");

    // Every 97th day up to the last table day must survive the round trip through text.
    for (std::uint32_t day = 1; day <= 2958464; day += 97)
        ASSERT_EQ(GS_strToDay(GS_dayToStr(day)), day);
}

TEST_P(GsDateInZone, FormatDate)
{
    struct Case {
        wxDateTime date;
        int style;
        const char* expected;
    };
    const wxDateTime sep14(14, wxDateTime::Sep, 2004);
    // Only styles 7, 8 and 10 produce text; any other style, or a wxDateTime that is not valid,
    // gives an empty string.
    const Case cases[] = {
        {sep14, 7, "09-2004"},
        {sep14, 8, "09/14/04"},
        {sep14, 10, "09/14/2004"},
        {sep14, 9, ""},
        {sep14, 0, ""},
        {sep14, -1, ""},
        {sep14, 11, ""},
        // Days on which a zone changes its clock.
        {wxDateTime(28, wxDateTime::Mar, 2004), 10, "03/28/2004"},
        {wxDateTime(31, wxDateTime::Oct, 2004), 10, "10/31/2004"},
        {wxDateTime(4, wxDateTime::Apr, 2004), 10, "04/04/2004"},
        {wxDateTime(1, wxDateTime::Jan, 2000, 23, 59), 7, "01-2000"},
        {wxDateTime(), 7, ""},
        {wxDateTime(), 8, ""},
        {wxDateTime(), 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(GS_formatDate(c.date, c.style)), c.expected) << c.expected << " style " << c.style;

    // The day text agrees with style 10 of the local date wherever the zone has that day.
    for (std::uint32_t day = 25569; day < 50000; ++day) {
        const wxString text = GS_dayToStr(day);
        long m = 0, d = 0, y = 0;
        text.Mid(0, 2).ToLong(&m);
        text.Mid(3, 2).ToLong(&d);
        text.Mid(6).ToLong(&y);
        // Noon is used because it stays on the same calendar day even on days when the clock
        // changes.
        const wxDateTime noon(static_cast<wxDateTime::wxDateTime_t>(d),
                              static_cast<wxDateTime::Month>(m - 1), static_cast<int>(y), 12);
        // If wxDateTime moved the day, the zone has no such local date, so there is nothing to
        // compare.
        if (noon.GetDay() != d)
            continue; // skipped by the zone
        ASSERT_EQ(u8(GS_formatDate(noon, 10)), u8(text)) << day;
    }
}

TEST_P(GsDateInZone, TodayCountsTheLocalDateAndTimeOfDay)
{
    // TODAY is read between two clock samples, and the case is retried if the local date changed
    // between them.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t before = std::time(nullptr);
        const double today = GS_strToDay("TODAY");
        const std::time_t after = std::time(nullptr);
        std::tm local{};
        localtime_r(&before, &local);
        std::tm localAfter{};
        localtime_r(&after, &localAfter);
        if (local.tm_mday != localAfter.tm_mday)
            continue; // midnight passed meanwhile

        const wxString date = wxString::Format("%02d/%02d/%04d", local.tm_mon + 1, local.tm_mday,
                                               local.tm_year + 1900);
        const double dayNumber = GS_strToDay(date);
        // TODAY counts the local time of day from half a day before the date's number; for
        // example, at 06:00 the fraction is 0.25 and the result should be dayNumber - 0.25.
        const double fraction =
            (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
        EXPECT_GE(today, dayNumber - 0.5);
        EXPECT_LT(today, dayNumber + 0.5);
        // The 2.5-second slack covers the time between the clock sample and the TODAY read.
        EXPECT_NEAR(today, dayNumber - 0.5 + fraction, 2.5 / 86400);
        return;
    }
    FAIL() << "midnight passed three times";
}

INSTANTIATE_TEST_SUITE_P(Zones, GsDateInZone,
                         testing::Values(Zone{"Pacific/Kiritimati", 14 * 3600},
                                         Zone{"America/St_Johns", -(2 * 3600 + 1800)},
                                         Zone{"Europe/London", 3600}),
                         [](const testing::TestParamInfo<Zone>& info) {
                             // gtest parameter names allow only letters, digits and '_', so each
                             // '/' in a zone name becomes '_'.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '/')
                                     ch = '_';
                             return name;
                         });
