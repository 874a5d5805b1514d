/*
 * Checks the report model VORK_PRINT without drawing anything: how added lines, markup and page
 * breaks fill mvecLines and mvecPages, how the line budget mintLinesLeft counts down and refills,
 * what the constructor and margin setter leave behind, and how grids spread over the parallel
 * arrays mvecColWidths, mvecColFonts, mvecColAligns, mvecGrids, mvecCells and mvecCellLines.
 * mvecPages holds two indices into mvecLines per page, its first and last line, so the page count
 * is half its size. Each test builds its own report, and the fixture registers the image handlers
 * before the report's pictures load.
 */
#include "tests/report/report_support.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <vector>

namespace {

class ReportModelTest : public ::testing::Test {
protected:
    void SetUp() override { rpt::ensureImageHandlers(); }
};

// Holds the four values that GetPageInfo writes through pointers, so that one comparison checks
// them all.
struct PageInfo {
    int minPage, maxPage, from, to;
    bool operator==(const PageInfo& o) const
    {
        return minPage == o.minPage && maxPage == o.maxPage && from == o.from && to == o.to;
    }
};

PageInfo pageInfo(VORK_PRINT& r)
{
    PageInfo p{};
    r.GetPageInfo(&p.minPage, &p.maxPage, &p.from, &p.to);
    return p;
}

// One scenario: the lines fed in, the lines expected in mvecLines, the expected first/last pairs
// in mvecPages, and the budget expected afterwards.
struct LinesCase {
    const char* name;
    std::vector<wxString> added;
    std::vector<wxString> stored;
    std::vector<int> pages;
    int linesLeft;
};

} // namespace

TEST_F(ReportModelTest, LinesMarkupAndPageBreaks)
{
    // A line that starts with '<' is markup: it is stored but takes no budget. Only the exact text
    // "<EJECT>" breaks a page, and it is not stored. A page with no lines gets a last index one
    // below its first, as in {0,-1}. In "two breaks in a row", line a is index 0, the first break
    // closes {0,0}, the second closes the empty page {1,0}, b becomes index 1, and the third break
    // closes {1,1}.
    const LinesCase cases[] = {
        {"no lines", {}, {}, {}, 55},
        {"break first", {"<EJECT>"}, {}, {0, -1}, 55},
        {"text then break", {"a", "b", "<EJECT>"}, {"a", "b"}, {0, 1}, 55},
        {"two breaks in a row",
         {"a", "<EJECT>", "<EJECT>", "b", "<EJECT>"},
         {"a", "b"},
         {0, 0, 1, 0, 1, 1},
         55},
        {"lines after the last break stay open", {"a", "<EJECT>", "b"}, {"a", "b"}, {0, 0}, 54},
        {"lower-case break is markup", {"<eject>"}, {"<eject>"}, {}, 55},
        {"break with a blank in front is text", {" <EJECT>"}, {" <EJECT>"}, {}, 54},
        {"break with a blank after is markup", {"<EJECT> "}, {"<EJECT> "}, {}, 55},
        {"empty and blank lines count", {"", " "}, {"", " "}, {}, 53},
        {"rule and other markup take nothing", {"<LINE>", "<NOTE>", "<"}, {"<LINE>", "<NOTE>", "<"}, {}, 55},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        VORK_PRINT r;
        // Starting from the initial budget lets the "no lines" case compare 55.
        int left = r.mintLinesLeft;
        for (const wxString& line : c.added)
            left = r.VORKP_addLine(line);
        EXPECT_EQ(r.mvecLines, c.stored);
        EXPECT_EQ(r.mvecPages, c.pages);
        EXPECT_EQ(left, c.linesLeft);
        EXPECT_EQ(r.mintLinesLeft, c.linesLeft);
        // Only closed pages count. A page still open after the last break is not in mvecPages.
        const int pages = static_cast<int>(c.pages.size() / 2);
        // Pages are numbered from 1. With no closed pages, this expects {1,0,1,0}.
        EXPECT_TRUE(pageInfo(r) == (PageInfo{1, pages, 1, pages}));
        EXPECT_EQ(r.HasPage(1), pages >= 1);
        EXPECT_FALSE(r.HasPage(0));
        EXPECT_FALSE(r.HasPage(pages + 1));
    }
}

