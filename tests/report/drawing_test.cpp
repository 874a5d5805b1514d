#include "tests/harness/recording_dc.h"
#include "tests/report/report_support.h"

#include "report/report_layout.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <tuple>

namespace {

// The Letter page at 96 ppi: margin lines and middle in logical units.
constexpr float kLeft = 12.55f * 96 / 25.4f;
constexpr float kTop = 17.57f * 96 / 25.4f;
constexpr float kRight = (216 - 12.55f) * 96 / 25.4f;
constexpr float kCentre = (12.55f + (216 - 25.1f) / 2) * 96 / 25.4f;
constexpr float kBottom = (279 - 12.55f) * 96 / 25.4f;

using Segment = std::tuple<int, int, int, int>;

Segment segment(const DrawCall& c)
{
    return {c.x, c.y, c.x2, c.y2};
}

// What a set of axis-parallel strokes covers, one unit at a time: strokes
// that meet end to end cover what one stroke over both covers.
std::set<std::tuple<char, int, int>> coverage(const std::vector<Segment>& segments)
{
    std::set<std::tuple<char, int, int>> units;
    for (const auto& [x1, y1, x2, y2] : segments) {
        if (y1 == y2 && x1 != x2) {
            for (int x = std::min(x1, x2); x < std::max(x1, x2); ++x)
                units.insert({'h', x, y1});
        } else if (x1 == x2 && y1 != y2) {
            for (int y = std::min(y1, y2); y < std::max(y1, y2); ++y)
                units.insert({'v', x1, y});
        } else {
            units.insert({x1 == x2 ? 'p' : 'd', x1, y1});
        }
    }
    return units;
}

class ReportDrawingTest : public ::testing::Test {
protected:
    void SetUp() override { rpt::ensureImageHandlers(); }

    // Draws page p on a DC dcWidth pixels wide (0: the printer page's width).
    std::unique_ptr<RecordingDC> draw(VORK_PRINT& r, int page, int dcWidth = 0, bool* ok = nullptr)
    {
        const wxSize px = setup.pagePixels();
        const int w = dcWidth > 0 ? dcWidth : px.x;
        auto dc = std::make_unique<RecordingDC>(wxSize(w, px.y * w / px.x));
        rpt::attachPage(r, dc.get(), setup);
        const bool drawn = r.OnPrintPage(page);
        if (ok)
            *ok = drawn;
        r.SetDC(nullptr);
        return dc;
    }

    // The only text drawn as text; fails the test when there is not one.
    static DrawCall only(const RecordingDC& dc, const wxString& text)
    {
        const std::vector<DrawCall> found = dc.textsEqual(text);
        EXPECT_EQ(found.size(), 1u) << "drawn " << found.size() << " times: " << text.utf8_string();
        return found.empty() ? DrawCall() : found.front();
    }

    // The texts drawn after the header and footer texts.
    static std::vector<DrawCall> bodyTexts(const RecordingDC& dc)
    {
        std::vector<DrawCall> t = dc.texts();
        const auto copyright = std::find_if(t.begin(), t.end(), [](const DrawCall& c) {
            return c.text == report::kCopyrightNotice;
        });
        EXPECT_NE(copyright, t.end());
        return copyright == t.end() ? t : std::vector<DrawCall>(copyright + 1, t.end());
    }

    // The lines drawn after the footer rule.
    static std::vector<Segment> bodyLines(const RecordingDC& dc)
    {
        std::vector<Segment> out;
        const std::vector<DrawCall> lines = dc.lines();
        for (size_t i = 1; i < lines.size(); ++i)
            out.push_back(segment(lines[i]));
        return out;
    }

    // y at which the body starts: 5 units below the title's bottom edge.
    static int bodyTop(const RecordingDC& dc, const wxString& title)
    {
        const DrawCall t = only(dc, title);
        return t.y + t.height + 5;
    }

    rpt::PageSetup setup;
};

} // namespace

