/*
 * Supplies the report tests with helpers that drive a VORK_PRINT printout by hand and read back
 * what it drew. attachPage hands a printout a DC and the page figures, renderPage uses it to paint
 * one page onto a white memory bitmap, and buildSampleReport fills a report with three pages to
 * paint. The picture helpers find the white sheet, its dark horizontal lines, and how two pictures
 * or cursor captures differ. ScopedPrintFactory swaps the global print factory for a scope and
 * reinstalls wxGTK's by running its module again.
 */
#include "tests/report/report_support.h"

#include <wx/dcmemory.h>
#include <wx/module.h>
#include <wx/print.h>
#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <typeinfo>

namespace rpt {

const char* const kSampleTitle = "A Tale of Two Cities";

void ensureImageHandlers()
{
    // Each handler is added only when none of its type is registered, so calling this from every
    // test adds no duplicates.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

PageSetup a4Page(int ppiPrinter)
{
    // At the default 192 ppi the A4 inches give pagePixels of 1587 by 2245.
    PageSetup page;
    page.ppiPrinter = ppiPrinter;
    page.pageMM = {210, 297};
    page.inchesWide = 210 / 25.4;
    page.inchesHigh = 297 / 25.4;
    return page;
}

void attachPage(wxPrintout& printout, wxDC* dc, const PageSetup& page)
{
    const wxSize px = page.pagePixels();
    printout.SetDC(dc);
    printout.SetPPIScreen(page.ppiScreen, page.ppiScreen);
    printout.SetPPIPrinter(page.ppiPrinter, page.ppiPrinter);
    printout.SetPageSizePixels(px.x, px.y);
    printout.SetPageSizeMM(page.pageMM.x, page.pageMM.y);
    // The paper rectangle equals the page, so the printout sees no unprintable margin.
    printout.SetPaperRectPixels(wxRect(0, 0, px.x, px.y));
}

wxImage renderPage(VORK_PRINT& report, int page, const PageSetup& setup, int dcWidth)
{
    const wxSize px = setup.pagePixels();
    const int w = dcWidth > 0 ? dcWidth : px.x;
    // The height keeps the page's proportions: Letter at 192 ppi is 1632 by 2112, so a dcWidth of
    // 816 gives 816 by 1056 (integer division).
    wxBitmap bmp(w, px.y * w / px.x, 24);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        attachPage(report, &dc, setup);
        report.OnPrintPage(page);
        // Clearing the printout's DC before the memory DC leaves scope keeps the report from
        // holding a pointer to it.
        report.SetDC(nullptr);
    }
    // The memory DC is destroyed by now, so the bitmap is released before it is converted.
    return bmp.ConvertToImage();
}

void buildSampleReport(VORK_PRINT& report)
{
    report.VORKP_init(kSampleTitle, nullptr);
    // The header font as the printed plan asks for it.
    wxFont* bold = wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                                   wxFONTWEIGHT_BOLD, false, "ARIAL");
    wxFont* body = report.mpFaces->font(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                        wxFONTWEIGHT_NORMAL);
    const std::vector<int> widths = {55, 120, 150, 138, 97, 50};
    const std::vector<int> aligns = {16, 1, 32, 32, 0};