TEST_F(ReportModelTest, BudgetCountsDownPastZeroAndRefillsOnABreak)
{
    VORK_PRINT r;
    int left = 0;
    for (int i = 0; i < 55; ++i)
        left = r.VORKP_addLine("line");
    EXPECT_EQ(left, 0);
    // The budget goes negative instead of stopping at zero.
    EXPECT_EQ(r.VORKP_addLine("one more"), -1);
    EXPECT_TRUE(r.mvecPages.empty()) << "the budget never breaks a page by itself";
    EXPECT_EQ(r.VORKP_addLine("<EJECT>"), 55);
    // 56 lines sit at indices 0 to 55, so the one page is {0,55}, and the break refills the
    // budget.
    EXPECT_EQ(r.mvecPages, (std::vector<int>{0, 55}));

    // Grid rows take one line each, whatever their cells hold.
    r.VORKP_defineGrid({0, 10, 10}, {nullptr, nullptr}, {0, 0});
    // Defining a grid takes no budget.
    EXPECT_EQ(r.mintLinesLeft, 55);
    EXPECT_EQ(r.VORKP_addGridRow({"a", "b"}, {0, 0}), 54);
    EXPECT_EQ(r.VORKP_addGridRow({"", ""}, {0, 0}), 53);
}

TEST_F(ReportModelTest, LandscapeBudgetIs37)
{
    VORK_PRINT r;
    EXPECT_EQ(r.mintLinesLeft, 55);
    r.mpPrintData->SetOrientation(wxLANDSCAPE);
    r.VORKP_setMargins(10, 10, 10, 10);
    // The budget is checked only after VORKP_setMargins, and it then reflects the landscape
    // orientation.
    EXPECT_EQ(r.mintLinesLeft, 37);
    r.VORKP_addLine("a");
    // A break refills to the landscape value, not to the portrait 55.
    EXPECT_EQ(r.VORKP_addLine("<EJECT>"), 37);
    r.VORKP_ejectPage();
    // VORKP_ejectPage also refills to 37.
    EXPECT_EQ(r.mintLinesLeft, 37);
}

