#include "tests/harness/gui_test.h"

#include "report/report_layout.h"

#include <algorithm>
#include <cmath>

using namespace report;

TEST(ReportLayout, PageGeometryFromResolutionsAndDcWidth)
{
    struct Case {
        const char* name;
        PageMetrics page;
        double userScale;
    };
    const Margins margins{12.55f, 17.57f, 12.55f, 12.55f};
    const Case cases[] = {
        {"printer at twice the screen", {96, 192, 1632, 1632, 216, 279}, 2.0},
        {"preview at half the page width", {96, 192, 816, 1632, 216, 279}, 1.0},
        {"600 dpi printer", {96, 600, 5100, 5100, 216, 279}, 6.25},
        {"preview of a 600 dpi page", {96, 600, 510, 5100, 216, 279}, 0.625},
        {"72 dpi screen", {72, 720, 6120, 6120, 216, 279}, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGeometry g = pageGeometry(c.page, margins);
        EXPECT_NEAR(g.userScale, c.userScale, 1e-6);
        // Logical units are screen pixels: the page does not depend on the
        // printer or on the size of the DC.
        const float u = c.page.ppiScreen / 25.4f;
        EXPECT_NEAR(g.unitsPerMM, u, 1e-4);
        EXPECT_NEAR(g.centreMM, 12.55f + (216 - 25.1f) / 2, 1e-4);
        EXPECT_NEAR(g.bottomMM, 279 - 12.55f, 1e-4);
        EXPECT_NEAR(g.left, 12.55f * u, 1e-3);
        EXPECT_NEAR(g.top, 17.57f * u, 1e-3);
        EXPECT_NEAR(g.right, (216 - 12.55f) * u, 1e-3);
        EXPECT_NEAR(g.centre, (12.55f + (216 - 25.1f) / 2) * u, 1e-3);
        EXPECT_NEAR(g.bottom, (279 - 12.55f) * u, 1e-3);
    }
    // At 96 ppi the Letter page's margin lines fall here.
    const PageGeometry g = pageGeometry(cases[0].page, margins);
    EXPECT_EQ(static_cast<int>(g.left), 47);
    EXPECT_EQ(static_cast<int>(g.top), 66);
    EXPECT_EQ(static_cast<int>(g.right), 768);
    EXPECT_EQ(static_cast<int>(g.centre), 408);
    EXPECT_EQ(static_cast<int>(g.bottom), 1007);
}

TEST(ReportLayout, PageGeometryWithoutFiguresStaysFinite)
{
    const PageGeometry g = pageGeometry({0, 0, 0, 0, 216, 279}, {10, 10, 10, 10});
    EXPECT_TRUE(std::isfinite(g.userScale));
    EXPECT_TRUE(std::isfinite(g.left));
    EXPECT_TRUE(std::isfinite(g.bottom));
}

TEST(ReportLayout, CellTextByAlignment)
{
    struct Case {
        int align;
        float x, xNext;
        int w;
        int expected;
    };
    const Case cases[] = {
        {16, 100, 200, 40, 103},    // left: 3 inside the left edge
        {0, 100, 200, 40, 103},     // 0 is left too
        {7, 100, 200, 40, 103},     // so is any unknown code
        {32, 100, 200, 40, 157},    // right: ends 3 inside the right edge
        {1, 100, 200, 40, 130},     // centred
        {1, 100, 200, 41, 130},     // the half width is an integer half
        {1, 100.5f, 201.5f, 40, 131}, // truncated toward zero after
        {32, 57.43f, 112.43f, 30, 79},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "align " << c.align << " w " << c.w);
        EXPECT_EQ(cellTextX(c.x, c.xNext, c.w, c.align), c.expected);
    }
}

