// Printed-plan benchmark: File > Preview for a 3,650-day plan (building the
// report), then drawing every page of it into a memory DC of a Letter page;
// against that, the plain-text floor: the same texts in the same fonts at
// the same places on the same DC with nothing but wxDC::DrawText.
// Goals: the whole under half a second, most of it the drawing; the drawing
// within 1.3 times the floor.
//
// usage: bench_printed_plan [runs]   (DISPLAY must be set)

#include "bench/bench_app.h"
#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "report/vork_print.h"

// The tests' recording DC (a wxDCImpl forwarding to a memory DC) finds the
// texts of each page.
#include "tests/harness/recording_dc.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <ctime>

namespace {

// Milliseconds of this thread's processor time that f takes: steadier than
// the clock on the wall when other work shares the machine.
template <class F>
double cpuMs(F&& f)
{
    timespec t0{}, t1{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
    return (t1.tv_sec - t0.tv_sec) * 1e3 + (t1.tv_nsec - t0.tv_nsec) / 1e6;
}

wxPreviewFrame* previewFrame()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<wxPreviewFrame*>(w); f && !f->IsBeingDeleted())
            return f;
    return nullptr;
}

constexpr int kWidth = 816, kHeight = 1056; // a Letter page at 96 ppi

void attach(VORK_PRINT& report, wxDC* dc)
{
    report.SetDC(dc);
    report.SetPageSizePixels(kWidth, kHeight);
    report.SetPageSizeMM(216, 279);
    report.SetPPIScreen(96, 96);
    report.SetPPIPrinter(96, 96);
}

// What one page draws as text, and at what scale.
struct PageTexts {
    double scale = 1;
    std::vector<DrawCall> texts;
};

// Every page as the framework draws it (kept out of line, so that a
// profiler tells it from the floor).
[[gnu::noinline]] void drawPages(VORK_PRINT& report, wxBitmap& page, int pages)
{
    for (int p = 1; p <= pages; ++p) {
        wxMemoryDC dc(page);
        attach(report, &dc);
        report.OnPrintPage(p);
        report.SetDC(nullptr);
    }
}

// The floor: every page's texts, drawn plainly on the same DC.
[[gnu::noinline]] void drawFloor(const std::vector<PageTexts>& recorded, wxBitmap& page)
{
    for (const PageTexts& t : recorded) {
        wxMemoryDC dc(page);
        dc.SetUserScale(t.scale, t.scale);
        const wxFont* font = nullptr;
        for (const DrawCall& c : t.texts) {
            if (!font || !(*font == c.font)) {
                dc.SetFont(c.font);
                font = &c.font;
            }
            dc.DrawText(c.text, c.x, c.y);
        }
    }
}

std::vector<PageTexts> recordTexts(VORK_PRINT& report, int pages)
{
    std::vector<PageTexts> out;
    for (int p = 1; p <= pages; ++p) {
        RecordingDC dc(wxSize(kWidth, kHeight));
        attach(report, &dc);
        report.OnPrintPage(p);
        report.SetDC(nullptr);
        out.push_back({dc.userScaleSet(), dc.texts()});
    }
    return out;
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

    std::vector<double> buildMs, drawMs, floorMs, drawCpu, floorCpu;
    int pages = 0;
    size_t texts = 0;
    double fit = 1;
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
        wxBitmap page(kWidth, kHeight, 24);
        auto drawAll = [&] { drawPages(*report, page, pages); };
        drawMs.push_back(bench::timeMs([&] { drawCpu.push_back(cpuMs(drawAll)); }));
        fit = report->mdblFit;

        // The floor: every page's texts, drawn plainly on the same DC.
        const std::vector<PageTexts> recorded = recordTexts(*report, pages);
        texts = 0;
        for (const PageTexts& t : recorded)
            texts += t.texts.size();
        auto floorAll = [&] { drawFloor(recorded, page); };
        floorMs.push_back(bench::timeMs([&] { floorCpu.push_back(cpuMs(floorAll)); }));

        frame->Close(true);
        while (previewFrame())
            wxTheApp->Yield(true);
    }
    const double b = bench::spread(buildMs).median, d = bench::spread(drawMs).median;
    std::printf("days: 3650, pages: %d, texts: %zu, page drawn at %.3f of its full size, runs: %d\n",
                pages, texts, fit, runs);
    std::printf("build report (File > Preview) %.1f ms, draw all pages %.1f ms, total %.1f ms "
                "(goal 500 ms, ratio %.2f)\n",
                b, d, b + d, (b + d) / 500.0);
    // Each run draws the pages and then the floor, side by side.
    std::vector<double> ratio, cpuRatio;
    for (size_t i = 0; i < drawMs.size(); ++i) {
        ratio.push_back(drawMs[i] / floorMs[i]);
        cpuRatio.push_back(drawCpu[i] / floorCpu[i]);
    }
    auto spread = [](const char* what, const std::vector<double>& v, const char* unit) {
        const bench::Spread s = bench::spread(v);
        std::printf("  %-28s min %7.2f  median %7.2f  max %7.2f%s\n", what, s.min, s.median,
                    s.max, unit);
    };
    spread("draw all pages", drawMs, " ms");
    spread("plain-text floor", floorMs, " ms");
    spread("drawing / floor", ratio, " (goal 1.30)");
    spread("drawing / floor, processor", cpuRatio, "");
    return 0;
}
