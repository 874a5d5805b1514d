#include "planner/copyright_notice.h"

#include "planner/messages.h"
#include "support/layout_scale.h"
#include "support/windows_fonts.h"

#include <wx/dcclient.h>
#include <wx/stattext.h>

wxStaticText* makeCopyrightNotice(wxWindow* parent, const LayoutScale& px)
{
    auto* notice = new wxStaticText(parent, wxID_ANY, wxString::FromUTF8(kCopyrightNotice),
                                    px(wxPoint(150, 380)), px(wxSize(400, 30)), 0, "message");
    notice->SetFont(romanFont(10, wxFONTWEIGHT_BOLD));
    wxSize size = notice->GetSize();
    // IncTo only grows: each side becomes the larger of the scaled box and the measured text.
    size.IncTo(wxClientDC(notice).GetMultiLineTextExtent(notice->GetLabel()));
    notice->SetInitialSize(size);
    return notice;
}
