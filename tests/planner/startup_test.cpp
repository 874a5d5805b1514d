#include "tests/harness/app_fixture.h"
#include "tests/harness/child_process.h"

#include "calendar/calendar_ctrl.h"
#include "calendar/date_picker.h"
#include "support/pictures.h"
#include "support/product.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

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

class StartupTest : public AppTest {
protected:
    // A whole session in the real program; see the tests that run it.
    void wholeSession(bool underWindowManager);
};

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

// "-F1" after the Help item's tab names no key, and the library says so in
// its debug log, on standard error in a debug build at every start: the
// menus are built without a word of it.
TEST_F(StartupTest, TheHelpItemLeavesTheLibraryQuiet)
{
    gui::LogCatcher log;
    startApp();
    ASSERT_TRUE(wxLog::IsLevelEnabled(wxLOG_Debug, "wx")) << "the log would hide it";
    for (const gui::LogCatcher::Record& r : log.records())
        EXPECT_EQ(r.text.Find("accel"), wxNOT_FOUND) << r.text;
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

TEST_F(StartupTest, EachPictureIsDecodedOnceForTheSplashAndTheTabs)
{
    startApp();
    // The splash page shows the five tab pictures; the tabs show them too.
    ASSERT_TRUE(app().mpPictures);
    EXPECT_EQ(app().mpPictures->decoded(), 5);
    EXPECT_EQ(app().mpNotebook->GetImageList()->GetImageCount(), 5);
}

TEST_F(StartupTest, DatePickersShareOneSetOfFonts)
{
    startApp();
    const PickerFonts& fonts = *app().mpPickerFonts;
    DatePicker* pickers[] = {app().mpPickStart, app().mpPickFinish, app().mpPickOff1,
                             app().mpPickOff2, app().mpPickOff3, app().mpPickOff4};
    for (DatePicker* p : pickers) {
        EXPECT_TRUE(p->GetFont().IsSameAs(fonts.control));
        EXPECT_TRUE(p->calendar()->GetFont().IsSameAs(fonts.control));
        EXPECT_TRUE(p->caption()->GetFont().IsSameAs(fonts.control));
    }
    // A month chosen in the combo box puts every day back to the shared
    // default font, which looks as it always did.
    CalendarCtrl* cal = app().mpPickStart->calendar();
    wxCommandEvent march(wxEVT_COMBOBOX);
    march.SetInt(wxDateTime::Mar);
    cal->OnMonthChange(march);
    for (unsigned day = 1; day <= 31; ++day)
        EXPECT_TRUE(cal->GetAttr(day)->GetFont().IsSameAs(fonts.day)) << day;
    EXPECT_EQ(fonts.day.GetPointSize(), 10);
    EXPECT_EQ(fonts.day.GetFamily(), wxFONTFAMILY_ROMAN);
    EXPECT_EQ(fonts.day.GetWeight(), wxFONTWEIGHT_NORMAL);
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
// With a file name, what the program writes to its standard error goes
// there. Another program than ours is given by its path; its standard
// output goes to the same file.
class ChildProgram : public ChildProcess {
public:
    explicit ChildProgram(const wxString& runDir, const wxString& stderrFile = "",
                          const char* program = LUMORA_BINARY)
        : ChildProcess(options(runDir, stderrFile, program))
    {
    }

private:
    static ChildOptions options(const wxString& runDir, const wxString& stderrFile,
                                const char* program)
    {
        ChildOptions o;
        o.argv = {program};
        o.dir = runDir.utf8_string();
        o.stderrFile = stderrFile.utf8_string();
        o.stdoutToStderr = !o.stderrFile.empty() && std::strcmp(program, LUMORA_BINARY) != 0;
        return o;
    }
};

constexpr const char* kMainTitle = kFrameTitle;

// xdotool with these arguments, run to its end.
Ran xdotool(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, 10000);
}

// The visible windows that match, by their titles ("--name") or their
// class names ("--classname").
std::vector<unsigned long> visibleWindows(const std::string& pattern,
                                          const std::string& by = "--name")
{
    std::vector<unsigned long> ids;
    std::istringstream found(xdotool({"search", "--onlyvisible", by, pattern}).output);
    for (unsigned long id = 0; found >> id;)
        ids.push_back(id);
    return ids;
}

std::string exactly(const std::string& title)
{
    return "^" + title + "$";
}

// Waits until a window of that title is mapped, and so can take focus,
// keys and a close.
bool waitForVisible(const std::string& title, int timeoutMs = 10000)
{
    return gui::waitUntil([&] { return !visibleWindows(exactly(title)).empty(); }, timeoutMs, 50);
}

bool waitUntilGone(const std::string& title, int timeoutMs = 10000)
{
    return gui::waitUntil([&] { return visibleWindows(exactly(title)).empty(); }, timeoutMs, 50);
}

// Gives the child's main window the keyboard. A window just mapped may
// not take the focus yet (the program still starting, slowly under the
// sanitizers): asked again until it does, or the time is up.
bool focusMain()
{
    Ran last;
    const bool focused = gui::waitUntil(
        [&] {
            last = xdotool({"search", "--onlyvisible", "--limit", "1", "--name",
                            exactly(kMainTitle), "windowfocus", "--sync"});
            return last.ok();
        },
        10000, 100);
    if (!focused)
        ADD_FAILURE() << "the main window did not take the focus: " << last.told();
    return focused;
}

// Gives the child's main window the focus and presses the keys there.
bool focusMainAndPress(const std::vector<std::string>& keys)
{
    std::vector<std::string> press = {"key", "--clearmodifiers"};
    press.insert(press.end(), keys.begin(), keys.end());
    return focusMain() && xdotool(press).ok();
}

} // namespace

