// What the calendar paints: cells, day colours and fonts, the header, holidays.

#include "tests/calendar/calendar_host.h"
#include "tests/harness/gui_test.h"

#include "calendar/calendar_grid.h"

#include <string>

namespace {

// Builds a colour from the pixel's red, green and blue bytes only, so it compares equal to colours
// such as *wxWHITE and to the values from dayBackground.
wxColour px(const wxImage& img, int x, int y)
{
    return wxColour(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y));
}

// A background colour of its own for every day number.
wxColour dayBackground(int day)
{
    // Red climbs by 8 a day while blue falls by 8, so day 1 is (8, 100, 242) and day 31 is (248,
    // 100, 2). All 31 colours differ from one another, stay within 0..255, and none is white.
    return wxColour(8 * day, 100, 250 - 8 * day);
}

// The day number whose own background is at (x, y), or 0.
int dayAt(const wxImage& img, int x, int y)
{
    // Compares the pixel with every day's colour in turn. Because those colours are all distinct,
    // at most one day can match. Text ink, white gaps and any other colour give 0.
    const wxColour c = px(img, x, y);
    for (int day = 1; day <= 31; ++day)
        if (c == dayBackground(day))
            return day;
    return 0;
}

// Pixels in the rectangle that are not of the colour given.
int inkIn(const wxImage& img, const wxRect& r, const wxColour& background)
{
    int n = 0;
    // GetBottom and GetRight are the last row and column inside the rectangle, so both bounds are
    // inclusive. An empty rectangle counts 0.
    for (int y = r.y; y < r.GetBottom() + 1; ++y)
        for (int x = r.x; x < r.GetRight() + 1; ++x)
            if (px(img, x, y) != background)
                ++n;
    return n;
}

// How much ink a rectangle holds: the red channel falls under black and blue ink alike.
long coverage(const wxImage& img, const wxRect& r)
{
    // A white pixel adds 0, while black (0,0,0) and pure blue (0,0,255) each add 255. This lets
    // plain black digits and bold blue digits be weighed on one scale.
    long sum = 0;
    for (int y = r.y; y <= r.GetBottom(); ++y)
        for (int x = r.x; x <= r.GetRight(); ++x)
            sum += 255 - img.GetRed(x, y);
    return sum;
}

// The day number's text width in the control's own font.
int textWidth(const CalendarCtrl* cal, int day)
{
    int w = 0, h = 0;
    // No font is passed, so this width is in the window's font, whatever font a day's attribute
    // carries; the draw tests place day text from this width.
    cal->GetTextExtent(wxString::Format("%d", day), &w, &h);
    return w;
}

wxFont romanFont(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL)
{
    return wxFont(points, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, weight);
}

void giveEveryDayItsBackground(CalendarCtrl* cal)
{
    // Colours all 31 attribute slots, even for shorter months, so any day cell the grid shows can
    // be identified by dayAt. Refresh asks for a repaint before the caller grabs the client area.
    for (unsigned day = 1; day <= 31; ++day)
        cal->GetAttr(day)->SetBackgroundColour(dayBackground(static_cast<int>(day)));
    cal->Refresh();
}

} // namespace

TEST(CalendarDraw, DaysStandInTheirCellsCentredOnePixelDown)
{
    struct Case {
        wxDateTime date;
        long style;
    };
    // February 2009 starts on a Sunday and fits four rows Sunday-first, leaving rows 5 and 6
    // blank. January 2005 starts on a Saturday and needs all six rows Sunday-first. Each month is
    // tried with both week starts.
    const Case cases[] = {
        {ymd(2009, 2, 10), wxRAISED_BORDER},
        {ymd(2009, 2, 10), wxRAISED_BORDER | wxCAL_MONDAY_FIRST},
        {ymd(2005, 1, 20), wxRAISED_BORDER},
        {ymd(2005, 1, 20), wxRAISED_BORDER | wxCAL_MONDAY_FIRST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.FormatISODate().utf8_string() +
                     ((c.style & wxCAL_MONDAY_FIRST) ? " monday first" : " sunday first"));
        CalendarOptions options;
        options.date = c.date;
        options.style = c.style;
        CalendarHost host(options);
        CalendarCtrl* cal = host.cal;
        giveEveryDayItsBackground(cal);
        const wxImage img = grabClient(cal);
        // Row 0 is the header, so grid cell i lies in row i / 7 + 1, column i % 7.
        const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
        const bool mondayFirst = (c.style & wxCAL_MONDAY_FIRST) != 0;
        const wxDateTime start = calgrid::startDate(c.date, mondayFirst);
        // 42 cells, six rows of seven, walked from the grid's first shown date.
        for (int i = 0; i < 42; ++i) {
            const int row = i / 7 + 1, col = i % 7;
            const wxDateTime d = start + wxDateSpan::Days(i);
            const wxRect cell(col * W, row * H, W, H);
            // The theme's rounded border reaches over the client's outer pixel columns.
            const wxRect inside = cell.Intersect(wxRect(img.GetSize()).Deflate(1, 0));
            // Cells outside the month must hold only white, with no background colour and no
            // digits.
            if (d.GetMonth() != c.date.GetMonth()) {
                EXPECT_EQ(inkIn(img, inside, *wxWHITE), 0) << "blank cell " << row << "," << col;
                continue;
            }
            const int day = d.GetDay();
            // The expected text origin is the column start plus half the spare width, e.g. column
            // 3, W 30, text 16 wide gives 97.
            const int x = calgrid::dayTextX(col, W, textWidth(cal, day));
            const int y = row * H + 1;
            // The day's own background must start exactly at the text's left edge, one pixel below
            // the row's top, with white directly to its left and directly above.
            EXPECT_EQ(dayAt(img, x, y), day) << "cell " << row << "," << col;
            EXPECT_EQ(px(img, x - 1, y), *wxWHITE) << "left of day " << day;
            EXPECT_EQ(px(img, x, y - 1), *wxWHITE) << "above day " << day;
        }
    }
}

