#include "tests/harness/app_fixture.h"
#include "tests/harness/child_process.h"

#include "calendar/calendar_ctrl.h"
#include "calendar/date_picker.h"
#include "support/pictures.h"

#include <wx/filefn.h>
#include <wx/filename.h>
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
#include <gdk/gdkx.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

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

constexpr char kMainTitle[] = "Morvane    Lumora";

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

bool focusMain()
{
    return xdotool({"search", "--onlyvisible", "--limit", "1", "--name", exactly(kMainTitle),
                    "windowfocus", "--sync"})
        .ok();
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

// The client area of the first visible window with the title, on the
// screen (-1s when there is none); with the frame, the window manager's
// borders and title bar around it too. xdotool finds the window; its own
// geometry counts a window manager's frame twice.
unsigned long firstVisible(const std::string& title)
{
    const std::vector<unsigned long> found = visibleWindows(exactly(title));
    return found.empty() ? 0 : found.front();
}

// The borders that a window manager put around the window (left, right,
// top, bottom), as it tells them; none when it has not told them.
std::optional<std::array<long, 4>> frameExtents(unsigned long id)
{
    Display* display = gdk_x11_get_default_xdisplay();
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<std::array<long, 4>> extents;
    if (id &&
        XGetWindowProperty(display, id, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 4) {
        const long* e = reinterpret_cast<const long*>(data);
        extents = std::array<long, 4>{e[0], e[1], e[2], e[3]};
    }
    if (data)
        XFree(data);
    return extents;
}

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
