#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/messages.h"
#include "planner/plan_math.h"
#include "report/printed_plan.h"
#include "report/report_fonts.h"
#include "report/vork_print.h"
#include "support/dbg.h"

#include <wx/log.h>
#include <wx/spinctrl.h>

namespace {

// The plan's days as the printed plan shows them: the same to-pages as the
// Plan page.
report::PlanPrintout printout(int startPage, int endPage, const wxDateTime& start,
                              const wxDateTime& finish, const std::vector<int>& daysOff,
                              int countedDaysOff)
{
    const PlanFigures f = planFigures(startPage, endPage, periodDays(start, finish), countedDaysOff);
    report::PlanPrintout plan;
    plan.pages = f.pages;
    plan.readingDays = f.readingDays;
    plan.perDay = static_cast<int>(f.perDay);

    const std::vector<PeriodDay> days = periodCalendar(start, finish);
    const std::vector<PlanRow> rows = planRows(periodDaysOff(days, daysOff), startPage, endPage,
                                               f.perDay);
    const DayNames names;
    plan.days.reserve(days.size());
    for (size_t i = 0; i < days.size(); ++i) {
        report::PlanDay day;
        day.weekday = weekdayText(days[i], names);
        day.monthDay = monthDayText(days[i], names);
        day.dayOff = rows[i].dayOff;
        day.noPages = rows[i].noPages;
        day.fromPage = rows[i].fromPage;
        day.toPage = rows[i].toPage;
        plan.days.push_back(day);
    }
    return plan;
}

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
    const report::PlanPrintout plan =
        printout(mpSpinStart->GetValue(), mpSpinEnd->GetValue(), mpPickStart->getDate(),
                 mpPickFinish->getDate(), mvecDaysOff, C01_countDaysOff());

    // Not made at start-up: a run that prints nothing needs none.
    if (!mpReportFaces)
        mpReportFaces = std::make_unique<report::FontFaces>();
    mpReport = std::make_unique<VORK_PRINT>(mpReportFaces.get());
    mpReport->VORKP_init(mstrTitle, mpFrame);
    report::writePrintedPlan(*mpReport, plan, *this);

    if (event.GetId() == ID_PRINT)
        mpReport->VORKP_printReport(false);
    else if (mpReport->VORKP_previewReport())
        mpReport.release(); // the preview shown owns the report now
    mpReport.reset();
    DBG_trace("VORK0101", "C01_OnPrint 99\n");
}