TEST(CalendarDraw, ADayShowsInItsOwnFontAndColourWithoutHighlight)
{
    CalendarHost host({ymd(2009, 2, 10)});
    CalendarCtrl* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    // February 2009 opens on Sunday in column 0 of row 1. The 11th is cell 10, so it sits in row
    // 2, column 3. The 18th is one row lower.
    const wxRect cell11(3 * W, 2 * H, W, H); // Wednesday 11 February 2009
    const wxRect cell18(3 * W, 3 * H, W, H);

    const wxImage plain = grabClient(cal);
    const long plainInk = coverage(plain, cell11);
    // Guards the ratio check below: the plain digits must have drawn ink at all.
    EXPECT_GT(plainInk, 1000);

    // The selected day in a blue bold font: drawn in it, and no highlight.
    cal->ChangeDay(ymd(2009, 2, 11));
    cal->GetAttr(11)->SetFont(romanFont(10, wxFONTWEIGHT_BOLD));
    cal->GetAttr(11)->SetTextColour(*wxBLUE);
    cal->Refresh();
    const wxImage marked = grabClient(cal);
    // Integer arithmetic: a plain coverage of 2000 requires more than 2300 once bold.
    EXPECT_GT(coverage(marked, cell11), plainInk * 115 / 100) << "bold has more ink";
    int blue = 0, other = 0;
    for (int y = cell11.y; y <= cell11.GetBottom(); ++y)
        for (int x = cell11.x; x <= cell11.GetRight(); ++x) {
            const wxColour c = px(marked, x, y);
            if (c == *wxWHITE)
                continue;
            (c.Blue() >= 250 && c.Red() == c.Green() && c.Red() < c.Blue()) ? ++blue : ++other;
        }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(other, 0) << "only blue ink on white";

    // Neither day changes when the date moves between them.
    cal->ChangeDay(ymd(2009, 2, 18));
    const wxImage moved = grabClient(cal);
    for (const wxRect& cell : {cell11, cell18}) {
        const wxImage a = marked.GetSubImage(cell), b = moved.GetSubImage(cell);
        // GetSubImage copies the cell. Comparing 3 bytes per pixel over W*H checks the RGB data of
        // both grabs byte for byte.
        EXPECT_EQ(0, memcmp(a.GetData(), b.GetData(), 3 * W * H)) << "cell at " << cell.y;
    }
}

TEST(CalendarDraw, DayNumbersAreMeasuredInTheControlsFont)
{
    CalendarHost host({ymd(2009, 2, 10)});
    CalendarCtrl* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    // A big font of its own does not move the day number's left edge.
    CalendarDateAttr* attr = cal->GetAttr(11);
    attr->SetFont(romanFont(18, wxFONTWEIGHT_BOLD));
    attr->SetBackgroundColour(dayBackground(11));
    cal->Refresh();
    const wxImage img = grabClient(cal);
    // The 11th is in column 3, and its x comes from the control font's width, not the 18-point
    // one.
    const int x = calgrid::dayTextX(3, W, textWidth(cal, 11));
    int big = 0, h = 0;
    cal->GetTextExtent("11", &big, &h, nullptr, nullptr, &attr->GetFont());
    // Unless the big font is clearly wider, the check past the small width below could not tell
    // the two box widths apart.
    ASSERT_GT(big, textWidth(cal, 11) + 6);
    EXPECT_EQ(dayAt(img, x, 2 * H + 1), 11);
    EXPECT_EQ(px(img, x - 1, 2 * H + 1), *wxWHITE);
    // Its box is drawn in the big font (the 12th's box, drawn later, covers its right end).
    EXPECT_EQ(dayAt(img, x + textWidth(cal, 11) + 3, 2 * H + 1), 11);
}