TEST_F(StartupTest, AltXInTheRealProgramEndsItWithCodeZero)
{
    ChildProgram child(data->runDir());
    ASSERT_TRUE(waitForVisible(kMainTitle, 20000));
    ASSERT_TRUE(focusMainAndPress({"alt+x"}));
    EXPECT_EQ(child.waitForExit(10000), 0);
}

TEST_F(StartupTest, ThePrintServicesLibraryIsNotLoadedAtStartUp)
{
    // It is opened when Print first asks for a printer.
    ChildProgram child(data->runDir());
    ASSERT_TRUE(waitForVisible(kMainTitle, 20000));
    std::FILE* maps = std::fopen(("/proc/" + std::to_string(child.pid()) + "/maps").c_str(), "r");
    ASSERT_NE(maps, nullptr);
    int libraries = 0;
    bool cups = false;
    char line[4096];
    while (std::fgets(line, sizeof line, maps)) {
        libraries += std::strstr(line, ".so") != nullptr;
        cups = cups || std::strstr(line, "libcups") != nullptr;
    }
    std::fclose(maps);
    EXPECT_GT(libraries, 0) << "the program's map was read";
    EXPECT_FALSE(cups);
    EXPECT_TRUE(child.running());
}

TEST_F(StartupTest, CloseBoxOfTheRealProgramEndsIt)
{
    ChildProgram child(data->runDir());
    ASSERT_TRUE(waitForVisible(kMainTitle, 20000));
    ASSERT_TRUE(gui::closeBox(kMainTitle));
    EXPECT_EQ(child.waitForExit(10000), 0);
}

// Exit ends the process at once; the help window's place and size, kept in
// the configuration file when help closes, must be on disk before that.
TEST_F(StartupTest, AltXKeepsTheHelpWindowsSettings)
{
    const wxString settings = wxGetHomeDir() + "/.lumora";
    if (wxFileExists(settings))
        wxRemoveFile(settings); // an earlier test's, or this binary's own
    ChildProgram child(data->runDir());
    ASSERT_TRUE(waitForVisible(kMainTitle, 20000));
    ASSERT_TRUE(focusMainAndPress({"alt+h", "h"}));
    ASSERT_TRUE(waitForVisible("Help: The Book page"));
    ASSERT_TRUE(gui::closeBox("Help: The Book page"));
    ASSERT_TRUE(gui::waitUntil([] { return visibleWindows("^Help: ").empty(); }, 10000, 50));
    ASSERT_TRUE(focusMainAndPress({"alt+x"}));
    EXPECT_EQ(child.waitForExit(10000), 0);
    const std::string kept = gui::readBytes(settings);
    for (const char* key : {"hcX=", "hcY=", "hcW=", "hcH="})
        EXPECT_NE(kept.find(key), std::string::npos) << key << " in:\n" << kept;
}

namespace {

// The X window of the first visible window with the title, or 0.
unsigned long firstVisible(const std::string& title)
{
    const std::vector<unsigned long> found = visibleWindows(exactly(title));
    return found.empty() ? 0 : found.front();
}

// A window's property of 32-bit items (CARDINAL or WINDOW), empty when it
// has none.
std::vector<unsigned long> windowProperty(unsigned long window, const char* name, Atom type)
{
    Display* display = gdk_x11_get_default_xdisplay();
    Atom actual;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False,
                           type, &actual, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        out.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return out;
}

// The borders that a window manager put around the window (left, right,
// top, bottom), as it tells them; none when it has not told them.
std::optional<std::array<long, 4>> frameExtents(unsigned long id)
{
    const std::vector<unsigned long> e =
        id ? windowProperty(id, "_NET_FRAME_EXTENTS", XA_CARDINAL) : std::vector<unsigned long>();
    if (e.size() != 4)
        return std::nullopt;
    return std::array<long, 4>{long(e[0]), long(e[1]), long(e[2]), long(e[3])};
}

// The client area of the first visible window with the title, on the
// screen (-1s when there is none); with the frame, the window manager's
// borders and title bar around it too. xdotool finds the window; its own
// geometry counts a window manager's frame twice.
wxRect geometryOfVisible(const std::string& title, bool withFrame = false)
{
    const unsigned long id = firstVisible(title);
    Display* display = gdk_x11_get_default_xdisplay();
    XWindowAttributes attrs;
    int x = 0, y = 0;
    ::Window child;
    if (!id || !XGetWindowAttributes(display, id, &attrs) ||
        !XTranslateCoordinates(display, id, attrs.root, 0, 0, &x, &y, &child))
        return wxRect(-1, -1, -1, -1);
    wxRect r(x, y, attrs.width, attrs.height);
    if (const auto e = frameExtents(id); withFrame && e)
        r = wxRect(r.x - (*e)[0], r.y - (*e)[2], r.width + (*e)[0] + (*e)[1],
                   r.height + (*e)[2] + (*e)[3]);
    return r;
}

wxPoint originOfVisible(const std::string& title)
{
    return geometryOfVisible(title).GetPosition();
}

// Asks for the window's geometry until it is as wanted, or 10 s pass;
// answers the last geometry seen.
wxRect waitForGeometry(const std::string& title, const std::function<bool(const wxRect&)>& wanted,
                       bool withFrame = false)
{
    wxRect r;
    gui::waitUntil(
        [&] {
            r = geometryOfVisible(title, withFrame);
            return wanted(r);
        },
        10000, 50);
    return r;
}

// openbox on the test's display while alive, the window manager a user has.
class WindowManager {
public:
    explicit WindowManager(const wxString& runDir)
        : m_wm(runDir, "/dev/null", "/usr/bin/openbox"),
          m_ready(gui::waitUntil([] { return runProgram({"wmctrl", "-m"}, 10000).ok(); }, 20000,
                                 50))
    {
    }
    bool ready() const { return m_ready; }

private:
    ChildProgram m_wm; // ended when the test is done
    bool m_ready;
};

// The points a person clicks in the main window, and colours that tell
// which page it shows, measured on this process's own main window: the
// child's is laid out alike. Points are from the window's origin.
struct SessionMap {
    wxPoint title;
    wxPoint minus[5], plus[5]; // start page, end page, years of start, finish, first days off
    wxPoint next[4];           // the Next buttons of Book, Start, Finish, Days off
    wxPoint today[2];          // today's day on the start and finish calendars
    wxPoint probe[2];          // the page's corner, the first days-off calendar's header
    wxColour look[4][2];       // what the probes show on Book, Start, Finish, Days off
};

class SessionMeasure {
public:
    explicit SessionMeasure(C01& app) : m_app(app), m_origin(app.mpFrame->GetScreenPosition()) {}

