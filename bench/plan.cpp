// Plan benchmark: C01_setPlan for periods of 365, 3,650 and 36,500 days with
// 200 days off, against the floor of a bare fill: a wxGrid of the same size,
// empty, given the same number of rows, one default row height and the same
// cell strings made beforehand, nothing else. The plan runs into an empty
// table too (emptied beforehand, as the floor's is), and again over the same
// period already in the table (a user's Back and Next). The three take turns
// in one process; min / median / max of each, the ratios of the medians, and
// how the plan's time grows from 3,650 to 36,500 days.
//
//
// Then what the pupil waits for: from the Plan page's selection (from the
// Book page) to the page painted, the sentence, the table and the hint as
// far as they are in view, for 30 and 3,653 days, against the floor of a
// bare wxGrid holding the same rows and strings, filled and shown on the
// same kind of scrolled page of a notebook in a frame of the same size. A
// part counts as painted once GTK has drawn its widget after the selection.
//
// usage: bench_plan [runs]                     (DISPLAY must be set)
//        bench_plan once DAYS empty|again|bare one fill of that kind, for
//            valgrind --tool=callgrind --toggle-collect='*timed*'

#include "bench/bench_app.h"
#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/c01.h"
#include "planner/plan_grid.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const int kDaysOff = 200;

// What the plan puts into the table, read back from it once.
struct Cells {
    int rows = 0;               // the table's rows, the last block of five included
    std::vector<wxString> text; // three per day
};

// A period of days from next New Year's Day with kDaysOff days off spread
// over it, planned once so that the table holds it.
Cells planPeriod(C01& app, int days)
{
    const wxDateTime start(1, wxDateTime::Jan, wxDateTime::Today().GetYear() + 1);
    app.mpPickStart->setDay(daySerial(start));
    app.mpPickFinish->setDay(daySerial(start + wxDateSpan::Days(days - 1)));
    app.mvecDaysOff = {0, 0};
    for (int i = 0; i < kDaysOff; ++i)
        app.mvecDaysOff.push_back(dayKey(
            start + wxDateSpan::Days(static_cast<int>(i * static_cast<long>(days) / kDaysOff))));
    app.C01_setPlan();
    Cells cells;
    cells.rows = app.mpGrid->GetNumberRows();
    for (int r = 0; r < days; ++r)
        for (int c = 0; c < 3; ++c)
            cells.text.push_back(app.mpGrid->GetCellValue(r, c));
    return cells;
}

__attribute__((noinline)) void timedPlan(C01& app)
{
    app.C01_setPlan();
}

// The floor: the rows and the ready-made strings, into a table that is
// already the right size and empty.
__attribute__((noinline)) void timedBareFill(wxGrid* grid, const Cells& cells)
{
    grid->BeginBatch();
    grid->AppendRows(cells.rows);
    const int days = static_cast<int>(cells.text.size() / 3);
    for (int r = 0; r < days; ++r)
        for (int c = 0; c < 3; ++c)
            grid->SetCellValue(r, c, cells.text[static_cast<size_t>(r) * 3 + c]);
    grid->EndBatch();
}

wxGrid* bareGrid(wxWindow* parent, const Cells& cells)
{
    auto* grid = new wxGrid(parent, wxID_ANY, wxPoint(15, 175), wxSize(480, 600), wxWANTS_CHARS);
    grid->CreateGrid(0, 3);
    grid->SetDefaultRowSize(30);
    grid->SetSize(480, cells.rows * 30 + 90);
    return grid;
}

void empty(wxGrid* grid)
{
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
}

// Counts the draws of GTK widgets: the parts of a page in view.
class DrawWatch {
public:
    void watch(wxWindow* w)
    {
        m_parts.push_back(std::make_unique<Part>());
        Part* part = m_parts.back().get();
        part->window = w;
        part->handler = g_signal_connect_after(w->GetHandle(), "draw", G_CALLBACK(onDraw), part);
    }
    ~DrawWatch()
    {
        for (auto& part : m_parts)
            g_signal_handler_disconnect(part->window->GetHandle(), part->handler);
    }
    // Nothing drawn from now on.
    void reset()
    {
        for (auto& part : m_parts)
            part->draws = 0;
    }
    // Every part in view on its page drew since reset.
    bool allDrawn(wxScrolledWindow* page) const
    {
        const wxRect view(wxPoint(0, 0), page->GetClientSize());
        for (const auto& part : m_parts) {
            const wxRect at(part->window->GetParent() == page
                                ? part->window->GetRect()
                                : wxRect(page->ScreenToClient(part->window->GetScreenPosition()),
                                         part->window->GetSize()));
            if (at.Intersects(view) && part->draws == 0)
                return false;
        }
        return true;
    }

private:
    struct Part {
        wxWindow* window = nullptr;
        gulong handler = 0;
        int draws = 0;
    };
    static gboolean onDraw(GtkWidget*, cairo_t*, gpointer data)
    {
        ++static_cast<Part*>(data)->draws;
        return FALSE;
    }
    std::vector<std::unique_ptr<Part>> m_parts;
};