TEST(CalendarDraw, HeaderHasItsColoursAndNamesAtTheLeftOfEachColumn)
{
    const wxColour fg(200, 0, 0), bg(0, 160, 0);
    wxImage sundayFirst, mondayFirst;
    int W = 0, H = 0;
    // W and H are read from the last host; both layouts are taken to share them.
    for (bool monday : {false, true}) {
        CalendarOptions options;
        options.date = ymd(2005, 1, 20);
        options.style = wxRAISED_BORDER | (monday ? wxCAL_MONDAY_FIRST : 0);
        CalendarHost host(options);
        host.cal->SetHeaderColours(fg, bg);
        host.cal->Refresh();
        (monday ? mondayFirst : sundayFirst) = grabClient(host.cal);
        W = host.cal->GetColumnWidth();
        H = host.cal->GetRowHeight();
    }
    const wxImage& img = sundayFirst;
    int fgPixels = 0;
    for (int c = 0; c < 7; ++c) {
        SCOPED_TRACE(c);
        // Column 0's left edge is x = 0, the outer pixel column the border can reach over, so only
        // later columns check their left edge.
        if (c > 0) {
            EXPECT_EQ(px(img, c * W, H - 1), bg);
        }
        // Left-aligned: ink within the first pixels of the column, even for "Fri".
        const wxRect start(c * W + 1, 0, 3, H);
        EXPECT_GT(inkIn(img, start, bg), 0);
        // The seventh column is clipped to the image width.
        for (int x = c * W; x < std::min((c + 1) * W, img.GetWidth()); ++x)
            for (int y = 0; y < H; ++y)
                fgPixels += px(img, x, y) == fg;
    }
    EXPECT_GT(fgPixels, 20);
    EXPECT_EQ(px(img, 5, H), *wxWHITE) << "the header is one row high";
    EXPECT_EQ(px(img, 5, H - 1), bg);

    // "Sun" opens the Sunday-first header and closes the Monday-first one;
    // "Mon" is second in one and first in the other.
    auto name = [&](const wxImage& from, int column) {
        // Starts one pixel into the column and two pixels below the top, then runs to the header's
        // last row. This avoids the border pixels, and every column's window has the same size for
        // byte comparison.
        return from.GetSubImage(wxRect(column * W + 1, 2, W - 4, H - 2));
    };
    auto same = [&](const wxImage& a, const wxImage& b) {
        return memcmp(a.GetData(), b.GetData(), 3 * (W - 4) * (H - 2)) == 0;
    };
    // Sunday is column 0 Sunday-first and column 6 Monday-first; Saturday is column 6 and column
    // 5.
    EXPECT_TRUE(same(name(sundayFirst, 0), name(mondayFirst, 6)));
    EXPECT_TRUE(same(name(sundayFirst, 1), name(mondayFirst, 0)));
    EXPECT_TRUE(same(name(sundayFirst, 6), name(mondayFirst, 5)));
    // Two different names must differ, otherwise the equality checks above would prove nothing.
    EXPECT_FALSE(same(name(sundayFirst, 0), name(mondayFirst, 0)));
}

TEST(CalendarDraw, BordersAroundDaysButTheCurrentOne)
{
    CalendarHost host({ymd(2009, 2, 10)});
    CalendarCtrl* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    for (unsigned day : {10u, 11u}) {
        cal->GetAttr(day)->SetBorder(wxCAL_BORDER_SQUARE);
        cal->GetAttr(day)->SetBorderColour(wxColour(255, 0, 255));
    }
    cal->Refresh();
    const wxImage img = grabClient(cal);
    // 11 February 2009: row 2, column 3; the 10th (the date) gets none.
    const int x11 = calgrid::dayTextX(3, W, textWidth(cal, 11));
    // Two pixels left of the 11th's text origin, at mid-row height, the square border colour
    // shows.
    EXPECT_EQ(px(img, x11 - 2, 2 * H + H / 2), wxColour(255, 0, 255));
    const int x10 = calgrid::dayTextX(2, W, textWidth(cal, 10));
    // The 10th is the current date, so its border is not drawn and the same spot stays white.
    EXPECT_EQ(px(img, x10 - 2, 2 * H + H / 2), *wxWHITE);
}

