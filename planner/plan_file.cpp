#include "planner/plan_file.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/textfile.h>

#include <array>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>

namespace {

// Code points of cp1252's bytes 0x80..0x9F. The five bytes that Windows
// leaves undefined stand for the C1 controls of the same value.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

// The cp1252 byte of a code point, or -1 when it has none.
int cp1252FromCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at bytes[i]; answers its length, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF included).
std::size_t utf8Sequence(const std::string& bytes, std::size_t i, char32_t& cp)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b0 = at(i);
    std::size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - i < len)
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = at(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Valid UTF-8 with at least one byte above 0x7F: such a line cannot be
// plain ASCII, and an old cp1252 title seldom forms it by chance.
bool isUtf8WithNonAscii(const std::string& bytes)
{
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = utf8Sequence(bytes, i, cp);
        if (len == 0)
            return false;
        nonAscii = nonAscii || len > 1;
        i += len;
    }
    return nonAscii;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD; // cannot come from typed text, and UTF-8 has no form for it
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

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

// printf's "%g", with a point for the decimal separator whatever the
// C locale says, as the files have always had.
std::string formatSerial(double value)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", value);
    std::string out = buf;
    const char* point = std::localeconv()->decimal_point;
    if (point && *point && std::strcmp(point, ".") != 0) {
        const std::size_t at = out.find(point);
        if (at != std::string::npos)
            out.replace(at, std::strlen(point), ".");
    }
    return out;
}

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

wxString planFilePath(const wxString& name)
{
    return wxString(kPlanFolder) + name + ".vrk";
}

bool isAcceptablePlanName(const wxString& name)
{
    return !name.empty() && name.find_first_of("/\\") == wxString::npos;
}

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
    if (fits && !isUtf8WithNonAscii(cp1252))
        return cp1252;

    std::string utf8;
    for (wxUniChar ch : title)
        appendUtf8(utf8, titleChar(ch));
    return utf8;
}

wxString decodeTitle(const std::string& bytes)
{
    wxString title;
    if (isUtf8WithNonAscii(bytes)) {
        for (std::size_t i = 0; i < bytes.size();) {
            char32_t cp;
            i += utf8Sequence(bytes, i, cp);
            title += wxUniChar(static_cast<wxUint32>(cp));
        }
    } else {
        for (char c : bytes)
            title += wxUniChar(static_cast<wxUint32>(cp1252ToCodePoint(static_cast<unsigned char>(c))));
    }
    return title;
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
    std::size_t i = 0;
    while (i < line.size() && isCSpace(line[i]))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so INT_MIN has room.
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 - (line[i] - '0');
        if (value < INT_MIN) {
            value = INT_MIN - 1LL; // stays out of range while digits follow
        }
    }
    if (negative)
        return value < INT_MIN ? INT_MIN : static_cast<int>(value);
    if (value < -static_cast<long long>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(-value);
}

PlanRead parsePlanLines(const std::vector<std::string>& lines, PlanFileData& plan)
{
    if (lines.size() < 5)
        return PlanRead::TooFewLines;
    PlanFileData read;
    read.title = decodeTitle(lines[0]);
    read.startPage = leadingWholeNumber(lines[1]);
    read.endPage = leadingWholeNumber(lines[2]);
    read.startSerial = leadingWholeNumber(lines[3]);
    read.finishSerial = leadingWholeNumber(lines[4]);
    read.daysOff.assign({0, 0});
    for (std::size_t i = 5; i < lines.size(); ++i)
        read.daysOff.push_back(leadingWholeNumber(lines[i]));
    plan = std::move(read);
    return PlanRead::Ok;
}

PlanWriteResult writePlanFile(const wxString& path, const PlanFileData& plan)
{
    PlanWriteResult result;
    // The library would write its temporary file beside a folder of that
    // name and leave it there when it cannot put it in the folder's place.
    if (wxDirExists(path)) {
        result.readFailed = true;
        wxLogError("The plan was not saved: \"%s\" is a folder.", path);
        return result;
    }

    // The old content is read first, as it always was, only to tell whether
    // the file can be read; none of its lines are kept.
    bool created = false;
    {
        wxTextFile old(path);
        if (!wxFile::Exists(path))
            created = old.Create();
        result.readFailed = !old.Open(wxConvISO8859_1);
    }

    // wxTextFile::Write takes a write cut short (a full disk) for success
    // and puts the shortened file in place of the old one; it also reads
    // "$NAME" in a relative file name as a variable. The same kind of
    // temporary file, written as bytes, takes the name as it is and checks
    // that every byte went out; only then does it replace the file.
    const std::string bytes = planFileBytes(plan);
    wxTempFile temp;
    const bool opened = temp.Open(path);
    result.written =
        opened && temp.Write(bytes.data(), bytes.size()) && temp.Flush() && temp.Commit();
    if (!result.written) {
        if (opened)
            temp.Discard(); // also when it was left behind by a failed replace
        if (created)
            wxRemoveFile(path); // the empty file made for the read
        wxLogError("The plan was not saved to \"%s\".", path);
    }
    return result;
}

PlanRead readPlanFile(const wxString& path, PlanFileData& plan)
{
    std::string bytes;
    {
        // The caller tells the user; the library's own reports would only repeat it.
        wxLogNull quiet;
        if (wxDirExists(path))
            return PlanRead::CannotRead;
        wxFFile file(path, "rb");
        if (!file.IsOpened())
            return PlanRead::CannotRead;
        char buf[8192];
        std::size_t n;
        while ((n = file.Read(buf, sizeof buf)) > 0)
            bytes.append(buf, n);
        if (file.Error())
            return PlanRead::CannotRead;
    }
    return parsePlanLines(splitPlanLines(bytes), plan);
}
