#include "planner/help_window.h"

#include "support/dbg.h"
#include "support/gtk_platform.h"

#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/print.h>

namespace {

// A help page's printout that asks for every page. Before its pages are
// counted the library's printout answers "from page 1 to page -1", which
// GTK's print dialog showed as "Pages: 1": a three-page help page printed
// its first page only.
class HelpPagePrintout : public wxHtmlPrintout {
public:
    HelpPagePrintout() : wxHtmlPrintout("Help Printing") {}

    void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override
    {
        wxHtmlPrintout::GetPageInfo(minPage, maxPage, selPageFrom, selPageTo);
        *selPageFrom = *minPage;
        *selPageTo = *maxPage;
    }
};

} // namespace

HelpController::HelpController(int style) : wxHtmlHelpController(style)
{
}

// The frame is made at its own size before it is first shown (see
// realizeAtNormalSize): shown at once, GTK laid its toolbar and lists out at
// 2 x 1 pixels under a window manager and complained.
wxHtmlHelpFrame* HelpController::CreateHelpFrame(wxHtmlHelpData* data)
{
    wxHtmlHelpFrame* frame = wxHtmlHelpController::CreateHelpFrame(data);
    realizeAtNormalSize(frame);
    keepOuterSize(frame);
    // Before the help window's own handler of its tool bar.
    if (wxHtmlHelpWindow* window = frame->GetHelpWindow())
        window->Bind(wxEVT_TOOL, &HelpController::onPrint, this, wxID_HTML_PRINT);
    return frame;
}

// Prints the page shown as the library does, through a printout that asks
// for all its pages; the user may still pick fewer in the dialog.
void HelpController::onPrint(wxCommandEvent& event)
{
    DBG_trace("VORK0101", "HelpController onPrint a\n");
    wxHtmlHelpWindow* window = GetHelpWindow();
    const wxString page = window ? window->GetHtmlWindow()->GetOpenedPage() : wxString();
    if (page.empty()) {
        event.Skip(); // the library says that an empty page cannot be printed
        return;
    }
    HelpPagePrintout printout;
    printout.SetHtmlFile(page);
    wxPrintDialogData dialogData(m_printData);
    wxPrinter printer(&dialogData);
    if (printer.Print(window, &printout, true))
        m_printData = printer.GetPrintDialogData().GetPrintData();
}
