#include "tests/harness/app_fixture.h"
#include "tests/harness/child_process.h"
#include "tests/harness/plan_helpers.h"

#include "planner/plan_grid.h"
#include "report/printer_access.h"
#include "report/report_layout.h"
#include "report/vork_print.h"
#include "tests/harness/recording_dc.h"
#include "tests/report/report_support.h"

#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <wx/uiaction.h>

#include <cups/cups.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using plan::date;

namespace {

// Day offsets (from 0) of the plans drawn below: the days on either side of
// every page break that the plan has, and its finish day.
std::vector<int> daysOffAroundBreaks(int days)
{
    std::vector<int> off;
    for (int last = 44; last < days; last += 48) // the last day of each full page
        for (int d : {last - 1, last})
            off.push_back(d);
    if (std::find(off.begin(), off.end(), days - 1) == off.end())
        off.push_back(days - 1);
    return off;
}

class PrintedPlanTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        y = plan::nextYear();
    }
    // A small plan on the screen, Print enabled, as the print tests start.
    void shortPlanShown(const wxString& title)
    {
        book(title, 1, 50);
        period(date(y, 2, 1), 5);
        app().C01_setPlan();
        ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    }
    // A plan of that many days from 1 September, with days off on either
    // side of every page break and on the finish day; answers its start.
    wxDateTime longPlan(const wxString& title, int days)
    {
        book(title, 1, 480);
        const wxDateTime start = date(y, 9, 1);
        period(start, days);
        daysOff({});
        for (int off : daysOffAroundBreaks(days))
            dayOff(start + wxDateSpan::Days(off));
        return start;
    }
    wxPreviewFrame* previewFrame() const
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<wxPreviewFrame*>(w))
                return f;
        return nullptr;
    }
    // Runs File > Preview and answers the report that the preview shows.
    VORK_PRINT* preview(int id = ID_PREVIEW)
    {
        app().C01_setPlan(); // as on the Plan page, which enables the command
        menu(id);
        EXPECT_EQ(app().mpReport, nullptr);
        wxPreviewFrame* frame = previewFrame();
        if (!frame)
            return nullptr;
        return dynamic_cast<VORK_PRINT*>(frame->GetControlBar()->GetPrintPreview()->GetPrintout());
    }
    void closePreview()
    {
        if (wxPreviewFrame* frame = previewFrame()) {
            frame->Close(true);
            gui::waitUntil([this] { return previewFrame() == nullptr; });
        }
    }
    // The cells of every day row, in order: each grid's cells after its
    // header row.
    static std::vector<std::vector<wxString>> dayRows(const VORK_PRINT& r)
    {
        std::vector<std::vector<wxString>> out;
        for (size_t g = 0; g + 3 < r.mvecGrids.size(); g += 4) {
            if (r.mvecColFonts[r.mvecGrids[g]] == nullptr)
                continue;
            const bool header = r.mvecCells[r.mvecGrids[g + 2]] == " Day of the week";
            if (header)
                continue;
            for (int c = r.mvecGrids[g + 2]; c < r.mvecGrids[g + 3]; c += 5)
                out.emplace_back(r.mvecCells.begin() + c, r.mvecCells.begin() + c + 5);
        }
        return out;
    }
    int y = 0;
};

} // namespace

TEST_F(PrintedPlanTest, PagesHoldFortyFourDaysThenFortyEight)
{
    struct Case {
        int days;
        int pages;
    } cases[] = {{44, 1}, {45, 2}, {92, 2}, {93, 3}};
    book("Pages", 1, 400);
    for (const Case& c : cases) {
        period(date(y, 1, 1), c.days);
        VORK_PRINT* r = preview();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mvecPages.size() / 2, size_t(c.pages)) << c.days;
        EXPECT_EQ(dayRows(*r).size(), size_t(c.days));
        // Every later page begins with a blank line and the header grid.
        for (size_t p = 1; p < r->mvecPages.size() / 2; ++p) {
            const int first = r->mvecPages[2 * p];
            EXPECT_EQ(r->mvecLines[first], " ") << c.days << "/" << p;
            EXPECT_TRUE(r->mvecLines[first + 1].StartsWith("<GRID>")) << c.days << "/" << p;
        }
        closePreview();
    }
}

TEST_F(PrintedPlanTest, OpeningLinesAndSummary)
{
    book("Sum", 1, 79);
    period(date(y, 3, 1), 10);
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    ASSERT_GE(r->mvecLines.size(), 6u);
    EXPECT_EQ(r->mvecLines[0], " ");
    EXPECT_EQ(r->mvecLines[1], "  My plan is to read 79 pages in 10 days at about 7 pages per day.");
    EXPECT_EQ(r->mvecLines[2], " ");
    EXPECT_EQ(r->mvecLines[3], "");
    EXPECT_EQ(r->mvecLines[4], " ");
    EXPECT_EQ(r->mvecLines[5], "<GRID>0");
    EXPECT_EQ(r->mstrReportTitle, "Sum");
    EXPECT_FLOAT_EQ(r->mfltMarginLeft, 14);
    EXPECT_FLOAT_EQ(r->mfltMarginRight, 14);
    EXPECT_FLOAT_EQ(r->mfltMarginTop, 10);
    EXPECT_FLOAT_EQ(r->mfltMarginBottom, 10);
    // The header grid: widths, alignments, fonts and its one row.
    EXPECT_EQ(std::vector<int>(r->mvecColWidths.begin(), r->mvecColWidths.begin() + 6),
              (std::vector<int>{55, 120, 150, 138, 97, 50}));
    EXPECT_EQ(std::vector<int>(r->mvecColAligns.begin(), r->mvecColAligns.begin() + 5),
              (std::vector<int>{16, 16, 32, 32, 16}));
    const wxFont* header = r->mvecColFonts[0];
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetPointSize(), 10);
    EXPECT_EQ(header->GetWeight(), wxFONTWEIGHT_BOLD);
    const wxFont* body = r->mvecColFonts[r->mvecGrids[4]];
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetPointSize(), 12);
    EXPECT_EQ(body->GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_TRUE(body->IsFixedWidth()) << "the modern family is a fixed-width face";
    EXPECT_NE(header, body);
    EXPECT_EQ(std::vector<wxString>(r->mvecCells.begin(), r->mvecCells.begin() + 5),
              (std::vector<wxString>{" Day of the week", "   Date", "I'll read from page ",
                                     " To page  ", " Done"}));
    closePreview();
}