TEST_F(ReportDrawingTest, HeaderAndFooterOfPage2Of3)
{
    VORK_PRINT r;
    r.VORKP_init("Great Expectations", nullptr);
    for (const char* line : {"one", "<EJECT>", "two", "<EJECT>", "three", "<EJECT>"})
        r.VORKP_addLine(line);
    const auto dc = draw(r, 2);
    EXPECT_DOUBLE_EQ(dc->userScaleSet(), 2.0);

    // The maker's name: capital and rest side by side, centred, at the top margin.
    const DrawCall m = only(*dc, "M");
    const DrawCall rest = only(*dc, "orvane");
    EXPECT_EQ(m.y, static_cast<int>(kTop));
    EXPECT_EQ(rest.y, m.y);
    EXPECT_EQ(rest.x, m.x + m.width);
    EXPECT_EQ(m.x, report::centredX(kCentre, m.width + rest.width));
    EXPECT_EQ(m.points, 22);
    EXPECT_EQ(rest.points, 22);

    // The Reading picture level with it, 93 units left of the right margin.
    const std::vector<DrawCall> pictures = dc->bitmaps();
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].x, static_cast<int>(kRight - 93));
    EXPECT_EQ(pictures[0].y, static_cast<int>(kTop));
    EXPECT_EQ(pictures[0].width, 88);
    EXPECT_TRUE(pictures[0].useMask);

    // Product name 10 below the name, the ruler 10 below that, the title 20 below the ruler.
    const DrawCall product = only(*dc, "Lumora");
    EXPECT_EQ(product.y, static_cast<int>(kTop + rest.height + 10));
    EXPECT_EQ(product.x, report::centredX(kCentre, product.width));
    EXPECT_EQ(product.points, 22);
    EXPECT_EQ(product.weight, wxFONTWEIGHT_BOLD);
    const int yRuler = product.y + product.height + 10;
    EXPECT_EQ(pictures[1].x, static_cast<int>(kLeft));
    EXPECT_EQ(pictures[1].y, yRuler);
    EXPECT_EQ(pictures[1].width, 700);
    EXPECT_TRUE(pictures[1].useMask);
    const DrawCall title = only(*dc, "Great Expectations");
    EXPECT_EQ(title.y, yRuler + 20);
    EXPECT_EQ(title.x, report::centredX(kCentre, title.width));
    EXPECT_EQ(title.face, product.face);
    EXPECT_EQ(title.weight, wxFONTWEIGHT_BOLD);

    // Footer: "page 2  of  3" centred on the bottom line less its height,
    // with the rule along its top.
    const DrawCall footer = only(*dc, "page 2  of  3");
    const int yFooter = static_cast<int>(kBottom - footer.height);
    EXPECT_EQ(footer.y, yFooter);
    EXPECT_EQ(footer.x, report::centredX(kCentre, footer.width));
    EXPECT_EQ(footer.points, 10);
    ASSERT_FALSE(dc->lines().empty());
    const DrawCall rule = dc->lines().front();
    EXPECT_EQ(segment(rule), Segment(static_cast<int>(kLeft), yFooter, static_cast<int>(kRight), yFooter));
    EXPECT_EQ(rule.pen, *wxBLACK);
    EXPECT_EQ(rule.penWidth, 1);

    // Version line on the footer's y at the left margin; the notice ends
    // at the right margin with its bottom on the bottom line.
    const DrawCall version = only(*dc, "v2.02 www.morvane.example.com");
    EXPECT_EQ(version.x, static_cast<int>(kLeft));
    EXPECT_EQ(version.y, yFooter);
    EXPECT_EQ(version.points, 8);
    const DrawCall notice = only(*dc, report::kCopyrightNotice);
    EXPECT_EQ(notice.x + notice.width, static_cast<int>(kRight));
    EXPECT_EQ(notice.y + notice.height, static_cast<int>(kBottom));
    EXPECT_EQ(notice.points, 8);

    // The body follows in the body font, 5 units under the title.
    const DrawCall two = only(*dc, "two");
    EXPECT_EQ(two.y, title.y + title.height + 5);
    EXPECT_EQ(two.x, static_cast<int>(kLeft));
    EXPECT_EQ(two.face, r.mpFontBody->GetFaceName());
    EXPECT_EQ(two.points, 12);
    EXPECT_TRUE(dc->textsEqual("one").empty());
    EXPECT_TRUE(dc->textsEqual("three").empty());

    // The DC is left with the body font and the black pen.
    EXPECT_EQ(dc->GetFont(), *r.mpFontBody);
    EXPECT_EQ(dc->GetPen().GetColour(), *wxBLACK);
    EXPECT_EQ(r.mpDC, nullptr) << "the DC is not kept past the page";
}

