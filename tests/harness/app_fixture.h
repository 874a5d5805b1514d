#pragma once

#include "tests/harness/gui_test.h"

#include "planner/c01.h"

#include <memory>

// A test of the whole program: a fresh copy of Data/, the application
// object's start-up run in it, and every window gone again afterwards.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    C01& app() const;
    // Runs OnInit; a test that changes Data/ first calls useData().
    void startApp();
    void useData(const std::function<void(const wxString& dataDir)>& prepare);
    // What the end of a test does to a started program: its windows closed
    // and OnExit run, so that startApp can start it again.
    void stopApp();

    // Sends a menu command to the main frame as a menu click would.
    void menu(int id);
    // Destroys every top-level window and runs events until they are gone.
    static void closeAllWindows();

    std::unique_ptr<gui::ScopedDataDir> data;
    bool started = false;
};