TEST_F(PrintedPlanTest, DayRowsFollowThePlanPage)
{
    book("Rows", 1, 100);
    period(date(y, 5, 4), 4);
    dayOff(date(y, 5, 5));
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    const auto rows = dayRows(*r);
    ASSERT_EQ(rows.size(), 4u);
    const wxDateTime d0 = date(y, 5, 4);
    EXPECT_EQ(rows[0], (std::vector<wxString>{d0.Format("  %A"), d0.Format("  %B %d"), "1  ",
                                              "34  ", " "}));
    EXPECT_EQ(rows[1][2], "my day off");
    EXPECT_EQ(rows[1][3], "");
    EXPECT_EQ(rows[2][2], "35  ");
    EXPECT_EQ(rows[2][3], "67  ");
    EXPECT_EQ(rows[3][2], "68  ");
    EXPECT_EQ(rows[3][3], "100  ");
    // The day-off row's to-page cell has only its top line.
    const int firstDayCell = r->mvecGrids[4 + 2];
    EXPECT_EQ(r->mvecCellLines[firstDayCell + 5 + 3], 1);
    EXPECT_EQ(r->mvecCellLines[firstDayCell + 5 + 2], 3);
    EXPECT_EQ(r->mvecCellLines[firstDayCell + 3], 3);
    closePreview();
}

// The page cells of every row, on the Plan page and on paper alike: "a-b"
// for a range, "." for a reading day with no page, "off" for a day off.
// No range runs backwards and the ranges read S..E once, in order.
TEST_F(PrintedPlanTest, PageCellsOfThePlanPageAndThePaper)
{
    struct Case {
        const char* what;
        int s, e, days;
        std::vector<int> offDays; // offsets from the start
        const char* first;        // the first rows' cells
        const char* last;         // the last rows' cells ("" when first holds all)
    } cases[] = {
        {"300 pages over a year", 1, 300, 365, {},
         "1-1 2-2 3-3 4-4 5-5 . 6-6 7-7 8-8 9-9 10-10 . 11-11",
         "296-296 . 297-297 298-298 299-299 300-300 ."},
        {"7 pages over 7 days", 1, 7, 7, {}, "1-2 3-3 4-4 5-5 6-6 7-7 .", ""},
        {"1 page over 3 days, 2 off", 5, 5, 3, {0, 2}, "off 5-5 off", ""},
        {"10 pages over 30 days", 1, 10, 30, {},
         "1-1 . 2-2 . . 3-3 . . 4-4 . . 5-5 . . 6-6 . . 7-7 . . 8-8 . . 9-9 . . 10-10 . . .", ""},
        {"New's pages over 5 days", 1, 2, 5, {}, "1-1 . 2-2 . .", ""},
        {"one day", 20, 45, 1, {}, "20-45", ""},
        {"300 pages over 30 days", 1, 300, 30, {}, "1-11 12-21 22-31", "282-291 292-300"},
        {"the same, the finish day off", 1, 300, 30, {29}, "1-11 12-21 22-32", "281-290 291-300 off"},
    };
    const auto pageCells = [this](int row) -> wxString {
        const wxString from = cell(row, 1);
        const wxString to = cell(row, 2);
        if (from == "my day" && to == " off")
            return "off";
        return from.empty() && to.empty() ? "." : from + "-" + to;
    };
    const auto paperCells = [](const std::vector<wxString>& row) -> wxString {
        if (row[2] == "my day off" && row[3].empty())
            return "off";
        if (row[2].empty() && row[3].empty())
            return ".";
        // A page number stands with two blanks after it.
        EXPECT_TRUE(row[2].EndsWith("  ") && row[3].EndsWith("  ")) << row[2] << "|" << row[3];
        return wxString(row[2]).Trim() + "-" + wxString(row[3]).Trim();
    };
    for (const Case& c : cases) {
        daysOff({});
        book("Cells", c.s, c.e);
        const wxDateTime start = date(y, 3, 1);
        period(start, c.days);
        for (int off : c.offDays)
            dayOff(start + wxDateSpan::Days(off));
        VORK_PRINT* r = preview(); // the Plan page is computed first
        ASSERT_NE(r, nullptr) << c.what;
        const auto paper = dayRows(*r);
        ASSERT_EQ(paper.size(), static_cast<size_t>(c.days)) << c.what;
        wxArrayString page;
        for (int row = 0; row < c.days; ++row) {
            page.Add(pageCells(row));
            EXPECT_EQ(paperCells(paper[static_cast<size_t>(row)]), page.Last())
                << c.what << ", row " << row;
        }
        const wxString all = wxJoin(page, ' ');
        EXPECT_TRUE(all.StartsWith(c.first)) << c.what << ": " << all;
        EXPECT_TRUE(all.EndsWith(c.last)) << c.what << ": " << all;
        if (!*c.last) {
            EXPECT_EQ(all, c.first) << c.what;
        }
        int next = c.s;
        for (const wxString& cells : page) {
            if (cells == "." || cells == "off")
                continue;
            long from = 0, to = 0;
            ASSERT_TRUE(cells.BeforeFirst('-').ToLong(&from) && cells.AfterFirst('-').ToLong(&to))
                << c.what << ": " << cells;
            EXPECT_EQ(from, next) << c.what << ": " << cells;
            EXPECT_LE(from, to) << c.what << ": " << cells;
            next = static_cast<int>(to) + 1;
        }
        EXPECT_EQ(next, c.e + 1) << c.what;
        closePreview();
    }
}