    // Page 1: a sentence, a rule, a header grid and a grid of days.
    report.VORKP_addLine(" ");
    report.VORKP_addLine("  My plan is to read 120 pages in 6 days at about 20 pages per day.");
    report.VORKP_addLine("<LINE>");
    report.VORKP_addLine(" ");
    report.VORKP_defineGrid(widths, std::vector<wxFont*>(5, bold), aligns);
    report.VORKP_addGridRow({" Day of the week", "Date", "From page ", "To page ", " Done"},
                            {3, 3, 3, 3, 3});
    report.VORKP_endGrid();
    report.VORKP_defineGrid(widths, {body, nullptr, nullptr, nullptr, nullptr}, aligns);
    const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    // Row i is March 4 + i, with pages 24*i+1 to 24*i+24 (Tuesday 25 to 48), except Thursday (i ==
    // 3), whose From cell reads "my day off" and whose To cell is empty.
    for (int i = 0; i < 6; ++i) {
        const bool off = i == 3;
        report.VORKP_addGridRow(
            {wxString("  ") + days[i], wxString::Format("March %02d", 4 + i),
             off ? wxString("my day off") : wxString::Format("%d  ", 1 + 24 * i),
             off ? wxString() : wxString::Format("%d  ", 24 + 24 * i), " "},
            {3, i % 2 ? 2 : 3, 3, off ? 1 : 3, i == 5 ? 0 : 2});
    }
    report.VORKP_endGrid();
    report.VORKP_addLine("<EJECT>");

    // Page 2: text lines, one that only looks like markup, and a narrow
    // grid of centred cells set off from the margin.
    report.VORKP_addLine("Notes");
    report.VORKP_addLine("<NOTE> is no markup of the report and prints as it is.");
    report.VORKP_addLine("");
    report.VORKP_addLine("<LINE>");
    report.VORKP_addLine("After the rule.");
    report.VORKP_defineGrid({80, 140, 140}, {bold, body}, {1, 1});
    report.VORKP_addGridRow({"Chapter", "Pages"}, {3, 3});
    report.VORKP_addGridRow({"I", "1-30"}, {2, 2});
    report.VORKP_addGridRow({"II", "31-64"}, {1, 3});
    report.VORKP_endGrid();
    report.VORKP_addLine("<EJECT>");

    // Page 3: text only, closed by printing or previewing.
    report.VORKP_addLine("The end of the plan.");
}

size_t fontsInList()
{
    // The list keeps its fonts in a protected member; a pointer to it,
    // taken through a class of our own, reads it from the shared list.
    struct Peek : wxFontList {
        // The member pointer is formed inside a class derived from wxFontList, where the protected
        // member may be named, and is then applied to the shared list object itself.
        static size_t count() { return (wxTheFontList->*(&Peek::list)).GetCount(); }
    };
    return Peek::count();
}

bool dark(const wxImage& img, int x, int y)
{
    // Ink when the channel sum is under 480, a mean below 160; greyOrDarker's bound of 600 also
    // takes the grey of thin lines drawn small.
    return img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 3 * 160;
}

bool greyOrDarker(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y) < 3 * 200;
}

wxRect whiteArea(const wxImage& img)
{
    // The bounds start inverted so the first white pixel sets all four; with no pixel above 250 in
    // every channel, right stays at -1 and an empty rectangle comes back.
    int left = img.GetWidth(), top = img.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) > 250 && img.GetGreen(x, y) > 250 && img.GetBlue(x, y) > 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < left ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
}

std::vector<Line> horizontalLines(const wxImage& img, bool (*ink)(const wxImage&, int, int))
{
    std::vector<Line> out;
    int lastRow = -10;
    for (int y = 0; y < img.GetHeight(); ++y) {
        // A run bridges up to two non-ink pixels, adding them in when ink resumes; a third ends
        // it. For example, 10 ink, 2 blank and 10 ink make one run of 22.
        int run = 0, longest = 0, gap = 0;
        for (int x = 0; x < img.GetWidth(); ++x) {
            if (ink(img, x, y)) {
                run += gap + 1;
                gap = 0;
            } else if (run > 0 && ++gap > 2) {
                run = 0;
                gap = 0;
            }
            longest = std::max(longest, run);
        }
        // In a 1000-pixel-wide picture a row's longest run must reach 250 to count.
        if (longest * 4 < img.GetWidth())
            continue;
        // A kept row directly below the last kept one extends that line, keeping the longer run,
        // so a two-row line is one entry at its top row.
        if (y == lastRow + 1)
            out.back().length = std::max(out.back().length, longest);
        else
            out.push_back({y, longest});
        lastRow = y;
    }
    return out;
}

