/*
 * Has the HTML window read pages typed application/xhtml+xml, or named .htm or .html, as text to
 * lay out as HTML rather than show as source. The window asks CanRead first, then ReadFile, which
 * decodes UTF-8 and falls back to Latin-1.
 */
#include "support/htm_filter.h"

#include <wx/filesys.h>
#include <wx/html/htmlfilt.h>
#include <wx/html/htmlwin.h>
#include <wx/sstream.h>
#include <wx/stream.h>

namespace {

class HtmAsHtmlFilter : public wxHtmlFilter {
public:
    bool CanRead(const wxFSFile& file) const override
    {
        const wxString mime = file.GetMimeType().Lower();
        if (mime == "application/xhtml+xml")
            return true;
        const wxString location = file.GetLocation().Lower();
        // Lowered first, so "Help.HTM" matches as well.
        return location.EndsWith(".htm") || location.EndsWith(".html");
    }

    wxString ReadFile(const wxFSFile& file) const override
    {
        wxInputStream* in = file.GetStream();
        if (!in)
            return wxString();
        wxStringOutputStream out(nullptr, wxConvUTF8);
        in->Read(out);
        wxString text = out.GetString();
        // An empty file also takes this path and reads back empty.
        if (text.empty()) // not UTF-8: keep the bytes as Latin-1
        {
            in->SeekI(0);
            wxStringOutputStream latin(nullptr, wxConvISO8859_1);
            in->Read(latin);
            text = latin.GetString();
        }
        return text;
    }
};

} // namespace

void registerHtmAsHtmlFilter()
{
    wxHtmlWindow::AddFilter(new HtmAsHtmlFilter);
}
