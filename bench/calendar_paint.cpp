// How long one calendar takes to paint, beside a bare window that makes the
// same device-context calls (the same texts, fonts, colours and positions)
// with none of the calendar's own work: the difference is what the control
// itself costs. A second baseline draws 42 texts in one font.
// It runs itself twice, with TZ unset (the C library then looks at
// /etc/localtime on every local-time call) and with TZ set.
// Run under a display: tests/run_gui.sh build/bench/bench_calendar_paint [paints]

#include "calendar/calendar_ctrl.h"
#include "calendar/calendar_grid.h"
#include "bench/spread.h"
#include "tests/harness/child_process.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using bench::Spread;
using bench::spread;

using Clock = std::chrono::steady_clock;

// Elapsed time since t0 on the steady clock, in microseconds, as a double so that sub-microsecond
// parts are kept.
double microsSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// OnInit creates no window: runOne builds its own frame after wxEntryStart, with no main loop,
// driving events through pump.
class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// One text as the calendar draws it.
struct Text {
    wxString text;
    wxPoint pos;
    wxColour fg;
    wxColour bg;
    // Each day keeps its own font, so the replay switches fonts per text as the marked calendar
    // does.
    wxFont font;
};

// Replays a calendar's drawing calls from a list made in advance.
class ReplayWindow : public wxWindow {
public:
    ReplayWindow(wxWindow* parent, const wxPoint& pos, const wxSize& size)
        : wxWindow(parent, wxID_ANY, pos, size)
    {
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, &ReplayWindow::OnPaint, this);
    }
    bool sameCalls = true; // false: 42 texts in one font, nothing else
    // Weekday abbreviations, one per column, drawn along the header row.
    std::vector<wxString> names;
    std::vector<Text> days;
    wxRect header;
    wxColour headerFg, headerBg;
    // One entry per paint, in microseconds, appended by OnPaint; measure clears it before its
    // runs.
    std::vector<double> paintsUs;

