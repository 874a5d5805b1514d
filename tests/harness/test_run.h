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
// Removes it again, or says where it is when LUMORA_KEEP_TEST_ROOT is set.
void removeTestRoot(const std::string& root);

// Outside a LogCatcher any message that a person would see is a failure.
class StrictLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override;
};

// wx's assertion handler that fails the running test.
void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg);

} // namespace gui