TEST_F(ReportDrawingTest, RuleAndLinesThatOnlyLookLikeMarkup)
{
    VORK_PRINT r;
    r.VORKP_init("T", nullptr);
    const std::vector<wxString> lines = {"first", "<LINE>", "second", "<line>", "<LINE> ",
                                         "<NOTE>", "", "last"};
    for (const wxString& line : lines)
        r.VORKP_addLine(line);
    r.VORKP_ejectPage();
    const auto dc = draw(r, 1);

    const std::vector<DrawCall> body = bodyTexts(*dc);
    ASSERT_EQ(body.size(), 7u);
    const std::vector<wxString> expected = {"first", "second", "<line>", "<LINE> ", "<NOTE>", "", "last"};
    EXPECT_EQ(body.front().y, bodyTop(*dc, "T"));
    for (size_t i = 0; i < body.size(); ++i) {
        SCOPED_TRACE(expected[i].utf8_string());
        EXPECT_EQ(body[i].text, expected[i]);
        EXPECT_EQ(body[i].x, static_cast<int>(kLeft));
        if (i > 0) {
            // An empty line still takes the height of a line.
            const int height = body[i - 1].text.empty() ? dc->GetCharHeight() : body[i - 1].height;
            EXPECT_GT(height, 0);
            EXPECT_EQ(body[i].y, body[i - 1].y + height);
        }
    }
    // The rule runs across the text area at the y where "second" starts.
    ASSERT_EQ(bodyLines(*dc).size(), 1u);
    EXPECT_EQ(bodyLines(*dc)[0],
              Segment(static_cast<int>(kLeft), body[1].y, static_cast<int>(kRight), body[1].y));
    EXPECT_EQ(body[1].y, body[0].y + body[0].height);
}

