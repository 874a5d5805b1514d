// Printing the report, or showing it in a preview window.

#include "report/vork_print.h"

#include "report/printer_access.h"
#include "support/dbg.h"
#include "support/gtk_platform.h"

#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include <algorithm>

namespace {

// Lines after the last page break make the last page; a report that ends
// in a break gets no empty page.
void closeLastPage(VORK_PRINT& report)
{
    if (static_cast<int>(report.mvecLines.size()) > report.mintPageBegin)
        report.VORKP_ejectPage();
}

// The library's preview frame, made to stand where it is asked to on GTK.
class PreviewFrame : public wxPreviewFrame {
public:
    using wxPreviewFrame::wxPreviewFrame;

protected:
    // The library makes its control bar at 20 x 20 and lays the buttons out
    // in that before the frame gives it its width: GTK complained of 14 x 8
    // buttons. Made at the frame's width, the bar is laid out once.
    void CreateControlBar() override
    {
        long buttons = wxPREVIEW_DEFAULT;
        if (m_printPreview->GetPrintoutForPrinting())
            buttons |= wxPREVIEW_PRINT;
        m_controlBar = new wxPreviewControlBar(m_printPreview, buttons, this, wxDefaultPosition,
                                               GetClientSize());
        // Its buttons, not the size it is made at, are what it needs.
        m_controlBar->SetMinSize(wxDefaultSize);
        m_controlBar->CreateButtons();
    }

    // Centred on the parent as it stands on the screen, frame included: the
    // library's own centring stood the preview a title bar's height too low
    // on a main window maximised at start.
    void DoCentre(int direction) override
    {
        auto* parent = dynamic_cast<wxTopLevelWindow*>(GetParent());
        if (!parent || (direction & wxCENTRE_ON_SCREEN)) {
            wxPreviewFrame::DoCentre(direction);
            return;
        }
        wxRect place = GetRect().CentreIn(frameOnScreen(parent), direction);
        // Its title bar stays on the screen, as the library keeps it.
        const int display = wxDisplay::GetFromWindow(parent);
        const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
        place.x = std::max(screen.x, std::min(place.x, screen.GetRight() - place.width + 1));
        place.y = std::max(screen.y, std::min(place.y, screen.GetBottom() - place.height + 1));
        Move(place.GetPosition());
    }
};

} // namespace

bool VORK_PRINT::VORKP_printReport(bool prompt)
{
    DBG_trace("VORK_PRINT", "VORKP_printReport a\n");
    closeLastPage(*this);
    if (!HasPage(1))
        return false;

    mpPrintDialogData = std::make_unique<wxPrintDialogData>(*mpPrintData);
    const report::PrintResult result = report::printOut(*mpPrintDialogData, mpParent, this, prompt);
    if (!result.printed) {
        if (result.error == wxPRINTER_ERROR)
            wxMessageBox("There was a problem printing.\nPerhaps your current printer is not set "
                         "correctly?",
                         "Printing", wxOK);
        else
            wxMessageBox("You canceled printing", "Printing", wxOK);
    }
    return true;
}

bool VORK_PRINT::VORKP_previewReport()
{
    DBG_trace("VORK_PRINT", "VORKP_previewReport a\n");
    closeLastPage(*this);
    if (!HasPage(1))
        return false;

    mpPrintDialogData = std::make_unique<wxPrintDialogData>(*mpPrintData);
    auto preview = std::make_unique<wxPrintPreview>(this, nullptr, mpPrintDialogData.get());
    if (!preview->IsOk()) {
        // A preview deletes its printout with itself; this report stays
        // with the caller.
        preview->SetPrintout(nullptr);
        SetPreview(nullptr);
        preview.reset();
        mpPreview = nullptr;
        wxMessageBox("There was a problem previewing.\nPerhaps your current printer is not set "
                     "correctly?",
                     "Previewing", wxOK);
        return false;
    }

    // From here the preview owns this report; its frame deletes the
    // preview, and the preview this report, when the frame closes.
    mpPreview = preview.release();
    // Floating on its parent, as the library's previews do: without it a
    // click on the main window hid the preview behind it.
    mpPreviewFrame = new PreviewFrame(mpPreview, mpParent, mstrReportTitle, wxPoint(100, 100),
                                      wxSize(750, 650),
                                      wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    mpPreviewFrame->Centre(wxBOTH);
    realizeAtNormalSize(mpPreviewFrame);
    keepOuterSize(mpPreviewFrame);
    mpPreviewFrame->Initialize();
    tellWindowManagerModal(mpPreviewFrame);
    mpPreviewFrame->Show(true);
    return true;
}