TEST_F(PrintedPlanTest, EdgePeriods)
{
    struct Case {
        int pages, days;
        std::vector<int> offDays; // offsets from the start
        const char* summary;
        size_t rows;
    } cases[] = {
        {26, 1, {}, "  My plan is to read 26 pages in 1 days at about 26 pages per day.", 1},
        {30, 3, {0, 1, 2}, "  My plan is to read 30 pages in 1 days at about 30 pages per day.", 3},
        {30, 3, {2}, "  My plan is to read 30 pages in 2 days at about 15 pages per day.", 3},
    };
    for (const Case& c : cases) {
        daysOff({});
        book("Edge", 1, c.pages);
        const wxDateTime start = date(y, 8, 1);
        period(start, c.days);
        for (int off : c.offDays)
            dayOff(start + wxDateSpan::Days(off));
        VORK_PRINT* r = preview();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->mvecLines[1], c.summary);
        const auto rows = dayRows(*r);
        ASSERT_EQ(rows.size(), c.rows);
        if (c.offDays.size() == 1) { // the finish day off: the day before ends the book
            EXPECT_EQ(rows[1][3], wxString::Format("%d  ", c.pages));
        }
        closePreview();
    }
}

TEST_F(PrintedPlanTest, FinishBeforeStartPrintsAndShowsNothingButTheFinishMessage)
{
    book("Back", 1, 100);
    period(date(y, 5, 7), 4);
    app().C01_setPlan(); // a plan made once leaves the commands enabled
    ASSERT_TRUE(app().mpMenuFile->IsEnabled(ID_PRINT));
    // As a plan file with its finish before its start leaves the pickers.
    period(date(y, 5, 10), date(y, 5, 7));
    const wxString message = wxString::Format("Finish Date %s is before start date %s.",
                                              date(y, 5, 7).Format("%A %B %d, %Y"),
                                              date(y, 5, 10).Format("%A %B %d, %Y"));
    const size_t windows = wxTopLevelWindows.size();
    for (int id : {ID_PRINT, ID_PREVIEW}) {
        SCOPED_TRACE(id);
        gui::LogCatcher log;
        // Any print operation or message box would fail the test through
        // the harness's dialog hook.
        menu(id);
        EXPECT_EQ(log.shown(), std::vector<wxString>{message});
        EXPECT_EQ(app().mpReport, nullptr);
        EXPECT_EQ(previewFrame(), nullptr) << "no preview";
        EXPECT_EQ(wxTopLevelWindows.size(), windows);
    }
}

TEST_F(PrintedPlanTest, PreviewFromBothMenusShowsAFrameThatClosingFrees)
{
    book("Menus", 1, 50);
    period(date(y, 2, 1), 5);
    app().C01_setPlan();
    ASSERT_TRUE(app().mpMenuPrint->IsEnabled(ID_PREVIEW));
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    for (wxMenu* m : {app().mpMenuFile, app().mpMenuPrint}) {
        // A real menu event from each menu.
        wxCommandEvent ev(wxEVT_MENU, ID_PREVIEW);
        ev.SetEventObject(m);
        m->ProcessEvent(ev);
        wxPreviewFrame* frame = previewFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetTitle(), "Menus");
        EXPECT_EQ(frame->GetSize(), wxSize(750, 650));
        closePreview();
        EXPECT_EQ(previewFrame(), nullptr);
    }
}

TEST_F(PrintedPlanTest, PrintWithoutAPrinterTellsAndComesBack)
{
    if (report::defaultPrinterKnown())
        GTEST_SKIP() << "this machine has a default printer: the print would go to it";
    book("Print", 1, 50);
    period(date(y, 2, 1), 5);
    app().C01_setPlan();
    gui::MessageBoxSeen seen;
    wxTEST_DIALOG(menu(ID_PRINT), gui::ExpectMessageBox(&seen));
    EXPECT_EQ(seen.message, "There was a problem printing.\nPerhaps your current printer is not "
                            "set correctly?");
    EXPECT_EQ(seen.caption, "Printing");
    EXPECT_EQ(app().mpReport, nullptr);
}

namespace {

// A print server that takes connections and never answers them. At the
// first connection it calls onConnect, on a thread of its own, while the
// program waits for its answer.
class SilentPrintServer {
public:
    SilentPrintServer(const std::string& path, std::function<void()> onConnect)
        : m_path(path), m_listen(socket(AF_UNIX, SOCK_STREAM, 0))
    {
        unlink(path.c_str());
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
        m_ok = m_listen >= 0 && bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
               listen(m_listen, 8) == 0;
        m_thread = std::thread([this, onConnect] {
            while (m_ok && !m_stop) {
                pollfd p{m_listen, POLLIN, 0};
                if (poll(&p, 1, 20) <= 0)
                    continue;
                const int fd = accept(m_listen, nullptr, nullptr);
                if (fd < 0)
                    continue;
                m_clients.push_back(fd);
                if (m_clients.size() == 1)
                    onConnect();
            }
        });
    }
    ~SilentPrintServer()
    {
        m_stop = true;
        m_thread.join();
        for (int fd : m_clients)
            close(fd);
        if (m_listen >= 0)
            close(m_listen);
        unlink(m_path.c_str());
    }
    bool ok() const { return m_ok; }

private:
    std::string m_path;
    int m_listen;
    bool m_ok = false;
    std::atomic<bool> m_stop{false};
    std::vector<int> m_clients;
    std::thread m_thread; // last: starts once the rest is made
};

// Where a test's silent print server listens: in the run's scratch folder,
// which goes with the run also when a test ends the process by exit().
std::string silentServerPath()
{
    return gui::testRoot().utf8_string() + "/silent-print-server.sock";
}

} // namespace