TEST_F(ReportDrawingTest, GridLinesAlignmentsAndCarriedFonts)
{
    VORK_PRINT r;
    r.VORKP_init("T", nullptr);
    wxFont* bold = r.mpFaces->font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    ASSERT_NE(bold->GetFaceName(), r.mpFontBody->GetFaceName());
    r.VORKP_addLine("before");
    r.VORKP_defineGrid({10, 100, 80, 120}, {nullptr, bold, nullptr}, {wxLEFT, wxCENTRE, wxRIGHT});
    r.VORKP_addGridRow({"a", "bb", "ccc"}, {3, 1, 2});
    r.VORKP_addGridRow({"dddd", "e", "ff"}, {0, 2, 3});
    r.VORKP_endGrid();
    r.VORKP_addLine("after");
    r.VORKP_ejectPage();
    const auto dc = draw(r, 1);

    const DrawCall before = only(*dc, "before");
    const int y0 = before.y + before.height;
    const int y1 = y0 + 20;
    const int y2 = y1 + 20;
    // Column edges: the offset 10 and the widths from the left margin.
    const int xs = static_cast<int>(kLeft + 10), xb = static_cast<int>(kLeft + 110),
              xc = static_cast<int>(kLeft + 190), xe = static_cast<int>(kLeft + 310);
    // Drawn cell by cell, the grid has these strokes ...
    const std::vector<Segment> byCell = {
        {xs, y0, xe, y0},                                             // top line
        {xs, y0, xs, y1}, {xe, y0, xe, y1},                           // row 1 sides
        {xs, y0, xb, y0}, {xs, y0, xs, y1},                           // a: code 3
        {xb, y0, xc, y0},                                             // bb: code 1
        {xc, y0, xc, y1},                                             // ccc: code 2
        {xs, y1, xs, y2}, {xe, y1, xe, y2},                           // row 2 sides
        {xb, y1, xb, y2},                                             // e: code 2
        {xc, y1, xe, y1}, {xc, y1, xc, y2},                           // ff: code 3
        {xs, y2, xe, y2},                                             // closing line
    };
    // ... and the page draws the same lines, each once: a stroke per rule
    // of a row and per run of a column edge.
    EXPECT_EQ(coverage(bodyLines(*dc)), coverage(byCell));
    const std::vector<Segment> strokes = {
        {xs, y0, xe, y0}, {xc, y1, xe, y1}, {xs, y2, xe, y2},        // rows
        {xs, y0, xs, y2}, {xb, y1, xb, y2}, {xc, y0, xc, y2}, {xe, y0, xe, y2}, // edges
    };
    EXPECT_EQ(bodyLines(*dc), strokes);
    // They look the same on the page: both sets stroked with the black pen
    // at the page's scale ink the same pixels. (Where cell by cell four
    // strokes start at one corner, their round caps add up to a pixel a
    // shade darker than the two strokes that start there now.)
    auto stroked = [&](const std::vector<Segment>& segments) {
        wxBitmap bmp(setup.pagePixels().x, setup.pagePixels().y / 2, 24);
        wxMemoryDC memory(bmp);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        memory.SetUserScale(dc->userScaleSet(), dc->userScaleSet());
        memory.SetPen(*wxBLACK_PEN);
        for (const auto& [x1, y1, x2, y2] : segments)
            memory.DrawLine(x1, y1, x2, y2);
        memory.SelectObject(wxNullBitmap);
        return bmp.ConvertToImage();
    };
    const wxImage mine = stroked(bodyLines(*dc)), theirs = stroked(byCell);
    int differ = 0, shade = 0, inked = 0;
    for (int y = 0; y < mine.GetHeight(); ++y)
        for (int x = 0; x < mine.GetWidth(); ++x) {
            const int a = mine.GetRed(x, y), b = theirs.GetRed(x, y);
            differ += (a < 128) != (b < 128);
            shade = std::max(shade, std::abs(a - b));
            inked += b < 128;
        }
    EXPECT_GT(inked, 1000);
    EXPECT_EQ(differ, 0);
    EXPECT_LE(shade, 32);

    struct Cell {
        const char* text;
        int y;
        int column;
        bool bold;
    };
    const Cell cells[] = {
        {"a", y0, 0, false},   // the body font is in force at the first column
        {"bb", y0, 1, true},   {"ccc", y0, 2, true}, // a null font keeps the bold one
        {"dddd", y1, 0, true}, // even into the next row
        {"e", y1, 1, true},    {"ff", y1, 2, true},
    };
    const float left[] = {kLeft + 10, kLeft + 110, kLeft + 190};
    const float right[] = {kLeft + 110, kLeft + 190, kLeft + 310};
    const int aligns[] = {wxLEFT, wxCENTRE, wxRIGHT};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.text);
        const DrawCall t = only(*dc, c.text);
        EXPECT_EQ(t.y, c.y);
        EXPECT_EQ(t.face, c.bold ? bold->GetFaceName() : r.mpFontBody->GetFaceName());
        EXPECT_EQ(t.x, report::cellTextX(left[c.column], right[c.column], t.width, aligns[c.column]));
    }
    EXPECT_EQ(only(*dc, "a").x, static_cast<int>(kLeft + 10 + 3));
    const DrawCall ccc = only(*dc, "ccc");
    EXPECT_EQ(ccc.x + ccc.width, static_cast<int>(kLeft + 310 - 3));

    // The line after the grid starts on its closing line, in the body font.
    const DrawCall after = only(*dc, "after");
    EXPECT_EQ(after.y, y2);
    EXPECT_EQ(after.face, r.mpFontBody->GetFaceName());
}

