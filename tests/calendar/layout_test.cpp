// Construction, the month and year row above the grid, sizes and showing.

#include "tests/calendar/calendar_host.h"
#include "tests/harness/gui_test.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace {

int rowHeight(const CalendarCtrl* cal)
{
    return std::max(cal->GetMonthControl()->GetSize().y, cal->GetYearControl()->GetSize().y) + 5;
}

// Where a window really is inside the panel: its client origin less its border.
wxPoint placeOnPanel(const wxWindow* win, const wxWindow* panel)
{
    const wxSize border = win->GetWindowBorderSize();
    return win->ClientToScreen(wxPoint(0, 0)) - wxPoint(border.x / 2, border.y / 2) -
           panel->ClientToScreen(wxPoint(0, 0));
}

// The size of the grid's own window, border included.
wxSize gridWindowSize(const wxWindow* cal)
{
    return cal->GetClientSize() + cal->GetWindowBorderSize();
}

int widestWeekday(const wxFont& font, wxWindow* win, int* height)
{
    wxClientDC dc(win);
    dc.SetFont(font);
    int widest = 0;
    for (int wd = 0; wd < 7; ++wd) {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(wd),
                                                    wxDateTime::Name_Abbr),
                         &w, &h);
        widest = std::max<int>(widest, w);
        *height = h;
    }
    return widest;
}

MonthComboBox* combo(CalendarCtrl* cal)
{
    return dynamic_cast<MonthComboBox*>(cal->GetMonthControl());
}

// The four windows of the row, found on the parent by kind.
struct Row {
    wxWindow* combo = nullptr;
    wxWindow* spin = nullptr;
    std::vector<wxWindow*> labels; // year label first, then month label
};

Row rowOf(wxWindow* panel)
{
    Row row;
    for (wxWindow* w : panel->GetChildren()) {
        if (dynamic_cast<MonthComboBox*>(w))
            row.combo = w;
        else if (dynamic_cast<YearSpinCtrl*>(w))
            row.spin = w;
        else if (dynamic_cast<wxStaticText*>(w))
            row.labels.push_back(w);
    }
    return row;
}

std::string shownOf(wxWindow* panel)
{
    const Row row = rowOf(panel);
    std::string s;
    s += row.combo->IsShown() ? "combo " : "";
    s += row.spin->IsShown() ? "spin " : "";
    s += row.labels.at(1)->IsShown() ? "month-label " : "";
    s += row.labels.at(0)->IsShown() ? "year-label " : "";
    return s;
}

} // namespace

TEST(CalendarLayout, DefaultDateIsTodayAtLocalMidnight)
{
    CalendarHost host;
    const wxDateTime today = wxDateTime::Today();
    EXPECT_EQ(host.cal->GetDate(), today);
    EXPECT_EQ(host.cal->GetDate().GetHour(), 0);
    auto* box = combo(host.cal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetSelection(), today.GetMonth());
    EXPECT_EQ(static_cast<wxSpinCtrl*>(host.cal->GetYearControl())->GetValue(), today.GetYear());
}

TEST(CalendarLayout, RowWindowsAreMadeOnTheParentInOrder)
{
    CalendarHost host({ymd(2005, 3, 14)});
    const wxWindowList& children = host.panel->GetChildren();
    ASSERT_EQ(children.size(), 5u);
    auto it = children.begin();
    EXPECT_EQ(*it++, host.cal);
    EXPECT_NE(dynamic_cast<YearSpinCtrl*>(*it++), nullptr);
    auto* yearLabel = dynamic_cast<wxStaticText*>(*it++);
    EXPECT_NE(dynamic_cast<MonthComboBox*>(*it++), nullptr);
    auto* monthLabel = dynamic_cast<wxStaticText*>(*it++);
    ASSERT_TRUE(yearLabel && monthLabel);
    EXPECT_EQ(yearLabel->GetLabel(), "2005");
    EXPECT_EQ(monthLabel->GetLabel(), "March");
    EXPECT_TRUE(yearLabel->HasFlag(wxALIGN_CENTRE_HORIZONTAL));
    EXPECT_TRUE(host.cal->HasFlag(wxWANTS_CHARS));
}