TEST_F(PrintedPlanTest, WhileThePrinterIsAskedTheMenuIsGoneAndThePointerBusy)
{
    shortPlanShown("Asking");
    wxMenu* file = app().mpMenuFile;
    wxMenuItem* print = file->FindItem(ID_PRINT);
    ASSERT_NE(print, nullptr);
    GtkWidget* popup = gtk_widget_get_toplevel(file->m_menu);
    wxUIActionSimulator sim;
    const auto openFile = [&] {
        sim.Char('f', wxMOD_ALT);
        return gui::waitUntil([&] { return gtk_widget_get_mapped(popup) != 0; });
    };

    // Where the menu and its Print item are drawn, and what the window
    // under them looks like, with the pointer where the click will be.
    ASSERT_TRUE(openFile());
    ASSERT_TRUE(gui::redrawn(popup));
    const wxRect menuArea = gui::screenRectOf(popup);
    const wxRect item = gui::screenRectOf(print->GetMenuItem());
    ASSERT_TRUE(menuArea.Contains(item.GetPosition()));
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(gui::waitUntil([&] { return !gtk_widget_get_mapped(popup); }));
    ASSERT_TRUE(gui::pointAt(sim, wxPoint(item.x + item.width / 2, item.y + item.height / 2)));
    // The window drawn again where the menu stood.
    ASSERT_TRUE(gui::redrawn(app().mpFrame));
    const rpt::ScreenNow before = rpt::screenNow(menuArea);
    ASSERT_TRUE(before.pixels.IsOk());
    ASSERT_FALSE(before.cursor.empty()) << "the X server shows no pointer";

    // The server that never answers: what the screen shows while the
    // program waits for it.
    const std::string socket = silentServerPath();
    rpt::ScreenNow asking;
    std::atomic<bool> connected{false};
    SilentPrintServer server(socket, [&] {
        asking = rpt::screenNow(menuArea);
        connected = true;
    });
    ASSERT_TRUE(server.ok());
    cupsSetServer(socket.c_str());
    ASSERT_TRUE(openFile());
    // A person's pointer moves onto the item, which lights up, before it clicks.
    ASSERT_TRUE(gui::pointAt(sim, wxPoint(item.x + item.width / 2 + 1, item.y + item.height / 2)));
    ASSERT_TRUE(gui::waitUntil([&] {
        return (gtk_widget_get_state_flags(print->GetMenuItem()) & GTK_STATE_FLAG_PRELIGHT) != 0;
    }));
    gui::MessageBoxSeen seen;
    wxTEST_DIALOG((sim.MouseClick(), gui::waitUntil([&] { return seen.count > 0; }, 20000)),
                  gui::ExpectMessageBox(&seen));
    cupsSetServer(nullptr);
    ASSERT_TRUE(connected) << "the program did not ask the server";
    EXPECT_EQ(seen.message, "There was a problem printing.\nPerhaps your current printer is not "
                            "set correctly?");
    EXPECT_LT(rpt::differing(asking.pixels, before.pixels), rpt::pixels(before.pixels) / 100)
        << "the menu was still drawn while the printer was asked";
    // The pointer's picture changed; a cursor theme names it too.
    EXPECT_TRUE(rpt::differing(asking.cursor, before.cursor) > 0 || asking.cursorName != before.cursorName)
        << "the pointer was not busy";
    if (!asking.cursorName.empty()) {
        EXPECT_EQ(asking.cursorName, "watch");
    }
    const rpt::ScreenNow after = rpt::screenNow(menuArea);
    EXPECT_EQ(after.cursorName, before.cursorName) << "the pointer is itself again";
    EXPECT_EQ(rpt::differing(after.cursor, before.cursor), 0u);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(app().mpReport, nullptr);
}

namespace {

// Time as the event loop sees it: the moments a timer on it went off.
class LoopClock : public wxTimer {
public:
    using Clock = std::chrono::steady_clock;
    explicit LoopClock(int everyMs) { Start(everyMs); }
    void Notify() override { m_ticks.push_back(Clock::now()); }

    // The longest time from `from` to `to` in which the timer did not go off.
    Clock::duration longestGap(Clock::time_point from, Clock::time_point to) const
    {
        Clock::duration longest{};
        Clock::time_point last = from;
        for (Clock::time_point t : m_ticks)
            if (t > from && t < to) {
                longest = std::max(longest, t - last);
                last = t;
            }
        return std::max(longest, to - last);
    }

private:
    std::vector<Clock::time_point> m_ticks;
};

long long ms(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

} // namespace

TEST_F(PrintedPlanTest, APrintServerThatNeverAnswersFreezesNothingAndIsGivenUpInTime)
{
    shortPlanShown("Waiting");
    const std::string socket = silentServerPath();
    std::atomic<bool> connected{false};
    SilentPrintServer server(socket, [&] { connected = true; });
    ASSERT_TRUE(server.ok());
    cupsSetServer(socket.c_str());

    // Every 50 ms, as a window's drawing and sizing would come.
    LoopClock clock(50);
    gui::MessageBoxSeen seen;
    const auto begin = std::chrono::steady_clock::now();
    wxTEST_DIALOG(menu(ID_PRINT), gui::ExpectMessageBox(&seen));
    const auto end = std::chrono::steady_clock::now();
    clock.Stop();
    cupsSetServer(nullptr);

    ASSERT_TRUE(connected) << "the program did not ask the server";
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.message, "There was a problem printing.\nPerhaps your current printer is not "
                            "set correctly?");
    EXPECT_LT(ms(end - begin), 2500) << "the message came late";
    EXPECT_LE(ms(clock.longestGap(begin, end)), 250) << "the event loop stood still";
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(app().mpReport, nullptr);
}

// Exit while the question is still out: the thread that asks holds nothing
// of the program's, so the program ends at once and cleanly.
TEST_F(PrintedPlanTest, ExitWhileThePrinterIsStillAskedEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            shortPlanShown("Leaving");
            std::atomic<bool> connected{false};
            SilentPrintServer server(silentServerPath(), [&] { connected = true; });
            cupsSetServer(silentServerPath().c_str());
            gui::MessageBoxSeen seen;
            wxTEST_DIALOG(menu(ID_PRINT), gui::ExpectMessageBox(&seen));
            std::fprintf(stderr, "%s, %s\n", connected ? "asked" : "not asked",
                         seen.caption.utf8_str().data());
            menu(ID_QUIT);
        },
        ::testing::ExitedWithCode(0), "asked, Printing");
}

