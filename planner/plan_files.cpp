#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/messages.h"
#include "planner/page_index.h"
#include "planner/plan_file.h"
#include "support/data_folder.h"
#include "support/dbg.h"
#include "support/gtk_platform.h"
#include "support/text_fit.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace {

// hidden: what to say of a name that begins with ".", which differs for a
// title and a typed name.
bool refuseName(const wxString& name, const char* hidden)
{
    switch (checkPlanName(name)) {
    case PlanName::Separator:
        wxMessageBox(kPlanNameHoldsSeparator, "", wxICON_EXCLAMATION);
        return true;
    case PlanName::Hidden:
        wxMessageBox(hidden, "", wxICON_EXCLAMATION);
        return true;
    case PlanName::Empty: // each command says what an empty name means
    case PlanName::Ok:
        break;
    }
    return false;
}

// What Open tells the user about a file it does not load; empty for a plan.
wxString openRefusal(PlanRead status, int why)
{
    switch (status) {
    case PlanRead::Ok: return {};
    case PlanRead::CannotRead: return wxString(kPlanCannotOpen) + ": " + wxSysErrorMsgStr(why);
    case PlanRead::NotAFile: return kPlanNotAFile;
    case PlanRead::TooLarge: return kPlanTooLarge;
    case PlanRead::TooFewLines: return kPlanTooFewLines;
    case PlanRead::DamagedTitle: return kPlanDamagedTitle;
    }
    return kPlanCannotOpen;
}

} // namespace

void C01::C01_OnNew(wxCommandEvent&)
{
    DBG_trace("VORK0101", "C01_OnNew a\n");
    mpTextTitle->SetValue("");
    mpSpinStart->SetValue(1);
    mpSpinEnd->SetValue(2);
    const double today = daySerial(wxDateTime::Today());
    mpPickStart->setDay(today);
    mpPickFinish->setDay(today);
    mvecDaysOff.clear();
    mvecDaysOff.push_back(0);
    mvecDaysOff.push_back(0);
    mpNotebook->SetSelection(page_index::kBook);
    DBG_trace("VORK0101", "C01_OnNew 99\n");
}

void C01::C01_OnOpen(wxCommandEvent&)
{
    DBG_trace("VORK0101", "C01_OnOpen a\n");
    wxSetWorkingDirectory(mstrStartDir);
    // GTK's chooser only takes an absolute folder.
    const wxString folder = wxFileName::DirName(dataPath(data_path::kPlanFolder)).GetAbsolutePath();
    const wxString path =
        wxFileSelector("Open book plan", folder, "", "", "*.vrk", 0, nullptr, -1, -1);
    if (path.empty())
        return;
    wxSetWorkingDirectory(mstrStartDir);

    // Read everything first: a file that is no plan changes nothing.
    PlanFileData plan;
    int why = 0;
    const wxString refusal = openRefusal(readPlanFile(path, plan, &why), why);
    if (!refusal.empty()) {
        wxMessageBox(refusal, fitCaption(path), wxICON_EXCLAMATION);
        return;
    }
    mpTextTitle->SetValue(plan.title);
    mpSpinStart->SetValue(plan.startPage);
    mpSpinEnd->SetValue(plan.endPage);
    showSetValue(mpSpinEnd); // an end page below the range, over a typed one
    mpPickStart->setDay(plan.startSerial);
    mpPickFinish->setDay(plan.finishSerial);
    mvecDaysOff = plan.daysOff;
    mpNotebook->SetSelection(page_index::kBook);
    DBG_trace("VORK0101", "C01_OnOpen 99\n");
}

void C01::C01_OnMenuSave(wxCommandEvent&)
{
    DBG_trace("VORK0101", "C01_OnMenuSave a\n");
    if (mstrTitle == "") {
        wxMessageBox("can not save till we have a book title", "", wxICON_INFORMATION);
        return;
    }
    if (refuseName(mstrTitle, kPlanTitleIsHidden))
        return;
    C01_OnSave(planFilePath(mstrTitle));
}

void C01::C01_OnMenuSaveAs(wxCommandEvent&)
{
    DBG_trace("VORK0101", "C01_OnMenuSaveAs a\n");
    const wxString name =
        wxGetTextFromUser("please enter a file name", "Save as", "", mpFrame, -1, -1, true);
    if (name.empty())
        return;
    if (refuseName(name, kPlanNameIsHidden))
        return;
    C01_OnSave(planFilePath(name));
}

void C01::C01_OnSave(const wxString& path)
{
    DBG_trace("VORK0101", "C01_OnSave a\n");
    wxSetWorkingDirectory(mstrStartDir);
    PlanFileData plan;
    plan.title = mstrTitle;
    // As the fields show them: a number typed below the end field's range
    // is what the user sees there (GTK's value is the range's lowest).
    plan.startPage = shownNumber(mpSpinStart);
    plan.endPage = shownNumber(mpSpinEnd);
    plan.startSerial = mpPickStart->getDay();
    plan.finishSerial = mpPickFinish->getDay();
    plan.daysOff = mvecDaysOff;
    const PlanWriteResult result = writePlanFile(path, plan);
    // A long path is shortened on screen, so that the reason stays in view.
    if (result.readFailed)
        wxMessageBox(kPlanCannotOpen, fitCaption(path), wxICON_EXCLAMATION);
    // The failure's report follows "can not open", never comes before it.
    if (result.written)
        wxMessageBox(fitMessage("saved " + path, path), "", wxICON_INFORMATION);
    else
        wxLogError("%s", fitMessage(result.error, path));
    DBG_trace("VORK0101", "C01_OnSave 99\n");
}