    wxPoint at(wxWindow* w, const wxPoint& p) const
    {
        return w->GetScreenPosition() + p - m_origin;
    }
    wxPoint inClient(wxWindow* w, const wxPoint& p) const
    {
        return w->ClientToScreen(p) - m_origin;
    }
    wxPoint centre(wxWindow* w) const
    {
        return at(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
    }

    bool arrows(wxSpinCtrl* spin, wxPoint* minus, wxPoint* plus) const
    {
        const gui::SpinLook look = gui::readSpinLook(gui::screenImage(spin->GetScreenRect()));
        *minus = at(spin, look.minus);
        *plus = at(spin, look.plus);
        return look.minusSeen && look.plusSeen;
    }

    wxPoint next(int page) const
    {
        wxWindow* w = m_app.mpNotebook->GetPage(page)->FindWindow(ID_PAGE_BOOK + page + 1);
        return w ? centre(w) : wxPoint(-1, -1);
    }

    // The middle of the cells that a click takes for today.
    wxPoint today(CalendarCtrl* cal) const
    {
        wxRect cell;
        const wxSize size = cal->GetClientSize();
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) {
                wxDateTime d;
                if (cal->HitTest(wxPoint(x, y), &d) == wxCAL_HITTEST_DAY &&
                    d.IsSameDate(wxDateTime::Today()))
                    cell = cell.IsEmpty() ? wxRect(x, y, 1, 1) : cell.Union(wxRect(x, y, 1, 1));
            }
        return inClient(cal, wxPoint(cell.x + cell.width / 2, cell.y + cell.height / 2));
    }

    wxColour colourAt(const wxPoint& p) const
    {
        const wxImage img = gui::screenImage(wxRect(m_origin + p, wxSize(1, 1)));
        return img.IsOk() ? wxColour(img.GetRed(0, 0), img.GetGreen(0, 0), img.GetBlue(0, 0))
                          : wxColour();
    }

private:
    C01& m_app;
    wxPoint m_origin;
};

bool sameColour(const wxColour& a, const wxColour& b)
{
    return a.IsOk() && b.IsOk() && std::abs(a.Red() - b.Red()) < 12 &&
           std::abs(a.Green() - b.Green()) < 12 && std::abs(a.Blue() - b.Blue()) < 12;
}

// Whether the window at origin shows the page, by the map's probes.
bool showsPage(const SessionMap& map, const wxPoint& origin, int page)
{
    for (int i = 0; i < 2; ++i) {
        const wxImage img = gui::screenImage(wxRect(origin + map.probe[i], wxSize(1, 1)));
        if (!img.IsOk() ||
            !sameColour(wxColour(img.GetRed(0, 0), img.GetGreen(0, 0), img.GetBlue(0, 0)),
                        map.look[page][i]))
            return false;
    }
    return true;
}

// Waits until the window shows the page. With moved set the window's origin
// is read afresh each time: the frame can be placed again after it is first
// mapped, so the first origin read may not be where it ends up.
bool waitForPage(const SessionMap& map, wxPoint* origin, int page, bool moved = false)
{
    return gui::waitUntil(
        [&] {
            if (moved)
                *origin = originOfVisible(kMainTitle);
            return showsPage(map, *origin, page);
        },
        10000, 50);
}

} // namespace

