#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/plan_grid.h"
#include "planner/plan_math.h"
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
    const PlanFigures f =
        planFigures(startPage, endPage, periodDays(start, finish), C01_countDaysOff());

    wxString sentence;
    sentence << "I plan to start reading " << title << " on " << start.Format("%A %B %d, %Y")
             << " and to finish reading on " << finish.Format("%A %B %d, %Y")
             << ".  During this time I will take " << daysOffPhrase(f.daysOff)
             << " off from reading this book." << "\n\nMy plan then is to read "
             << wxString::Format("%d", f.pages) << " pages in "
             << wxString::Format("%d", f.readingDays) << " days at about "
             << wxString::Format("%d", sentencePagesPerDay(f.perDay)) << " pages per day.";
    // The title is the user's text: an "&" in it is no mnemonic.
    mpTextPlan->SetLabelText(sentence);
    mpTextPlan->SetSize(480, 150);

    mpGrid->BeginBatch();
    if (mpGrid->GetNumberRows() > 0)
        mpGrid->DeleteRows(0, mpGrid->GetNumberRows(), true);

    // The days are worked out on calendar dates once; asking the library for
    // each day's local time would cost more than filling the table.
    const std::vector<PeriodDay> days = periodCalendar(start, finish);
    const std::vector<PlanRow> rows =
        planRows(periodDaysOff(days, mvecDaysOff), startPage, endPage, f.perDay);
    const DayNames names;
    if (!days.empty())
        mpGrid->AppendRows(static_cast<int>((days.size() + 4) / 5 * 5), true);
    // Each day's row is 30 high, the rest of the last block keeps the
    // default; set in one go, as row by row costs the whole table each time.
    wxGridSizesInfo heights;
    heights.m_sizeDefault = mpGrid->GetDefaultRowSize();
    for (size_t i = 0; i < days.size(); ++i)
        heights.m_customSizes[static_cast<unsigned>(i)] = 30;
    mpGrid->SetRowSizes(heights);
    for (size_t i = 0; i < days.size(); ++i) {
        const int row = static_cast<int>(i);
        mpGrid->SetCellValue(row, 0, longDayText(days[i], names));
        const PlanRow& r = rows[i];
        if (r.dayOff) {
            mpGrid->SetCellValue(row, 1, "my day");
            mpGrid->SetCellAlignment(row, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
            mpGrid->SetCellValue(row, 2, " off");
            mpGrid->SetCellAlignment(row, 2, wxALIGN_LEFT, wxALIGN_CENTRE);
        } else {
            mpGrid->SetCellValue(row, 1, pageNumberText(r.fromPage));
            mpGrid->SetCellValue(row, 2, pageNumberText(r.toPage));
        }
    }
    mpGrid->EndBatch();

    const int rowCount = mpGrid->GetNumberRows();
    mpGrid->SetSize(480, rowCount * 30 + 90);
    static_cast<PlanGrid*>(mpGrid)->CalcDimensions();
    mpGrid->AdjustScrollbars();

    for (wxMenu* menu : {mpMenuFile, mpMenuPrint}) {
        menu->Enable(ID_PRINT, true);
        menu->Enable(ID_PREVIEW, true);
    }
    mpTextHint->SetSize(20, rowCount * 30 + 281, 450, 70, wxSIZE_AUTO);
    DBG_trace("VORK0101", "C01_setPlan 99\n");
}