namespace {

// The days that the pagination puts on each page: the rows of each page's
// day table.
std::vector<int> daysPerPage(const VORK_PRINT& r)
{
    std::vector<int> out;
    for (size_t p = 0; p < r.mvecPages.size() / 2; ++p) {
        int days = 0;
        for (int i = r.mvecPages[2 * p]; i <= r.mvecPages[2 * p + 1]; ++i) {
            if (!r.mvecLines[i].StartsWith("<GRID>"))
                continue;
            long n = 0;
            r.mvecLines[i].Mid(6).ToLong(&n);
            const int cell0 = r.mvecGrids[n + 2], cellEnd = r.mvecGrids[n + 3];
            if (cellEnd > cell0 && r.mvecCells[cell0] != " Day of the week")
                days += (cellEnd - cell0) / 5;
        }
        out.push_back(days);
    }
    return out;
}

struct Paper {
    const char* name;
    rpt::PageSetup setup;
    int dcWidth; // 0: the printer's page; else a preview of that width
};

std::vector<Paper> papers()
{
    const rpt::PageSetup letter;
    const rpt::PageSetup a4 = rpt::a4Page(192);
    // A print hands the page at the printer's pixels; the preview at 100 %
    // draws it at the screen's.
    return {{"letter", letter, 0},
            {"letter-preview", letter, letter.pagePixels().x / 2},
            {"a4", a4, 0},
            {"a4-preview", a4, a4.pagePixels().x / 2}};
}

// The texts of the report title as a page drew them: those after the
// product name and before the footer's page number.
std::vector<DrawCall> titleTexts(const RecordingDC& dc)
{
    std::vector<DrawCall> out;
    bool after = false;
    for (const DrawCall& t : dc.texts()) {
        if (after && t.text.StartsWith("page "))
            break;
        if (after)
            out.push_back(t);
        after = after || t.text == report::kProductName;
    }
    return out;
}

bool dark(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 160 || image.GetGreen(x, y) < 160 || image.GetBlue(x, y) < 160;
}

// Page p drawn as the framework would hand it on that paper.
std::unique_ptr<RecordingDC> drawnPage(VORK_PRINT& r, int p, const Paper& paper)
{
    const wxSize px = paper.setup.pagePixels();
    const int w = paper.dcWidth > 0 ? paper.dcWidth : px.x;
    auto dc = std::make_unique<RecordingDC>(wxSize(w, px.y * w / px.x));
    rpt::attachPage(r, dc.get(), paper.setup);
    EXPECT_TRUE(r.OnPrintPage(p));
    r.SetDC(nullptr);
    return dc;
}

// Draws page p and checks that the whole body lies between the header and
// the footer rule, with a gap above the rule, inside the paper. Answers
// the number of day rows drawn.
int checkPage(VORK_PRINT& r, int p, const Paper& paper, const std::vector<wxString>& weekdays,
              const wxString& shot)
{
    const std::unique_ptr<RecordingDC> page = drawnPage(r, p, paper);
    RecordingDC& dc = *page;
    const double s = dc.userScaleSet();
    wxSize device;
    dc.GetSize(&device.x, &device.y);

    // The footer rule is the first line of a page; the body is what comes
    // after the copyright notice, the header's last text.
    const std::vector<DrawCall>& calls = dc.calls();
    const auto notice = std::find_if(calls.begin(), calls.end(), [](const DrawCall& c) {
        return c.kind == DrawCall::Text && c.text == report::kCopyrightNotice;
    });
    EXPECT_NE(notice, calls.end());
    const std::vector<DrawCall> lines = dc.lines();
    EXPECT_FALSE(lines.empty());
    if (notice == calls.end() || lines.empty())
        return -1;
    const DrawCall rule = lines.front();
    const std::vector<DrawCall> title = titleTexts(dc);
    EXPECT_FALSE(title.empty());
    int headerBottom = 0;
    for (const DrawCall& t : title)
        headerBottom = std::max(headerBottom, t.y + t.height);

    int rows = 0, lowest = 0;
    for (auto c = notice + 1; c != calls.end(); ++c) {
        SCOPED_TRACE(testing::Message() << "page " << p << ", " << c->text.utf8_string() << " at "
                                        << c->x << "," << c->y);
        int top = c->y, bottom = c->y, left = c->x, right = c->x;
        if (c->kind == DrawCall::Text) {
            bottom = c->y + c->height;
            right = c->x + c->width;
            if (std::find(weekdays.begin(), weekdays.end(), c->text) != weekdays.end())
                ++rows;
        } else if (c->kind == DrawCall::Line) {
            top = std::min(c->y, c->y2);
            bottom = std::max(c->y, c->y2);
            left = std::min(c->x, c->x2);
            right = std::max(c->x, c->x2);
        }
        EXPECT_GE(top, headerBottom);
        EXPECT_LE(bottom, rule.y - report::kFooterGap) << "the rule is at " << rule.y;
        EXPECT_GE(left * s, 0);
        EXPECT_LE(right * s, device.x);
        EXPECT_LE(bottom * s, device.y);
        lowest = std::max(lowest, bottom);
    }

    // The pixels: under the body a band as high as the gap is white, and
    // below the rule only the footer texts leave ink.
    const wxImage image = dc.image();
    const int ruleY = static_cast<int>(rule.y * s);
    for (int y = static_cast<int>((lowest + 1) * s) + 1; y < ruleY - 1; ++y)
        for (int x = 0; x < device.x; ++x)
            if (dark(image, x, y)) {
                ADD_FAILURE() << "ink at " << x << "," << y << " above the rule at " << ruleY;
                y = ruleY;
                break;
            }
    std::vector<wxRect> footer;
    for (const DrawCall& t : dc.texts())
        if (t.y >= rule.y)
            footer.push_back(wxRect(static_cast<int>(t.x * s) - 1, static_cast<int>(t.y * s) - 1,
                                    static_cast<int>(t.width * s) + 3,
                                    static_cast<int>(t.height * s) + 3));
    EXPECT_EQ(footer.size(), 3u) << "page number, version line, copyright notice";
    int stray = 0;
    for (int y = ruleY + static_cast<int>(s) + 2; y < device.y; ++y)
        for (int x = 0; x < device.x; ++x)
            if (dark(image, x, y) &&
                std::none_of(footer.begin(), footer.end(),
                             [&](const wxRect& box) { return box.Contains(x, y); }))
                ++stray;
    EXPECT_EQ(stray, 0) << "ink below the footer rule outside the footer texts";
    if (!shot.empty()) {
        EXPECT_TRUE(image.SaveFile(gui::shotFolder() + "/" + shot + ".png", wxBITMAP_TYPE_PNG));
    }
    return rows;
}

} // namespace

