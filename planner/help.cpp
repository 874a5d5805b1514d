/*
 * Handles the Help and About commands of the application object. Help opens the stored help page
 * in the help controller, and About builds a modal dialog laid out by one vertical sizer. Two
 * helpers sit beside them: one removes the notebook and turns printing off, and the other measures
 * a string without its trailing spaces.
 */
#include "planner/c01.h"

#include "planner/copyright_notice.h"
#include "planner/messages.h"
#include "support/data_folder.h"
#include "support/dbg.h"
#include "support/windows_fonts.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

void C01::C01_OnHelp(wxCommandEvent&)
{
    DBG_trace("VORK0101", "C01_OnHelp a\n");
    // mpHelp is used with no null test, so the controller must exist before this command can
    // arrive.
    mpHelp->Display(mstrHelpPage);
}

void C01::C01_OnAbout(wxCommandEvent&)
{
    DBG_trace("VORK0101", "C01_OnAbout a\n");
    const LayoutScale& px = mLayoutScale;
    // The dialog lives on the stack and owns every child made below, so they go with it when
    // ShowModal returns.
    wxDialog dialog(mpFrame, wxID_ANY, "About", wxDefaultPosition, wxDefaultSize,
                    wxCAPTION | wxSYSTEM_MENU, "dialog");
    auto* sizer = new wxBoxSizer(wxVERTICAL);

    auto* html = new wxHtmlWindow(&dialog, wxID_ANY, wxDefaultPosition, px(wxSize(560, 160)),
                                  wxHW_SCROLLBAR_NEVER, "htmlWindow");
    html->SetBorders(0);
    html->LoadPage(dataPath(data_path::kAboutPage));
    // When the page has loaded, its laid-out cells give its true size, which replaces the scaled
    // box.
    if (wxHtmlContainerCell* top = html->GetInternalRepresentation())
        html->SetInitialSize(wxSize(top->GetWidth(), top->GetHeight())); // as the sizer sees it
    sizer->Add(html, 1, wxALL, px(5));

    sizer->Add(new wxStaticLine(&dialog, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxLI_HORIZONTAL, "message"),
               0, wxGROW | wxLEFT | wxRIGHT, px(10));

    wxStaticText* notice = makeCopyrightNotice(&dialog, px);
    sizer->Add(notice, 0, wxALL, px(5));

    auto* okay = new wxButton(&dialog, wxID_OK, "Okay", wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    okay->SetDefault();
    sizer->Add(okay, 0, wxALL | wxALIGN_RIGHT, px(5));

    auto* version = new wxStaticText(&dialog, wxID_ANY, mstrVersion, px(wxPoint(150, 400)),
                                     px(wxSize(500, 20)), 0, "message");
    version->SetFont(romanFont(12, wxFONTWEIGHT_NORMAL));
    // The sizer gives the label the smallest size, its text's: so the text,
    // not a box mostly empty on its right, stands at the right edge.
    version->SetInitialSize(version->GetTextExtent(mstrVersion));
    sizer->Add(version, 0, wxALL | wxALIGN_RIGHT, px(5));

    dialog.SetAutoLayout(true);
    dialog.SetSizer(sizer);
    // Fit sizes the dialog to the sizer's smallest size, and the sizer's positions replace those
    // given to the labels above.
    sizer->Fit(&dialog);
    dialog.Centre(wxBOTH);
    dialog.ShowModal();
}

void C01::C01_closeFrame()
{
    mpMenuFile->Enable(ID_PRINT, false);
    if (mpNotebook) {
        delete mpNotebook;
        mpNotebook = nullptr;
    }
}

int C01::C01_trimmedLength(const wxString& text, int length)
{
    // A length past the text's end would read beyond it.
    if (length > static_cast<int>(text.length()))
        length = static_cast<int>(text.length());
    // For example, "ab  " with length 4 gives 2; a length of zero or below comes back as it is.
    while (length > 0 && text[length - 1] == ' ')
        --length;
    return length;
}
