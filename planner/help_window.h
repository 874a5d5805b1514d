#pragma once

// The program's help controller: the library's, with a help window that is
// made at its own size and keeps the place and size the user left it at,
// and a Print that prints the whole page.

#include <wx/cmndata.h>
#include <wx/html/helpctrl.h>

class wxCommandEvent;

class HelpController : public wxHtmlHelpController {
public:
    explicit HelpController(int style);

protected:
    wxHtmlHelpFrame* CreateHelpFrame(wxHtmlHelpData* data) override;

private:
    void onPrint(wxCommandEvent& event);

    // What the user chose in the last print dialog, as the library keeps it.
    wxPrintData m_printData;
};