TEST_F(PrintedPlanTest, EveryDayOfEveryPageLiesOnThePaperAboveTheFooter)
{
    rpt::ensureImageHandlers();
    struct Case {
        const char* title;
        int days;
        int pages;
    } cases[] = {{"A Long Book", 93, 3}, {"A Longer Book", 400, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const wxDateTime start = longPlan(c.title, c.days);
        VORK_PRINT* r = preview();
        ASSERT_NE(r, nullptr);
        // The run's faces, not faces of the report's own.
        ASSERT_TRUE(app().mpReportFaces);
        EXPECT_EQ(r->mpFaces, app().mpReportFaces.get());
        EXPECT_FALSE(r->mpOwnFaces);

        // The pagination: 44 days, then 48 a page.
        const std::vector<int> perPage = daysPerPage(*r);
        ASSERT_EQ(perPage.size(), size_t(c.pages));
        for (int p = 0; p < c.pages; ++p)
            EXPECT_EQ(perPage[p], std::min(p == 0 ? 44 : 48, c.days - (p == 0 ? 0 : 44 + 48 * (p - 1))))
                << "page " << p + 1;
        const auto rows = dayRows(*r);
        ASSERT_EQ(rows.size(), size_t(c.days));
        EXPECT_EQ(rows[43][2], "my day off");
        EXPECT_EQ(rows[44][2], "my day off");
        EXPECT_EQ(rows.back()[2], "my day off");

        std::vector<wxString> weekdays;
        for (int d = 0; d < 7; ++d)
            weekdays.push_back((start + wxDateSpan::Days(d)).Format("  %A"));

        size_t fonts = 0;
        for (const Paper& paper : papers()) {
            SCOPED_TRACE(paper.name);
            for (int p = 1; p <= c.pages; ++p) {
                const bool look = c.days == 400 && paper.dcWidth > 0 &&
                                  (p == 1 || p == 2 || p == c.pages);
                const wxString shot =
                    look ? wxString::Format("printed-plan-%s-page-%d", paper.name, p) : "";
                EXPECT_EQ(checkPage(*r, p, paper, weekdays, shot), perPage[p - 1])
                    << "day rows drawn on page " << p;
            }
            // After the first paper every font the pages use is in the list.
            if (fonts == 0)
                fonts = rpt::fontsInList();
            EXPECT_EQ(rpt::fontsInList(), fonts) << "the pages made fonts of their own";
        }
        closePreview();
        // Another command asks the list for the same fonts again, by the
        // faces the first one worked out.
        const int resolved = app().mpReportFaces->resolved();
        EXPECT_GT(resolved, 0);
        VORK_PRINT* again = preview();
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->mpFaces, app().mpReportFaces.get());
        EXPECT_EQ(rpt::fontsInList(), fonts) << "a new report made fonts of its own";
        EXPECT_EQ(app().mpReportFaces->resolved(), resolved) << "a face was worked out again";
        closePreview();
    }
}

namespace {

// The column of a grid text, found by the end it is aligned to: a
// left-aligned text starts kCellInset right of its column's left line, a
// right-aligned one ends kCellInset left of its right line. -1 for none.
int columnOf(const DrawCall& t, const std::vector<int>& edges, bool* rightAligned)
{
    for (size_t j = 0; j + 1 < edges.size(); ++j) {
        if (std::abs(t.x - (edges[j] + report::kCellInset)) <= 1) {
            *rightAligned = false;
            return static_cast<int>(j);
        }
        if (std::abs(t.x + t.width - (edges[j + 1] - report::kCellInset)) <= 1) {
            *rightAligned = true;
            return static_cast<int>(j);
        }
    }
    return -1;
}

} // namespace

TEST_F(PrintedPlanTest, EveryCellTextLiesBetweenItsColumnLines)
{
    longPlan("Columns", 93);
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    const std::vector<wxString> header(r->mvecCells.begin(), r->mvecCells.begin() + 5);
    for (const Paper& paper : papers()) {
        SCOPED_TRACE(paper.name);
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            const std::unique_ptr<RecordingDC> dc = drawnPage(*r, p, paper);
            // The column lines: the table's offset, then width by width.
            std::vector<int> edges;
            float x = r->mfltLeft;
            for (int width : {55, 120, 150, 138, 97, 50}) {
                x += width;
                edges.push_back(static_cast<int>(x));
            }
            int headerCells = 0, bodyCells = 0;
            wxString outside;
            for (const DrawCall& t : dc->texts()) {
                // The body's own lines start at the left margin; the header
                // and footer lie outside the table's rows.
                const bool cell = t.x > edges.front() && t.font.IsOk() &&
                                  (std::find(header.begin(), header.end(), t.text) != header.end() ||
                                   t.text.StartsWith("  ") || t.text == "my day off" ||
                                   t.text.EndsWith("  "));
                if (!cell || t.x >= edges.back())
                    continue;
                bool right = false;
                const int j = columnOf(t, edges, &right);
                const bool isHeader =
                    std::find(header.begin(), header.end(), t.text) != header.end();
                headerCells += isHeader;
                bodyCells += !isHeader;
                if (j < 0 || t.x <= edges[j] || t.x + t.width >= edges[j + 1])
                    outside += wxString::Format(" \"%s\" %d to %d (column %d: %d to %d);", t.text,
                                                t.x, t.x + t.width, j, j < 0 ? 0 : edges[j],
                                                j < 0 ? 0 : edges[j + 1]);
            }
            EXPECT_EQ(headerCells, 5) << "the header row";
            EXPECT_GE(bodyCells, 2 * (p == 3 ? 1 : 44)) << "the day rows";
            EXPECT_TRUE(outside.empty()) << "texts across their column lines:" << outside;
        }
    }
    closePreview();
}