// A whole session as a user has it, in the real program with its standard
// error kept: every page, both arrows of every spin control shown, a plan,
// the preview, the About box, help and Alt+X. GTK writes nothing. Under a
// window manager the maximised window is also restored from its title bar
// and maximised again.
void StartupTest::wholeSession(bool underWindowManager)
{
    startApp();
    C01& a = app();
    ASSERT_TRUE(gui::showAndWait(a.mpFrame));
    SessionMap map;
    {
        SessionMeasure m(a);
        map.title = m.centre(a.mpTextTitle);
        ASSERT_TRUE(m.arrows(a.mpSpinStart, &map.minus[0], &map.plus[0]));
        ASSERT_TRUE(m.arrows(a.mpSpinEnd, &map.minus[1], &map.plus[1]));
        map.probe[0] = m.at(a.mpNotebook->GetPage(0), wxPoint(5, 5));
        map.probe[1] = m.inClient(a.mpPickOff1->calendar(), wxPoint(1, 1));
        a.mpTextTitle->SetValue("Harbour");
        DatePicker* pickers[] = {a.mpPickStart, a.mpPickFinish, a.mpPickOff1};
        for (int page = 0; page < 4; ++page) {
            if (page > 0) {
                menu(ID_PAGE_BOOK + page);
                ASSERT_TRUE(gui::waitUntil(
                    [&] { return a.mpNotebook->GetPage(page)->IsShownOnScreen(); }));
                ASSERT_TRUE(gui::redrawn(a.mpNotebook->GetPage(page)));
                DatePicker* picker = pickers[page - 1];
                auto* year = static_cast<wxSpinCtrl*>(picker->calendar()->GetYearControl());
                ASSERT_TRUE(m.arrows(year, &map.minus[page + 1], &map.plus[page + 1])) << page;
                if (page < 3)
                    map.today[page - 1] = m.today(picker->calendar());
            }
            map.next[page] = m.next(page);
            for (int i = 0; i < 2; ++i)
                map.look[page][i] = m.colourAt(map.probe[i]);
        }
    }
    closeAllWindows();

    std::unique_ptr<WindowManager> wm;
    if (underWindowManager) {
        wm = std::make_unique<WindowManager>(data->runDir());
        ASSERT_TRUE(wm->ready());
    }
    const wxString errors = data->runDir() + "/stderr.txt";
    ChildProgram child(data->runDir(), errors);
    ASSERT_TRUE(waitForVisible(kMainTitle, 20000));
    wxPoint origin;
    ASSERT_TRUE(waitForPage(map, &origin, 0, true))
        << "window at " << origin.x << "," << origin.y;
    ASSERT_TRUE(focusMain());
    if (underWindowManager) {
        // A double click on the title bar restores the window to its own
        // 800 x 600 (with its frame), centred, showing its page. The program
        // knows how wide the frame is once the window manager has told it.
        ASSERT_TRUE(gui::waitUntil([] { return frameExtents(firstVisible(kMainTitle)).has_value(); },
                                   10000, 50));
        const wxSize screen = wxGetDisplaySize();
        auto toggleFromTitleBar = [&] {
            const Ran clicked =
                xdotool({"mousemove", std::to_string(origin.x + 200), std::to_string(origin.y - 10),
                         "click", "--repeat", "2", "--delay", "80", "1"});
            ASSERT_TRUE(clicked.ok()) << clicked.told();
        };
        toggleFromTitleBar();
        const wxRect outer = waitForGeometry(
            kMainTitle, [](const wxRect& r) { return r.GetSize() == wxSize(800, 600); }, true);
        ASSERT_EQ(outer.GetSize(), wxSize(800, 600));
        EXPECT_EQ(outer.GetPosition(), wxPoint((screen.x - 800) / 2, (screen.y - 600) / 2));
        const wxRect restored = geometryOfVisible(kMainTitle);
        EXPECT_TRUE(outer.Contains(restored));
        origin = restored.GetPosition();
        ASSERT_TRUE(waitForPage(map, &origin, 0)) << origin.x << "," << origin.y;
        const wxImage shot(gui::screenshot(restored, "restored-window"));
        ASSERT_TRUE(shot.IsOk());
        // The Book page's red panel fills most of the window, beside the tabs.
        const int red = gui::countPixels(shot, wxRect(shot.GetSize()), [](auto r, auto g, auto b) {
            return r > 200 && g < 40 && b < 40;
        });
        EXPECT_GT(red, restored.width * restored.height / 2);
        toggleFromTitleBar();
        ASSERT_GT(waitForGeometry(kMainTitle, [](const wxRect& r) { return r.width > 800; }).width,
                  800);
        ASSERT_TRUE(waitForPage(map, &origin, 0, true));
    }
    // Real X input through xdotool: this process has no window left for
    // the library's simulator to work from.
    auto click = [&](const wxPoint& p) {
        const wxPoint at = origin + p;
        const Ran clicked =
            xdotool({"mousemove", std::to_string(at.x), std::to_string(at.y), "click", "1"});
        ASSERT_TRUE(clicked.ok()) << clicked.told();
    };
    auto keys = [](const std::string& k) {
        const Ran pressed = xdotool({"key", k});
        ASSERT_TRUE(pressed.ok()) << pressed.told();
    };
    click(map.title);
    const Ran typed = xdotool({"type", "Harbour"});
    ASSERT_TRUE(typed.ok()) << typed.told();
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        if (page > 0) {
            ASSERT_TRUE(waitForPage(map, &origin, page))
                << "window at " << origin.x << "," << origin.y;
        }
        for (int spin : page == 0 ? std::vector<int>{0, 1} : std::vector<int>{page + 1}) {
            click(map.plus[spin]);
            click(map.minus[spin]);
        }
        if (page == 1 || page == 2)
            click(map.today[page - 1]);
        click(map.next[page]);
    }

    // The Plan page is on: its plan enabled Preview.
    keys("alt+r");
    ASSERT_TRUE(waitForVisible("Harbour"));
    ASSERT_TRUE(gui::closeBox("Harbour"));
    ASSERT_TRUE(waitUntilGone("Harbour"));

    const struct {
        const char* item;
        const char* window;
    } helpItems[] = {{"a", "About"}, {"h", "Help: The Plan page"}};
    for (const auto& h : helpItems) {
        SCOPED_TRACE(h.window);
        const auto programsWindows = [] { return visibleWindows("^lumora$", "--classname").size(); };
        const size_t before = programsWindows();
        keys("alt+h");
        ASSERT_TRUE(gui::waitUntil([&] { return programsWindows() > before; }, 5000, 50))
            << "the Help menu did not open";
        keys(h.item);
        ASSERT_TRUE(waitForVisible(h.window));
        ASSERT_TRUE(gui::closeBox(h.window));
        ASSERT_TRUE(waitUntilGone(h.window));
    }

    keys("alt+x");
    EXPECT_EQ(child.waitForExit(10000), 0);

    // GTK's and GLib's complaints of any kind, and the library's debug lines.
    const std::string said = gui::readBytes(errors);
    for (const char* fault :
         {"Gtk-CRITICAL", "Gtk-WARNING", "-CRITICAL **", "-WARNING **", "Debug:"})
        EXPECT_EQ(said.find(fault), std::string::npos) << fault << " in:\n" << said;
}

