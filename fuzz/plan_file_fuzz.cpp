// Any bytes as a plan file's content: split into lines, read into values;
// what reads is written again and must read back as the same values.
// Every line is also read as a serial and held against strtod, and the
// library forms that the format uses are held against hand-written ones.

#include "calendar/day_numbers.h"
#include "planner/plan_format.h"
#include "support/text_codec.h"

#include <wx/debug.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "plan_file_fuzz: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what)
{
    if (!ok)
        fail(what);
}

// A wx assertion is a finding too.
void abortOnAssert(const wxString& file, int line, const wxString&, const wxString& cond,
                   const wxString& msg)
{
    std::fprintf(stderr, "wx assertion %s at %s:%d: %s\n", static_cast<const char*>(cond.utf8_str()),
                 static_cast<const char*>(file.utf8_str()), line,
                 static_cast<const char*>(msg.utf8_str()));
    std::abort();
}

// What a base-10 strtol says, held to int as a 32-bit long is, worked
// out digit by digit.
int wholeNumberReference(const std::string& line)
{
    std::size_t i = 0;
    while (i < line.size() && std::string(" \t\n\v\f\r").find(line[i]) != std::string::npos)
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // Accumulated as a negative number so INT_MIN has room.
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 - (line[i] - '0');
        if (value < INT_MIN)
            value = INT_MIN - 1LL; // stays out of range while digits follow
    }
    if (negative)
        return value < INT_MIN ? INT_MIN : static_cast<int>(value);
    if (value < -static_cast<long long>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(-value);
}

// Decodes one UTF-8 sequence at bytes[i]; answers its length, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF included).
std::size_t utf8SequenceReference(const std::string& bytes, std::size_t i, char32_t& cp)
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

// Whether bytes are valid UTF-8 with a byte above 0x7F, and what they
// read as then, sequence by sequence.
bool utf8Reference(const std::string& bytes, wxString* text = nullptr)
{
    bool nonAscii = false;
    wxString read;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = utf8SequenceReference(bytes, i, cp);
        if (len == 0)
            return false;
        nonAscii = nonAscii || len > 1;
        read += wxUniChar(static_cast<wxUint32>(cp));
        i += len;
    }
    if (text)
        *text = read;
    return nonAscii;
}

// Every character's length held against the sequences read above.
void checkCharLengths(const std::string& bytes)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char32_t cp;
        check(utf8CharLength(s + i, bytes.size() - i) == utf8SequenceReference(bytes, i, cp),
              "a UTF-8 character's length differs");
    }
}

// The day that strtod's reading of a serial line falls in, as far as a
// double can tell: lo and hi bound it. Lines that strtod reads as hex,
// infinity or NaN hold no decimal number: their day is strtol's.
void strtodDay(const std::string& line, double& lo, double& hi)
{
    constexpr double kLimit = 1e15;
    char* end = nullptr;
    const double value = std::strtod(line.c_str(), &end);
    const std::string read(line.c_str(), static_cast<const char*>(end));
    if (read.find_first_not_of(" \t\n\v\f\r+-.0123456789eE") != std::string::npos) {
        lo = hi = wholeNumberReference(line);
        return;
    }
    // A whole double may stand for a decimal just below it.
    lo = std::floor(value);
    hi = lo;
    if (value == lo)
        lo -= 1;
    lo = std::clamp(lo, -kLimit, kLimit);
    hi = std::clamp(hi, -kLimit, kLimit);
}

// printf's own form, to hold the writing against (the fuzzer runs in the C
// locale).
std::string printed(const char* format, double value)
{
    char buf[400];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// No NUL, and at most so many bytes of UTF-8, counted character by
// character.
bool titleFitsReference(const wxString& title)
{
    std::size_t bytes = 0;
    for (wxUniChar ch : title) {
        const wxUint32 cp = ch.GetValue();
        if (cp == 0)
            return false;
        bytes += cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
    }
    return bytes <= kTitleMaxUtf8Bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    wxSetAssertHandler(abortOnAssert);
    // West of UTC by a part hour, with summer time and no skipped days.
    setenv("TZ", "America/St_Johns", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = splitPlanLines(bytes);
    for (const std::string& line : lines) {
        check(line.find_first_of("\r\n") == std::string::npos, "a line holds a line end");
        check(leadingWholeNumber(line) == wholeNumberReference(line), "differs from strtol");
        check(isUtf8WithNonAscii(line) == utf8Reference(line), "UTF-8 told otherwise than by hand");
        checkCharLengths(line);
        const double day = serialDay(line);
        double lo, hi;
        strtodDay(line, lo, hi);
        check(day >= lo && day <= hi, "a serial line read otherwise than strtod reads it");
        check(day == std::floor(day), "a serial line read as no whole day");
        // Written again as a picker's serial of that day, and read back.
        const std::string written = formatSerial(day + 0.5);
        check(written == printed("%.1f", day + 0.5), "not written as %.1f");
        if (std::fabs(day + 0.5) < 100000)
            check(written == printed("%g", day + 0.5), "a serial below 100,000 changed its bytes");
        check(serialDay(written) == day, "a written serial reads as another day");
    }

    PlanFileData plan;
    plan.title = "untouched";
    const PlanRead status = parsePlanLines(lines, plan);
    if (status != PlanRead::Ok) {
        check(plan.title == "untouched", "a refused file changed the plan");
        if (status == PlanRead::DamagedTitle)
            check(lines.size() >= 5 && !titleFitsReference(decodeTitle(lines[0])),
                  "a title that fits refused");
        else
            check(status == PlanRead::TooFewLines && lines.size() < 5, "five lines refused");
        return 0;
    }
    check(titleFitsReference(plan.title), "a title that does not fit read");
    check(lines.size() >= 5, "fewer than five lines read");
    check(plan.daysOff.size() == lines.size() - 3, "one slot per days-off line");
    check(plan.daysOff[0] == 0 && plan.daysOff[1] == 0, "the list starts with two zeros");

    // Read again as a picker would: the day that the serial names.
    for (double serial : {plan.startSerial, plan.finishSerial}) {
        const double day = std::clamp(serial, -693604.0, 2958454.0);
        check(daySerial(dateFromSerial(serial)) == day + 0.5, "a serial names another day");
    }

    // Saved and opened again.
    const std::string again = planFileBytes(plan);
    check(again.size() >= 2 && again.compare(again.size() - 2, 2, "\r\n") == 0, "no CR LF at the end");
    PlanFileData back;
    check(parsePlanLines(splitPlanLines(again), back) == PlanRead::Ok, "a saved plan does not read");
    check(back.title == plan.title, "title changed");
    // One byte-order mark before the title is no part of it.
    const std::string bom = "\xEF\xBB\xBF";
    const std::string body = lines[0].compare(0, 3, bom) == 0 ? lines[0].substr(3) : lines[0];
    wxString byHand;
    if (utf8Reference(body, &byHand))
        check(plan.title == byHand, "UTF-8 read otherwise than by hand");
    else if (body.compare(0, 3, bom) != 0) // else written in UTF-8 so as not to read as a mark
        check(splitPlanLines(again)[0] == body, "a cp1252 title changed its bytes");
    check(back.startPage == plan.startPage && back.endPage == plan.endPage, "pages changed");
    check(back.startSerial == plan.startSerial && back.finishSerial == plan.finishSerial,
          "serial changed");

    std::vector<int> keys{0, 0};
    for (std::size_t i = 1; i < plan.daysOff.size(); ++i)
        if (plan.daysOff[i] > 0)
            keys.push_back(plan.daysOff[i]);
    check(back.daysOff == keys, "days off changed");
    return 0;
}