TEST(ReportLayout, CentringAndFooter)
{
    EXPECT_EQ(centredX(408.17f, 100), 358);
    EXPECT_EQ(centredX(408.17f, 101), 358);
    EXPECT_EQ(centredX(408.9f, 0), 408);
    EXPECT_EQ(footerText(2, 3), "page 2  of  3");
    EXPECT_EQ(footerText(1, 1), "page 1  of  1");
    EXPECT_EQ(footerText(10, 12), "page 10  of  12");
}

TEST(ReportLayout, MakerNameIsCutBeforeEveryCapital)
{
    struct Case {
        const char* name;
        std::vector<std::pair<wxString, bool>> pieces;
    };
    const Case cases[] = {
        {"Morvane", {{"M", true}, {"orvane", false}}},
        {"Big Red Co", {{"B", true}, {"ig ", false}, {"R", true}, {"ed ", false}, {"C", true}, {"o", false}}},
        {"IBM", {{"I", true}, {"B", true}, {"M", true}}},
        {"the Works", {{"the ", false}, {"W", true}, {"orks", false}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<NamePiece> got = splitMakerName(c.name);
        ASSERT_EQ(got.size(), c.pieces.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.pieces[i].first);
            EXPECT_EQ(got[i].capital, c.pieces[i].second);
        }
    }
    EXPECT_STREQ(kMakerName, "Morvane");
    EXPECT_STREQ(kProductName, "Lumora");
    EXPECT_EQ(wxString(kVersionLine).Left(6), "v2.02 ");
}

TEST(ReportLayout, AShrunkPageKeepsItsMarginsOnThePaper)
{
    const Margins margins{14, 10, 14, 10};
    for (const PageMetrics& page : {PageMetrics{96, 192, 1632, 1632, 216, 279},
                                    PageMetrics{96, 192, 816, 1632, 216, 279},
                                    PageMetrics{96, 300, 2480, 2480, 210, 297}}) {
        SCOPED_TRACE(page.dcWidth);
        const PageGeometry full = pageGeometry(page, margins);
        EXPECT_DOUBLE_EQ(full.fit, 1.0);
        const double k = 0.8;
        const PageGeometry g = pageGeometry(page, margins, k);
        EXPECT_NEAR(g.fit, k, 1e-6);
        EXPECT_NEAR(g.userScale, full.userScale * k, 1e-6);
        // On the paper (units times k) the top and bottom margin lines and
        // the middle stand where they stand at full size ...
        EXPECT_NEAR(g.top * k, full.top, 1e-3);
        EXPECT_NEAR(g.bottom * k, full.bottom, 1e-3);
        EXPECT_NEAR(g.centre * k, full.centre, 1e-3);
        // ... and the full width between the side margins keeps its units,
        // centred, inside the side margins.
        EXPECT_NEAR(g.right - g.left, full.right - full.left, 1e-3);
        EXPECT_NEAR((g.left + g.right) / 2, g.centre, 1e-3);
        EXPECT_GT(g.left * k, full.left);
        EXPECT_LT(g.right * k, full.right);
        EXPECT_NEAR(g.unitsPerMM * k, full.unitsPerMM, 1e-4);
        EXPECT_NEAR(g.centreMM, full.centreMM, 1e-4);
        EXPECT_NEAR(g.bottomMM, full.bottomMM, 1e-4);
    }
    // A share of 1 or more, or none, is the full-size page.
    for (const double k : {1.0, 1.5, 0.0, -1.0}) {
        const PageGeometry g = pageGeometry({96, 192, 1632, 1632, 216, 279}, margins, k);
        EXPECT_DOUBLE_EQ(g.fit, 1.0);
        EXPECT_DOUBLE_EQ(g.userScale, 2.0);
    }
}

TEST(ReportLayout, TheFitIsTheShareAtWhichTheFullestPageFits)
{
    // Letter at 96 ppi with margins of 10 mm at the top and bottom.
    const float top = 10 * 96 / 25.4f, bottom = (279 - 10) * 96 / 25.4f;
    const float room = bottom - top;
    // A page that fits as it is, to the unit, is drawn at full size.
    const PageHeights fits{150, static_cast<int>(room) - 150 - 15 - kFooterGap - 2, 15};
    EXPECT_DOUBLE_EQ(fitScale(top, bottom, fits), 1.0);
    // The printed plan's first page: 44 rows, the header row and five text
    // lines under a header of about 146 units.
    const PageHeights plan{146, 5 * 19 + 45 * 20, 15};
    const double k = fitScale(top, bottom, plan);
    EXPECT_LT(k, 1.0);
    // At that share the room in units, (bottom - top) / k, holds the page
    // with the gap above the footer rule, to the unit.
    const double need = plan.header + plan.tallestBody + plan.footer + kFooterGap;
    EXPECT_GE(room / k, need);
    EXPECT_LE(room / k, need + 3);
    // Nothing to go by: full size.
    EXPECT_DOUBLE_EQ(fitScale(top, top, plan), 1.0);
    EXPECT_DOUBLE_EQ(fitScale(top, bottom, {0, 0, 0}), 1.0);
}

TEST(ReportLayout, TitleLinesShrinkThenWrapAtTheBodySize)
{
    // A face in which every character is points / 2 units wide; the
    // ellipsis as wide as any other.
    int measured = 0;
    size_t longest = 0;
    const TitleWidth width = [&](int points, const wxString& text) {
        ++measured;
        longest = std::max(longest, text.length());
        return static_cast<int>(text.length()) * points / 2;
    };
    const int room = 660; // 60 characters at 22 points, 110 at 12
    const wxString ellipsis(wxChar(0x2026));
    struct Case {
        const char* name;
        wxString title;
        int points;
        std::vector<wxString> lines;
    };
    const wxString words110 = wxString('a', 50) + " " + wxString('b', 59); // 110 in all
    const Case cases[] = {
        {"fits", "Twenty characters ok", 22, {"Twenty characters ok"}},
        {"exactly the room", wxString('x', 60), 22, {wxString('x', 60)}},
        {"a size smaller", wxString('x', 62), 21, {wxString('x', 62)}},
        {"down to the body size", wxString('x', 110), 12, {wxString('x', 110)}},
        {"two lines after a word", words110 + " " + wxString('c', 40), 12,
         {wxString('a', 50) + " " + wxString('b', 59), wxString('c', 40)}},
        {"one word broken", wxString('x', 150), 12, {wxString('x', 110), wxString('x', 40)}},
        {"cut with an ellipsis", wxString('x', 300), 12,
         {wxString('x', 110), wxString('x', 109) + ellipsis}},
        {"no blank before the ellipsis", wxString('x', 110) + wxString('y', 108) + "  zz", 12,
         {wxString('x', 110), wxString('y', 108) + ellipsis}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TitleLines t = titleLines(c.title, room, 22, 12, width);
        EXPECT_EQ(t.points, c.points);
        EXPECT_EQ(t.lines, c.lines);
        for (const wxString& line : t.lines)
            EXPECT_LE(width(t.points, line), room);
    }
    // A title of tens of thousands of characters is measured whole once
    // and otherwise in pieces no longer than the room.
    measured = 0;
    longest = 0;
    wxString huge;
    for (int i = 0; i < 5041; ++i)
        huge += "a long title "; // 65,533 characters
    const TitleLines t = titleLines(huge + "x", room, 22, 12, width);
    ASSERT_EQ(t.lines.size(), 2u);
    EXPECT_TRUE(t.lines[1].EndsWith(ellipsis));
    EXPECT_TRUE(huge.StartsWith(t.lines[0] + " "));
    EXPECT_LT(measured, 40);
    int whole = 0;
    const TitleWidth counting = [&](int points, const wxString& text) {
        whole += text.length() > static_cast<size_t>(room) + 1; // a piece and its ellipsis
        return width(points, text);
    };
    titleLines(huge, room, 22, 12, counting);
    EXPECT_EQ(whole, 1);
}
