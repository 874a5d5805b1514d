// Date changes from the picker, the keyboard and the mouse, with real X input.

#include "tests/calendar/calendar_host.h"
#include "tests/harness/child_process.h"
#include "tests/harness/gui_test.h"

#include <wx/spinctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>

namespace {

std::string iso(const wxDateTime& d)
{
    return d.FormatISODate().utf8_string();
}

// The screen point in the middle of a grid cell.
wxPoint cellCentre(const CalendarCtrl* cal, int row, int column)
{
    return cal->ClientToScreen(cellOrigin(cal, row, column) +
                               wxPoint(cal->GetColumnWidth() / 2, cal->GetRowHeight() / 2));
}

void clickAt(wxUIActionSimulator& sim, const wxPoint& screen)
{
    ASSERT_TRUE(gui::pointAt(sim, screen));
    sim.MouseClick();
}

// Presses and releases of the left button as the calendar receives them.
gui::EventLog mouseLog(wxWindow* win)
{
    return gui::EventLog(
        win, {{wxEVT_LEFT_DOWN, "down"}, {wxEVT_LEFT_UP, "up"}, {wxEVT_LEFT_DCLICK, "dclick"}});
}

// Sends a constructed event to the calendar; answers whether it was consumed.
bool consumed(wxWindow* win, wxEvent& event)
{
    event.SetEventObject(win);
    return win->GetEventHandler()->ProcessEvent(event);
}

bool consumedKey(wxWindow* win, int keyCode)
{
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = keyCode;
    return consumed(win, key);
}

bool consumedClick(wxWindow* win, const wxPoint& clientPos)
{
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.m_x = clientPos.x;
    down.m_y = clientPos.y;
    return consumed(win, down);
}

} // namespace

TEST(CalendarInput, SetDateWithinTheMonthMovesOnlyTheDay)
{
    CalendarHost host({ymd(2005, 3, 2)}); // Wednesday, row 1
    TestCalendar* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    cal->forgetRefreshes();

    cal->SetDate(ymd(2005, 3, 4)); // same row
    EXPECT_EQ(cal->GetDate(), ymd(2005, 3, 4));
    ASSERT_EQ(cal->refreshedRects.size(), 1u);
    EXPECT_EQ(cal->refreshedRects[0], wxRect(0, H - 1, 7 * W, H + 2));

    cal->forgetRefreshes();
    cal->SetDate(ymd(2005, 3, 30)); // row 5: the old row and the new one
    ASSERT_EQ(cal->refreshedRects.size(), 2u);
    EXPECT_EQ(cal->refreshedRects[0].y, H - 1);
    EXPECT_EQ(cal->refreshedRects[1].y, 5 * H - 1);
    EXPECT_EQ(cal->fullRefreshes, 0);

    cal->forgetRefreshes();
    cal->SetDate(ymd(2005, 3, 30)); // the same instant: nothing at all
    cal->ChangeDay(ymd(2005, 3, 30));
    EXPECT_TRUE(cal->refreshedRects.empty());
    EXPECT_EQ(cal->reports, 0) << "the picker's own changes are not reported";
}

TEST(CalendarInput, SetDateToAnotherMonthFollowsTheStyle)
{
    struct Case {
        long style;
        wxDateTime to;
        wxDateTime expected;
    };
    const wxDateTime from = ymd(2005, 3, 14);
    const Case cases[] = {
        {0, ymd(2006, 7, 4), ymd(2006, 7, 4)},
        {0, ymd(2005, 1, 31), ymd(2005, 1, 31)},
        {wxCAL_NO_YEAR_CHANGE, ymd(2005, 1, 31), ymd(2005, 1, 31)},
        {wxCAL_NO_YEAR_CHANGE, ymd(2006, 3, 1), from},
        {wxCAL_NO_MONTH_CHANGE, ymd(2005, 4, 1), from},
        {wxCAL_NO_MONTH_CHANGE, ymd(2005, 3, 1), ymd(2005, 3, 1)},
        {wxCAL_NO_MONTH_CHANGE, ymd(2006, 3, 1), from},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " to " + iso(c.to));
        CalendarOptions options;
        options.date = from;
        options.style = c.style;
        options.show = false;
        CalendarHost host(options);
        TestCalendar* cal = host.cal;
        cal->GetAttr(5)->SetTextColour(*wxRED);
        const CalendarDateAttr* attr5 = cal->GetAttr(5);
        cal->forgetRefreshes();
        cal->SetDate(c.to);
        EXPECT_EQ(iso(cal->GetDate()), iso(c.expected));
        const bool turned = c.expected.GetMonth() != from.GetMonth() || c.expected.GetYear() != from.GetYear();
        EXPECT_EQ(cal->fullRefreshes, turned ? 1 : 0);
        // The combo box and the spin control follow without telling the calendar:
        // the day colours stay where they were.
        EXPECT_EQ(cal->GetAttr(5), attr5);
        EXPECT_EQ(cal->GetAttr(5)->GetTextColour(), *wxRED);
        if (cal->AllowMonthChange()) {
            EXPECT_EQ(static_cast<wxComboBox*>(cal->GetMonthControl())->GetSelection(),
                      cal->GetDate().GetMonth());
        }
        if (cal->AllowYearChange()) {
            EXPECT_EQ(static_cast<wxSpinCtrl*>(cal->GetYearControl())->GetValue(),
                      cal->GetDate().GetYear());
        }
        EXPECT_EQ(cal->reports, 0);
    }
}

