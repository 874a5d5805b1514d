/*
 * Writes the plan into the report: a summary line, then each day as a grid row under a bold header
 * grid. A new header starts whenever the row last written left fewer than six lines on the page.
 * Before each header after the first, the open body grid is ended and the "<EJECT>" line is added;
 * the first header is preceded by an empty line instead. The PlanTable given is reset here and
 * then reused for every row.
 */
#include "report/printed_plan.h"

#include "report/report_fonts.h"
#include "report/vork_print.h"

#include <iterator>

namespace report {

namespace {

const int kReportWidths[] = {55, 120, 150, 138, 97, 50};
const int kReportAligns[] = {wxLEFT, wxLEFT, wxRIGHT, wxRIGHT, wxLEFT};
const char* const kHeaderCells[] = {" Day of the week", "   Date", "I'll read from page ",
                                    " To page  ", " Done"};

} // namespace

void writePrintedPlan(VORK_PRINT& report, const PlanPrintout& plan, PlanTable& t)
{
    report.VORKP_setMargins(14, 14, 10, 10);
    report.VORKP_addLine(" ");
    report.VORKP_addLine(
        wxString::Format("  My plan is to read %d pages in %d days at about %d pages per day.",
                         plan.pages, plan.readingDays, plan.perDay));
    report.VORKP_addLine(" ");

    // From the shared font list, the faces resolved once: asked for with an
    // empty face, wxGTK's list would add a new body font on every command.
    t.mpRptFontHeader = report.mpFaces->font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                             wxFONTWEIGHT_BOLD, "ARIAL");
    t.mpRptFontBody = report.mpFaces->font(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                           wxFONTWEIGHT_NORMAL);

    t.mvecRptWidths.assign(std::begin(kReportWidths), std::end(kReportWidths));
    t.mvecRptAligns.assign(std::begin(kReportAligns), std::end(kReportAligns));
    // One value per cell is passed to VORKP_addGridRow. A day-off row uses 1 for its to-page cell,
    // and the value is set back to 3 after that row.
    t.mvecRptLines.assign(5, 3);
    t.mvecRptFonts.assign(5, t.mpRptFontHeader);
    t.mvecRptCells.clear();
    t.mstrPendingLine = "";
    // Starting at 0 makes the first day open the first header.
    t.mintReportLines = 0;

    for (const PlanDay& day : plan.days) {
        if (t.mintReportLines < 6) {
            // Only pages after the first have a body grid open here that must be ended.
            if (t.mstrPendingLine == "<EJECT>")
                report.VORKP_endGrid();
            report.VORKP_addLine(t.mstrPendingLine);
            t.mstrPendingLine = "<EJECT>";
            report.VORKP_addLine(" ");
            t.mvecRptFonts.assign(5, t.mpRptFontHeader);
            report.VORKP_defineGrid(t.mvecRptWidths, t.mvecRptFonts, t.mvecRptAligns);
            t.mvecRptCells.assign(std::begin(kHeaderCells), std::end(kHeaderCells));
            report.VORKP_addGridRow(t.mvecRptCells, t.mvecRptLines);
            report.VORKP_endGrid();
            t.mvecRptCells.clear();
            t.mvecRptFonts.assign(5, t.mpRptFontBody);
            report.VORKP_defineGrid(t.mvecRptWidths, t.mvecRptFonts, t.mvecRptAligns);
        }
        t.mvecRptCells.push_back(day.weekday);
        t.mvecRptCells.push_back(day.monthDay);
        if (day.dayOff) {
            t.mvecRptCells.push_back("my day off");
            t.mvecRptCells.push_back("");
            t.mvecRptLines[3] = 1;
        } else if (day.noPages) {
            t.mvecRptCells.push_back("");
            t.mvecRptCells.push_back("");
        } else {
            t.mvecRptCells.push_back(wxString::Format("%d  ", day.fromPage));
            t.mvecRptCells.push_back(wxString::Format("%d  ", day.toPage));
        }
        t.mvecRptCells.push_back(" ");
        // The count returned here decides whether the next day opens a new header.
        t.mintReportLines = report.VORKP_addGridRow(t.mvecRptCells, t.mvecRptLines);
        t.mvecRptLines[3] = 3;
        t.mvecRptCells.clear();
    }
    // With no days, no grid was opened, so there is none to end.
    if (!plan.days.empty())
        report.VORKP_endGrid();
}

} // namespace report