TEST_F(ReportModelTest, ConstructionAndMargins)
{
    VORK_PRINT r;
    EXPECT_EQ(r.GetTitle(), "");
    EXPECT_EQ(r.mpPrintData->GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(r.mpPrintData->GetOrientation(), wxPORTRAIT);
    EXPECT_FLOAT_EQ(r.mfltMarginLeft, 12.55f);
    EXPECT_FLOAT_EQ(r.mfltMarginRight, 12.55f);
    EXPECT_FLOAT_EQ(r.mfltMarginTop, 17.57f);
    EXPECT_FLOAT_EQ(r.mfltMarginBottom, 12.55f);
    ASSERT_NE(r.mpFontBody, nullptr);
    EXPECT_TRUE(r.mpFontBody->IsOk());
    EXPECT_EQ(r.mpFontBody->GetPointSize(), 12);
    EXPECT_EQ(r.mpFontBody->GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(r.mpFontBody->GetStyle(), wxFONTSTYLE_NORMAL);
    // A second, temporary report gets the very same pointer, so the body font comes from a shared
    // cache.
    EXPECT_EQ(r.mpFontBody, VORK_PRINT().mpFontBody) << "one cached font of the font list";
    ASSERT_TRUE(r.mpBmpReading && r.mpBmpReading->IsOk());
    EXPECT_EQ(r.mpBmpReading->GetSize(), wxSize(88, 60));
    ASSERT_TRUE(r.mpBmpRuler && r.mpBmpRuler->IsOk());
    EXPECT_EQ(r.mpBmpRuler->GetSize(), wxSize(700, 18));
    // Dialog data, preview and parent stay null until printing, previewing or VORKP_init sets
    // them.
    EXPECT_EQ(r.mpPrintDialogData, nullptr);
    EXPECT_EQ(r.mpPreview, nullptr);
    EXPECT_EQ(r.mpParent, nullptr);

    // Arguments come left, right, top, bottom.
    r.VORKP_setMargins(14, 15, 10, 11);
    EXPECT_FLOAT_EQ(r.mfltMarginLeft, 14);
    EXPECT_FLOAT_EQ(r.mfltMarginRight, 15);
    EXPECT_FLOAT_EQ(r.mfltMarginTop, 10);
    EXPECT_FLOAT_EQ(r.mfltMarginBottom, 11);

    wxFrame parent(nullptr, wxID_ANY, "parent");
    r.VORKP_init("My title", &parent);
    EXPECT_EQ(r.mstrReportTitle, "My title");
    EXPECT_EQ(r.mpParent, &parent);
}

TEST_F(ReportModelTest, MissingPicturesLeaveInvalidBitmapsAndAReport)
{
    // One picture is removed, and the other is replaced with bytes that are not a JPEG, so the two
    // loads fail in different ways.
    gui::ScopedDataDir dir([](const wxString& data) {
        wxRemoveFile(data + "/icons/Reading.jpg");
        // Not a JPEG at all.
        wxFile bad(data + "/icons/ruler.jpg", wxFile::write);
        bad.Write("not a picture");
    });
    gui::LogCatcher log;
    int destroyed = 0;
    // The report raises destroyed when it is destroyed, which shows that it is freed exactly once.
    auto r = std::make_unique<rpt::CountingReport>(&destroyed);
    EXPECT_FALSE(r->mpBmpReading->IsOk());
    EXPECT_FALSE(r->mpBmpRuler->IsOk());
    r->VORKP_addLine("still a report");
    r->VORKP_ejectPage();
    EXPECT_TRUE(r->HasPage(1));
    // A page still renders with both bitmaps invalid.
    const wxImage page = rpt::renderPage(*r, 1, rpt::PageSetup());
    EXPECT_TRUE(page.IsOk());
    // The library reports each picture that it could not load.
    wxString shown;
    for (const wxString& text : log.shown())
        shown += text + "\n";
    EXPECT_TRUE(shown.Contains("Reading.jpg")) << shown.utf8_string();
    EXPECT_TRUE(shown.Contains("ruler.jpg")) << shown.utf8_string();
    r.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ReportModelTest, GridsRecordColumnsCellsAndTheirNumbers)
{
    VORK_PRINT r;
    wxFont* bold = r.mpFaces->font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);

    // First grid: five columns, the x offset first in the widths.
    r.VORKP_defineGrid({55, 120, 150, 138, 97, 50}, {bold, nullptr, nullptr, nullptr, bold},
                       {wxLEFT, wxLEFT, wxRIGHT, wxRIGHT, wxLEFT});
    r.VORKP_addGridRow({"a", "b", "c", "d", "e"}, {3, 3, 1, 2, 0});
    r.VORKP_endGrid();
    EXPECT_EQ(r.mvecColWidths, (std::vector<int>{55, 120, 150, 138, 97, 50}));
    // Fonts and alignments are padded with nullptr and 0 to the length of the widths, so index i
    // means the same entry in all three arrays. wxLEFT is 16 and wxRIGHT is 32.
    EXPECT_EQ(r.mvecColFonts, (std::vector<wxFont*>{bold, nullptr, nullptr, nullptr, bold, nullptr}));
    EXPECT_EQ(r.mvecColAligns, (std::vector<int>{16, 16, 32, 32, 16, 0}));
    // Each grid adds four ints: the first and last index of its widths in mvecColWidths, then its
    // first cell and one past its last cell in mvecCells.
    EXPECT_EQ(r.mvecGrids, (std::vector<int>{0, 5, 0, 5}));
    EXPECT_EQ(r.mvecCellLines, (std::vector<int>{3, 3, 1, 2, 0}));

    // Second grid closed without rows; third with extra widths and codes,
    // which are not used.
    r.VORKP_defineGrid({5, 40}, {nullptr}, {1});
    r.VORKP_endGrid();
    // The two fonts make two columns, so the width 99 and the align code 16 are dropped. Widths
    // land at 8 to 10 and cells at 5 to 8, giving {8,10,5,9}.
    r.VORKP_defineGrid({0, 10, 20, 99}, {nullptr, nullptr}, {32, 1, 16});
    r.VORKP_addGridRow({"x", "y"}, {1, 2});
    r.VORKP_addGridRow({"z", "w"}, {0, 3});
    r.VORKP_endGrid();

    // Each grid becomes one markup line: "<GRID>" followed by the offset of its quadruple in
    // mvecGrids, here 0, 4 and 8.
    EXPECT_EQ(r.mvecLines, (std::vector<wxString>{"<GRID>0", "<GRID>4", "<GRID>8"}));
    EXPECT_EQ(r.mvecGrids, (std::vector<int>{0, 5, 0, 5, 6, 7, 5, 5, 8, 10, 5, 9}));
    EXPECT_EQ(r.mvecColWidths.size(), r.mvecColFonts.size());
    EXPECT_EQ(r.mvecColWidths.size(), r.mvecColAligns.size());
    EXPECT_EQ(r.mvecColWidths, (std::vector<int>{55, 120, 150, 138, 97, 50, 5, 40, 0, 10, 20}));
    EXPECT_EQ(r.mvecCells, (std::vector<wxString>{"a", "b", "c", "d", "e", "x", "y", "z", "w"}));
    EXPECT_EQ(r.mintLinesLeft, 55 - 3) << "three rows; the grid lines are markup";
}

TEST_F(ReportModelTest, GridCallsThatBreakTheRulesKeepTheArraysInStep)
{
    VORK_PRINT r;
    // Too few widths and alignments, too few line codes.
    r.VORKP_defineGrid({7}, {nullptr, nullptr, nullptr}, {1});
    // The missing line codes are padded with 0.
    r.VORKP_addGridRow({"a", "b", "c"}, {2});
    // A second grid opened while the first is still open.
    r.VORKP_defineGrid({0, 10}, {nullptr}, {0});
    r.VORKP_endGrid();
    r.VORKP_endGrid(); // nothing open any more

    EXPECT_EQ(r.mvecColWidths, (std::vector<int>{7, 0, 0, 0, 0, 10}));
    EXPECT_EQ(r.mvecColAligns, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.mvecCellLines, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(r.mvecGrids, (std::vector<int>{0, 3, 0, 3, 4, 5, 3, 3}));
    EXPECT_EQ(r.mvecLines, (std::vector<wxString>{"<GRID>0", "<GRID>4"}));
}

TEST_F(ReportModelTest, TextAndListItemsBreakThePageAfterThem)
{
    VORK_PRINT r;
    // The text is split at newlines and empty lines are dropped. A page break follows, closing
    // {0,2}.
    r.VORKP_addText("first\n\nsecond\n<LINE>\n");
    EXPECT_EQ(r.mvecLines, (std::vector<wxString>{"first", "second", "<LINE>"}));
    EXPECT_EQ(r.mvecPages, (std::vector<int>{0, 2}));

    wxFrame frame(nullptr, wxID_ANY, "list");
    auto* text = new wxTextCtrl(&frame, wxID_ANY, "one\n\nthree", wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE);
    // List items keep their empty line, and a page break closes {3,5} after them.
    r.VORKP_addListItems(text);
    EXPECT_EQ(r.mvecLines, (std::vector<wxString>{"first", "second", "<LINE>", "one", "", "three"}));
    EXPECT_EQ(r.mvecPages, (std::vector<int>{0, 2, 3, 5}));

    // Here VORKP_addLineList leaves lines and pages as they were.
    r.VORKP_addLineList({"ignored", "too"});
    EXPECT_EQ(r.mvecLines.size(), 6u);
    EXPECT_EQ(r.mvecPages.size(), 4u);
}