TEST(CalendarInput, SetDateAndNotifyIgnoresTheTimeOfDay)
{
    CalendarHost host({ymd(2005, 3, 14)});
    TestCalendar* cal = host.cal;
    cal->forgetRefreshes();
    cal->SetDateAndNotify(ymd(2005, 3, 14) + wxTimeSpan::Hours(15));
    EXPECT_EQ(cal->GetDate(), ymd(2005, 3, 14));
    EXPECT_TRUE(cal->refreshedRects.empty());
    cal->SetDateAndNotify(ymd(2005, 5, 14));
    EXPECT_EQ(cal->GetDate(), ymd(2005, 5, 14));
    EXPECT_EQ(cal->reports, 0);
}

TEST(CalendarInput, KeysOnTheFocusedCalendar)
{
    struct Case {
        wxDateTime from;
        int key;
        int modifiers;
        wxDateTime to;
    };
    const Case cases[] = {
        {ymd(2005, 1, 31), WXK_PAGEDOWN, 0, ymd(2005, 2, 28)},
        {ymd(2005, 3, 31), WXK_PAGEUP, 0, ymd(2005, 2, 28)},
        {ymd(2004, 2, 29), WXK_NUMPAD_ADD, 0, ymd(2005, 2, 28)}, // reaches us as "+"
        {ymd(2005, 3, 16), WXK_NUMPAD_SUBTRACT, 0, ymd(2004, 3, 16)},
        {ymd(2005, 3, 16), '-', 0, ymd(2004, 3, 16)},
        {ymd(2005, 3, 16), WXK_HOME, 0, ymd(2005, 3, 1)},
        {ymd(2005, 3, 16), WXK_HOME, wxMOD_CONTROL, wxDateTime::Today()},
        {ymd(2005, 3, 16), WXK_END, 0, ymd(2005, 3, 31)},
        {ymd(2005, 3, 16), WXK_LEFT, wxMOD_CONTROL, ymd(2005, 3, 13)},
        {ymd(2005, 3, 16), WXK_RIGHT, wxMOD_CONTROL, ymd(2005, 3, 19)},
        {ymd(2005, 3, 1), WXK_LEFT, 0, ymd(2005, 2, 28)},
        {ymd(2005, 3, 16), WXK_RIGHT, 0, ymd(2005, 3, 17)},
        {ymd(2005, 3, 3), WXK_UP, 0, ymd(2005, 2, 24)},
        {ymd(2005, 3, 30), WXK_DOWN, 0, ymd(2005, 4, 6)},
    };
    CalendarHost host;
    TestCalendar* cal = host.cal;
    ASSERT_TRUE(focusOn(cal));
    wxUIActionSimulator sim;
    for (const Case& c : cases) {
        SCOPED_TRACE(iso(c.from) + " key " + std::to_string(c.key));
        cal->SetDate(c.from);
        ASSERT_EQ(cal->GetDate(), c.from);
        sim.Char(c.key, c.modifiers);
        EXPECT_TRUE(waitForDate(cal, c.to)) << "got " << iso(cal->GetDate());
    }
    EXPECT_EQ(cal->reports, 0) << "keys are shown, not reported";

    // Keys that do not move the date: Ctrl+Right on a Saturday, Return, a letter.
    cal->SetDate(ymd(2005, 3, 19));
    cal->forgetRefreshes();
    gui::EventLog released(cal, {{wxEVT_KEY_UP, "up"}});
    for (int key : {int(WXK_RETURN), int('a'), int(WXK_F2)})
        sim.Char(key);
    sim.Char(WXK_RIGHT, wxMOD_CONTROL);
    // Each key has come and gone: Return, a, F2, Right and Ctrl released.
    ASSERT_TRUE(gui::waitUntil([&] { return released.count() >= 5; })) << released.text();
    EXPECT_EQ(cal->GetDate(), ymd(2005, 3, 19));
    EXPECT_TRUE(cal->refreshedRects.empty());
    EXPECT_EQ(cal->fullRefreshes, 0);
}

