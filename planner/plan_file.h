#pragma once

#include <wx/string.h>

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
// empty name and names holding "/" or "\", which would lead out of the
// plans folder.
bool isAcceptablePlanName(const wxString& name);

// ---- The format, on bytes (one std::string per line, no line end) ----

// The file's lines for a plan: title, start page, end page, start and
// finish serial ("%g"), then one day key per slot from 1 on that is > 0.
std::vector<std::string> planFileLines(const PlanFileData& plan);

// The whole file: every line followed by CR LF.
std::string planFileBytes(const PlanFileData& plan);

// Splits a file's bytes into lines as wxTextFile does: CR LF, LF and a
// lone CR each end a line; a last line without an end is kept.
std::vector<std::string> splitPlanLines(const std::string& bytes);

enum class PlanRead {
    Ok,
    CannotRead,  // no such file, a folder, no permission, read error
    TooFewLines, // fewer than the five lines every plan has
};

// Reads the values from a file's lines. On anything but Ok, plan is left
// as it was.
PlanRead parsePlanLines(const std::vector<std::string>& lines, PlanFileData& plan);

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
// a line; they are written as blanks.
std::string encodeTitle(const wxString& title);
wxString decodeTitle(const std::string& bytes);

// ---- Files ----

struct PlanWriteResult {
    bool readFailed = false; // an existing file could not be read first
    bool written = false;    // the new content replaced the file
};

// Writes the plan's bytes through the library's temporary file (wxTempFile),
// which replaces the file only once every byte is written: a failed write
// leaves the old content. Every line ends with CR LF; the path is used as
// it is. The existing file is read first (wxTextFile) only to tell whether
// it can be. A failure is reported through the log: the library's own
// reports, then one line saying that the plan was not saved.
PlanWriteResult writePlanFile(const wxString& path, const PlanFileData& plan);

// Reads a plan file's bytes as they are (no log messages on failure).
PlanRead readPlanFile(const wxString& path, PlanFileData& plan);
