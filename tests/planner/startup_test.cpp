#include "tests/harness/app_fixture.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

struct MenuItemRow {
    int menu; // index in the menu bar
    int id;
    const char* text;
    const char* help;
    bool enabled;
};

const MenuItemRow kItems[] = {
    {0, 6003, "&New\tAlt-N", "Clear all fields", true},
    {0, 6004, "&Open\tAlt-O", "Load a book plan", true},
    {0, 6005, "&Save\tAlt-S", "Save this book plan", true},
    {0, 6006, "Save &As\tAlt-A", "Save this book planwith a new name", true},
    {0, 6007, "&Print\tAlt-P", "Print My Plan", false},
    {0, 6008, "P&review\tAlt-R", "Print My Plan", false},
    {0, 6000, "E&xit\tAlt-X", "Quit this program", true},
    {1, 6009, "&Book", "title & page numbers", true},
    {1, 6010, "&Start", "start date", true},
    {1, 6011, "&Finish", "finish date", true},
    {1, 6012, "&Days off", "Days you will not read", true},
    {1, 6013, "&Plan", "Plan", true},
    {2, 6001, "&Help\t-F1", "Help for this program", true},
    {2, 6002, "&About", "About this program", true},
    {3, 6007, "&Print\tAlt-P", "Print My Plan", false},
    {3, 6008, "P&review\tAlt-R", "Print My Plan", false},
    {4, 6003, "&New\tAlt-N", "Clear all fields", true},
};

class StartupTest : public AppTest {};

} // namespace

TEST_F(StartupTest, MenusHoldTheirItemsInOrderWithTheirStates)
{
    startApp();
    wxMenuBar* bar = app().mpFrame->GetMenuBar();
    ASSERT_EQ(bar, app().mpMenuBar);
    const char* titles[] = {"&File", "&Action", "&Help", "&Print", "&Clear"};
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]) << i;

    // Items, separators included, in the order a person sees them.
    const int layout[5][10] = {
        {6003, 6004, -1, 6005, 6006, -1, 6007, 6008, -1, 6000},
        {6009, 6010, 6011, 6012, 6013},
        {6001, -1, 6002},
        {6007, 6008},
        {6003},
    };
    const size_t counts[5] = {10, 5, 3, 2, 1};
    for (size_t m = 0; m < 5; ++m) {
        wxMenu* menu = bar->GetMenu(m);
        ASSERT_EQ(menu->GetMenuItemCount(), counts[m]) << m;
        for (size_t i = 0; i < counts[m]; ++i) {
            wxMenuItem* item = menu->FindItemByPosition(i);
            if (layout[m][i] == -1)
                EXPECT_TRUE(item->IsSeparator()) << m << "/" << i;
            else
                EXPECT_EQ(item->GetId(), layout[m][i]) << m << "/" << i;
        }
    }
    for (const MenuItemRow& row : kItems) {
        wxMenu* menu = bar->GetMenu(row.menu);
        wxMenuItem* item = menu->FindItem(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        if (row.id == 6001) // the library drops the accelerator part that names no key
            EXPECT_TRUE(item->GetItemLabel().StartsWith("&Help")) << item->GetItemLabel();
        else
            EXPECT_EQ(item->GetItemLabel(), row.text) << row.id;
        EXPECT_EQ(item->GetHelp(), row.help) << row.id;
        EXPECT_EQ(menu->IsEnabled(row.id), row.enabled) << row.menu << "/" << row.id;
        EXPECT_FALSE(item->IsCheckable()) << row.id;
    }
}

TEST_F(StartupTest, HelpItemHasNoAcceleratorWhileTheOthersDo)
{
    startApp();
    wxMenuItem* help = app().mpMenuHelp->FindItem(6001);
    ASSERT_NE(help, nullptr);
    std::unique_ptr<wxAcceleratorEntry> helpAccel(help->GetAccel());
    EXPECT_EQ(helpAccel, nullptr);
    std::unique_ptr<wxAcceleratorEntry> exitAccel(app().mpMenuFile->FindItem(6000)->GetAccel());
    ASSERT_NE(exitAccel, nullptr);
    EXPECT_EQ(exitAccel->GetKeyCode(), 'X');
    EXPECT_EQ(exitAccel->GetFlags(), wxACCEL_ALT);
}

TEST_F(StartupTest, MainFrameAndNotebookAreSetUp)
{
    startApp();
    wxFrame* frame = app().mpFrame;
    EXPECT_EQ(frame->GetTitle(), "Morvane    Lumora");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(wxTheApp->GetTopWindow(), frame);
    EXPECT_EQ(app().mpSplash, nullptr);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetFieldsCount(), 2);
    EXPECT_TRUE(status->HasFlag(wxSTB_SIZEGRIP));

    wxNotebook* notebook = app().mpNotebook;
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetId(), 6014);
    EXPECT_EQ(notebook->GetParent(), frame);
    EXPECT_TRUE(notebook->HasFlag(wxNB_RIGHT));
    wxImageList* images = notebook->GetImageList();
    ASSERT_NE(images, nullptr);
    EXPECT_EQ(images->GetImageCount(), 5);
    int w = 0, h = 0;
    images->GetSize(0, w, h);
    EXPECT_EQ(w, 107);
    EXPECT_EQ(h, 65);
    ASSERT_EQ(notebook->GetPageCount(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(notebook->GetPageText(i), "") << i;
        EXPECT_EQ(notebook->GetPageImage(i), static_cast<int>(i)) << i;
    }
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_EQ(app().mstrHelpPage, "VORKBook.htm");
    EXPECT_EQ(app().mstrVersion, "KLT v2.02");
    ASSERT_NE(app().mpColourOrange, nullptr);
    EXPECT_EQ(*app().mpColourOrange, wxColour(250, 150, 75));
}

