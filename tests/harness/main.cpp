// Test main: prepares a scratch folder with a copy of Data/, starts wx and
// GTK once with an application object of the test run's own (each test of
// the whole program makes the program's object afresh, see AppTest), and
// fails a test on any unexpected dialog, wx assertion or log message.

#include "tests/harness/gui_test.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

std::string prepareRoot()
{
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "lumora-tests-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        return {};
    const fs::path root(tmpl);
    fs::copy(fs::path(LUMORA_SOURCE_DIR) / "Data", root / "Data",
             fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // No help cache from the source tree: each run builds its own.
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(root / "Data" / "Help"))
        if (entry.path().extension() == ".cached")
            fs::remove(entry.path(), ignored);
    // The program also names its help folder in lower case.
    fs::create_directory_symlink("Data", root / "data");
    fs::create_directories(root / "run");
    fs::create_directories(root / "home");
    fs::create_directories(root / "shots");
    setenv("LUMORA_TEST_ROOT", root.c_str(), 1);
    // The same whether ctest or a person starts the binary: pictures where
    // a person looks for them (unless told elsewhere), and no printer of the
    // machine's own, only the test run's print server when one is given.
    setenv("LUMORA_SHOT_DIR", LUMORA_SHOT_DIR_DEFAULT, 0);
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

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::string root = prepareRoot();
    if (root.empty()) {
        std::fprintf(stderr, "cannot make the test folder\n");
        return 2;
    }

    wxApp::SetInstance(new wxApp);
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
    if (std::getenv("LUMORA_KEEP_TEST_ROOT")) {
        std::fprintf(stderr, "test folder kept: %s\n", root.c_str());
    } else {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    return rc;
}
