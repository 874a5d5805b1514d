#pragma once

#include <wx/string.h>

#include <memory>

class wxTextFile;

// Trace hook that every module calls at its steps; it has no effect.
void DBG_trace(const char* tag, const char* format, ...);

// Makes sure "Debug.txt" exists in the working directory.
void DBG_start();

// Opens (creating when missing) a text file; null when it cannot be opened.
// With keep false the loaded lines are dropped from memory; the disk is
// untouched.
std::unique_ptr<wxTextFile> DBG_openFile(const wxString& name, bool keep);

// Nothing in the program calls the three writers; they are kept on purpose.
// Writes one time-stamped log line. Target 1: console, 2: Debug.txt, 3: both.
// The line is added after the file's bytes, which stay as they were; tag and
// message go in as the bytes they are.
void DBG_write(const char* tag, int target, const char* format, ...);
void DBG_writeBoth(const char* tag, const char* format, ...);
void DBG_writeTo(const char* tag, int target, const char* format, ...);

// The message buffers hold this many bytes with the terminator; a longer
// message is cut before a UTF-8 character that would not fit whole.
constexpr int DBG_MESSAGE_BUFFER = 200;