TEST_F(PrintedPlanTest, LongTitlesStayOnThePaperAndKeepThePagination)
{
    rpt::ensureImageHandlers();
    const wxString words = "The Wonderful Voyage of a Very Patient Reader Across the Seas ";
    const auto titleOf = [&](size_t length) {
        wxString t;
        while (t.length() < length)
            t += words;
        return t.Left(length);
    };
    struct Case {
        size_t length;
        size_t lines;
        bool smaller;
    } cases[] = {{20, 1, false}, {62, 1, true}, {75, 1, true}, {300, 2, true}, {65534, 2, true}};
    const wxString ellipsis(wxChar(0x2026));
    std::vector<int> pagination;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const wxString title = titleOf(c.length);
        const wxDateTime start = longPlan(title, 93);
        ASSERT_EQ(app().mstrTitle.length(), c.length) << "the title box takes it whole";
        VORK_PRINT* r = preview();
        ASSERT_NE(r, nullptr);
        if (pagination.empty())
            pagination = daysPerPage(*r);
        EXPECT_EQ(daysPerPage(*r), pagination);
        EXPECT_EQ(pagination, (std::vector<int>{44, 48, 1}));
        std::vector<wxString> weekdays;
        for (int d = 0; d < 7; ++d)
            weekdays.push_back((start + wxDateSpan::Days(d)).Format("  %A"));
        for (const Paper& paper : papers()) {
            SCOPED_TRACE(paper.name);
            for (int p = 1; p <= 3; ++p) {
                SCOPED_TRACE(p);
                // The body between the header and the footer, as always.
                EXPECT_EQ(checkPage(*r, p, paper, weekdays, ""), pagination[p - 1]);

                const std::unique_ptr<RecordingDC> page = drawnPage(*r, p, paper);
                RecordingDC& dc = *page;
                const double s = dc.userScaleSet();
                const std::vector<DrawCall> lines = titleTexts(dc);
                ASSERT_EQ(lines.size(), c.lines);
                const int product = dc.textsEqual(report::kProductName).front().points;
                for (const DrawCall& t : lines) {
                    EXPECT_GE(t.x, static_cast<int>(r->mfltLeft)) << t.text.utf8_string();
                    EXPECT_LE(t.x + t.width, r->mfltRight) << t.text.utf8_string();
                    EXPECT_EQ(t.points < product, c.smaller);
                    EXPECT_GE(t.points, r->mpFontBody->GetPointSize()) << "never below the body text";
                }
                // The lines hold the title from its start; two end in an
                // ellipsis where more remains.
                if (c.lines == 1) {
                    EXPECT_EQ(lines[0].text, title);
                } else {
                    EXPECT_TRUE(title.StartsWith(lines[0].text));
                    EXPECT_TRUE(lines[1].text.EndsWith(ellipsis));
                    EXPECT_GT(lines[1].y, lines[0].y);
                }
                // No ink of the title outside the margins, on the paper.
                const wxImage image = dc.image();
                int stray = 0;
                const int left = static_cast<int>(r->mfltLeft * s) - 1;
                const int right = static_cast<int>(r->mfltRight * s) + 1;
                for (const DrawCall& t : lines)
                    for (int y = static_cast<int>(t.y * s); y < (t.y + t.height) * s; ++y)
                        for (int x = 0; x < image.GetWidth(); ++x)
                            stray += (x < left || x > right) && dark(image, x, y);
                EXPECT_EQ(stray, 0) << "title ink outside the margins";
                if (c.length == 300 && p == 1 && paper.dcWidth > 0) {
                    EXPECT_TRUE(image.SaveFile(
                        gui::shotFolder() + "/printed-plan-long-title-" + paper.name + ".png",
                        wxBITMAP_TYPE_PNG));
                }
            }
        }
        closePreview();
    }
}

TEST_F(PrintedPlanTest, ThePreviewAtOneHundredPerCentShowsTheLongPlan)
{
    rpt::ensureImageHandlers();
    longPlan("A Long Book", 400);
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    VORK_PRINT* r = preview();
    ASSERT_NE(r, nullptr);
    wxPreviewFrame* frame = previewFrame();
    wxPrintPreviewBase* shown = frame->GetControlBar()->GetPrintPreview();
    // As the zoom box would: its choice, then the preview's zoom.
    frame->GetControlBar()->SetZoomControl(100);
    shown->SetZoom(frame->GetControlBar()->GetZoomControl());
    EXPECT_EQ(shown->GetZoom(), 100);
    // Tall enough to show a whole Letter page at 100 %, for a person to look at.
    frame->SetSize(wxSize(1000, 1190));
    frame->Move(0, 0);
    wxPreviewCanvas* canvas = shown->GetCanvas();
    ASSERT_TRUE(gui::waitUntil([&] { return canvas->GetClientSize().y > 1000; }));
    const std::vector<int> perPage = daysPerPage(*r);
    ASSERT_EQ(perPage.size(), 9u);
    wxPreviewControlBar* bar = frame->GetControlBar();
    // The first page, the next and the last, as the bar's buttons go: each
    // whole on the screen, with the header row's two rules and one under
    // each of its days, and the footer rule below them.
    for (int p : {1, 2, 9}) {
        SCOPED_TRACE(p);
        if (p == 1)
            bar->OnFirst();
        else if (p == 2)
            bar->OnNext();
        else
            bar->OnLast();
        ASSERT_EQ(shown->GetCurrentPage(), p);
        const wxRect area(canvas->GetScreenPosition() - frame->GetScreenPosition(),
                          canvas->GetSize());
        const auto seenOn = [&](const wxImage& shot) {
            return rpt::sheetSeen(shot.GetSubImage(area.Intersect(wxRect(shot.GetSize()))));
        };
        const int rules = perPage[size_t(p - 1)] + 2;
        const wxImage shot = gui::screenshotWhen(
            frame, wxString::Format("printed-plan-preview-page-%d", p),
            [&](const wxImage& picture) { return seenOn(picture).tableLines == rules; });
        const rpt::SheetSeen seen = seenOn(shot);
        EXPECT_TRUE(seen.whole) << testing::PrintToString(seen.sheet);
        EXPECT_EQ(seen.tableLines, rules);
        EXPECT_GT(seen.footerRule, seen.lowestTableLine);
    }
    // The preview drew the pages at one share of their full size.
    EXPECT_TRUE(r->mbFitKnown);
    EXPECT_LT(r->mdblFit, 1.0);
    EXPECT_GT(r->mdblFit, 0.7);
    closePreview();
}

