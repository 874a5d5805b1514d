#pragma once

// The printed plan: a summary line and a dated table with one row per day
// and a header row at the top of every page, written into a report.

#include <wx/string.h>

#include <vector>

class VORK_PRINT;
class wxFont;

namespace report {

// One day of the plan as the plan arithmetic gives it, its date in words.
struct PlanDay {
    wxString weekday;     // first cell
    wxString monthDay;    // second cell
    bool dayOff = false;  // "my day off"
    bool noPages = false; // a reading day with no page of its own: empty page cells
    int fromPage = 0;
    int toPage = 0;
};

// What the printed plan shows: the summary's figures and the days.
struct PlanPrintout {
    int pages = 0;
    int readingDays = 0;
    int perDay = 0; // pages per day, cut to a whole number
    std::vector<PlanDay> days;
};

// The table of the printed plan while it is written. It keeps its values
// after the report is done; the next printed plan starts it afresh.
struct PlanTable {
    int mintReportLines = 0;  // lines left on the page after the last day row
    wxString mstrPendingLine; // opens the next page head: "" first, then "<EJECT>"
    std::vector<int> mvecRptWidths;
    std::vector<wxFont*> mvecRptFonts;
    std::vector<int> mvecRptAligns;
    std::vector<wxString> mvecRptCells;
    std::vector<int> mvecRptLines;
    wxFont* mpRptFontHeader = nullptr; // both from the report's font faces
    wxFont* mpRptFontBody = nullptr;
};

// Writes the plan into a report that VORKP_init has set up: margins, the
// summary and the table, page head by page head.
void writePrintedPlan(VORK_PRINT& report, const PlanPrintout& plan, PlanTable& table);

} // namespace report
