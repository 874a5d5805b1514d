#include "planner/plan_format.h"

#include "support/text_codec.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// A line cannot hold its own ends: they stand as blanks in the title line.
char32_t titleChar(wxUniChar ch)
{
    const char32_t cp = ch.GetValue();
    return cp == '\r' || cp == '\n' ? U' ' : cp;
}

std::string formatInt(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return buf;
}

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const std::string kUtf8Bom = "\xEF\xBB\xBF";

bool startsWithBom(const std::string& bytes)
{
    return bytes.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0;
}

// Whole days further out than this are held to it: no calendar reaches
// them, and doubles still hold every whole number up to it.
constexpr long long kSerialDayLimit = 1000000000000000LL;
constexpr int kLimitDigits = 16;

} // namespace

std::string encodeTitle(const wxString& title)
{
    std::string cp1252;
    bool fits = true;
    for (wxUniChar ch : title) {
        const int byte = cp1252FromCodePoint(titleChar(ch));
        if (byte < 0) {
            fits = false;
            break;
        }
        cp1252 += static_cast<char>(byte);
    }
    // A title that starts like a byte-order mark goes in UTF-8 too.
    if (fits && !isUtf8WithNonAscii(cp1252) && !startsWithBom(cp1252))
        return cp1252;

    std::string utf8;
    for (wxUniChar ch : title)
        appendUtf8(utf8, titleChar(ch));
    // A title that starts with U+FEFF keeps it behind a mark of its own.
    if (startsWithBom(utf8))
        utf8.insert(0, kUtf8Bom);
    return utf8;
}

wxString decodeTitle(const std::string& line)
{
    // Editors put a byte-order mark before the first line of a UTF-8 file.
    const std::string bytes = startsWithBom(line) ? line.substr(kUtf8Bom.size()) : line;
    if (isUtf8WithNonAscii(bytes))
        return wxString::FromUTF8(bytes.data(), bytes.size());
    wxString title;
    for (char c : bytes)
        title += wxUniChar(static_cast<wxUint32>(cp1252ToCodePoint(static_cast<unsigned char>(c))));
    return title;
}

bool titleFitsControl(const wxString& title)
{
    return title.find(wxUniChar(0)) == wxString::npos && title.utf8_str().length() <= kTitleMaxUtf8Bytes;
}

std::string formatSerial(double serial)
{
    // Unlike printf, to_chars never looks at the C locale.
    char buf[400];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, serial, std::chars_format::fixed, 1);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0.0");
}

std::vector<std::string> planFileLines(const PlanFileData& plan)
{
    std::vector<std::string> lines;
    lines.push_back(encodeTitle(plan.title));
    lines.push_back(formatInt(plan.startPage));
    lines.push_back(formatInt(plan.endPage));
    lines.push_back(formatSerial(plan.startSerial));
    lines.push_back(formatSerial(plan.finishSerial));
    // Slot 0 is always 0, and unmarked days hold 0: neither is written.
    for (std::size_t i = 1; i < plan.daysOff.size(); ++i)
        if (plan.daysOff[i] > 0)
            lines.push_back(formatInt(plan.daysOff[i]));
    return lines;
}

std::string planFileBytes(const PlanFileData& plan)
{
    std::string out;
    for (const std::string& line : planFileLines(plan)) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> splitPlanLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes, start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes, start, std::string::npos);
    return lines;
}

int leadingWholeNumber(const std::string& line)
{
    // The program runs in the C locale: strtol's blanks are serialDay's.
    const long value = std::strtol(line.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double serialDay(const std::string& line)
{
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && isCSpace(line[i]))
        ++i;
    bool negative = false;
    if (i < n && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }

    // The mantissa as 0.DIGITS times 10^point: leading zeros dropped, the
    // first kLimitDigits + 1 digits kept and whether any later one is not 0.
    std::string digits;
    bool nonZeroTail = false;
    long long point = 0;
    bool any = false;
    const auto take = [&](char c, bool beforePoint) {
        any = true;
        if (digits.empty() && c == '0') {
            if (!beforePoint)
                --point;
            return;
        }
        if (beforePoint)
            ++point;
        if (digits.size() <= kLimitDigits)
            digits += c;
        else
            nonZeroTail = nonZeroTail || c != '0';
    };
    for (; i < n && isDigit(line[i]); ++i)
        take(line[i], true);
    if (i < n && line[i] == '.')
        for (++i; i < n && isDigit(line[i]); ++i)
            take(line[i], false);
    if (!any)
        return leadingWholeNumber(line);

    long long exponent = 0;
    if (i < n && (line[i] == 'e' || line[i] == 'E')) {
        std::size_t j = i + 1;
        bool down = false;
        if (j < n && (line[j] == '+' || line[j] == '-')) {
            down = line[j] == '-';
            ++j;
        }
        for (; j < n && isDigit(line[j]); ++j)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (line[j] - '0');
        if (down)
            exponent = -exponent;
    }

    if (digits.empty())
        return 0;
    const long long wholeDigits = point + exponent;
    if (wholeDigits > kLimitDigits)
        return static_cast<double>(negative ? -kSerialDayLimit : kSerialDayLimit);
    long long whole = 0;
    bool fraction = nonZeroTail;
    for (long long k = 0; k < static_cast<long long>(digits.size()) || k < wholeDigits; ++k) {
        const int d = k < static_cast<long long>(digits.size()) ? digits[k] - '0' : 0;
        if (k < wholeDigits)
            whole = whole * 10 + d;
        else
            fraction = fraction || d != 0;
    }
    // Downwards: -5.5 lies in day -6.
    if (negative)
        whole = -whole - (fraction ? 1 : 0);
    whole = std::clamp(whole, -kSerialDayLimit, kSerialDayLimit);
    return static_cast<double>(whole);
}

PlanRead parsePlanLines(const std::vector<std::string>& lines, PlanFileData& plan)
{
    if (lines.size() < 5)
        return PlanRead::TooFewLines;
    PlanFileData read;
    read.title = decodeTitle(lines[0]);
    if (!titleFitsControl(read.title))
        return PlanRead::DamagedTitle;
    read.startPage = leadingWholeNumber(lines[1]);
    read.endPage = leadingWholeNumber(lines[2]);
    read.startSerial = serialDay(lines[3]);
    read.finishSerial = serialDay(lines[4]);
    read.daysOff.assign({0, 0});
    for (std::size_t i = 5; i < lines.size(); ++i)
        read.daysOff.push_back(leadingWholeNumber(lines[i]));
    plan = std::move(read);
    return PlanRead::Ok;
}

