// Plan benchmark: C01_setPlan for periods of 365, 3,650 and 36,500 days with
// 200 days off, against the floor of a bare fill: a wxGrid of the same size,
// empty, given the same number of rows, one default row height and the same
// cell strings made beforehand, nothing else. The plan runs into an empty
// table too (emptied beforehand, as the floor's is), and again over the same
// period already in the table (a user's Back and Next). The three take turns
// in one process; min / median / max of each, the ratios of the medians, and
// how the plan's time grows from 3,650 to 36,500 days.
//
// usage: bench_plan [runs]                     (DISPLAY must be set)
//        bench_plan once DAYS empty|again|bare one fill of that kind, for
//            valgrind --tool=callgrind --toggle-collect='*timed*'

#include "bench/bench_app.h"
#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/c01.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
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

    frame->Destroy();
    return 0;
}