TEST_F(ReportDrawingTest, GridNumberPicksTheGridAndOddGridsDrawSafely)
{
    VORK_PRINT r;
    r.VORKP_init("T", nullptr);
    r.VORKP_defineGrid({0, 50}, {nullptr}, {0});
    r.VORKP_addGridRow({"first grid"}, {0});
    r.VORKP_endGrid();
    r.VORKP_addLine("<EJECT>");
    // Page 2: grid 4 with an incomplete last row, an empty grid, and grid
    // lines that name no grid.
    r.VORKP_defineGrid({0, 40, 40, 40}, {nullptr, nullptr, nullptr}, {0, 0, 0});
    r.VORKP_addGridRow({"a", "b", "c", "lost"}, {0, 0, 0, 0});
    r.VORKP_endGrid();
    r.VORKP_addLine("between");
    r.VORKP_defineGrid({0, 40}, {nullptr}, {0});
    r.VORKP_endGrid();
    for (const char* line : {"<GRID>99", "<GRID>2", "<GRID>x", "<GRID>", "<GRID>-4"})
        r.VORKP_addLine(line);
    r.VORKP_addLine("end");
    r.VORKP_ejectPage();
    ASSERT_EQ(r.mvecLines[1], "<GRID>4");
    const auto dc = draw(r, 2);

    EXPECT_TRUE(dc->textsEqual("first grid").empty());
    const DrawCall a = only(*dc, "a");
    only(*dc, "b");
    only(*dc, "c");
    EXPECT_TRUE(dc->textsEqual("lost").empty()) << "an incomplete row is not drawn";
    const DrawCall between = only(*dc, "between");
    EXPECT_EQ(between.y, a.y + 20) << "one row";

    // The empty grid: its top and closing lines on one y, drawn as one
    // stroke, y unchanged; the lines that name no grid draw nothing.
    const int yEmpty = between.y + between.height;
    std::vector<Segment> atEmpty;
    for (const Segment& s : bodyLines(*dc))
        if (std::get<1>(s) == yEmpty)
            atEmpty.push_back(s);
    const int x0 = static_cast<int>(kLeft), x1 = static_cast<int>(kLeft + 40);
    EXPECT_EQ(atEmpty, (std::vector<Segment>{{x0, yEmpty, x1, yEmpty}}));
    EXPECT_EQ(only(*dc, "end").y, yEmpty);
    for (const char* markup : {"<GRID>99", "<GRID>2", "<GRID>x", "<GRID>", "<GRID>-4"})
        EXPECT_TRUE(dc->textsEqual(markup).empty()) << markup;
}

TEST_F(ReportDrawingTest, EmptyPageHasOnlyHeaderAndFooter)
{
    VORK_PRINT r;
    r.VORKP_init("Empty", nullptr);
    r.VORKP_addLine("<EJECT>");
    ASSERT_EQ(r.mvecPages, (std::vector<int>{0, -1}));
    const auto dc = draw(r, 1);
    std::vector<wxString> texts;
    for (const DrawCall& c : dc->texts())
        texts.push_back(c.text);
    EXPECT_EQ(texts, (std::vector<wxString>{"M", "orvane", "Lumora", "Empty", "page 1  of  1",
                                            report::kVersionLine, report::kCopyrightNotice}));
    EXPECT_EQ(dc->lines().size(), 1u) << "only the footer rule";
    EXPECT_EQ(dc->bitmaps().size(), 2u);
}