// Runs events until none has come for a while: the screen has settled.
void settle()
{
    auto quietSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - quietSince < std::chrono::milliseconds(30)) {
        if (wxTheApp->Pending() || gtk_events_pending()) {
            wxTheApp->Yield(true);
            quietSince = std::chrono::steady_clock::now();
        } else {
            wxMilliSleep(1);
        }
    }
}

// Runs events until done() holds; answers false after 10 s.
template <class F>
bool runUntil(F&& done)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        wxTheApp->Yield(true);
    }
    return true;
}

// The floor's frame: a notebook like the program's, an empty first page and
// a scrolled page with a static text, a bare wxGrid and a static text below.
struct FloorFrame {
    wxFrame* frame;
    wxNotebook* notebook;
    wxScrolledWindow* page;
    wxStaticText* sentence;
    wxGrid* grid;
    wxStaticText* hint;
};

FloorFrame floorFrame(const C01& app)
{
    FloorFrame f;
    f.frame = new wxFrame(nullptr, wxID_ANY, "floor", wxPoint(800, 0), app.mpFrame->GetSize());
    f.notebook = new wxNotebook(f.frame, wxID_ANY, wxDefaultPosition,
                                f.frame->GetClientSize(), wxNB_RIGHT);
    f.notebook->AddPage(new wxPanel(f.notebook), "first", true);
    f.page = new wxScrolledWindow(f.notebook, wxID_ANY, wxDefaultPosition, wxSize(510, 170),
                                  wxVSCROLL);
    f.page->SetScrollbars(20, 20, 90, 200, 0, 0);
    f.notebook->AddPage(f.page, "table", false);
    f.page->SetBackgroundColour(*wxBLUE);
    f.sentence = new wxStaticText(f.page, wxID_ANY, app.mpTextPlan->GetLabelText(),
                                  wxPoint(15, 15), wxSize(480, 150));
    f.sentence->SetFont(app.mpTextPlan->GetFont());
    f.grid = new wxGrid(f.page, wxID_ANY, wxPoint(15, 175), wxSize(480, 600), wxWANTS_CHARS);
    f.grid->CreateGrid(0, 3);
    f.grid->SetDefaultRowSize(30);
    f.grid->SetLabelFont(app.mpGrid->GetLabelFont());
    f.grid->SetRowLabelSize(app.mpGrid->GetRowLabelSize());
    f.grid->SetColLabelSize(app.mpGrid->GetColLabelSize());
    for (int c = 0; c < 3; ++c) {
        f.grid->SetColSize(c, app.mpGrid->GetColSize(c));
        f.grid->SetColLabelValue(c, app.mpGrid->GetColLabelValue(c));
    }
    f.hint = new wxStaticText(f.page, wxID_ANY, app.mpTextHint->GetLabel(), wxPoint(20, 600),
                              wxSize(450, 70));
    f.frame->Show();
    return f;
}

void watchPage(DrawWatch& watch, wxStaticText* sentence, wxGrid* grid, wxStaticText* hint)
{
    watch.watch(sentence);
    watch.watch(grid->GetGridWindow());
    watch.watch(grid->GetGridRowLabelWindow());
    watch.watch(grid->GetGridColLabelWindow());
    watch.watch(hint);
}

// The Plan page selected from the Book page, until painted; selectMs gets
// the part until the selection returns (the plan computed, the page changed).
__attribute__((noinline)) double timedPlanShown(C01& app, DrawWatch& watch, double* selectMs)
{
    app.mpNotebook->SetSelection(0);
    settle();
    watch.reset();
    return bench::timeMs([&] {
        *selectMs = bench::timeMs([&] { app.mpNotebook->SetSelection(4); });
        if (!runUntil([&] { return watch.allDrawn(app.mpPanPlan); }))
            std::fprintf(stderr, "the Plan page was not painted\n");
    });
}

// The floor: the ready rows into the bare grid, sized as the plan's, and
// its page selected, until painted.
__attribute__((noinline)) double timedFloorShown(FloorFrame& f, const Cells& cells,
                                                 DrawWatch& watch)
{
    f.notebook->SetSelection(0);
    empty(f.grid);
    settle();
    watch.reset();
    return bench::timeMs([&] {
        timedBareFill(f.grid, cells);
        f.grid->SetSize(480, cells.rows * 30 + 90);
        f.hint->Move(f.page->CalcScrolledPosition(wxPoint(20, cells.rows * 30 + 281)));
        f.page->SetVirtualSize(1800, std::max(4000, cells.rows * 30 + 281 + 70));
        f.notebook->SetSelection(1);
        if (!runUntil([&] { return watch.allDrawn(f.page); }))
            std::fprintf(stderr, "the floor's page was not painted\n");
    });
}

