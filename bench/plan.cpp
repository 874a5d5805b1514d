// Plan benchmark: C01_setPlan for a 3,650-day period with 200 days off,
// against filling a bare wxGrid with the same rows and cells in the same
// process. Prints both medians and their ratio.
//
// usage: bench_plan [runs]   (DISPLAY must be set)

#include "bench/bench_app.h"
#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/c01.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <vector>

namespace {

// What the plan puts into the table, made once, so the baseline does only
// the grid's work.
struct Cells {
    std::vector<wxString> day, from, to;
    std::vector<bool> off;
};

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    bench::App app(argc, argv, "lumora-bench-plan");
    if (!app.ok())
        return 2;

    const wxDateTime start(1, wxDateTime::Jan, wxDateTime::Today().GetYear() + 1);
    const wxDateTime finish = start + wxDateSpan::Days(3649);
    app->mpPickStart->setDay(daySerial(start));
    app->mpPickFinish->setDay(daySerial(finish));
    app->mpTextTitle->SetValue("Benchmark");
    app->mpSpinStart->SetValue(1);
    app->mpSpinEnd->SetValue(5000);
    for (int i = 0; i < 200; ++i)
        app->mvecDaysOff.push_back(dayKey(start + wxDateSpan::Days(i * 18)));

    app->C01_setPlan();
    Cells cells;
    wxGrid* grid = app->mpGrid;
    for (int r = 0; r < 3650; ++r) {
        cells.day.push_back(grid->GetCellValue(r, 0));
        cells.from.push_back(grid->GetCellValue(r, 1));
        cells.to.push_back(grid->GetCellValue(r, 2));
        cells.off.push_back(cells.from.back() == "my day");
    }

    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* bare = new wxGrid(frame, wxID_ANY, wxPoint(0, 0), wxSize(480, 600));
    bare->CreateGrid(0, 3);

    std::vector<double> planMs, bareMs;
    for (int i = 0; i < runs; ++i) {
        planMs.push_back(bench::timeMs([&] { app->C01_setPlan(); }));
        bareMs.push_back(bench::timeMs([&] {
            bare->BeginBatch();
            if (bare->GetNumberRows() > 0)
                bare->DeleteRows(0, bare->GetNumberRows());
            bare->AppendRows(3650);
            for (int r = 0; r < 3650; ++r) {
                bare->SetRowSize(r, 30);
                bare->SetCellValue(r, 0, cells.day[r]);
                bare->SetCellValue(r, 1, cells.from[r]);
                bare->SetCellValue(r, 2, cells.to[r]);
                if (cells.off[r]) {
                    bare->SetCellAlignment(r, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
                    bare->SetCellAlignment(r, 2, wxALIGN_LEFT, wxALIGN_CENTRE);
                }
            }
            bare->EndBatch();
        }));
    }
    const double p = bench::median(planMs), b = bench::median(bareMs);
    std::printf("rows: 3650, days off: 200, runs: %d\n", runs);
    std::printf("C01_setPlan %.1f ms, bare grid fill %.1f ms, ratio %.2f\n", p, b, p / b);

    frame->Destroy();
    return 0;
}