TEST_F(ReportDrawingTest, ReportsGivenOneSetOfFacesWorkEachFaceOutOnce)
{
    // What each text was drawn in.
    auto fontsOf = [](const RecordingDC& dc) {
        std::vector<std::tuple<wxString, wxString, int, int>> out;
        for (const DrawCall& c : dc.texts())
            out.emplace_back(c.text, c.face, c.points, static_cast<int>(c.weight));
        return out;
    };
    auto fill = [](VORK_PRINT& r) {
        r.VORKP_init("Faces", nullptr);
        r.VORKP_addLine("a line of the body");
        r.VORKP_ejectPage();
    };

    report::FontFaces faces;
    VORK_PRINT first(&faces);
    EXPECT_EQ(first.mpFaces, &faces);
    EXPECT_FALSE(first.mpOwnFaces);
    EXPECT_EQ(faces.resolved(), 1) << "the body font";
    fill(first);
    const auto drawnFirst = draw(first, 1);
    // The body font and the five of the header and footer.
    EXPECT_EQ(faces.resolved(), 6);

    VORK_PRINT second(&faces);
    fill(second);
    const auto drawnSecond = draw(second, 1);
    EXPECT_EQ(faces.resolved(), 6) << "the second report worked a face out again";
    EXPECT_EQ(second.mpFontBody, first.mpFontBody);
    EXPECT_EQ(fontsOf(*drawnSecond), fontsOf(*drawnFirst));

    // A report given none has faces of its own, with the same list fonts.
    VORK_PRINT own;
    ASSERT_TRUE(own.mpOwnFaces);
    EXPECT_EQ(own.mpFaces, own.mpOwnFaces.get());
    fill(own);
    const auto drawnOwn = draw(own, 1);
    EXPECT_EQ(own.mpOwnFaces->resolved(), 6);
    EXPECT_EQ(faces.resolved(), 6);
    EXPECT_EQ(own.mpFontBody, first.mpFontBody);
    EXPECT_EQ(fontsOf(*drawnOwn), fontsOf(*drawnFirst));
}

TEST_F(ReportDrawingTest, HalfWidthPreviewKeepsTheLogicalLayout)
{
    VORK_PRINT r;
    rpt::buildSampleReport(r);
    r.VORKP_ejectPage();
    const auto full = draw(r, 1);
    const auto half = draw(r, 1, setup.pagePixels().x / 2);
    EXPECT_DOUBLE_EQ(full->userScaleSet(), 2.0);
    EXPECT_DOUBLE_EQ(half->userScaleSet(), 1.0);

    const std::vector<DrawCall>& a = full->calls();
    const std::vector<DrawCall>& b = half->calls();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 50u);
    // Fonts are hinted to the device's pixels, so a text measures a little
    // wider or narrower at another scale and what is placed by its width
    // moves with it; everything else stands where it stood.
    for (size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "call " << i << " " << a[i].text.utf8_string());
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].text, b[i].text);
        EXPECT_NEAR(a[i].x, b[i].x, 2 + a[i].width / 12);
        EXPECT_NEAR(a[i].y, b[i].y, 2);
        EXPECT_NEAR(a[i].x2, b[i].x2, 2);
        EXPECT_NEAR(a[i].y2, b[i].y2, 2);
    }
    for (const auto* dc : {full.get(), half.get()}) {
        EXPECT_EQ(dc->lines().front().x, static_cast<int>(kLeft));
        EXPECT_EQ(dc->lines().front().x2, static_cast<int>(kRight));
        EXPECT_EQ(dc->bitmaps().front().x, static_cast<int>(kRight - 93));
    }
}

