// Pictures decoded once a run, and an HTML page that shows them from there
// looking exactly as the library's own <img> makes it look.

#include "tests/harness/gui_test.h"

#include "support/pictures.h"

#include <wx/dcmemory.h>
#include <wx/file.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/log.h>

#include <memory>

namespace {

class PicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        frame = new wxFrame(nullptr, wxID_ANY, "pictures", wxPoint(0, 0), wxSize(800, 400));
    }
    void TearDown() override
    {
        frame->Destroy();
        gui::waitUntil([] { return wxTopLevelWindows.empty(); }, 5000);
    }

    // A page in help/ that shows the tab pictures of icons/ as the splash does.
    wxString writePage(const wxString& body)
    {
        const wxString page = dir.dataDir() + "/Help/pictures_test.html";
        wxFile(page, wxFile::write).Write("<html><body><table cellpadding=\"8\"><tr>" + body +
                                          "</tr></table></body></html>");
        return page;
    }

    // What the page's cells draw, on white.
    static wxImage render(wxHtmlWindow* html)
    {
        wxHtmlContainerCell* top = html->GetInternalRepresentation();
        wxBitmap bmp(top->GetWidth(), top->GetHeight(), 24);
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxHtmlRenderingInfo info;
        top->Draw(dc, 0, 0, 0, top->GetHeight(), info);
        dc.SelectObject(wxNullBitmap);
        return bmp.ConvertToImage();
    }

    // The page in a window of the library's own and in one that takes its
    // pictures from the cache: what each draws.
    void showBoth(const wxString& page, PictureCache& cache, wxImage* stock, wxImage* cached)
    {
        auto* a = new wxHtmlWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(700, 150));
        auto* b = new wxHtmlWindow(frame, wxID_ANY, wxPoint(0, 200), wxSize(700, 150));
        showCachedPictures(b, cache);
        EXPECT_TRUE(a->LoadPage(page));
        EXPECT_TRUE(b->LoadPage(page));
        *stock = render(a);
        *cached = render(b);
    }

    static void expectSame(const wxImage& a, const wxImage& b)
    {
        ASSERT_EQ(b.GetSize(), a.GetSize());
        EXPECT_EQ(memcmp(b.GetData(), a.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3), 0);
    }

    gui::ScopedDataDir dir;
    wxFrame* frame = nullptr;
};

} // namespace

TEST_F(PicturesTest, EachFileIsDecodedOnceHoweverItIsNamed)
{
    PictureCache cache;
    const wxBitmap& a = cache.bitmap("../Data/icons/Book.bmp");
    ASSERT_TRUE(a.IsOk());
    EXPECT_EQ(a.GetSize(), wxSize(107, 65));
    const wxBitmap& b = cache.bitmap("../Data/Help/../icons/Book.bmp");
    EXPECT_TRUE(a.IsSameAs(b));
    EXPECT_EQ(cache.decoded(), 1);
    EXPECT_TRUE(cache.bitmap("../Data/icons/Start.bmp").IsOk());
    EXPECT_EQ(cache.decoded(), 2);
}

TEST_F(PicturesTest, AMissingOrBrokenFileGivesAnInvalidBitmapOnce)
{
    PictureCache cache;
    EXPECT_FALSE(cache.bitmap("../Data/icons/Nothing.bmp").IsOk());
    gui::writeBytes(dir.dataDir() + "/icons/Broken.bmp", "BM not a picture");
    {
        wxLogNull quiet; // the library names the broken file
        EXPECT_FALSE(cache.bitmap("../Data/icons/Broken.bmp").IsOk());
        EXPECT_FALSE(cache.bitmap("../Data/icons/Broken.bmp").IsOk());
    }
    EXPECT_EQ(cache.decoded(), 1) << "a missing file is not read, a broken one once";
}

// The cache hands such a picture to the library's own <img> handler, which
// it takes from the parser's protected table: this fails when that changes.
TEST_F(PicturesTest, APictureThatCannotBeShownLooksAsTheLibraryShowsIt)
{
    PictureCache cache;
    wxImage seenStock, seenCached;
    {
        wxLogNull quiet; // the library names the missing file
        showBoth(writePage("<td><img src=\"../icons/Nothing.bmp\"></td><td>x</td>"
                           "<td><img src=\"../icons/Start.bmp\"></td>"),
                 cache, &seenStock, &seenCached);
    }
    EXPECT_EQ(cache.decoded(), 1);
    expectSame(seenStock, seenCached);
}

TEST_F(PicturesTest, APageShowsCachedPicturesAsTheLibraryShowsItsOwn)
{
    PictureCache cache;
    wxImage seenStock, seenCached;
    showBoth(writePage("<td><img src=\"../icons/Book.bmp\"></td>"
                       "<td>and</td><td><img src=\"../icons/Plan.bmp\"></td>"
                       "<td><img src=\"../icons/Book.bmp\"></td>"),
             cache, &seenStock, &seenCached);
    EXPECT_EQ(cache.decoded(), 2) << "Book.bmp is shown twice and decoded once";
    EXPECT_GT(seenCached.GetWidth(), 3 * 107);
    expectSame(seenStock, seenCached);
    // The pictures themselves are drawn, not only their room.
    int coloured = 0;
    for (int y = 0; y < seenCached.GetHeight(); ++y)
        for (int x = 0; x < seenCached.GetWidth(); ++x)
            coloured += seenCached.GetRed(x, y) != 255 || seenCached.GetGreen(x, y) != 255 ||
                        seenCached.GetBlue(x, y) != 255;
    EXPECT_GT(coloured, 107 * 65) << "at least one picture's worth of pixels";
}
