#include "support/pictures.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/html/winpars.h>
#include <wx/image.h>

#include <filesystem>
#include <system_error>

namespace {

std::string canonical(const wxString& path)
{
    std::error_code error;
    const std::filesystem::path p = std::filesystem::weakly_canonical(path.utf8_string(), error);
    return error ? path.utf8_string() : p.string();
}

// A picture laid out as the library lays out an <img> without ALIGN: its
// own size, standing on the line's base.
class PictureCell : public wxHtmlCell {
public:
    explicit PictureCell(const wxBitmap& bitmap) : m_bitmap(bitmap)
    {
        m_Width = bitmap.GetWidth();
        m_Height = bitmap.GetHeight();
        m_Descent = 0;
    }
    void Draw(wxDC& dc, int x, int y, int, int, wxHtmlRenderingInfo&) override
    {
        dc.DrawBitmap(m_bitmap, x + m_PosX, y + m_PosY, true);
    }

private:
    wxBitmap m_bitmap;
};

// The handler a parser has for a tag. The table is the library's own
// protected member, and no public call gives a handler; a pointer to it
// taken here works on any parser. PicturesTest.APictureThatCannotBeShown...
// fails when the table no longer gives the library's own <img> handler.
struct HandlerTable : wxHtmlParser {
    static wxHtmlTagHandler* handlerOf(wxHtmlParser& parser, const wxString& tag)
    {
        auto& table = parser.*(&HandlerTable::m_HandlersHash);
        const auto found = table.find(tag);
        return found == table.end() ? nullptr : found->second;
    }
};

class CachedImgHandler : public wxHtmlWinTagHandler {
public:
    CachedImgHandler(PictureCache& cache, wxHtmlTagHandler* stock) : m_cache(cache), m_stock(stock)
    {
    }
    wxString GetSupportedTags() override { return "IMG"; }
    bool HandleTag(const wxHtmlTag& tag) override
    {
        wxString src;
        if (!tag.GetParamAsString("SRC", &src))
            return m_stock && m_stock->HandleTag(tag);
        // The page's folder, as the parser's file system was moved there.
        wxString path = m_WParser->GetFS()->GetPath() + src;
        if (path.StartsWith("file:"))
            path = wxFileSystem::URLToFileName(path).GetFullPath();
        const wxBitmap& bitmap = m_cache.bitmap(path);
        // A picture that cannot be shown is left to the library, which
        // shows its own sign for it.
        if (!bitmap.IsOk())
            return m_stock && m_stock->HandleTag(tag);
        m_WParser->GetContainer()->InsertCell(new PictureCell(bitmap));
        return false;
    }

private:
    PictureCache& m_cache;
    wxHtmlTagHandler* m_stock; // the parser's own, which the parser owns
};

} // namespace

const wxBitmap& PictureCache::bitmap(const wxString& path)
{
    const auto [at, added] = m_bitmaps.try_emplace(canonical(path));
    if (added && wxFileName::FileExists(path)) {
        ++m_decoded;
        wxImage image;
        if (image.LoadFile(path, wxBITMAP_TYPE_ANY, -1) && image.IsOk())
            at->second = wxBitmap(image, -1);
    }
    return at->second;
}

void showCachedPictures(wxHtmlWindow* window, PictureCache& cache)
{
    // The parser owns its handlers; this one takes the IMG tag over.
    wxHtmlWinParser* parser = window->GetParser();
    parser->AddTagHandler(new CachedImgHandler(cache, HandlerTable::handlerOf(*parser, "IMG")));
}