TEST(CalendarLayout, GridStaysAtTheGivenPositionWithTheRowAbove)
{
    CalendarHost host({ymd(2005, 3, 14)});
    CalendarCtrl* cal = host.cal;
    const int h = cal->GetMonthControl()->GetSize().y;
    ASSERT_LE(cal->GetYearControl()->GetSize().y, h);

    EXPECT_EQ(placeOnPanel(cal, host.panel), wxPoint(13, 45));
    EXPECT_EQ(cal->GetPosition(), wxPoint(13, 45 - (h + 5)));
    EXPECT_EQ(cal->GetSize(), cal->GetBestSize());

    // The row: month control at the top left, the year 15 pixels to its right.
    const wxWindow* month = cal->GetMonthControl();
    const wxWindow* year = cal->GetYearControl();
    EXPECT_EQ(month->GetPosition(), wxPoint(13, 45 - (h + 5)));
    EXPECT_EQ(year->GetPosition(), wxPoint(13 + month->GetSize().x + 15, 45 - (h + 5)));
    EXPECT_EQ(month->GetScreenPosition() - host.panel->GetScreenPosition(), month->GetPosition());

    // Moving the whole control moves the row and the grid together.
    cal->Move(30, 100);
    // GTK places the windows when it lays them out.
    gui::waitUntil([&] { return placeOnPanel(cal, host.panel) == wxPoint(30, 100 + h + 5); });
    EXPECT_EQ(cal->GetPosition(), wxPoint(30, 100));
    EXPECT_EQ(month->GetPosition(), wxPoint(30, 100));
    EXPECT_EQ(placeOnPanel(cal, host.panel), wxPoint(30, 100 + h + 5));
    EXPECT_EQ(cal->GetSize(), cal->GetBestSize());
}

// The control keeps the grid's rectangle in the library's own protected
// position and size fields, for wxGTK answers GetPosition and GetSize from
// them: this fails when the library starts to keep them otherwise.
TEST(CalendarLayout, SetSizeKeepsTheWholeControlsRectangle)
{
    CalendarHost host({ymd(2005, 3, 14)});
    CalendarCtrl* cal = host.cal;
    const int row = rowHeight(cal);
    struct Case {
        wxPoint pos; // wxDefaultCoord keeps where it is
        wxSize size; // wxDefaultCoord: as the flags say
        int flags;
        wxRect expected;
    };
    const wxSize best = cal->GetBestSize();
    const Case cases[] = {
        {wxPoint(30, 100), wxSize(220, 280), wxSIZE_AUTO, wxRect(30, 100, 220, 280)},
        {wxPoint(-1, -1), wxSize(200, 260), wxSIZE_AUTO, wxRect(30, 100, 200, 260)},
        {wxPoint(40, 120), wxSize(-1, -1), wxSIZE_USE_EXISTING, wxRect(40, 120, 200, 260)},
        {wxPoint(-1, 90), wxSize(210, -1), wxSIZE_USE_EXISTING, wxRect(40, 90, 210, 260)},
        {wxPoint(-1, -1), wxSize(-1, -1), wxSIZE_AUTO, wxRect(wxPoint(40, 90), best)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d, %d  %d x %d", c.pos.x, c.pos.y, c.size.x, c.size.y)
                         .utf8_string());
        cal->SetSize(c.pos.x, c.pos.y, c.size.x, c.size.y, c.flags);
        const wxPoint gridAt = c.expected.GetPosition() + wxPoint(0, row);
        gui::waitUntil([&] { return placeOnPanel(cal, host.panel) == gridAt; });
        EXPECT_EQ(cal->GetRect(), c.expected);
        EXPECT_EQ(cal->GetMonthControl()->GetPosition(), c.expected.GetPosition());
        EXPECT_EQ(placeOnPanel(cal, host.panel), gridAt);
        EXPECT_EQ(gridWindowSize(cal), c.expected.GetSize() - wxSize(0, row));
    }
}

