/*
 * Moves between the notebook's pages and checks them. A page command's id less ID_PAGE_BOOK is the
 * page's index. Leaving a page is vetoed while its fields break a rule, and arriving at a page
 * sets its help page and redraws its calendars or plan.
 */
#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/messages.h"
#include "planner/page_index.h"
#include "support/dbg.h"
#include "support/gtk_platform.h"

#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

// A page's command id is ID_PAGE_BOOK plus the page's index.
static_assert(ID_PAGE_BOOK + page_index::kBook == ID_PAGE_BOOK &&
                  ID_PAGE_BOOK + page_index::kStart == ID_PAGE_START &&
                  ID_PAGE_BOOK + page_index::kFinish == ID_PAGE_FINISH &&
                  ID_PAGE_BOOK + page_index::kDaysOff == ID_PAGE_OFF &&
                  ID_PAGE_BOOK + page_index::kPlan == ID_PAGE_PLAN,
              "the page commands' ids follow the pages' order");

void C01::C01_OnGotoPage(wxCommandEvent& event)
{
    DBG_trace("VORK0101", "C01_OnGotoPage a\n");
    // ID_PAGE_FINISH, for one, gives index 2; the Back and Next buttons made in C01_buildPages
    // carry these ids too.
    mpNotebook->SetSelection(static_cast<size_t>(event.GetId() - ID_PAGE_BOOK));
}

void C01::C01_OnPageChanging(wxBookCtrlEvent& event)
{
    DBG_trace("VORK0101", "C01_OnPageChanging a\n");
    // The page being left is checked, and every failed check logs its own message before vetoing,
    // so all problems show at once.
    switch (event.GetOldSelection()) {
    case page_index::kBook: {
        // What the fields show: a 1 typed into the end field stays 1 there.
        const int endPage = shownNumber(mpSpinEnd);
        const int startPage = shownNumber(mpSpinStart);
        const wxString title = mpTextTitle->GetValue();
        if (endPage < startPage) {
            wxLogMessage("Start page %i is greater than end page %i.", startPage, endPage);
            event.Veto();
        }
        if (endPage == 1) {
            wxLogMessage("You don't really want to calculate for a one page book.");
            event.Veto();
        }
        if (title == "") {
            wxLogMessage("We need a name for the book");
            event.Veto();
        }
        break;
    }
    case page_index::kStart:
        if (mpPickStart->getDate() < wxDateTime::Today()) {
            wxLogMessage("%s", kStartBeforeToday);
            event.Veto();
        }
        break;
    case page_index::kFinish:
        // Only leaving the Finish page is guarded here; the changed handler below catches the same
        // fault reached from any other page.
        if (mpPickFinish->getDate() < mpPickStart->getDate()) {
            wxLogMessage("%s", finishBeforeStartMessage(mpPickFinish->getDate(),
                                                        mpPickStart->getDate()));
            event.Veto();
        }
        break;
    default:
        break;
    }
}

void C01::C01_OnPageChanged(wxBookCtrlEvent& event)
{
    DBG_trace("VORK0101", "C01_OnPageChanged a\n");
    switch (event.GetSelection()) {
    case page_index::kBook:
        mstrHelpPage = "VORKBook.htm";
        break;
    case page_index::kStart:
        mstrHelpPage = "VORKStar.htm";
        // Each date page is redrawn on arrival, so its marks follow the other picker's current
        // date.
        C01_setStartPanel(mpPickStart);
        break;
    case page_index::kFinish:
        mstrHelpPage = "VORKStop.htm";
        C01_setFinishPanel(mpPickFinish);
        break;
    case page_index::kDaysOff:
        mstrHelpPage = "VORKOff.htm";
        C01_setDaysOffPanel();
        break;
    case page_index::kPlan:
        mstrHelpPage = "VORKPlan.htm";
        C01_setPlan();
        break;
    default:
        break;
    }
    // Both pickers are tested for null because C01_buildPages adds the Book page, selected, before
    // it makes them.
    if (mpPickStart && mpPickFinish && mpPickFinish->getDate() < mpPickStart->getDate()) {
        wxLogMessage("%s",
                     finishBeforeStartMessage(mpPickFinish->getDate(), mpPickStart->getDate()));
        // Whatever page was reached, a finish before the start sends the user back to the Finish
        // page.
        mpNotebook->SetSelection(page_index::kFinish);
    }
    DBG_trace("VORK0101", "C01_OnPageChanged 99\n");
}