TEST(CalendarInput, ReturnIsConsumedAndOtherKeysPassOn)
{
    CalendarHost host({ymd(2005, 3, 16)});
    EXPECT_TRUE(consumedKey(host.cal, WXK_RETURN));
    EXPECT_TRUE(consumedKey(host.cal, WXK_PAGEDOWN));
    EXPECT_FALSE(consumedKey(host.cal, 'a'));
    EXPECT_FALSE(consumedKey(host.cal, WXK_TAB));
    EXPECT_EQ(host.cal->GetDate(), ymd(2005, 4, 16));
}

TEST(CalendarInput, KeyIntoAnotherMonthKeepsTheDayColours)
{
    CalendarHost host({ymd(2005, 3, 16)});
    TestCalendar* cal = host.cal;
    for (unsigned day = 1; day <= 31; ++day)
        cal->GetAttr(day)->SetTextColour(wxColour(0, 100, 0));
    const CalendarDateAttr* attr16 = cal->GetAttr(16);
    cal->forgetRefreshes();
    ASSERT_TRUE(focusOn(cal));
    wxUIActionSimulator sim;
    sim.Char(WXK_PAGEDOWN);
    ASSERT_TRUE(waitForDate(cal, ymd(2005, 4, 16)));
    EXPECT_EQ(cal->GetAttr(16), attr16);
    EXPECT_EQ(cal->GetAttr(16)->GetTextColour(), wxColour(0, 100, 0));
    EXPECT_EQ(cal->fullRefreshes, 1);
    EXPECT_EQ(static_cast<wxComboBox*>(cal->GetMonthControl())->GetSelection(), 3);
}

TEST(CalendarInput, ClickOnADayReportsItOnce)
{
    CalendarHost host({ymd(2005, 1, 20)});
    TestCalendar* cal = host.cal;
    wxUIActionSimulator sim;

    // The 12th: row 2, column 3.
    cal->forgetRefreshes();
    clickAt(sim, cellCentre(cal, 3, 3));
    ASSERT_TRUE(gui::waitUntil([cal] { return cal->reports == 1; }));
    EXPECT_EQ(cal->GetDate(), ymd(2005, 1, 12));
    EXPECT_EQ(cal->reportedDate, ymd(2005, 1, 12)) << "the date is taken before the report";
    EXPECT_EQ(cal->refreshedRects.size(), 2u); // rows 4 and 3

    // The day that already is the date: reported again, nothing repainted.
    cal->forgetRefreshes();
    gui::waitOutDoubleClick();
    clickAt(sim, cellCentre(cal, 3, 3));
    ASSERT_TRUE(gui::waitUntil([cal] { return cal->reports == 2; }));
    EXPECT_TRUE(cal->refreshedRects.empty());
    EXPECT_EQ(cal->fullRefreshes, 0);

    // The header and a blank cell report nothing, once their clicks arrived.
    gui::EventLog log = mouseLog(cal);
    gui::waitOutDoubleClick();
    clickAt(sim, cellCentre(cal, 0, 2));
    gui::waitOutDoubleClick();
    clickAt(sim, cellCentre(cal, 1, 0));
    EXPECT_TRUE(gui::waitUntil([&] { return log.count() >= 4; })) << log.text();
    EXPECT_EQ(cal->reports, 2);
    EXPECT_EQ(cal->GetDate(), ymd(2005, 1, 12));
}

// After the year box had the keyboard, a click on a day hands it to the
// calendar: Down then moves the calendar a week and leaves the year alone.
TEST(CalendarInput, ClickOnADayTakesTheKeyboardFromTheYearBox)
{
    CalendarHost host({ymd(2005, 1, 20)});
    TestCalendar* cal = host.cal;
    auto* year = static_cast<wxSpinCtrl*>(cal->GetYearControl());
    ASSERT_TRUE(focusOn(year));
    wxUIActionSimulator sim;
    clickAt(sim, cellCentre(cal, 3, 3)); // the 12th
    ASSERT_TRUE(gui::waitUntil([cal] { return cal->reports == 1; }));
    EXPECT_TRUE(gui::waitUntil([cal] { return wxWindow::FindFocus() == cal; }));
    gui::EventLog released(cal, {{wxEVT_KEY_UP, "up"}});
    sim.Char(WXK_DOWN);
    EXPECT_TRUE(waitForDate(cal, ymd(2005, 1, 19))) << "got " << iso(cal->GetDate());
    ASSERT_TRUE(gui::waitUntil([&] { return released.count() >= 1; })) << "Down was not released";
    EXPECT_EQ(year->GetValue(), 2005);
    EXPECT_EQ(cal->GetDate().GetYear(), 2005);
}

