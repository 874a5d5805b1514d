/*
 * Turns numbers, money, percentages, day numbers, telephone and identification numbers into
 * display texts, and reads numbers back from texts and tokenizer tokens. Every public function
 * opens a TraceScope, so its entry and each way out go to DBG_trace. Day numbers come from the
 * civil_date day counts shifted by kDayZero, never from a time zone. Number texts are made by
 * printf, split at the point, grouped by groupThousands and padded by alignInField. The token
 * readers chain: GS_tokenInt uses GS_tokenLongFromDouble, which uses GS_tokenDouble, which uses
 * GS_tokenTrimmed.
 */
#include "support/gs_number.h"

#include "support/civil_date.h"
#include "support/dbg.h"

#include <wx/tokenzr.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

constexpr const char* kTag = "GS_NUMBER";

// Traces "<name> a" on entry and "<name> 99" on every way out.
class TraceScope {
public:
    // The exit trace sits in the destructor, so an early return traces it too.
    explicit TraceScope(const char* name) : m_name(name) { DBG_trace(kTag, "%s a\n", m_name); }
    ~TraceScope() { DBG_trace(kTag, "%s 99\n", m_name); }
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

private:
    const char* m_name;
};

// Day 0 of the GS day number is 31 December 1899.
constexpr long long kDayZero = daysFromCivil(1899, 12, 31);

// Subtracting kDayZero makes 1 January 1900 day 1; 1 March 1900 is 31 + 28 + 1 = 60 because 1900
// has no 29 February.
constexpr long long dayNumberOf(long long year, unsigned month, unsigned day)
{
    return daysFromCivil(year, month, day) - kDayZero;
}

static_assert(dayNumberOf(1900, 1, 1) == 1, "1 January 1900 is day 1");
static_assert(dayNumberOf(1900, 3, 1) == 60, "1900 is no leap year");
static_assert(civilFromDays(kDayZero + 38243).year == 2004, "round trip");

// The value ToLong delivers: the leading number, else 0.
long leadingLong(const wxString& text)
{
    long value = 0;
    text.ToLong(&value, 10);
    return value;
}

// Separators between the 3rd/4th and 6th/7th integer characters from the
// right, none further left and none after a leading minus.
wxString groupThousands(const wxString& integer)
{
    wxString sign;
    wxString digits = integer;
    if (digits.StartsWith("-")) {
        sign = "-";
        digits.erase(0, 1);
    }
    // n counts digits only, the minus set aside. For "-1234567890" the digits are 10: a comma goes
    // in at 7, giving "1234567,890", then at 4, giving "1234,567,890". The second insert still
    // lands right because the first was to its right.
    const size_t n = digits.length();
    if (n > 3)
        digits.insert(n - 3, ",");
    if (n > 6)
        digits.insert(n - 6, ",");
    return sign + digits;
}

// Splits a printf number text at its point: integer part and the rest
// (point included, empty when there is no point).
void splitAtPoint(const wxString& text, wxString& integer, wxString& rest)
{
    const size_t point = text.find('.');
    if (point == wxString::npos) {
        integer = text;
        rest.clear();
    } else {
        integer = text.substr(0, point);
        rest = text.substr(point);
    }
}

// As printf's "%<field>s": a positive field right-aligns, a negative one
// left-aligns; a longer text is never cut.
wxString alignInField(const wxString& text, long long field)
{
    // A negative field gives the same width as a positive one; only the side of the blanks
    // differs.
    const long long width = field < 0 ? -field : field;
    const long long length = static_cast<long long>(text.length());
    if (length >= width)
        return text;
    const wxString blanks(' ', static_cast<size_t>(width - length));
    return field < 0 ? text + blanks : blanks + text;
}

void upperAt(wxString& text, size_t index)
{
    text.replace(index, 1, text.Mid(index, 1).Upper());
}

} // namespace

