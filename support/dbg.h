#pragma once

#include <wx/string.h>

class wxTextFile;

// Trace hook that every module calls at its steps; it has no effect.
void DBG_trace(const char* tag, const char* format, ...);

// Makes sure "Debug.txt" exists in the working directory.
void DBG_start();

// Opens (creating when missing) a text file into the caller's slot. With
// keep false the loaded lines are dropped from memory; the disk is untouched.
bool DBG_openFile(wxTextFile** slot, const wxString& name, bool keep);

// Writes one time-stamped log line. Target 1: console, 2: Debug.txt, 3: both.
void DBG_write(const char* tag, int target, const char* format, ...);
void DBG_writeBoth(const char* tag, const char* format, ...);
void DBG_writeTo(const char* tag, int target, const char* format, ...);

// The message buffers hold this many characters with the terminator.
constexpr int DBG_MESSAGE_BUFFER = 200;
