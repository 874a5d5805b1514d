#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "report/report_fonts.h"
#include "report/vork_print.h"
#include "support/dbg.h"
#include "support/pictures.h"

#include <wx/config.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/notebook.h>
#include <wx/menu.h>

#include <cstdlib>

wxBEGIN_EVENT_TABLE(C01, wxApp)
    EVT_MENU(ID_QUIT, C01::C01_OnQuit)
    EVT_MENU(ID_HELP, C01::C01_OnHelp)
    EVT_MENU(ID_ABOUT, C01::C01_OnAbout)
    EVT_MENU(ID_NEW, C01::C01_OnNew)
    EVT_MENU(ID_OPEN, C01::C01_OnOpen)
    EVT_MENU(ID_SAVE, C01::C01_OnMenuSave)
    EVT_MENU(ID_SAVE_AS, C01::C01_OnMenuSaveAs)
    EVT_MENU(ID_PRINT, C01::C01_OnPrint)
    EVT_MENU(ID_PREVIEW, C01::C01_OnPrint)
    EVT_MENU(ID_PAGE_BOOK, C01::C01_OnGotoPage)
    EVT_MENU(ID_PAGE_START, C01::C01_OnGotoPage)
    EVT_MENU(ID_PAGE_FINISH, C01::C01_OnGotoPage)
    EVT_MENU(ID_PAGE_OFF, C01::C01_OnGotoPage)
    EVT_MENU(ID_PAGE_PLAN, C01::C01_OnGotoPage)
    EVT_NOTEBOOK_PAGE_CHANGING(ID_NOTEBOOK, C01::C01_OnPageChanging)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK, C01::C01_OnPageChanged)
    EVT_TEXT(ID_TITLE, C01::C01_OnTitleChanged)
    EVT_BUTTON(ID_PAGE_BOOK, C01::C01_OnGotoPage)
    EVT_BUTTON(ID_PAGE_START, C01::C01_OnGotoPage)
    EVT_BUTTON(ID_PAGE_FINISH, C01::C01_OnGotoPage)
    EVT_BUTTON(ID_PAGE_OFF, C01::C01_OnGotoPage)
    EVT_BUTTON(ID_PAGE_PLAN, C01::C01_OnGotoPage)
wxEND_EVENT_TABLE()

C01::C01() = default;

// The windows belong to their parents; only owned objects go here.
C01::~C01() = default;

int C01::OnExit()
{
    DBG_trace("VORK0101", "OnExit a\n");
    mpColourOrange.reset();
    DBG_trace("VORK0101", "OnExit 99\n");
    return 0;
}

void C01::C01_OnQuit(wxCommandEvent&)
{
    DBG_trace("VORK0101", "C01_OnQuit a\n");
    OnExit();
    // The help window writes its place, size and bookmarks when it closes,
    // as its close box closes it; exit() below would lose them.
    if (wxHtmlHelpFrame* help = mpHelp ? mpHelp->GetFrame() : nullptr)
        help->Close(true);
    if (mpFrame)
        mpFrame->Close(true);
    if (mpSplash) {
        mpSplash->Show(false);
        mpSplash->Destroy();
        mpSplash = nullptr;
    }
    // exit() skips the library's clean-up, where a file configuration
    // (~/.lumora here) is written: what the help window keeps must go now.
    if (wxConfigBase* config = wxConfigBase::Get(false))
        config->Flush();
    std::exit(0);
}
