#include "support/text_fit.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/settings.h>

namespace {

const wxString kEllipsis = wxString::FromUTF8("\xE2\x80\xA6");

// The first keep / 2 (rounded up) and the last keep / 2 characters.
wxString keepEnds(const wxString& text, std::size_t keep)
{
    const std::size_t head = (keep + 1) / 2;
    return text.Left(head) + kEllipsis + text.Right(keep - head);
}

} // namespace

wxString shortenMiddle(const wxString& text, int maxWidth, const TextWidth& width)
{
    if (width(text) <= maxWidth)
        return text;
    // The widest shortening that fits: widths grow with what is kept.
    std::size_t fits = 0, tooWide = text.length();
    while (tooWide - fits > 1) {
        const std::size_t mid = fits + (tooWide - fits) / 2;
        if (width(keepEnds(text, mid)) <= maxWidth)
            fits = mid;
        else
            tooWide = mid;
    }
    return keepEnds(text, fits);
}

wxString shortenWithin(const wxString& message, const wxString& part, int maxWidth,
                       const TextWidth& width)
{
    const std::size_t at = part.empty() ? wxString::npos : message.find(part);
    if (at == wxString::npos || width(message) <= maxWidth)
        return message;
    const wxString before = message.Left(at);
    const wxString after = message.Mid(at + part.length());
    const TextWidth whole = [&](const wxString& shortened) {
        return width(before + shortened + after);
    };
    return before + shortenMiddle(part, maxWidth, whole) + after;
}

int messageLineLimit()
{
    // A box without a parent stands over the application's top window.
    const wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    const int at = top ? wxDisplay::GetFromWindow(top) : wxNOT_FOUND;
    const wxDisplay display(at == wxNOT_FOUND ? 0u : static_cast<unsigned>(at));
    return display.GetClientArea().width * 3 / 4;
}

int messageTextWidth(const wxString& text)
{
    // A memory DC measures with the same Pango fonts as the box's label.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    wxCoord w = 0, h = 0;
    dc.GetMultiLineTextExtent(text, &w, &h);
    return w;
}

wxString fitMessage(const wxString& message, const wxString& part)
{
    return shortenWithin(message, part, messageLineLimit(), messageTextWidth);
}

wxString fitCaption(const wxString& caption)
{
    return shortenMiddle(caption, messageLineLimit(), messageTextWidth);
}