TEST_F(ReportDrawingTest, AMemoryDCStrokesTheGridAsOnePathThatLooksTheSame)
{
    // A memory DC draws a grid's lines through its graphics context in one
    // path; the recording DC takes them line by line. The pages look alike.
    VORK_PRINT r;
    rpt::buildSampleReport(r);
    r.VORKP_ejectPage();
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const wxImage onePath = rpt::renderPage(r, page, setup);
        const wxImage lineByLine = draw(r, page)->image();
        ASSERT_EQ(onePath.GetSize(), lineByLine.GetSize());
        int differ = 0, shaded = 0, inked = 0;
        for (int y = 0; y < onePath.GetHeight(); ++y)
            for (int x = 0; x < onePath.GetWidth(); ++x) {
                const int a = onePath.GetRed(x, y), b = lineByLine.GetRed(x, y);
                differ += (a < 128) != (b < 128);
                shaded += std::abs(a - b) > 8;
                inked += b < 128;
            }
        EXPECT_GT(inked, 10000);
        EXPECT_EQ(differ, 0);
        // Only at a grid's outer corners, where line by line two round caps
        // overlap, is a pixel a shade darker.
        EXPECT_LE(shaded, 12);
    }
}

TEST_F(ReportDrawingTest, NoDeviceContextIsReportedAndNothingDrawn)
{
    VORK_PRINT r;
    r.VORKP_addLine("a");
    r.VORKP_ejectPage();
    r.SetDC(nullptr);
    gui::MessageBoxSeen seen;
    bool drawn = true;
    wxTEST_DIALOG(drawn = r.OnPrintPage(1), gui::ExpectMessageBox(&seen));
    EXPECT_FALSE(drawn);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.message, "There was a problem getting a DC.\n");
    EXPECT_EQ(seen.caption, "Message");
    EXPECT_TRUE(seen.style & wxOK);
    EXPECT_TRUE(seen.style & wxCENTRE);
}

TEST_F(ReportDrawingTest, PixelsOfARuleAPictureAndTheHeaderText)
{
    VORK_PRINT r;
    r.VORKP_init("Pixels", nullptr);
    r.VORKP_addLine("x");
    r.VORKP_addLine("<LINE>");
    r.VORKP_ejectPage();
    const auto dc = draw(r, 1);
    const wxImage image = dc->image();
    const double s = dc->userScaleSet();

    auto dark = [&](int x, int y) {
        return image.GetRed(x, y) < 128 && image.GetGreen(x, y) < 128 && image.GetBlue(x, y) < 128;
    };
    auto inkIn = [&](const wxRect& logical) {
        int count = 0;
        for (int y = static_cast<int>(logical.y * s); y < (logical.y + logical.height) * s; ++y)
            for (int x = static_cast<int>(logical.x * s); x < (logical.x + logical.width) * s; ++x)
                if (image.GetRed(x, y) < 200 || image.GetBlue(x, y) < 200)
                    ++count;
        return count;
    };

    // The rule is a dark line across the text area.
    const std::vector<Segment> body = bodyLines(*dc);
    ASSERT_EQ(body.size(), 1u);
    const int yRule = static_cast<int>(std::get<1>(body[0]) * s);
    int darkOnRule = 0;
    const int from = static_cast<int>(std::ceil(kLeft * s)) + 1;
    const int to = static_cast<int>(kRight) * static_cast<int>(s) - 1;
    for (int x = from; x < to; ++x)
        if (dark(x, yRule) || dark(x, yRule + 1))
            ++darkOnRule;
    EXPECT_EQ(darkOnRule, to - from);

    // The Reading picture and every header text leave ink where they stand.
    const DrawCall reading = dc->bitmaps().front();
    EXPECT_GT(inkIn({reading.x, reading.y, reading.width, reading.height}),
              reading.width * reading.height * s * s / 8);
    for (const wxString& text : {wxString("M"), wxString("orvane"), wxString("Lumora"),
                                 wxString("Pixels"), wxString("page 1  of  1")}) {
        const DrawCall t = only(*dc, text);
        EXPECT_GT(inkIn({t.x, t.y, t.width, t.height}), 20) << text.utf8_string();
    }
}
