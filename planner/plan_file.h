#pragma once

#include "planner/plan_format.h"

#include <wx/string.h>

#include <cstddef>
#include <string>

// Plan names and paths, and reading and saving plan files.

// The plans folder as it is on disk (see dataPath) + name + ".vrk"
// ("../Data/Books/Moon.vrk"), relative to the start-up directory; the name
// is used as it is.
wxString planFilePath(const wxString& name);

// Whether a typed name or a title can name a plan file: anything but the
// empty name, names holding "/" or "\", which would lead out of the
// plans folder, and names that begin with ".", whose files would be
// hidden: no Open dialog would list them.
enum class PlanName { Ok, Empty, Separator, Hidden };
PlanName checkPlanName(const wxString& name);

// ---- Files ----

// Far above any real plan (a hundred years of days off, every one marked,
// take about 330 KB); a larger file is not read at all.
inline constexpr std::size_t kPlanFileMaxBytes = 16u << 20;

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