namespace {

// The longest run of dark pixels in row y.
int darkRun(const wxImage& image, int y)
{
    int best = 0, run = 0;
    for (int x = 0; x < image.GetWidth(); ++x) {
        run = dark(image, x, y) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

bool anyInk(const wxImage& image, int y)
{
    for (int x = 0; x < image.GetWidth(); ++x)
        if (dark(image, x, y))
            return true;
    return false;
}

} // namespace

TEST_F(PrintedPlanTest, APrintOnPostScriptPaperHasEveryRowAboveTheFooter)
{
    if (!onPath("ps2pdf") || !onPath("pdftoppm"))
        GTEST_SKIP() << "ps2pdf or pdftoppm missing";
    rpt::ensureImageHandlers();
    longPlan("A Long Book", 93);
    // The report the Print command would print: the one the preview shows,
    // built afresh. (A printout that a preview has drawn keeps the preview's
    // printer resolution on the PostScript printer.)
    const VORK_PRINT* shown = preview();
    ASSERT_NE(shown, nullptr);
    auto r = std::make_unique<VORK_PRINT>();
    r->VORKP_init(shown->mstrReportTitle, nullptr);
    r->VORKP_setMargins(shown->mfltMarginLeft, shown->mfltMarginRight, shown->mfltMarginTop,
                        shown->mfltMarginBottom);
    r->mvecLines = shown->mvecLines;
    r->mvecPages = shown->mvecPages;
    r->mintPageBegin = shown->mintPageBegin;
    r->mvecGrids = shown->mvecGrids;
    r->mvecColWidths = shown->mvecColWidths;
    r->mvecColFonts = shown->mvecColFonts;
    r->mvecColAligns = shown->mvecColAligns;
    r->mvecCells = shown->mvecCells;
    r->mvecCellLines = shown->mvecCellLines;
    closePreview();
    const std::vector<int> perPage = daysPerPage(*r);
    ASSERT_EQ(perPage, (std::vector<int>{44, 48, 1}));

    struct Sheet {
        const char* name;
        wxPaperSize paper;
        const char* gsName;
        double inchesWide, inchesHigh;
    } sheets[] = {{"letter", wxPAPER_LETTER, "letter", 8.5, 11},
                  {"a4", wxPAPER_A4, "a4", 210 / 25.4, 297 / 25.4}};
    const int dpi = 150;
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const wxString base = gui::shotFolder() + "/printed-plan-ps-" + sheet.name;
        for (int p = 1; p <= 4; ++p)
            if (wxFileExists(wxString::Format("%s-%d.png", base, p)))
                wxRemoveFile(wxString::Format("%s-%d.png", base, p));
        {
            rpt::ScopedPrintFactory postscript(new wxNativePrintFactory);
            r->mpPrintData->SetPaperId(sheet.paper);
            r->mpPrintData->SetPrintMode(wxPRINT_MODE_FILE);
            r->mpPrintData->SetFilename(base + ".ps");
            EXPECT_TRUE(r->VORKP_printReport(false));
        }
        const std::string file = base.utf8_string();
        const Ran pdf = runProgram({"ps2pdf", std::string("-sPAPERSIZE=") + sheet.gsName,
                                    "-dFIXEDMEDIA", file + ".ps", file + ".pdf"});
        ASSERT_TRUE(pdf.ok()) << pdf.told();
        const Ran pages =
            runProgram({"pdftoppm", "-r", std::to_string(dpi), "-png", file + ".pdf", file});
        ASSERT_TRUE(pages.ok()) << pages.told();
        EXPECT_LT(r->mdblFit, 1.0) << "the PostScript page holds the plan only made smaller";
        // The table's width on the paper: its columns' 555 units of a 96th
        // of an inch, at the share the page is drawn at.
        const double tableWidth = 555 * r->mdblFit * dpi / 96;

        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE(p);
            wxImage image;
            ASSERT_TRUE(image.LoadFile(wxString::Format("%s-%d.png", base, p), wxBITMAP_TYPE_PNG));
            EXPECT_NEAR(image.GetWidth(), sheet.inchesWide * dpi, 2);
            EXPECT_NEAR(image.GetHeight(), sheet.inchesHigh * dpi, 2);
            // The footer rule: the longest line in the lowest quarter.
            int rule = -1, ruleRun = 0;
            for (int yy = image.GetHeight() * 3 / 4; yy < image.GetHeight(); ++yy)
                if (darkRun(image, yy) > ruleRun) {
                    ruleRun = darkRun(image, yy);
                    rule = yy;
                }
            ASSERT_GT(ruleRun, tableWidth);
            // The table's rules above it, each a line as wide as the table.
            int lines = 0, last = -1;
            bool onLine = false;
            for (int yy = 0; yy < rule - 2; ++yy) {
                const int run = darkRun(image, yy);
                const bool table = run > tableWidth * 0.95 && run < tableWidth * 1.05;
                if (table && !onLine)
                    ++lines;
                if (table)
                    last = yy;
                onLine = table;
            }
            EXPECT_EQ(lines, perPage[p - 1] + 2) << "the header row's two rules and one under each day";
            // A band of paper between the table and the footer rule ...
            ASSERT_GT(last, 0);
            EXPECT_GE(rule - last, 4) << "the table ends at " << last << ", the rule is at " << rule;
            for (int yy = last + 2; yy < rule - 1; ++yy)
                EXPECT_FALSE(anyInk(image, yy)) << "ink at row " << yy;
            // ... and no line of the table under the rule.
            for (int yy = rule + 3; yy < image.GetHeight(); ++yy)
                EXPECT_LT(darkRun(image, yy), tableWidth / 2) << "row " << yy;
        }
        EXPECT_FALSE(wxFileExists(base + "-4.png")) << "three pages, no more";
    }
}
