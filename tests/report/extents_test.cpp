#include "tests/harness/gui_test.h"

#include "report/report_extents.h"
#include "report/report_fonts.h"

#include <wx/dcmemory.h>

namespace {

// A memory DC at a share of a printer page, as a page of the report has.
class TextExtentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.SelectObject(bmp);
        dc.SetUserScale(1.68, 1.68);
    }
    wxSize direct(const wxString& text)
    {
        wxSize e;
        dc.GetTextExtent(text, &e.x, &e.y);
        return e;
    }
    wxBitmap bmp{400, 100, 24};
    wxMemoryDC dc;
    report::TextExtents extents;
    report::FontFaces faces;
};

} // namespace

TEST_F(TextExtentsTest, NumbersInAFixedWidthFontAreMeasuredOnceForEachLength)
{
    wxFont* body = faces.font(12, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL);
    ASSERT_TRUE(body->IsFixedWidth());
    dc.SetFont(*body);
    for (int n = 1; n <= 2000; n += 7) {
        const wxString text = wxString::Format("%d  ", n);
        SCOPED_TRACE(text.utf8_string());
        EXPECT_EQ(extents.of(dc, body, text), direct(text));
    }
    // Lengths 3 to 6, each measured with a second text of its length.
    EXPECT_LE(extents.measured(), 8);
    for (const char* text : {"my day off", "I'll read from page ", " To page  ", "", " "}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(extents.of(dc, body, text), direct(text));
        EXPECT_EQ(extents.of(dc, body, text), direct(text));
    }
    // Each of the texts once, and the blank, a number's length too, twice.
    EXPECT_LE(extents.measured(), 8 + 4 + 2);
}

TEST_F(TextExtentsTest, OtherTextsAreMeasuredOnceEach)
{
    wxFont* bold = faces.font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    ASSERT_FALSE(bold->IsFixedWidth());
    dc.SetFont(*bold);
    const wxString texts[] = {"111  ", "888  ", "Lumora", "111  ", "Lumora"};
    for (const wxString& text : texts)
        EXPECT_EQ(extents.of(dc, bold, text), direct(text)) << text.utf8_string();
    // Not by length: in a proportional font the blank is narrower than a digit.
    EXPECT_EQ(extents.measured(), 3);

    // Cleared, as when the kind of page changes, everything is measured anew.
    extents.clear();
    dc.SetUserScale(0.84, 0.84);
    EXPECT_EQ(extents.of(dc, bold, "Lumora"), direct("Lumora"));
    EXPECT_EQ(extents.measured(), 1);
}
