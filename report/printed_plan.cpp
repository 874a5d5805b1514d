#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/messages.h"
#include "planner/plan_math.h"
#include "report/report_fonts.h"
#include "report/vork_print.h"
#include "support/dbg.h"

#include <wx/frame.h>
#include <wx/log.h>
#include <wx/spinctrl.h>

namespace {

const int kReportWidths[] = {55, 120, 150, 138, 97, 50};
const int kReportAligns[] = {16, 16, 32, 32, 16};
const char* const kHeaderCells[] = {" Day of the week", "   Date", "I'll read from page ",
                                    " To page  ", " Done"};

} // namespace

void C01::C01_OnPrint(wxCommandEvent& event)
{
    DBG_trace("VORK0101", "C01_OnPrint a\n");
    // A finish before the start makes no plan to print (it came out as
    // "-1 days at about -5000 pages per day"): say what the Finish page
    // says, and print and show nothing.
    if (mpPickFinish->getDate() < mpPickStart->getDate()) {
        wxLogMessage("%s",
                     finishBeforeStartMessage(mpPickFinish->getDate(), mpPickStart->getDate()));
        return;
    }
    // Not made at start-up: a run that prints nothing needs none.
    if (!mpReportFaces)
        mpReportFaces = std::make_unique<report::FontFaces>();
    mpReport = new VORK_PRINT(mpReportFaces.get());
    mpReport->VORKP_init(mstrTitle, mpFrame);
    mpReport->VORKP_setMargins(14, 14, 10, 10);
    mpReport->VORKP_addLine(" ");

    const int s = mpSpinStart->GetValue();
    const int e = mpSpinEnd->GetValue();
    const wxDateTime start = mpPickStart->getDate();
    const wxDateTime finish = mpPickFinish->getDate();
    const PlanFigures f = planFigures(s, e, periodDays(start, finish), C01_countDaysOff());

    mpReport->VORKP_addLine(wxString::Format(
        "  My plan is to read %d pages in %d days at about %d pages per day.", f.pages,
        f.readingDays, static_cast<int>(f.perDay)));
    mpReport->VORKP_addLine(" ");

    // From the shared font list, the faces resolved once: asked for with an
    // empty face, wxGTK's list would add a new body font on every command.
    mpRptFontHeader = mpReportFaces->font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                          wxFONTWEIGHT_BOLD, "ARIAL");
    mpRptFontBody = mpReportFaces->font(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                        wxFONTWEIGHT_NORMAL);

    mvecRptWidths.assign(std::begin(kReportWidths), std::end(kReportWidths));
    mvecRptAligns.assign(std::begin(kReportAligns), std::end(kReportAligns));
    mvecRptLines.assign(5, 3);
    mvecRptFonts.assign(5, mpRptFontHeader);
    mvecRptCells.clear();
    mstrPendingLine = "";
    mintReportLines = 0;

    // The same to-pages as the Plan page.
    const std::vector<PeriodDay> days = periodCalendar(start, finish);
    const std::vector<PlanRow> rows = planRows(periodDaysOff(days, mvecDaysOff), s, e, f.perDay);
    const DayNames names;

    bool anyRow = false;
    for (size_t i = 0; i < days.size(); ++i) {
        if (mintReportLines < 6) {
            if (mstrPendingLine == "<EJECT>")
                mpReport->VORKP_endGrid();
            mpReport->VORKP_addLine(mstrPendingLine);
            mstrPendingLine = "<EJECT>";
            mpReport->VORKP_addLine(" ");
            mvecRptFonts.assign(5, mpRptFontHeader);
            mpReport->VORKP_defineGrid(mvecRptWidths, mvecRptFonts, mvecRptAligns);
            mvecRptCells.assign(std::begin(kHeaderCells), std::end(kHeaderCells));
            mpReport->VORKP_addGridRow(mvecRptCells, mvecRptLines);
            mpReport->VORKP_endGrid();
            mvecRptCells.clear();
            mvecRptFonts.assign(5, mpRptFontBody);
            mpReport->VORKP_defineGrid(mvecRptWidths, mvecRptFonts, mvecRptAligns);
        }
        mvecRptCells.push_back(weekdayText(days[i], names));
        mvecRptCells.push_back(monthDayText(days[i], names));
        const PlanRow& row = rows[i];
        if (row.dayOff) {
            mvecRptCells.push_back("my day off");
            mvecRptCells.push_back("");
            mvecRptLines[3] = 1;
        } else if (row.noPages) {
            mvecRptCells.push_back("");
            mvecRptCells.push_back("");
        } else {
            mvecRptCells.push_back(wxString::Format("%d  ", row.fromPage));
            mvecRptCells.push_back(wxString::Format("%d  ", row.toPage));
        }
        mvecRptCells.push_back(" ");
        mintReportLines = mpReport->VORKP_addGridRow(mvecRptCells, mvecRptLines);
        mvecRptLines[3] = 3;
        mvecRptCells.clear();
        anyRow = true;
    }
    if (anyRow)
        mpReport->VORKP_endGrid();

    if (event.GetId() == ID_PRINT) {
        mpReport->VORKP_printReport(false);
        delete mpReport;
    } else if (!mpReport->VORKP_previewReport()) {
        delete mpReport;
    }
    // A shown preview owns the report now.
    mpReport = nullptr;
    DBG_trace("VORK0101", "C01_OnPrint 99\n");
}
