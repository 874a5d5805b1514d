#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string>
#include <vector>

// What a plan file holds: what the user entered, not the computed plan.
struct PlanFileData {
    wxString title;
    int startPage = 1;
    int endPage = 2;
    double startSerial = 0;  // day serials (calendar/day_numbers.h)
    double finishSerial = 0;
    std::vector<int> daysOff{0, 0}; // the days-off list, slot 0 always 0
};

// The folder of the plan files, relative to the start-up directory.
inline const char* const kPlanFolder = "../Data/Books/";

// "../Data/Books/" + name + ".vrk"; the name is used as it is.
wxString planFilePath(const wxString& name);

// Whether a typed name or a title can name a plan file: anything but the
// empty name, names holding "/" or "\", which would lead out of the
// plans folder, and names that begin with ".", whose files would be
// hidden: no Open dialog would list them.
enum class PlanName { Ok, Empty, Separator, Hidden };
PlanName checkPlanName(const wxString& name);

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
    TooLarge,     // more than kPlanFileMaxBytes
    TooFewLines,  // fewer than the five lines every plan has
    DamagedTitle, // a title the title control cannot show whole
};

// Far above any real plan (a hundred years of days off, every one marked,
// take about 330 KB); a larger file is not read at all.
inline constexpr std::size_t kPlanFileMaxBytes = 16u << 20;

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

// ---- Files ----

struct PlanWriteResult {
    bool readFailed = false; // the file there could not be opened, or none made
    bool written = false;    // the new content replaced the file
    wxString error;          // why it was not written, for the user
};

// Writes the plan's bytes to a temporary file in the plan's folder, flushes
// it to the disk and renames it over the plan in one step, then flushes the
// folder: at every instant the file holds either its old content or the
// new one. On any failure the old file is left as it was and the temporary
// file is removed. The path is used as it is. Nothing is logged: the caller
// shows error when written is false.
//
// An existing plan that cannot be read or written is refused, as writing
// it in place would be: the rename would replace a protected file. A plan
// that is a symbolic link is saved where the link leads (the temporary file
// in that folder), and the link stays; a link that leads to no file, or to
// anything but a regular file, is refused.
//
// Temporary files are hidden and never end in ".vrk", so one left by a
// killed program shows in no Open dialog and stops no later save. Each is
// locked (flock) while its save lives; every save removes the temporary
// files in its folder that no save holds, so killed saves leave nothing
// behind for long.
PlanWriteResult writePlanFile(const wxString& path, const PlanFileData& plan);
// The same with the file's bytes made already.
PlanWriteResult writePlanBytes(const wxString& path, const std::string& bytes);

// The name a temporary file of writePlanFile starts with.
inline const char* const kPlanTempPrefix = ".vrk-save-";

// Reads a plan file's bytes as they are (no log messages on failure). Only
// a regular file of at most kPlanFileMaxBytes is read. On CannotRead, why
// (when given) receives the system's error number.
PlanRead readPlanFile(const wxString& path, PlanFileData& plan, int* why = nullptr);
