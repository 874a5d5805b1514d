#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/plan_grid.h"
#include "planner/plan_math.h"
#include "planner/plan_page.h"
#include "support/dbg.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>


namespace {

wxString daysOffPhrase(int daysOff)
{
    if (daysOff == 0)
        return "no days";
    if (daysOff == 1)
        return "one day";
    return wxString::Format("%d days", daysOff);
}

} // namespace

void C01::C01_setPlan()
{
    DBG_trace("VORK0101", "C01_setPlan a\n");
    const int startPage = mpSpinStart->GetValue();
    const int endPage = mpSpinEnd->GetValue();
    const wxDateTime start = mpPickStart->getDate();
    const wxDateTime finish = mpPickFinish->getDate();
    const wxString title = mpTextTitle->GetValue();
    // The days are worked out on calendar dates once; asking the library for
    // each day's local time would cost more than filling the table.
    const std::vector<PeriodDay> days = periodCalendar(start, finish);
    const std::vector<bool> off = periodDaysOff(days, mvecDaysOff);
    const PlanFigures f =
        planFigures(startPage, endPage, periodDays(start, finish), countDaysOff(off));

    wxString sentence;
    sentence << "I plan to start reading " << title << " on " << start.Format("%A %B %d, %Y")
             << " and to finish reading on " << finish.Format("%A %B %d, %Y")
             << ".  During this time I will take " << daysOffPhrase(f.daysOff)
             << " off from reading this book." << "\n\nMy plan then is to read "
             << wxString::Format("%d", f.pages) << " pages in "
             << wxString::Format("%d", f.readingDays) << " days at about "
             << wxString::Format("%d", sentencePagesPerDay(f.perDay)) << " pages per day.";
    // The title is the user's text: an "&" in it is no mnemonic.
    const LayoutScale& px = mLayoutScale;
    mpTextPlan->SetLabelText(sentence);
    mpTextPlan->SetSize(px(480), px(150));

    PlanGrid* grid = mpGrid;
    grid->BeginBatch();
    grid->setDayRows(static_cast<int>(days.size()));
    const std::vector<PlanRow> rows = planRows(off, startPage, endPage, f.perDay);
    LongDayWriter dayText{DayNames()};
    wxString text; // one buffer for every cell: the table keeps copies
    for (size_t i = 0; i < days.size(); ++i) {
        const int row = static_cast<int>(i);
        dayText.write(text, days[i]);
        grid->SetCellValue(row, 0, text);
        const PlanRow& r = rows[i];
        if (r.dayOff) {
            grid->setDayOff(row);
        } else if (r.noPages) {
            // Written over: the row may hold a cell of the last plan.
            grid->SetCellValue(row, 1, wxString());
            grid->SetCellValue(row, 2, wxString());
        } else {
            writeDecimalText(text, r.fromPage);
            grid->SetCellValue(row, 1, text);
            writeDecimalText(text, r.toPage);
            grid->SetCellValue(row, 2, text);
        }
    }
    grid->EndBatch();

    const int rowCount = grid->GetNumberRows();
    grid->SetSize(grid->planWidth(), rowCount * grid->dayRowHeight() + px(90));
    grid->CalcDimensions();
    grid->AdjustScrollbars();

    for (wxMenu* menu : {mpMenuFile, mpMenuPrint}) {
        menu->Enable(ID_PRINT, true);
        menu->Enable(ID_PREVIEW, true);
    }
    // 16 below the table's lower edge.
    auto* page = static_cast<PlanPage*>(mpPanPlan);
    page->placeHint(mpTextHint, rowCount * grid->dayRowHeight() + px(281));
    // Every plan is shown from its top, whatever the last one was scrolled to.
    page->showTop();
    DBG_trace("VORK0101", "C01_setPlan 99\n");
}
