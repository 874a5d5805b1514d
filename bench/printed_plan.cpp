// Printed-plan benchmark: File > Preview for a 3,650-day plan (building the
// report), then drawing every page of it into a memory DC of a Letter page.
// Goal: the whole under half a second, most of it the drawing.
//
// usage: bench_printed_plan [runs]   (DISPLAY must be set)

#include "bench/bench_app.h"
#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "report/vork_print.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

wxPreviewFrame* previewFrame()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<wxPreviewFrame*>(w); f && !f->IsBeingDeleted())
            return f;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    bench::App app(argc, argv, "lumora-bench-printed-plan");
    if (!app.ok())
        return 2;

    const wxDateTime start(1, wxDateTime::Jan, wxDateTime::Today().GetYear() + 1);
    app->mpPickStart->setDay(daySerial(start));
    app->mpPickFinish->setDay(daySerial(start + wxDateSpan::Days(3649)));
    app->mpTextTitle->SetValue("Benchmark");
    app->mpSpinEnd->SetValue(5000);
    for (int i = 0; i < 200; ++i)
        app->mvecDaysOff.push_back(dayKey(start + wxDateSpan::Days(i * 18)));
    app->C01_setPlan();

    std::vector<double> buildMs, drawMs;
    int pages = 0;
    for (int run = 0; run < runs; ++run) {
        buildMs.push_back(bench::timeMs([&] { app->mpFrame->ProcessCommand(ID_PREVIEW); }));
        wxPreviewFrame* frame = previewFrame();
        if (!frame) {
            std::fprintf(stderr, "no preview\n");
            return 1;
        }
        auto* report =
            dynamic_cast<VORK_PRINT*>(frame->GetControlBar()->GetPrintPreview()->GetPrintout());
        pages = static_cast<int>(report->mvecPages.size() / 2);
        wxBitmap page(816, 1056, 24);
        drawMs.push_back(bench::timeMs([&] {
            for (int p = 1; p <= pages; ++p) {
                wxMemoryDC dc(page);
                report->SetDC(&dc);
                report->SetPageSizePixels(816, 1056);
                report->SetPageSizeMM(216, 279);
                report->SetPPIScreen(96, 96);
                report->SetPPIPrinter(96, 96);
                report->OnPrintPage(p);
                report->SetDC(nullptr);
            }
        }));
        frame->Close(true);
        while (previewFrame())
            wxTheApp->Yield(true);
    }
    const double b = bench::median(buildMs), d = bench::median(drawMs);
    std::printf("days: 3650, pages: %d, runs: %d\n", pages, runs);
    std::printf("build report (File > Preview) %.1f ms, draw all pages %.1f ms, total %.1f ms "
                "(goal 500 ms, ratio %.2f)\n",
                b, d, b + d, (b + d) / 500.0);
    return 0;
}