TEST(CalendarDraw, HolidaysShowInRedWhenTheyAreDisplayed)
{
    CalendarHost host({ymd(2009, 2, 10)});
    CalendarCtrl* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    // Counts strongly red pixels in one cell. x is clipped to the image width for the seventh
    // column.
    auto redInk = [&](const wxImage& img, int row, int col) {
        int n = 0;
        for (int y = row * H; y < (row + 1) * H; ++y)
            for (int x = col * W; x < std::min((col + 1) * W, img.GetWidth()); ++x) {
                const wxColour c = px(img, x, y);
                n += c.Red() > 150 && c.Green() < 100 && c.Blue() < 100;
            }
        return n;
    };
    // The 8th is a Sunday in row 2, column 0. Before holidays are enabled, it has no red.
    EXPECT_EQ(redInk(grabClient(cal), 2, 0), 0);

    cal->EnableHolidayDisplay(true); // the library's holidays: the weekends
    EXPECT_TRUE(cal->HasFlag(wxCAL_SHOW_HOLIDAYS));
    EXPECT_TRUE(cal->GetAttr(8)->IsHoliday());   // Sunday
    EXPECT_TRUE(cal->GetAttr(14)->IsHoliday());  // Saturday
    EXPECT_FALSE(cal->GetAttr(10)->IsHoliday()); // Tuesday
    const wxImage img = grabClient(cal);
    EXPECT_GT(redInk(img, 2, 0), 5);  // the 8th
    EXPECT_GT(redInk(img, 2, 6), 5);  // the 14th
    EXPECT_EQ(redInk(img, 2, 2), 0);  // the 10th

    // 0 and 32 lie outside 1..31. The test requires only that these calls return and that the
    // valid 10th is then marked.
    cal->SetHoliday(0);
    cal->SetHoliday(32);
    cal->SetHoliday(10);
    EXPECT_TRUE(cal->GetAttr(10)->IsHoliday());

    cal->EnableHolidayDisplay(false);
    EXPECT_FALSE(cal->HasFlag(wxCAL_SHOW_HOLIDAYS));
    // Disabling clears every day's flag, including the 10th that was set by hand.
    for (unsigned day = 1; day <= 31; ++day)
        EXPECT_FALSE(cal->GetAttr(day)->IsHoliday()) << day;
    EXPECT_EQ(redInk(grabClient(cal), 2, 0), 0);
}

TEST(CalendarDraw, RefreshDateAsksForItsRowAndOnePixelAround)
{
    CalendarHost host({ymd(2005, 1, 20)});
    TestCalendar* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    cal->forgetRefreshes();
    cal->RefreshDate(ymd(2005, 1, 1));  // row 1
    cal->RefreshDate(ymd(2005, 1, 31)); // row 6
    ASSERT_EQ(cal->refreshedRects.size(), 2u);
    // For week 1, the rectangle spans from one pixel above the row to one pixel below it: y = H -
    // 1, height H + 2, all seven columns wide.
    EXPECT_EQ(cal->refreshedRects[0], wxRect(0, H - 1, 7 * W, H + 2));
    EXPECT_EQ(cal->refreshedRects[1], wxRect(0, 6 * H - 1, 7 * W, H + 2));
    EXPECT_EQ(cal->fullRefreshes, 0);
    EXPECT_EQ(cal->GetWeek(ymd(2005, 1, 1)), 1);
    EXPECT_EQ(cal->GetWeek(ymd(2005, 1, 31)), 6);
    EXPECT_TRUE(cal->IsDateShown(ymd(2005, 1, 5)));
    EXPECT_TRUE(cal->IsDateShown(ymd(1999, 1, 5))); // the year is not compared
    EXPECT_FALSE(cal->IsDateShown(ymd(2005, 2, 1)));
    // 1 January 2005 is a Saturday, so the Sunday-first grid begins on the Sunday before it.
    EXPECT_EQ(cal->GetStartDate(), ymd(2004, 12, 26));
}

TEST(CalendarDraw, HitTestOnTheControl)
{
    CalendarHost host({ymd(2005, 1, 20)});
    CalendarCtrl* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    wxDateTime date;
    // A default wxDateTime is invalid, and a header hit must leave it that way.
    EXPECT_EQ(cal->HitTest(wxPoint(3, 3), &date), wxCAL_HITTEST_HEADER);
    EXPECT_FALSE(date.IsValid());
    // Row 1, column 6 is the 1st, since January 2005 starts on Saturday.
    EXPECT_EQ(cal->HitTest(wxPoint(6 * W + 3, H + 3), &date), wxCAL_HITTEST_DAY);
    EXPECT_EQ(date, ymd(2005, 1, 1));
    // The date pointer may be omitted. Row 6, column 1 is the 31st.
    EXPECT_EQ(cal->HitTest(wxPoint(W + 3, 6 * H + 3)), wxCAL_HITTEST_DAY);
    // Row 1, column 0 is blank, before the 1st.
    EXPECT_EQ(cal->HitTest(wxPoint(3, H + 3), &date), wxCAL_HITTEST_NOWHERE);
    EXPECT_EQ(date, ymd(2005, 1, 1)); // left alone
}
