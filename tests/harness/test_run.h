#pragma once

// What the main of every test binary sets up around its tests, with a
// display (main.cpp) or without (console_main.cpp).

#include <wx/log.h>

#include <string>

namespace gui {

// Makes the test run's scratch folder (testRoot()): a copy of Data/, run/ as
// the working directory, home/ as HOME, shots/; and points the environment
// at it. Answers its path, or "" (and says why) when it could not be made.
std::string makeTestRoot();
// Removes it again, or says where it is when LUMORA_KEEP_TEST_ROOT is 1.
// Registered to run at exit, so that a test that ends the process by exit()
// (a death test's child, which made a folder of its own) leaves nothing
// behind; a folder another process made is left to it.
void removeTestRoot();

// Outside a LogCatcher any message that a person would see is a failure.
class StrictLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override;
};

// wx's assertion handler that fails the running test.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg);

} // namespace gui
