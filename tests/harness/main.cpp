// Test main: prepares a scratch folder with a copy of Data/, starts wx and
// GTK once with an application object of the test run's own (each test of
// the whole program makes the program's object afresh, see AppTest), and
// fails a test on any unexpected dialog, wx assertion or log message.

#include "tests/harness/gui_test.h"
#include "tests/harness/test_run.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <cstdlib>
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

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const std::string root = gui::makeTestRoot();
    if (root.empty())
        return 2;
    std::atexit(gui::removeTestRoot);

    wxApp::SetInstance(new wxApp);
    int one = 1;
    char* wxArgs[] = {argv[0], nullptr};
    if (!wxEntryStart(one, wxArgs)) {
        std::fprintf(stderr, "cannot start wx (is DISPLAY set?)\n");
        return 2;
    }
    wxSetAssertHandler(gui::failOnAssert);
    UnexpectedDialogHook dialogs;
    dialogs.Register();
    gui::unexpectedDialogHook() = &dialogs;
    auto* strict = new gui::StrictLog;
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
