// Test main: prepares a scratch folder with a copy of Data/, starts wx once
// with the program's application object, and fails a test on any
// unexpected dialog, wx assertion or log message.

#include "tests/harness/gui_test.h"

#include "planner/c01.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class UnexpectedDialogHook : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dlg) override
    {
        wxString text = dlg->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dlg))
            text += " / " + box->GetMessage();
        ADD_FAILURE() << "unexpected dialog: " << text.utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Outside a LogCatcher any message that a person would see is a failure.
class StrictLog : public wxLog {
protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Message)
            ADD_FAILURE() << "unexpected log message: " << msg.utf8_string();
    }
};

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion " << cond.utf8_string() << " in " << func.utf8_string() << ": "
        << msg.utf8_string();
}

// The scratch folder's name holds the process that made it: a forked child
// that exits does not take its parent's folder.
std::string rootPrefix()
{
    return "lumora-tests-" + std::to_string(getpid()) + "-";
}

std::string prepareRoot()
{
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / (rootPrefix() + "XXXXXX")).string();
    if (!mkdtemp(tmpl.data()))
        return {};
    const fs::path root(tmpl);
    gui::copyCheckoutData(fs::path(LUMORA_SOURCE_DIR) / "Data", root / "Data");
    // The program also names its help folder in lower case.
    fs::create_directory_symlink("Data", root / "data");
    fs::create_directories(root / "run");
    fs::create_directories(root / "home");
    fs::create_directories(root / "shots");
    setenv("LUMORA_TEST_ROOT", root.c_str(), 1);
    // The same whether ctest or a person starts the binary: pictures where
    // a person looks for them (unless told elsewhere), and no printer of the
    // machine's own, only the test run's print server when one is given.
    // A relative shot folder is taken from where the binary was started.
    const char* shots = std::getenv("LUMORA_SHOT_DIR");
    setenv("LUMORA_SHOT_DIR", shots && *shots ? fs::absolute(shots).c_str() : LUMORA_SHOT_DIR_DEFAULT,
           1);
    if (!std::getenv("LUMORA_PRINT_SERVER_DIR"))
        setenv("CUPS_SERVER", LUMORA_NO_PRINT_SERVER, 1);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "home" / ".config").c_str(), 1);
    // GTK keeps what its dialogs store (the file chooser's, on closing) in
    // memory, instead of asking for a D-Bus session that tests do not have.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    fs::current_path(root / "run");
    return root.string();
}

// Runs at exit, so that a test that ends the process by exit() (a death
// test's child, which made a folder of its own) leaves nothing behind.
void removeRoot()
{
    namespace fs = std::filesystem;
    const char* root = std::getenv("LUMORA_TEST_ROOT");
    if (!root || fs::path(root).filename().string().rfind(rootPrefix(), 0) != 0)
        return;
    const char* keep = std::getenv("LUMORA_KEEP_TEST_ROOT");
    if (keep && std::strcmp(keep, "1") == 0) {
        std::fprintf(stderr, "test folder kept: %s\n", root);
        return;
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::string root = prepareRoot();
    if (root.empty()) {
        std::fprintf(stderr, "cannot make the test folder\n");
        return 2;
    }
    std::atexit(removeRoot);

    wxApp::SetInstance(new C01);
    int one = 1;
    char* wxArgs[] = {argv[0], nullptr};
    if (!wxEntryStart(one, wxArgs)) {
        std::fprintf(stderr, "cannot start wx (is DISPLAY set?)\n");
        return 2;
    }
    wxSetAssertHandler(failOnAssert);
    UnexpectedDialogHook dialogs;
    dialogs.Register();
    gui::unexpectedDialogHook() = &dialogs;
    auto* strict = new StrictLog;
    delete wxLog::SetActiveTarget(strict);

    const int rc = RUN_ALL_TESTS();

    gui::unexpectedDialogHook() = nullptr;
    dialogs.Unregister();
    wxLog::SetActiveTarget(nullptr);
    delete strict;
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
