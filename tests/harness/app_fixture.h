#pragma once

#include "tests/harness/gui_test.h"

#include "planner/c01.h"

#include <wx/datetime.h>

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

    // The steps most tests take, as a pupil takes them on the pages.
    // The Book page: the title, the first and the last page.
    void book(const wxString& title, int firstPage, int lastPage);
    // The start and the finish day, or the start and the number of days.
    void period(const wxDateTime& start, const wxDateTime& finish);
    void period(const wxDateTime& start, int days);
    // The days off: those of a new plan (none), then these; or one more.
    void daysOff(const std::vector<wxDateTime>& days);
    void dayOff(const wxDateTime& day);
    // Goes to the Plan page through the Action menu, which works the plan
    // out on the way; answers whether the Plan page is shown.
    bool showPlan();
    // The Plan page's table: how many rows it has, and a cell's text.
    int rows() const;
    wxString cell(int row, int column) const;
    // Destroys every top-level window and runs events until they are gone.
    static void closeAllWindows();

    std::unique_ptr<gui::ScopedDataDir> data;

private:
    std::unique_ptr<C01> m_app;
    wxApp* m_testsApp = nullptr; // the test run's own, while the program's runs
    std::vector<wxFileSystemHandler*> m_fileSystemHandlers; // those before start-up
};