TEST_F(StartupTest, WholeSessionInTheRealProgramWritesNoWarnings)
{
    wholeSession(false);
}

TEST_F(StartupTest, WholeSessionUnderAWindowManagerWritesNoWarnings)
{
    wholeSession(true);
}

namespace {

// Where GTK laid a widget out in its top-level window.
wxRect inTopLevel(GtkWidget* widget)
{
    GtkAllocation box;
    gtk_widget_get_allocation(widget, &box);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), 0, 0, &x, &y);
    return wxRect(x, y, box.width, box.height);
}

// The smallest size a window asks the window manager for.
wxSize minimumAsked(unsigned long window)
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(gdk_x11_get_default_xdisplay(), window, &hints, &supplied) ||
        !(hints.flags & PMinSize))
        return wxSize();
    return wxSize(hints.min_width, hints.min_height);
}

wxSize sizeOf(unsigned long window)
{
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(gdk_x11_get_default_xdisplay(), window, &attrs))
        return wxSize();
    return wxSize(attrs.width, attrs.height);
}

// How much of picture shows in shot inside r, at the place where most of
// its pixels match (0 to 1).
double bestMatch(const wxImage& shot, const wxImage& picture, const wxRect& r)
{
    double best = 0;
    for (int dy = 0; dy + picture.GetHeight() <= r.height; ++dy)
        for (int dx = 0; dx + picture.GetWidth() <= r.width; ++dx) {
            int same = 0, all = 0;
            for (int y = 0; y < picture.GetHeight(); y += 2)
                for (int x = 0; x < picture.GetWidth(); x += 2) {
                    const int sx = r.x + dx + x, sy = r.y + dy + y;
                    ++all;
                    if (sx < shot.GetWidth() && sy < shot.GetHeight() &&
                        shot.GetRed(sx, sy) == picture.GetRed(x, y) &&
                        shot.GetGreen(sx, sy) == picture.GetGreen(x, y) &&
                        shot.GetBlue(sx, sy) == picture.GetBlue(x, y))
                        ++same;
                }
            best = std::max(best, double(same) / all);
        }
    return best;
}

// The window the window manager has made the active one, or 0.
unsigned long activeWindow()
{
    const std::vector<unsigned long> active =
        windowProperty(DefaultRootWindow(gdk_x11_get_default_xdisplay()), "_NET_ACTIVE_WINDOW",
                       XA_WINDOW);
    return active.empty() ? 0 : active[0];
}