// The row above the grid is as tall as its combo box and spin control, also
// while the month and year labels stand in their place: the control's
// rectangle and the grid stay where they are when month change is turned
// off, and a following SetSize to the same rectangle moves nothing.
TEST(CalendarLayout, TheRowKeepsItsHeightWhicheverWindowsItShows)
{
    CalendarHost host({ymd(2005, 3, 14)});
    CalendarCtrl* cal = host.cal;
    cal->Move(30, 100);
    ASSERT_TRUE(gui::redrawn(cal)); // laid out where it was moved
    const wxRect whole = cal->GetRect();
    const wxPoint grid = placeOnPanel(cal, host.panel);
    const wxSize gridSize = gridWindowSize(cal);
    ASSERT_EQ(whole.GetPosition(), wxPoint(30, 100));
    for (bool monthChange : {false, true}) {
        SCOPED_TRACE(monthChange ? "month change on again" : "month change off");
        cal->EnableMonthChange(monthChange);
        ASSERT_TRUE(gui::redrawn(cal));
        EXPECT_EQ(cal->GetRect(), whole);
        cal->SetSize(whole.width, whole.height);
        ASSERT_TRUE(gui::redrawn(cal));
        EXPECT_EQ(cal->GetRect(), whole);
        EXPECT_EQ(placeOnPanel(cal, host.panel), grid);
        EXPECT_EQ(gridWindowSize(cal), gridSize);
    }
}

