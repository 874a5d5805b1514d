// Printing the report, or showing it in a preview window.

#include "report/vork_print.h"

#include "report/printer_access.h"
#include "support/dbg.h"

#include <wx/msgdlg.h>
#include <wx/print.h>

namespace {

// Lines after the last page break make the last page; a report that ends
// in a break gets no empty page.
void closeLastPage(VORK_PRINT& report)
{
    if (static_cast<int>(report.mvecLines.size()) > report.mintPageBegin)
        report.VORKP_ejectPage();
}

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
    mpPreviewFrame = new wxPreviewFrame(mpPreview, mpParent, mstrReportTitle, wxPoint(100, 100),
                                        wxSize(750, 650), wxDEFAULT_FRAME_STYLE, "frame");
    mpPreviewFrame->Centre(wxBOTH);
    mpPreviewFrame->Initialize();
    mpPreviewFrame->Show(true);
    return true;
}
