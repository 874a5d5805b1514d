// Any bytes as a plan file's content: split into lines, read into values;
// what reads is written again and must read back as the same values.
// Every line is also read as a serial and held against strtod.

#include "calendar/day_numbers.h"
#include "planner/plan_file.h"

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

// What a base-10 strtol says, held to int as a 32-bit long is.
int strtolReference(const std::string& line)
{
    errno = 0;
    const long value = std::strtol(line.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// The library's own reading of UTF-8, to hold ours against. It lets
// overlong forms, encoded surrogates and code points above U+10FFFF
// through, which UTF-8 forbids: those are held back here.
bool isUtf8WithNonAscii(const std::string& bytes)
{
    const bool nonAscii = std::any_of(bytes.begin(), bytes.end(),
                                      [](char c) { return static_cast<unsigned char>(c) > 0x7F; });
    if (!nonAscii)
        return false;
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() || std::any_of(text.begin(), text.end(), [](wxUniChar c) {
            return (c.GetValue() >= 0xD800 && c.GetValue() <= 0xDFFF) || c.GetValue() > 0x10FFFF;
        }))
        return false;
    const wxScopedCharBuffer again = text.utf8_str();
    return std::string(again.data(), again.length()) == bytes; // else an overlong form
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
        lo = hi = strtolReference(line);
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

bool titleFitsByTheLibrary(const wxString& title)
{
    return title.find(wxUniChar(0)) == wxString::npos && title.utf8_str().length() <= 65534;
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
        check(leadingWholeNumber(line) == strtolReference(line), "differs from strtol");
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
            check(lines.size() >= 5 && !titleFitsByTheLibrary(decodeTitle(lines[0])),
                  "a title that fits refused");
        else
            check(status == PlanRead::TooFewLines && lines.size() < 5, "five lines refused");
        return 0;
    }
    check(titleFitsByTheLibrary(plan.title), "a title that does not fit read");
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
    if (isUtf8WithNonAscii(body))
        check(plan.title == wxString::FromUTF8(body.data(), body.size()),
              "UTF-8 read otherwise than the library reads it");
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