// The managed windows from the bottom of the stack to its top.
std::vector<unsigned long> stackingOrder()
{
    return windowProperty(DefaultRootWindow(gdk_x11_get_default_xdisplay()),
                          "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

// Answers once the window manager has dealt with everything that reached it
// before (a click, say): it answers a request for a new window's frame
// sizes only in its turn.
bool windowManagerCaughtUp()
{
    Display* display = gdk_x11_get_default_xdisplay();
    const ::Window root = DefaultRootWindow(display);
    const ::Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    const bool answered = gui::waitUntil(
        [&] { return !windowProperty(probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).empty(); });
    XDestroyWindow(display, probe);
    XFlush(display);
    return answered;
}

// The colour of one point of the screen.
wxColour colourOnScreen(const wxPoint& p)
{
    const wxImage img = gui::screenImage(wxRect(p, wxSize(1, 1)));
    return img.IsOk() ? wxColour(img.GetRed(0, 0), img.GetGreen(0, 0), img.GetBlue(0, 0))
                      : wxColour();
}

wxPoint centreOf(const wxRect& r)
{
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

} // namespace

// A user makes the window as small as the window manager lets them: it stays
// as large as the pages and the tabs need, with larger text too, the Plan tab
// and the Book page's Next in it, and GTK says nothing.
TEST_F(StartupTest, ASmallWindowKeepsEveryControlReachable)
{
    if (!gui::isRerun()) {
        for (const char* scale : {"1", "1.5"}) {
            SCOPED_TRACE(std::string("GDK_DPI_SCALE=") + scale);
            const gui::Rerun run = gui::rerunTests({gui::currentTestName()}, {{"GDK_DPI_SCALE", scale}});
            EXPECT_TRUE(run.allPassed) << run.output;
            EXPECT_EQ(run.complaints(), "");
        }
        return;
    }

    WindowManager wm(data->runDir());
    ASSERT_TRUE(wm.ready());
    startApp();
    C01& a = app();
    wxFrame* frame = a.mpFrame;
    ASSERT_TRUE(gui::showAndWait(frame));
    ASSERT_TRUE(gui::waitUntil([&] { return frame->IsMaximized(); }));
    GdkWindow* gdkWindow = gtk_widget_get_window(frame->m_widget);
    const unsigned long xid = GDK_WINDOW_XID(gdkWindow);
    const std::string id = wxString::Format("0x%lx", xid).utf8_string();
    ASSERT_TRUE(runProgram({"wmctrl", "-i", "-r", id, "-b", "remove,maximized_vert,maximized_horz"}).ok());
    ASSERT_TRUE(gui::waitUntil([&] { return !frame->IsMaximized(); }));
    ASSERT_TRUE(runProgram({"wmctrl", "-i", "-r", id, "-e", "0,-1,-1,500,400"}).ok());
    // As far as the window manager takes it: to the frame's smallest size.
    const wxSize least = minimumAsked(xid);
    ASSERT_GT(least.x, 500);
    ASSERT_GT(least.y, 400);
    gui::waitUntil([&] { return sizeOf(xid) == least; });
    ASSERT_TRUE(gui::waitUntil([&] {
        return wxSize(gtk_widget_get_allocated_width(frame->m_widget),
                      gtk_widget_get_allocated_height(frame->m_widget)) == sizeOf(xid);
    })) << "laid out at the window's size";
    ASSERT_TRUE(gui::redrawn(frame));
    const wxSize size = sizeOf(xid);
    EXPECT_LT(size.x, wxGetDisplaySize().x) << "the window manager made the frame smaller";
    EXPECT_GE(size.x, least.x);
    EXPECT_GE(size.y, least.y);

    // Every control of every page inside its page; the Plan page scrolls down.
    wxNotebook* notebook = a.mpNotebook;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        wxWindow* page = notebook->GetPage(i);
        for (wxWindow* child : page->GetChildren()) {
            const wxRect r = child->GetRect();
            EXPECT_LE(r.GetRight(), page->GetClientSize().x - 1) << i << " " << child->GetName();
            if (!page->HasFlag(wxVSCROLL)) {
                EXPECT_LE(r.GetBottom(), page->GetClientSize().y - 1)
                    << i << " " << child->GetName();
            }
        }
    }

    // What a person sees between the menu bar and the status bar: the Plan
    // tab's picture whole, and the Book page's blue Next.
    const wxRect menus = inTopLevel(frame->GetMenuBar()->m_widget);
    const wxRect status = inTopLevel(frame->GetStatusBar()->m_widget);
    const wxRect seen(0, menus.GetBottom() + 1, size.x, status.y - menus.GetBottom() - 1);
    const wxRect plan = inTopLevel(gtk_notebook_get_tab_label(GTK_NOTEBOOK(notebook->m_widget),
                                                              notebook->GetPage(4)->m_widget));
    EXPECT_TRUE(seen.Contains(plan)) << ::testing::PrintToString(plan) << " in "
                                     << ::testing::PrintToString(seen);
    wxWindow* next = notebook->GetPage(0)->FindWindow(ID_PAGE_START);
    ASSERT_NE(next, nullptr);
    const wxRect nextAt = inTopLevel(next->m_widget);
    EXPECT_TRUE(seen.Contains(nextAt)) << ::testing::PrintToString(nextAt) << " in "
                                       << ::testing::PrintToString(seen);

    int x = 0, y = 0;
    gdk_window_get_origin(gdkWindow, &x, &y);
    const wxImage shot(gui::screenshot(wxRect(wxPoint(x, y), size), "small-window-" + gui::textScale()));
    ASSERT_TRUE(shot.IsOk());
    const wxImage picture("../Data/icons/Plan.bmp");
    ASSERT_TRUE(picture.IsOk());
    EXPECT_GT(bestMatch(shot, picture, plan), 0.95) << "the Plan tab's picture";
    const int blue = gui::countPixels(shot, nextAt, [](auto r, auto g, auto b) {
        return r < 30 && g < 30 && b > 220;
    });
    EXPECT_GT(blue, nextAt.width * nextAt.height / 2) << "the Next button";
}

// A fresh start under a window manager, the window maximised, and Preview:
// the preview opens centred on the main window, floating on it and with the
// keyboard; a click on the (disabled) main window leaves it above and
// active, and Escape closes it.
TEST_F(StartupTest, ThePreviewStaysWithItsWindowUnderAWindowManager)
{
    WindowManager wm(data->runDir());
    ASSERT_TRUE(wm.ready());
    const wxString errors = data->runDir() + "/stderr.txt";
    ChildProgram child(data->runDir(), errors);
    const wxSize screen = wxGetDisplaySize();
    const wxRect main = waitForGeometry(
        kMainTitle, [&](const wxRect& r) { return r.width == screen.x; }, true);
    ASSERT_EQ(main.GetSize(), screen) << "the window starts maximised";
    const unsigned long mainId = firstVisible(kMainTitle);
    ASSERT_TRUE(gui::waitUntil([&] { return activeWindow() == mainId; }));
    // The main window's title bar as it looks active.
    const wxPoint mainTitleBar(main.x + 100, main.y + 5);
    const wxColour activeTitle = colourOnScreen(mainTitleBar);

    // A title, then Action > Plan from the keyboard (F10 opens the first
    // menu), which makes a plan to preview.
    ASSERT_TRUE(focusMainAndPress({"Tab"}));
    ASSERT_TRUE(xdotool({"type", "Harbour"}).ok());
    const auto programsWindows = [] { return visibleWindows("^lumora$", "--classname").size(); };
    const size_t menus = programsWindows();
    ASSERT_TRUE(xdotool({"key", "F10"}).ok());
    ASSERT_TRUE(gui::waitUntil([&] { return programsWindows() > menus; }, 5000, 50))
        << "F10 did not open the menu";
    ASSERT_TRUE(xdotool({"key", "Right", "Up", "Return", "alt+r"}).ok());
    ASSERT_TRUE(waitForVisible("Harbour"));
    const unsigned long previewId = firstVisible("Harbour");
    const wxRect preview = waitForGeometry(
        "Harbour", [](const wxRect& r) { return r.GetSize() == wxSize(750, 650); }, true);
    EXPECT_EQ(preview.GetSize(), wxSize(750, 650)) << "its size with the window manager's frame";
    EXPECT_NEAR(centreOf(preview).x, centreOf(main).x, 1) << "centred on the main window";
    EXPECT_NEAR(centreOf(preview).y, centreOf(main).y, 1) << "centred on the main window";
    ::Window owner = 0;
    EXPECT_TRUE(XGetTransientForHint(gdk_x11_get_default_xdisplay(), previewId, &owner));
    EXPECT_EQ(owner, mainId) << "it floats on the main window";
    EXPECT_TRUE(gui::waitUntil([&] { return activeWindow() == previewId; }))
        << "it has the keyboard when it opens";

    // A real click on the main window, away from the preview.
    const wxPoint away(main.x + 100, main.GetBottom() - 100);
    ASSERT_FALSE(preview.Contains(away));
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(away.x), std::to_string(away.y), "click", "1"})
                    .ok());
    ASSERT_TRUE(windowManagerCaughtUp());
    EXPECT_EQ(activeWindow(), previewId) << "the click took the keyboard from the preview";
    const std::vector<unsigned long> stack = stackingOrder();
    const auto place = [&](unsigned long id) {
        return std::find(stack.begin(), stack.end(), id) - stack.begin();
    };
    ASSERT_LT(place(mainId), static_cast<long>(stack.size()));
    ASSERT_LT(place(previewId), static_cast<long>(stack.size()));
    EXPECT_GT(place(previewId), place(mainId)) << "the preview went under the main window";

    // What a person sees: the preview's sheet, not the main window's blue
    // page, and the preview's title bar drawn active, the main window's not.
    const wxImage shot(gui::screenshot(preview, "preview-after-a-click-on-the-main-window"));
    ASSERT_TRUE(shot.IsOk());
    const int blue = gui::countPixels(shot, wxRect(shot.GetSize()), [](auto r, auto g, auto b) {
        return b > 200 && r < 40 && g < 40;
    });
    const int white = gui::countPixels(shot, wxRect(shot.GetSize()), [](auto r, auto g, auto b) {
        return r > 245 && g > 245 && b > 245;
    });
    EXPECT_LT(blue, shot.GetWidth() * shot.GetHeight() / 100) << "the main window shows there";
    EXPECT_GT(white, shot.GetWidth() * shot.GetHeight() / 5) << "no sheet of paper shown";
    const wxColour previewTitle(shot.GetRed(60, 5), shot.GetGreen(60, 5), shot.GetBlue(60, 5));
    EXPECT_EQ(previewTitle.GetAsString(), activeTitle.GetAsString())
        << "the preview's title bar is not drawn active";
    EXPECT_NE(colourOnScreen(mainTitleBar).GetAsString(), activeTitle.GetAsString())
        << "the main window's title bar is drawn active";

    ASSERT_TRUE(xdotool({"key", "Escape"}).ok());
    EXPECT_TRUE(waitUntilGone("Harbour")) << "Escape did not close the preview";
    // The main window has the keyboard back (asked of the window manager:
    // a search of every window may meet the preview's as it goes).
    ASSERT_TRUE(gui::waitUntil([&] { return activeWindow() == mainId; }));
    ASSERT_TRUE(xdotool({"key", "alt+x"}).ok());
    EXPECT_EQ(child.waitForExit(10000), 0);
    const std::string said = gui::readBytes(errors);
    for (const char* fault : {"Gtk-CRITICAL", "Gtk-WARNING", "-CRITICAL **", "-WARNING **"})
        EXPECT_EQ(said.find(fault), std::string::npos) << fault << " in:\n" << said;
}