double GS_strToDay(const wxString& text)
{
    TraceScope trace("GS_strToDay");
    if (text == "TODAY") {
        const wxDateTime::Tm now = wxDateTime::Now().GetTm(wxDateTime::Local);
        const double today = static_cast<double>(
            dayNumberOf(now.year, static_cast<unsigned>(now.mon) + 1, now.mday));
        const double seconds = now.hour * 3600.0 + now.min * 60.0 + now.sec + now.msec / 1000.0;
        // At local noon seconds / 86400 is 0.5, so the result is exactly today's number; at
        // midnight it is today - 0.5.
        return today - 0.5 + seconds / 86400.0;
    }
    if (text == "      none" || text == "01/01/1976")
        return 0.0;

    // Fixed positions, whatever characters 3 and 6 are: "02/29/2003" reads as month 2, day 29,
    // year 2003.
    const long month = leadingLong(text.Mid(0, 2));
    const long day = leadingLong(text.Mid(3, 2));
    const long year = leadingLong(text.Mid(6, 4));
    // The month test comes first, so daysInMonth only ever gets 1..12. In the example above
    // February 2003 has 28 days, so the answer is 0.
    if (month < 1 || month > 12 || day < 1 || day > static_cast<long>(daysInMonth(year, month)))
        return 0.0;
    return static_cast<double>(
        dayNumberOf(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
}

wxString GS_dayToStr(std::uint32_t day)
{
    TraceScope trace("GS_dayToStr");
    if (day == 0)
        return "  unknown ";
    // Style 10 written from the calendar date itself: a local wxDateTime for
    // the day can be moved by the zone (wx mixes the C library's rules with
    // one fixed offset around 1970 and 2038, and some zones skipped days).
    const CivilDate date = civilFromDays(kDayZero + day);
    return wxString::Format("%02u/%02u/%04lld", date.month, date.day, date.year);
}

wxString GS_formatDate(const wxDateTime& date, int style)
{
    TraceScope trace("GS_formatDate");
    if (!date.IsValid())
        return wxString();
    switch (style) {
    case 7:
        return date.Format("%m-%Y", wxDateTime::Local);
    case 8:
        return date.FormatDate();
    case 10:
        return date.Format("%m/%d/%Y", wxDateTime::Local);
    default:
        return wxString();
    }
}

wxString GS_formatInt(int value, bool noPadding)
{
    TraceScope trace("GS_formatInt");
    const wxString text = groupThousands(wxString::Format("%d", value));
    // The grouped text is padded, never cut: 1234567 becomes "1234,567" (8 characters), longer
    // than the field of 6.
    return noPadding ? text : alignInField(text, 6);
}

wxString GS_formatDollars(double amount, bool noPadding, bool dollarSign)
{
    TraceScope trace("GS_formatDollars");
    // Adding just under a half and dropping the printf decimals cuts toward zero: 999.5 + 0.49999
    // prints "999.999990", which gives 999. -123.4 gives -122.90001, which gives -122.
    constexpr float kHalfBelow = 0.49999f;
    wxString integer, decimals;
    splitAtPoint(wxString::Format("%f", amount + static_cast<double>(kHalfBelow)), integer,
                 decimals);
    wxString text = groupThousands(integer);
    if (dollarSign)
        text.Prepend("$");
    return noPadding ? text : alignInField(text, 11);
}

wxString GS_formatAmount(float amount, bool noPadding)
{
    TraceScope trace("GS_formatAmount");
    // The sum is taken in single precision. The point and two decimals are kept and the rest
    // dropped: 0.005 gives 0.01, which prints "0.010000" and keeps "0.01".
    const float sum = amount + 0.005f;
    wxString integer, decimals;
    splitAtPoint(wxString::Format("%f", static_cast<double>(sum)), integer, decimals);
    const wxString text = groupThousands(integer) + decimals.substr(0, 3);
    return noPadding ? text : alignInField(text, 13);
}

wxString GS_formatPercent(double part, double whole, int width)
{
    TraceScope trace("GS_formatPercent");
    // A width of -7 gives a field of -2, which left-aligns.
    const long long field = width == 0 ? 4 : static_cast<long long>(width) + 5;
    const double percent = whole == 0.0 ? 0.0 : part / whole * 100.0;
    if (!std::isfinite(percent))
        return alignInField("0.00", field);

    // "%g" keeps six significant digits and switches to an exponent at 1e6 or above and below
    // 1e-4. Those cases are printed again with "%f" so the split at the point still works.
    wxString number = wxString::Format("%g", percent);
    if (number.find('e') != wxString::npos)
        number = wxString::Format("%f", percent);
    wxString integer, rest;
    splitAtPoint(number, integer, rest);
    // Two decimals, cut: "" -> "00", "5" -> "50", "3333" -> "33".
    const wxString decimals = (rest.Mid(1) + "00").substr(0, 2);
    return alignInField(groupThousands(integer) + "." + decimals, field);
}

wxString GS_formatPhone(const wxString& digits)
{
    TraceScope trace("GS_formatPhone");
    wxString text = digits;
    if (text.length() < 10)
        text.Prepend(wxString('0', 10 - text.length()));
    // With 11 characters, everything from the seventh on lands in the last group.
    return "(" + text.Mid(0, 3) + ") " + text.Mid(3, 3) + "-" + text.Mid(6);
}

wxString GS_stripCommas(const wxString& text)
{
    TraceScope trace("GS_stripCommas");
    wxString out = text;
    out.Replace(",", "");
    return out;
}

double GS_round(double value, int mode)
{
    TraceScope trace("GS_round");
    // "+ 0.0" turns a cut -0 into 0, as a cast to an integer would.
    if (mode == 2) {
        const double scaled = value * 100.0;
        // Beyond the double range after scaling there are no hundredths to round, so the value
        // comes back as given.
        if (!std::isfinite(scaled))
            return value;
        return (std::trunc(scaled + 0.5) + 0.0) / 100.0;
    }
    if (mode == 0)
        return std::trunc(value + 0.5) + 0.0;
    return value;
}

float GS_roundFloat(float value, int mode)
{
    TraceScope trace("GS_roundFloat");
    if (mode == 2) {
        const float scaled = value * 100.0f;
        if (!std::isfinite(scaled))
            return value;
        // The same steps in float: the scaling, the + 0.5 and the cut happen in single precision.
        return (std::trunc(scaled + 0.5f) + 0.0f) / 100.0f;
    }
    if (mode == 0)
        return std::trunc(value + 0.5f) + 0.0f;
    return value;
}

wxString GS_formatSSN(long number, bool unknown)
{
    TraceScope trace("GS_formatSSN");
    const bool negative = number < 0;
    // Unsigned, so the most negative long has a magnitude too.
    const unsigned long magnitude =
        negative ? 0UL - static_cast<unsigned long>(number) : static_cast<unsigned long>(number);
    wxString digits = wxString::Format("%lu", magnitude);
    if (digits.length() < 9)
        digits.Prepend(wxString('0', 9 - digits.length()));

    const size_t n = digits.length();
    // The first group takes n - 6 digits: 3 for nine digits, 4 for ten ("1234-56-7890").
    const wxString grouped = digits.Mid(0, n - 6) + "-" + digits.Mid(n - 6, 2) + "-" + digits.Mid(n - 4);
    if (negative)
        return "-" + grouped;
    // The " 22-" form depends only on the first two digits: 221234567 gives " 22-1234567". That
    // text cannot begin with "900-0", so it never becomes "    Unknown".
    const wxString text = digits.StartsWith("22") ? " 22-" + digits.Mid(2) : grouped;
    if (unknown && text.StartsWith("900-0"))
        return "    Unknown";
    return text;
}

long GS_parseMoney(const wxString& text)
{
    TraceScope trace("GS_parseMoney");
    wxString bare;
    // The cleaned text is read only up to its first non-digit, so "12.75" gives 12 and "1 2" gives
    // 12.
    for (const wxUniChar c : text)
        if (c != ' ' && c != ',' && c != '$')
            bare += c;
    return leadingLong(bare);
}

long GS_tokenLong(wxStringTokenizer& tokens)
{
    TraceScope trace("GS_tokenLong");
    return leadingLong(tokens.GetNextToken());
}

void GS_capitalizeName(wxString& name)
{
    TraceScope trace("GS_capitalizeName");
    // The text is trimmed before the empty test, so a name of blanks only is left empty.
    name.Trim(true).Trim(false);
    if (name.empty())
        return;
    name.MakeLower();
    upperAt(name, 0);
    // Each letter after a space is raised; all the others stay lower case. i + 1 < length keeps
    // the index after the space inside the text.
    for (size_t i = 1; i + 1 < name.length(); ++i)
        if (name[i] == ' ')
            upperAt(name, i + 1);
    name.Replace(" Cpa", " CPA");
    name.Replace(" Iii", " III");
    if (name.EndsWith(" Ii"))
        name.Last() = 'I';
    else if (name.EndsWith(" Iv"))
        name.Last() = 'V';
}

wxString GS_tokenTrimmed(wxStringTokenizer& tokens)
{
    TraceScope trace("GS_tokenTrimmed");
    wxString token = tokens.GetNextToken();
    token.Trim(true).Trim(false);
    return token;
}

double GS_tokenDouble(wxStringTokenizer& tokens)
{
    TraceScope trace("GS_tokenDouble");
    double value = 0.0;
    GS_tokenTrimmed(tokens).ToDouble(&value);
    return value;
}

long GS_tokenLongFromDouble(wxStringTokenizer& tokens)
{
    TraceScope trace("GS_tokenLongFromDouble");
    const double value = GS_tokenDouble(tokens);
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // NaN fails every comparison, so it must be caught before the clamps, or it would reach the
    // cast.
    if (std::isnan(value))
        return 0;
    // >= makes the exact limit return the limit; a larger value, inf included, clamps to it.
    if (value >= static_cast<double>(kMax))
        return kMax;
    if (value <= static_cast<double>(kMin))
        return kMin;
    return static_cast<long>(value);
}

long GS_tokenInt(wxStringTokenizer& tokens)
{
    TraceScope trace("GS_tokenInt");
    // The same value as GS_tokenLongFromDouble, so "3.9" gives 3 here, not the 0 or 3 ToLong would
    // read.
    return GS_tokenLongFromDouble(tokens);
}