std::vector<int> linesOf(const std::vector<Line>& lines, double least, double below)
{
    int longest = 0;
    for (const Line& l : lines)
        longest = std::max(longest, l.length);
    std::vector<int> out;
    for (const Line& l : lines)
        if (l.length >= least * longest && l.length < below * longest)
            out.push_back(l.y);
    return out;
}

SheetSeen sheetSeen(const wxImage& pageArea)
{
    SheetSeen seen;
    seen.sheet = whiteArea(pageArea);
    if (seen.sheet.IsEmpty())
        return seen;
    // whole holds only when the white rectangle touches none of the picture's four edges.
    seen.whole = seen.sheet.x > 0 && seen.sheet.y > 0 &&
                 seen.sheet.GetRight() < pageArea.GetWidth() - 1 &&
                 seen.sheet.GetBottom() < pageArea.GetHeight() - 1;
    const wxImage paper = pageArea.GetSubImage(seen.sheet);
    const std::vector<Line> lines = horizontalLines(paper, greyOrDarker);
    // Shorter than a rule: the table's, some only under a column or two.
    const std::vector<int> table = linesOf(lines, 0, kRule);
    seen.tableLines = static_cast<int>(table.size());
    if (!table.empty())
        seen.lowestTableLine = table.back();
    // Lines come top to bottom, so the last rule below three quarters of the sheet's height is the
    // one kept.
    for (int y : linesOf(lines, kRule))
        if (y > paper.GetHeight() * 3 / 4)
            seen.footerRule = y;
    return seen;
}

ScopedPrintFactory::ScopedPrintFactory(wxPrintFactory* factory)
{
    wxPrintFactory::SetPrintFactory(factory);
}

ScopedPrintFactory::~ScopedPrintFactory()
{
    // wxGTK installs its factory from a module; a fresh module puts it back.
    const wxClassInfo* info = wxClassInfo::FindClass("wxGtkPrintModule");
    if (!info) {
        ADD_FAILURE() << "no wxGtkPrintModule to restore the print factory";
        return;
    }
    std::unique_ptr<wxObject> object(info->CreateObject());
    // Init on a fresh module instance installs the GTK factory again; the object is then deleted
    // without OnExit.
    static_cast<wxModule*>(object.get())->Init();
    const wxPrintFactory* factory = wxPrintFactory::GetFactory();
    const wxString restored = typeid(*factory).name();
    EXPECT_TRUE(restored.Contains("wxGtkPrintFactory")) << restored.utf8_string();
}

ScreenNow screenNow(const wxRect& r)
{
    ScreenNow out;
    out.pixels = gui::screenImage(r);
    // This opens a connection of its own; without a display, out keeps the screen pixels but no
    // cursor.
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return out;
    if (XFixesCursorImage* c = XFixesGetCursorImage(d)) {
        out.cursorWidth = c->width;
        out.cursorHeight = c->height;
        out.cursor.assign(c->pixels, c->pixels + size_t(c->width) * c->height);
        out.cursorName = c->name ? c->name : "";
        XFree(c);
    }
    XCloseDisplay(d);
    return out;
}

size_t differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b)
{
    // When the lengths differ, the count starts at the longer length and mismatches in the common
    // prefix add to it, so 3 against 5 elements with one mismatch gives 6.
    size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i];
    return n;
}

size_t pixels(const wxImage& img)
{
    return img.IsOk() ? size_t(img.GetWidth()) * size_t(img.GetHeight()) : 0;
}

size_t differing(const wxImage& a, const wxImage& b)
{
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return std::max(pixels(a), pixels(b));
    size_t n = 0;
    const unsigned char *p = a.GetData(), *q = b.GetData();
    // Each pixel compares its three RGB bytes; alpha is not looked at.
    for (size_t i = 0; i < pixels(a); ++i, p += 3, q += 3)
        n += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
    return n;
}

} // namespace rpt