namespace {

// The help window's settings as the program keeps them in its file.
std::map<std::string, std::string> helpSettings(const wxString& file)
{
    std::map<std::string, std::string> out;
    std::istringstream lines(gui::readBytes(file));
    for (std::string line; std::getline(lines, line);) {
        const auto eq = line.find('=');
        if (line.compare(0, 2, "hc") == 0 && eq != std::string::npos)
            out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

wxRect savedPlace(const std::map<std::string, std::string>& settings)
{
    const auto number = [&](const char* key) {
        const auto found = settings.find(key);
        return found == settings.end() ? -1 : std::atoi(found->second.c_str());
    };
    return wxRect(number("hcX"), number("hcY"), number("hcW"), number("hcH"));
}

} // namespace

// Under a window manager: Exit with the help window open keeps its place,
// its size and a bookmark added in it; the next session shows it just so,
// and keeps it so again.
TEST_F(StartupTest, TheHelpWindowKeepsItsPlaceAcrossSessions)
{
    const wxString settings = wxGetHomeDir() + "/.lumora";
    const char* const helpTitle = "Help: The Book page";
    // Where the help window's "add bookmark" button is, from the window's
    // top left, measured on this process's own help window: the child's is
    // laid out alike.
    wxPoint bookmarkButton;
    wxRect bookmarkList; // the box that shows the bookmarks
    {
        startApp();
        ASSERT_TRUE(app().mpHelp->Display("VORKBook.htm"));
        wxFrame* help = app().mpHelp->GetFrame();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(gui::showAndWait(help));
        wxWindow* add = help->FindWindow(wxID_HTML_BOOKMARKSADD);
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->IsShownOnScreen());
        bookmarkButton = add->GetScreenPosition() + add->GetSize() / 2 - help->GetScreenPosition();
        wxWindow* list = help->FindWindow(wxID_HTML_BOOKMARKSLIST);
        ASSERT_NE(list, nullptr);
        bookmarkList = wxRect(list->GetScreenPosition() - help->GetScreenPosition(), list->GetSize());
        stopApp();
    }
    if (wxFileExists(settings))
        wxRemoveFile(settings); // an earlier test's, or this one's own window's
    WindowManager wm(data->runDir());
    ASSERT_TRUE(wm.ready());
    const auto openHelp = [&] {
        EXPECT_TRUE(waitForVisible(kMainTitle, 20000));
        EXPECT_TRUE(focusMainAndPress({"alt+h", "h"}));
        EXPECT_TRUE(waitForVisible(helpTitle));
    };

    // First session: the help window put somewhere else at another size,
    // a bookmark added, then Alt+X with the window open.
    const wxRect place(150, 120, 642, 505);
    {
        ChildProgram child(data->runDir());
        openHelp();
        const unsigned long help = firstVisible(helpTitle);
        ASSERT_NE(help, 0u);
        // Its client size, with the frame where it is to be.
        ASSERT_TRUE(runProgram({"wmctrl", "-i", "-r", std::to_string(help), "-e",
                                wxString::Format("0,%d,%d,640,480", place.x, place.y).utf8_string()})
                        .ok());
        ASSERT_EQ(waitForGeometry(helpTitle, [&](const wxRect& r) { return r == place; }, true),
                  place);
        const wxPoint origin = geometryOfVisible(helpTitle).GetPosition();
        const wxPoint add = origin + bookmarkButton;
        const wxRect list(origin + bookmarkList.GetPosition(), bookmarkList.GetSize());
        const wxImage listBefore = gui::screenImage(list);
        ASSERT_TRUE(
            xdotool({"mousemove", std::to_string(add.x), std::to_string(add.y), "click", "1"}).ok());
        // Drawn with its new bookmark, the window has taken its new size too.
        ASSERT_TRUE(gui::waitUntil(
            [&] { return !gui::samePicture(gui::screenImage(list), listBefore); }))
            << "no bookmark came";
        ASSERT_TRUE(focusMainAndPress({"alt+x"}));
        ASSERT_EQ(child.waitForExit(10000), 0);
    }
    const auto kept = helpSettings(settings);
    EXPECT_EQ(savedPlace(kept), place) << "the place and size the user left it at";
    EXPECT_EQ(kept.count("hcBookmarksCnt") ? kept.at("hcBookmarksCnt") : "", "1");
    EXPECT_EQ(kept.count("hcBookmark_0") ? kept.at("hcBookmark_0") : "", "The Book page");

    // Second session: the window comes back just so; closed with its close
    // box, it keeps the same again.
    {
        ChildProgram child(data->runDir());
        openHelp();
        EXPECT_EQ(waitForGeometry(helpTitle, [&](const wxRect& r) { return r == place; }, true),
                  place)
            << "restored at another place or size than saved";
        ASSERT_TRUE(gui::closeBox(helpTitle));
        ASSERT_TRUE(waitUntilGone(helpTitle));
        ASSERT_TRUE(focusMainAndPress({"alt+x"}));
        ASSERT_EQ(child.waitForExit(10000), 0);
    }
    const auto again = helpSettings(settings);
    EXPECT_EQ(savedPlace(again), place) << "the saved size grew";
    EXPECT_EQ(again.count("hcBookmark_0") ? again.at("hcBookmark_0") : "", "The Book page");
}