TEST_F(StartupTest, DebugFileIsCreatedInTheWorkingDirectory)
{
    ASSERT_FALSE(wxFileExists("Debug.txt"));
    startApp();
    EXPECT_TRUE(wxFileExists("Debug.txt"));
    EXPECT_EQ(wxFileName::GetSize("Debug.txt"), 0u);
}

TEST_F(StartupTest, MissingHelpBookIsReportedAndStartUpGoesOn)
{
    useData([](const wxString& dataDir) { wxRemoveFile(dataDir + "/Help/VORK0101.hhp"); });
    gui::MessageBoxSeen seen;
    wxTEST_DIALOG(startApp(), gui::ExpectMessageBox(&seen));
    EXPECT_EQ(seen.message, "VORK0101 ERR02 Failed adding book ../data/help/VORK0101.hhp");
    EXPECT_EQ(seen.caption, "");
    EXPECT_TRUE(seen.style & wxICON_HAND);
    ASSERT_NE(app().mpFrame, nullptr);
    EXPECT_TRUE(app().mpFrame->IsShown());
}

TEST_F(StartupTest, MissingTabPictureShiftsTheLaterOnes)
{
    useData([](const wxString& dataDir) { wxRemoveFile(dataDir + "/icons/Start.bmp"); });
    gui::LogCatcher log;
    startApp();
    EXPECT_EQ(log.shown(),
              std::vector<wxString>{
                  "Couldn't load the image '../Data/icons/Start.bmp' for the notebook page."});
    wxImageList* images = app().mpNotebook->GetImageList();
    ASSERT_EQ(images->GetImageCount(), 4);
    // The Start tab now shows the Finish picture.
    wxImage expected("../Data/icons/Finish.bmp");
    wxImage shown = images->GetBitmap(1).ConvertToImage();
    ASSERT_TRUE(expected.IsOk());
    ASSERT_EQ(shown.GetSize(), expected.GetSize());
    EXPECT_EQ(memcmp(shown.GetData(), expected.GetData(), 107 * 65 * 3), 0);
}

// File > Exit from a real menu command ends the process with code 0 after
// the one OnExit (the orange colour is freed when the runtime exits).
TEST_F(StartupTest, ExitEndsTheProcessWithCodeZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            startApp();
            std::atexit([] {
                auto& a = static_cast<C01&>(*wxTheApp);
                std::fprintf(stderr, "orange %s\n", a.mpColourOrange ? "kept" : "freed");
            });
            menu(6000);
            std::fprintf(stderr, "exit returned\n");
        },
        ::testing::ExitedWithCode(0), "orange freed");
}

namespace {

// Runs the real program from run/ beside Data/ on the test's display.
class ChildProgram {
public:
    explicit ChildProgram(const wxString& runDir)
    {
        const std::string dir = runDir.utf8_string();
        const char* argv[] = {"lumora", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawn(&m_pid, LUMORA_BINARY, &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProgram()
    {
        if (m_pid > 0 && !m_done) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    // Answers the exit status, or -1 when it is still running after the time.
    int waitForExit(int timeoutMs)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_done = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }
    bool running() { return waitForExit(0) == -1 && !m_done; }

private:
    pid_t m_pid = -1;
    bool m_done = false;
};

bool waitForWindow(const char* title, int timeoutMs)
{
    const std::string cmd = std::string("xdotool search --name '^") + title + "$' >/dev/null 2>&1";
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < end) {
        if (std::system(cmd.c_str()) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

} // namespace

TEST_F(StartupTest, AltXInTheRealProgramEndsItWithCodeZero)
{
    ChildProgram child(data->runDir());
    ASSERT_TRUE(waitForWindow("Morvane    Lumora", 20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(std::system("xdotool search --onlyvisible --limit 1 --name '^Morvane    Lumora$' "
                          "windowfocus --sync"),
              0);
    ASSERT_EQ(std::system("xdotool key --clearmodifiers alt+x"), 0);
    EXPECT_EQ(child.waitForExit(10000), 0);
}

TEST_F(StartupTest, CloseBoxOfTheRealProgramEndsIt)
{
    ChildProgram child(data->runDir());
    ASSERT_TRUE(waitForWindow("Morvane    Lumora", 20000));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(std::system(XCLOSE_BINARY " 'Morvane    Lumora'"), 0);
    EXPECT_EQ(child.waitForExit(10000), 0);
}
