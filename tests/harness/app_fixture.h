#pragma once

#include "tests/harness/gui_test.h"

#include "planner/c01.h"

#include <memory>
#include <vector>

class wxApp;
class wxFileSystemHandler;

// A test of the whole program: a fresh copy of Data/, and the program's
// application object made afresh and started in it, as each run of the
// program has it; every window gone again afterwards.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The started program's application object.
    C01& app() const;
    // Makes the application object and runs OnInit; a test that changes
    // Data/ first calls useData().
    void startApp();
    void useData(const std::function<void(const wxString& dataDir)>& prepare);
    // What the end of the program does: its windows closed and OnExit run;
    // then the object is gone, and startApp starts another.
    void stopApp();

    // Sends a menu command to the main frame as a menu click would.
    void menu(int id);
    // Destroys every top-level window and runs events until they are gone.
    static void closeAllWindows();

    std::unique_ptr<gui::ScopedDataDir> data;

private:
    std::unique_ptr<C01> m_app;
    wxApp* m_testsApp = nullptr; // the test run's own, while the program's runs
    std::vector<wxFileSystemHandler*> m_fileSystemHandlers; // those before start-up
};