TEST(CalendarLayout, SizeGivenToTheConstructor)
{
    struct Case {
        wxSize asked;
        bool bestWidth;
        bool bestHeight;
    };
    const Case cases[] = {
        {wxSize(-1, -1), true, true},
        {wxSize(200, -1), false, true},
        {wxSize(-1, 260), true, false},
        {wxSize(200, 150), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d x %d", c.asked.x, c.asked.y).utf8_string());
        CalendarOptions options;
        options.date = ymd(2005, 3, 14);
        options.size = c.asked;
        CalendarHost host(options);
        const wxSize best = host.cal->GetBestSize();
        const wxSize size = host.cal->GetSize();
        EXPECT_EQ(size.x, c.bestWidth ? best.x : c.asked.x);
        EXPECT_EQ(size.y, c.bestHeight ? best.y : c.asked.y);
        EXPECT_EQ(gridWindowSize(host.cal), wxSize(size.x, size.y - rowHeight(host.cal)));
        EXPECT_EQ(placeOnPanel(host.cal, host.panel), wxPoint(13, 45));
    }
}

TEST(CalendarLayout, BestSizeIsSevenColumnsAndSevenRowsUnderTheRow)
{
    struct Case {
        long style;
        int border;
    };
    const Case cases[] = {
        {0, 0}, {wxRAISED_BORDER, 4}, {wxSUNKEN_BORDER, 4}, {wxSIMPLE_BORDER, 0},
        {wxRAISED_BORDER | wxCAL_MONDAY_FIRST, 4}, {wxCAL_NO_MONTH_CHANGE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CalendarOptions options;
        options.style = c.style;
        options.show = false;
        CalendarHost host(options);
        CalendarCtrl* cal = host.cal;
        const Row row = rowOf(host.panel);
        const int taller = std::max(row.combo->GetBestSize().y, row.spin->GetBestSize().y);
        EXPECT_EQ(cal->GetBestSize(),
                  wxSize(7 * cal->GetColumnWidth(), 7 * cal->GetRowHeight() + taller + 5 + c.border));
    }
}

TEST(CalendarLayout, GeometryIsMeasuredOnceInTheFontOfThatMoment)
{
    {
        // Default size: measured while building, in the default font, before the Swiss font.
        CalendarHost host;
        int h = 0;
        const int w = widestWeekday(host.panel->GetFont(), host.panel, &h);
        EXPECT_EQ(host.cal->GetColumnWidth(), w + 2);
        EXPECT_EQ(host.cal->GetRowHeight(), h + 2);
        EXPECT_EQ(host.cal->GetFont(), *wxSWISS_FONT);

        host.cal->SetFont(wxFont(20, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        host.cal->RecalcGeometry();
        host.cal->Refresh();
        host.cal->Update();
        EXPECT_EQ(host.cal->GetColumnWidth(), w + 2);
        EXPECT_EQ(host.cal->GetRowHeight(), h + 2);
    }
    {
        // A full size needs no best size: the first paint measures, in the Swiss font.
        CalendarOptions options;
        options.size = wxSize(260, 220);
        options.show = false;
        CalendarHost host(options);
        EXPECT_EQ(host.cal->GetColumnWidth(), 0);
        gui::showAndWait(host.frame);
        int h = 0;
        const int w = widestWeekday(*wxSWISS_FONT, host.panel, &h);
        EXPECT_EQ(host.cal->GetColumnWidth(), w + 2);
        EXPECT_EQ(host.cal->GetRowHeight(), h + 2);
    }
}

TEST(CalendarLayout, DayAttributesExistForAllThirtyOneDays)
{
    CalendarHost host({ymd(2005, 4, 14)}); // April has 30 days
    EXPECT_EQ(host.cal->GetAttr(0), nullptr);
    EXPECT_EQ(host.cal->GetAttr(32), nullptr);
    EXPECT_EQ(host.cal->GetAttr(1000), nullptr);
    for (unsigned day = 1; day <= 31; ++day) {
        SCOPED_TRACE(day);
        const CalendarDateAttr* attr = host.cal->GetAttr(day);
        ASSERT_NE(attr, nullptr);
        EXPECT_EQ(attr->GetTextColour(), *wxBLACK);
        EXPECT_EQ(attr->GetBackgroundColour(), *wxWHITE);
        EXPECT_EQ(attr->GetBorderColour(), *wxGREEN);
        ASSERT_TRUE(attr->HasFont());
        EXPECT_EQ(attr->GetFont().GetPointSize(), 10);
        EXPECT_EQ(attr->GetFont().GetFamily(), wxFONTFAMILY_ROMAN);
        EXPECT_EQ(attr->GetFont().GetStyle(), wxFONTSTYLE_NORMAL);
        EXPECT_EQ(attr->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
        EXPECT_FALSE(attr->GetFont().GetUnderlined());
        EXPECT_FALSE(attr->HasBorder());
        EXPECT_FALSE(attr->IsHoliday());
    }
    EXPECT_NE(host.cal->GetAttr(1), host.cal->GetAttr(2));
}

TEST(CalendarLayout, NewDayAttributeIsEmpty)
{
    const CalendarDateAttr attr;
    EXPECT_FALSE(attr.GetTextColour().IsOk());
    EXPECT_FALSE(attr.GetBackgroundColour().IsOk());
    EXPECT_FALSE(attr.HasBorderColour());
    EXPECT_FALSE(attr.HasFont());
    EXPECT_FALSE(attr.HasBorder());
    EXPECT_FALSE(attr.IsHoliday());
}

TEST(CalendarLayout, StyleChoosesTheRowWindows)
{
    struct Case {
        long style;
        const char* shown;
        bool month;
        bool year;
    };
    const Case cases[] = {
        {0, "combo spin ", true, true},
        {wxCAL_NO_YEAR_CHANGE, "combo year-label ", true, false},
        {wxCAL_NO_MONTH_CHANGE, "month-label year-label ", false, false},
        // Only one of the two month bits: still allowed, but the year bit is set.
        {0x0008, "combo spin ", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CalendarOptions options;
        options.style = c.style;
        options.show = false;
        CalendarHost host(options);
        EXPECT_EQ(shownOf(host.panel), c.shown);
        EXPECT_EQ(host.cal->AllowMonthChange(), c.month);
        EXPECT_EQ(host.cal->AllowYearChange(), c.year || c.style == 0x0008);
    }
}

TEST(CalendarLayout, EnablingAndDisablingChangesMoveBetweenTheStates)
{
    CalendarHost host;
    CalendarCtrl* cal = host.cal;
    const Row row = rowOf(host.panel);

    // Enabling what is allowed already re-shows nothing.
    row.combo->Hide();
    cal->EnableMonthChange(true);
    cal->EnableYearChange(true);
    EXPECT_FALSE(row.combo->IsShown());
    row.combo->Show();

    cal->EnableMonthChange(false);
    EXPECT_EQ(shownOf(host.panel), "month-label year-label ");
    EXPECT_FALSE(cal->AllowYearChange());
    EXPECT_EQ(cal->GetMonthControl(), row.labels[1]);
    EXPECT_EQ(cal->GetYearControl(), row.labels[0]);

    cal->EnableYearChange(true); // clears the shared bit: both allowed again
    EXPECT_EQ(shownOf(host.panel), "combo spin ");
    EXPECT_TRUE(cal->AllowMonthChange());

    // The lone month bit (0x8) is still set: taking the year away again
    // completes wxCAL_NO_MONTH_CHANGE.
    cal->EnableYearChange(false);
    EXPECT_EQ(shownOf(host.panel), "month-label year-label ");
    cal->EnableMonthChange(true);
    EXPECT_EQ(shownOf(host.panel), "combo spin ");

    cal->EnableYearChange(false);
    EXPECT_EQ(shownOf(host.panel), "combo year-label ");
    cal->EnableMonthChange(true);
    EXPECT_EQ(shownOf(host.panel), "combo year-label "); // month allowed already: no change
    cal->EnableMonthChange(false);
    cal->EnableMonthChange(true);
    EXPECT_EQ(shownOf(host.panel), "combo spin ");
}

TEST(CalendarLayout, ShowAndEnableTakeTheCurrentRowWindowsAlong)
{
    CalendarHost host;
    CalendarCtrl* cal = host.cal;
    const Row row = rowOf(host.panel);

    row.spin->Hide();
    EXPECT_FALSE(cal->Show(true)); // shown already: nothing else touched
    EXPECT_FALSE(row.spin->IsShown());
    row.spin->Show();

    EXPECT_TRUE(cal->Show(false));
    EXPECT_FALSE(cal->IsShown());
    EXPECT_EQ(shownOf(host.panel), "");
    EXPECT_TRUE(cal->Show(true));
    EXPECT_EQ(shownOf(host.panel), "combo spin ");

    EXPECT_TRUE(cal->Enable(false));
    EXPECT_FALSE(row.combo->IsEnabled());
    EXPECT_FALSE(row.spin->IsEnabled());
    EXPECT_TRUE(row.labels[0]->IsEnabled()); // not current: left alone
    EXPECT_FALSE(cal->Enable(false));
    EXPECT_TRUE(cal->Enable(true));
    EXPECT_TRUE(row.combo->IsEnabled());

    cal->EnableMonthChange(false);
    EXPECT_TRUE(cal->Show(false));
    EXPECT_FALSE(row.labels[0]->IsShown());
    EXPECT_FALSE(row.labels[1]->IsShown());
}

TEST(CalendarLayout, DestroyingTheCalendarAloneLeavesTheRowOnTheParent)
{
    CalendarHost host({ymd(2005, 3, 14)});
    const Row row = rowOf(host.panel);
    host.cal->Destroy();
    EXPECT_EQ(host.panel->GetChildren().size(), 4u);
    // The row windows no longer call into the calendar that is gone.
    wxCommandEvent chosen(wxEVT_COMBOBOX, row.combo->GetId());
    chosen.SetInt(1);
    chosen.SetEventObject(row.combo);
    EXPECT_TRUE(row.combo->GetEventHandler()->ProcessEvent(chosen));
    wxSpinEvent spun(wxEVT_SPINCTRL, row.spin->GetId());
    spun.SetInt(2010);
    EXPECT_TRUE(row.spin->GetEventHandler()->ProcessEvent(spun));
}