TEST(CalendarInput, HeaderClicksAreConsumedAndBlankOnesPassOn)
{
    CalendarOptions options;
    options.date = ymd(2005, 1, 20);
    options.size = wxSize(260, 260); // room below the sixth row
    CalendarHost host(options);
    TestCalendar* cal = host.cal;
    const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
    EXPECT_TRUE(consumedClick(cal, wxPoint(5, 5)));
    EXPECT_TRUE(consumedClick(cal, wxPoint(7 * W + 5, 5))); // header, right of the columns
    EXPECT_FALSE(consumedClick(cal, wxPoint(5, H + 5)));      // before the 1st
    EXPECT_FALSE(consumedClick(cal, wxPoint(2 * W + 5, 6 * H + 5))); // after the 31st
    EXPECT_FALSE(consumedClick(cal, wxPoint(5, 7 * H + 5)));  // below row 6
    EXPECT_FALSE(consumedClick(cal, wxPoint(7 * W + 5, 3 * H))); // right of column 7
    EXPECT_EQ(cal->reports, 0);
    EXPECT_TRUE(consumedClick(cal, wxPoint(6 * W + 5, H + 5))); // the 1st
    EXPECT_EQ(cal->reports, 1);

    wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
    dclick.m_x = 6 * W + 5;
    dclick.m_y = H + 5;
    EXPECT_TRUE(consumed(cal, dclick));
    EXPECT_EQ(cal->reports, 1);
}

TEST(CalendarInput, RealDoubleClickReportsOnceAndSlowClicksTwice)
{
    CalendarHost host({ymd(2005, 1, 20)});
    TestCalendar* cal = host.cal;
    wxUIActionSimulator sim;
    ASSERT_GT(gui::doubleClickMs(), 80) << "xdotool's clicks below are no double click";
    // Each pair of clicks ends when the calendar has seen its four events.
    auto allSeen = [](const gui::EventLog& log) {
        return gui::waitUntil([&log] { return log.count() >= 4; });
    };

    {
        // wxUIActionSimulator: two presses straight after each other.
        gui::EventLog log = mouseLog(cal);
        const wxPoint p = cellCentre(cal, 2, 2); // the 4th
        ASSERT_TRUE(gui::pointAt(sim, p));
        sim.MouseDblClick();
        EXPECT_TRUE(allSeen(log)) << log.text();
        EXPECT_EQ(log.text(), "down up dclick up ");
        EXPECT_EQ(cal->reports, 1);
        EXPECT_EQ(cal->GetDate(), ymd(2005, 1, 4));
    }
    gui::waitOutDoubleClick();
    {
        // xdotool: two clicks 80 ms apart, as a person double-clicks.
        gui::EventLog log = mouseLog(cal);
        const wxPoint p = cellCentre(cal, 2, 4); // the 6th
        const Ran clicks =
            runProgram({"xdotool", "mousemove", "--sync", std::to_string(p.x), std::to_string(p.y),
                        "click", "--repeat", "2", "--delay", "80", "1"});
        ASSERT_TRUE(clicks.ok()) << clicks.told();
        EXPECT_TRUE(allSeen(log)) << log.text();
        EXPECT_EQ(log.text(), "down up dclick up ");
        EXPECT_EQ(cal->reports, 2);
        EXPECT_EQ(cal->GetDate(), ymd(2005, 1, 6));
    }
    gui::waitOutDoubleClick();
    {
        // Two clicks further apart than the double-click time: two reports.
        gui::EventLog log = mouseLog(cal);
        clickAt(sim, cellCentre(cal, 3, 1)); // the 10th
        gui::waitOutDoubleClick();
        sim.MouseClick();
        EXPECT_TRUE(allSeen(log)) << log.text();
        EXPECT_EQ(log.text(), "down up down up ");
        EXPECT_EQ(cal->reports, 4);
        EXPECT_EQ(cal->GetDate(), ymd(2005, 1, 10));
    }
}