void benchPlanShown(C01& app, int runs)
{
    app.mpFrame->Show();
    FloorFrame f = floorFrame(app);
    settle();
    DrawWatch planWatch, floorWatch;
    watchPage(planWatch, app.mpTextPlan, app.mpGrid, app.mpTextHint);
    watchPage(floorWatch, f.sentence, f.grid, f.hint);
    std::printf("from the Plan page's selection to the page painted, times in ms, min / median "
                "/ max\n");
    for (int days : {30, 3653}) {
        const Cells cells = planPeriod(app, days);
        double selectMs = 0;
        timedPlanShown(app, planWatch, &selectMs); // once before the runs, as the floor below
        timedFloorShown(f, cells, floorWatch);
        std::vector<double> planMs, selectionMs, floorMs;
        for (int i = 0; i < runs; ++i) {
            planMs.push_back(timedPlanShown(app, planWatch, &selectMs));
            selectionMs.push_back(selectMs);
            floorMs.push_back(timedFloorShown(f, cells, floorWatch));
        }
        const bench::Spread p = bench::spread(planMs), sel = bench::spread(selectionMs),
                           b = bench::spread(floorMs);
        std::printf("%d days:\n", days);
        const auto row = [](const char* what, const bench::Spread& st, const wxString& after) {
            std::printf("  %-33s%8.2f %8.2f %8.2f%s\n", what, st.min, st.median, st.max,
                        static_cast<const char*>(after.utf8_str()));
        };
        row("bare grid shown", b, "");
        row("Plan page shown", p, wxString::Format("   ratio %.2f", p.median / b.median));
        row("  of which until selected", sel, "");
    }
    f.frame->Destroy();
}

} // namespace

int main(int argc, char** argv)
{
    const bool once = argc > 3 && std::strcmp(argv[1], "once") == 0;
    const int runs = !once && argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    bench::App app(1, argv, "lumora-bench-plan");
    if (!app.ok())
        return 2;
    app->mpTextTitle->SetValue("Benchmark");
    app->mpSpinStart->SetValue(1);
    app->mpSpinEnd->SetValue(5000);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");

    if (once) {
        const Cells cells = planPeriod(*app, std::atoi(argv[2]));
        wxGrid* bare = bareGrid(frame, cells);
        if (std::strcmp(argv[3], "bare") == 0) {
            timedBareFill(bare, cells);
        } else {
            if (std::strcmp(argv[3], "empty") == 0)
                empty(app->mpGrid);
            timedPlan(*app);
        }
        frame->Destroy();
        return 0;
    }

    std::printf("days off: %d, runs: %d; times in ms, min / median / max\n", kDaysOff, runs);
    double median3650 = 0, median36500 = 0;
    for (int days : {365, 3650, 36500}) {
        const Cells cells = planPeriod(*app, days);
        wxGrid* bare = bareGrid(frame, cells);
        timedBareFill(bare, cells); // as the plan, once before the runs
        std::vector<double> emptyMs, againMs, bareMs;
        for (int i = 0; i < runs; ++i) {
            empty(app->mpGrid);
            emptyMs.push_back(bench::timeMs([&] { timedPlan(*app); }));
            againMs.push_back(bench::timeMs([&] { timedPlan(*app); }));
            empty(bare);
            bareMs.push_back(bench::timeMs([&] { timedBareFill(bare, cells); }));
        }
        bare->Destroy();
        const bench::Spread e = bench::spread(emptyMs), a = bench::spread(againMs),
                           b = bench::spread(bareMs);
        std::printf("%d days:\n", days);
        std::printf("  bare fill                        %8.2f %8.2f %8.2f\n", b.min, b.median,
                    b.max);
        std::printf("  C01_setPlan into an empty table  %8.2f %8.2f %8.2f   ratio %.2f\n", e.min,
                    e.median, e.max, e.median / b.median);
        std::printf("  C01_setPlan over the same plan   %8.2f %8.2f %8.2f   ratio %.2f\n", a.min,
                    a.median, a.max, a.median / b.median);
        if (days == 3650)
            median3650 = e.median;
        if (days == 36500)
            median36500 = e.median;
    }
    std::printf("into an empty table, 36,500 days take %.1f times the time of 3,650 days\n",
                median36500 / median3650);

    benchPlanShown(*app, runs);

    frame->Destroy();
    return 0;
}