private:
    // The clock starts before the wxPaintDC is made, so creating the DC counts toward the paint.
    void OnPaint(wxPaintEvent&)
    {
        const auto t0 = Clock::now();
        wxPaintDC dc(this);
        dc.SetFont(GetFont());
        if (!sameCalls) {
            // Cycles through days with a modulo, so days must not be empty; with March's 31 days,
            // texts 31 to 41 repeat days 1 to 11.
            for (int i = 0; i < 42; ++i)
                dc.DrawText(days[i % days.size()].text, days[i % days.size()].pos);
            paintsUs.push_back(microsSince(t0));
            return;
        }
        dc.SetBackgroundMode(wxTRANSPARENT);
        dc.SetTextForeground(headerFg);
        dc.SetBrush(wxBrush(headerBg, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(headerBg, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(header);
        for (size_t c = 0; c < names.size(); ++c)
            dc.DrawText(names[c], header.width / 7 * int(c) + 1, 0);
        dc.SetTextForeground(*wxBLACK);
        dc.SetBackgroundMode(wxSOLID);
        const wxFont font = GetFont();
        const wxColour fg = GetForegroundColour(), bg = GetBackgroundColour();
        // Per day: measure, set the day's colours and font, draw, then restore the window's
        // defaults, which is the sequence of device-context calls this baseline copies.
        for (const Text& t : days) {
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(t.text, &w, &h);
            dc.SetTextForeground(t.fg);
            dc.SetTextBackground(t.bg);
            dc.SetFont(t.font);
            dc.DrawText(t.text, t.pos);
            dc.SetTextForeground(fg);
            dc.SetTextBackground(bg);
            dc.SetFont(font);
        }
        paintsUs.push_back(microsSince(t0));
    }
};

// Five passes of Yield; the true argument makes a nested Yield return quietly rather than report
// an error.
void pump()
{
    for (int i = 0; i < 5; ++i)
        wxTheApp->Yield(true);
}

// One way of painting: what to invalidate and where the handler times land.
struct Series {
    const char* what;
    wxWindow* win;
    std::function<void()> invalidate;
    std::vector<double>* handlerUs;
    std::vector<double> tripUs;
    Spread handler;
    Spread trip;
};

// Paints every series n times, taking turns so that a busy machine slows
// them alike; keeps the medians.
void measure(std::vector<Series>& all, int n)
{
    // Drops any paints from showing the frame; tripUs is not cleared, so a second call would add
    // to earlier round trips.
    for (Series& s : all)
        s.handlerUs->clear();
    for (int i = 0; i < n; ++i)
        for (Series& s : all) {
            // A round trip is the invalidation plus Update, which paints the invalid region before
            // returning.
            const auto t0 = Clock::now();
            s.invalidate();
            s.win->Update();
            s.tripUs.push_back(microsSince(t0));
        }
    for (Series& s : all) {
        s.trip = spread(s.tripUs);
        s.handler = spread(*s.handlerUs);
    }
}

int runOne(int n, char** argv)
{
    // The instance must be set before wxEntryStart, which initialises whatever wxTheApp is.
    wxApp::SetInstance(new BenchApp);
    int one = 1;
    // Only the program name is handed to wx, so arguments such as --one and the paint count are
    // not parsed by it.
    char* wxArgs[] = {argv[0], nullptr};
    if (!wxEntryStart(one, wxArgs)) {
        std::fprintf(stderr, "cannot start wx (is DISPLAY set?)\n");
        return 2;
    }
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(20, 20), wxSize(600, 320));
        auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 320));
        const wxDateTime date(14, wxDateTime::Mar, 2005);
        auto* cal = new CalendarCtrl(panel, 100, date, wxPoint(13, 45), wxDefaultSize, wxRAISED_BORDER);
        // Marked as the application marks a reading period: every day its own font.
        for (unsigned day = 1; day <= 31; ++day) {
            // Days 10 to 20 get a blue bold 10 pt roman font; every other day a light grey 7 pt
            // script font.
            const bool inside = day >= 10 && day <= 20;
            cal->GetAttr(day)->SetTextColour(inside ? *wxBLUE : *wxLIGHT_GREY);
            cal->GetAttr(day)->SetFont(
                inside ? wxFont(10, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)
                       : wxFont(7, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        }
        // Cell width and height; the replay lays out header and days from these so its positions
        // match the calendar's.
        const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();

        // Same client size as the calendar; plain is placed at the same spot and covers it.
        auto* replay = new ReplayWindow(panel, wxPoint(300, 45), cal->GetClientSize());
        replay->SetFont(cal->GetFont());
        replay->header = wxRect(0, 0, 7 * W, H);
        replay->headerFg = *wxBLUE;
        replay->headerBg = *wxLIGHT_GREY;
        for (int c = 0; c < 7; ++c)
            replay->names.push_back(
                wxDateTime::GetWeekDayName(calgrid::columnWeekDay(c, false), wxDateTime::Name_Abbr));
        // The grid's first cell; 42 cells are six weeks of seven. Cells outside March are skipped,
        // so days ends with 31 entries. For i = 9: column 2, row 9 / 7 + 1 = 2 (row 0 is the
        // header), y = 2H + 1.
        const wxDateTime start = calgrid::startDate(date, false);
        for (int i = 0; i < 42; ++i) {
            const wxDateTime d = start + wxDateSpan::Days(i);
            if (d.GetMonth() != date.GetMonth())
                continue;
            const CalendarDateAttr* a = cal->GetAttr(d.GetDay());
            const wxString text = wxString::Format("%u", unsigned(d.GetDay()));
            // Width in the calendar's font, which dayTextX uses to place the number within its
            // column.
            const int w = cal->GetTextExtent(text).x;
            replay->days.push_back({text, wxPoint(calgrid::dayTextX(i % 7, W, w), (i / 7 + 1) * H + 1),
                                    a->GetTextColour(), a->GetBackgroundColour(), a->GetFont()});
        }

        auto* plain = new ReplayWindow(panel, wxPoint(300, 45), cal->GetClientSize());
        plain->SetFont(cal->GetFont());
        plain->days = replay->days;
        plain->sameCalls = false;

        frame->Show();
        // Waits up to 100 times 10 ms for the calendar to be on screen, then 200 ms more and a
        // pump so the first paints are over before timing.
        for (int i = 0; i < 100 && !cal->IsShownOnScreen(); ++i) {
            pump();
            wxMilliSleep(10);
        }
        wxMilliSleep(200);
        pump();

        // The calendar's handler, timed around itself; the times go to the
        // series being painted.
        std::vector<double> wholeUs, rowUs;
        std::vector<double>* calTarget = &wholeUs;
        // The times land in whichever vector calTarget points at; each calendar series repoints it
        // just before invalidating.
        cal->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
            const auto t0 = Clock::now();
            cal->OnPaint(e);
            calTarget->push_back(microsSince(t0));
        });
        // Given to RefreshDate so that only part of the control is invalidated.
        const wxDateTime inRow3(16, wxDateTime::Mar, 2005);
        // The order matters: the ratios below read the series by index 0 to 3.
        std::vector<Series> all = {
            {"baseline: same DC calls, bare window", replay, [replay] { replay->Refresh(); },
             &replay->paintsUs, {}, {}, {}},
            {"baseline: 42 texts in one font", plain, [plain] { plain->Refresh(); }, &plain->paintsUs, {}, {}, {}},
            {"calendar, whole control", cal,
             [&] {
                 calTarget = &wholeUs;
                 cal->Refresh();
             },
             &wholeUs, {}, {}, {}},
            {"calendar, one week row (RefreshDate)", cal,
             [&] {
                 calTarget = &rowUs;
                 cal->RefreshDate(inRow3);
             },
             &rowUs, {}, {}, {}},
        };
        measure(all, n);

        const double same = all[0].handler.median, texts = all[1].handler.median;
        const double whole = all[2].handler.median, row = all[3].handler.median;
        const char* tz = std::getenv("TZ");
        std::printf("calendar paint, TZ %s, %d paints each, taken in turns, microseconds\n",
                    tz ? tz : "unset", n);
        std::printf("  %-40s %25s %11s\n", "", "handler min / median / max", "round trip");
        for (const Series& s : all)
            std::printf("  %-40s %7.1f / %7.1f / %7.1f %11.1f\n", s.what, s.handler.min,
                        s.handler.median, s.handler.max, s.trip.median);
        // Each ratio prints 0 when its divisor is 0; the control's own work is the difference of
        // the medians, in microseconds.
        std::printf("  calendar / same DC calls: %.2f at the median, %.2f at the minimum "
                    "(own work about %.0f us a paint)\n",
                    same > 0 ? whole / same : 0.0,
                    all[0].handler.min > 0 ? all[2].handler.min / all[0].handler.min : 0.0,
                    whole - same);
        std::printf("  calendar / 42 texts: %.2f\n", texts > 0 ? whole / texts : 0.0);
        std::printf("  one row / whole control: %.2f\n", whole > 0 ? row / whole : 0.0);
        std::printf("  cell %d x %d px\n", W, H);
        // Destroy only queues deletion; the pump lets it happen before wx is cleaned up.
        frame->Destroy();
        pump();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // --one measures in this process; without it, main runs one child per time zone, each given
    // --one.
    const bool one = argc > 1 && std::strcmp(argv[1], "--one") == 0;
    const int at = one ? 2 : 1;
    // At least 11 paints, 501 if no count is given; atoi yields 0 for text that is not a number,
    // so "abc" or "5" both become 11.
    const int n = argc > at ? std::max(11, std::atoi(argv[at])) : 501;
    if (one)
        return runOne(n, argv);
    // Each zone in a process of its own: the C library reads TZ once.
    int failed = 0;
    // The empty name stands for TZ unset: it maps to nullopt below.
    for (const char* zone : {"", "Europe/Berlin", "America/New_York"}) {
        ChildOptions options;
        options.argv = {argv[0], "--one", std::to_string(n)};
        options.env["TZ"] = *zone ? std::optional<std::string>(zone) : std::nullopt;
        // Flushes so the parent's buffered lines come out before the child's output.
        std::fflush(stdout);
        ChildProcess child(options);
        if (!child.started())
            std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(child.startError()));
        // Waits up to 30 minutes; any child that ends with a non-zero result makes the whole run
        // exit with 1.
        failed |= child.waitForExit(30 * 60 * 1000) != 0;
    }
    return failed ? 1 : 0;
}
