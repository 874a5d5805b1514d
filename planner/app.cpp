#include "planner/c01.h"

#include "support/dbg.h"

#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/notebook.h>

#include <cstdlib>

wxBEGIN_EVENT_TABLE(C01, wxApp)
    EVT_MENU(ID_QUIT, C01::C01_OnQuit)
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
    if (mpFrame)
        mpFrame->Close(true);
    if (mpSplash) {
        mpSplash->Show(false);
        mpSplash->Destroy();
        mpSplash = nullptr;
    }
    std::exit(0);
}
