#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

// A plan file's lines and the values they stand for, on bytes alone: no
// file is touched here (planner/plan_file.h reads and writes the files).

// What a plan file holds: what the user entered, not the computed plan.
struct PlanFileData {
    wxString title;
    int startPage = 1;
    int endPage = 2;
    double startSerial = 0;  // day serials (calendar/day_numbers.h)
    double finishSerial = 0;
    std::vector<int> daysOff{0, 0}; // the days-off list, slot 0 always 0
};

// ---- The format, on bytes (one std::string per line, no line end) ----

// The file's lines for a plan: title, start page, end page, start and
// finish serial, then one day key per slot from 1 on that is > 0.
std::vector<std::string> planFileLines(const PlanFileData& plan);

// The whole file: every line followed by CR LF.
std::string planFileBytes(const PlanFileData& plan);

// Splits a file's bytes into lines as wxTextFile does: CR LF, LF and a
// lone CR each end a line; a last line without an end is kept.
std::vector<std::string> splitPlanLines(const std::string& bytes);

enum class PlanRead {
    Ok,
    CannotRead,   // no such file, no permission, read error
    NotAFile,     // a folder, a pipe, a device: anything but a regular file
    TooLarge,     // more than kPlanFileMaxBytes (plan_file.h)
    TooFewLines,  // fewer than the five lines every plan has
    DamagedTitle, // a title the title control cannot show whole
};

// Reads the values from a file's lines. On anything but Ok, plan is left
// as it was.
PlanRead parsePlanLines(const std::vector<std::string>& lines, PlanFileData& plan);

// A serial as it is written: fixed-point with one decimal and a point,
// whatever the C locale ("%.1f"; never an exponent). For the serial of a
// day below 100,000 this is what the files always held ("%g").
std::string formatSerial(double serial);

// The day a serial line names: the line's leading decimal number (blanks,
// a sign, digits with an optional fraction and exponent, as "%g" and
// "%.1f" write them) taken downwards to a whole number, exactly; held to
// +-1e15. A line that starts with no such number gives
// leadingWholeNumber's 0.
double serialDay(const std::string& line);

// What base-10 strtol reads at the start of a line: blanks and a sign
// allowed, up to the first non-digit, 0 when there is no number; held to
// the range of int as a 32-bit long saturates.
int leadingWholeNumber(const std::string& line);

// ---- The title's bytes ----
// A title is written in Windows' Western set (cp1252) when every character
// has a byte there and those bytes could not be taken for UTF-8; otherwise
// it is written in UTF-8. A line that is valid UTF-8 holding a non-ASCII
// byte reads as UTF-8, any other line as cp1252. So old files read right
// and every title reads back as it was written. CR and LF cannot stand in
// a line; they are written as blanks. A UTF-8 byte-order mark before the
// title is not part of it (a title that would start with those bytes gets
// one written before it).
std::string encodeTitle(const wxString& title);
wxString decodeTitle(const std::string& bytes);

// The title control (a GtkEntry) holds at most 65,534 bytes of UTF-8 and
// ends its text at a NUL: a longer title, or one holding a NUL, cannot be
// shown whole.
inline constexpr std::size_t kTitleMaxUtf8Bytes = 65534;
bool titleFitsControl(const wxString& title);
