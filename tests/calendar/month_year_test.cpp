// The month combo box and the year spin control, driven with real X input.

#include "tests/calendar/calendar_host.h"
#include "tests/harness/gui_test.h"

#include <wx/uiaction.h>

namespace {

// Returns null whenever the month control is not a MonthComboBox, so callers check the result
// before using it.
MonthComboBox* comboOf(CalendarCtrl* cal)
{
    return dynamic_cast<MonthComboBox*>(cal->GetMonthControl());
}

YearSpinCtrl* spinOf(CalendarCtrl* cal)
{
    return dynamic_cast<YearSpinCtrl*>(cal->GetYearControl());
}

// Gives days 1 to 31 a dark green 8-point modern font, so a later check can tell whether a month
// or year change reset every day's attributes.
void markEveryDay(CalendarCtrl* cal)
{
    for (unsigned day = 1; day <= 31; ++day) {
        cal->GetAttr(day)->SetTextColour(wxColour(0, 100, 0));
        cal->GetAttr(day)->SetFont(
            wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    }
}

// True only when all 31 attributes exist and are black on white with a green border colour, a
// 10-point roman font, no border and no holiday; one missing or changed day makes it false.
bool allDefault(CalendarCtrl* cal)
{
    for (unsigned day = 1; day <= 31; ++day) {
        const CalendarDateAttr* a = cal->GetAttr(day);
        if (!a || a->GetTextColour() != *wxBLACK || a->GetBackgroundColour() != *wxWHITE ||
            a->GetBorderColour() != *wxGREEN || a->GetFont().GetPointSize() != 10 ||
            a->GetFont().GetFamily() != wxFONTFAMILY_ROMAN || a->HasBorder() || a->IsHoliday())
            return false;
    }
    return true;
}

// Chooses the month one above the shown one from the combo box's list,
// once the list is down and has the keyboard.
void chooseMonthAbove(wxUIActionSimulator& sim, wxWindow* combo)
{
    // The click goes 10 pixels in from the right edge at half height, where the drop button sits.
    const wxRect r = combo->GetScreenRect();
    // The log is attached before the click so the drop-down event cannot be missed.
    gui::EventLog dropped(combo, {{wxEVT_COMBOBOX_DROPDOWN, "down"}});
    ASSERT_TRUE(gui::pointAt(sim, wxPoint(r.GetRight() - 10, r.y + r.height / 2))); // its button
    sim.MouseClick();
    // The keys are sent only after the list has dropped, so Up and Return reach the list rather
    // than the closed box.
    ASSERT_TRUE(gui::waitUntil([&] { return dropped.count() > 0; })) << "the list did not drop";
    sim.Char(WXK_UP);
    sim.Char(WXK_RETURN);
}

} // namespace

TEST(MonthYearControls, ComboBoxListsTheMonthsAndSelectsTheDatesMonth)
{
    CalendarHost host({ymd(2005, 3, 14)});
    MonthComboBox* combo = comboOf(host.cal);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetParent(), host.panel);
    EXPECT_EQ(combo->GetName(), "comboBox");
    EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
    ASSERT_EQ(combo->GetCount(), 12u);
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    for (unsigned i = 0; i < 12; ++i)
        EXPECT_EQ(combo->GetString(i), names[i]);
    // The list is zero-based, so March is index 2.
    EXPECT_EQ(combo->GetSelection(), 2);
    EXPECT_EQ(combo->GetSize(), combo->GetBestSize());

    // Typing into it changes nothing.
    ASSERT_TRUE(focusOn(combo));
    // Waiting for the three key releases lets every typed key be handled before the value is read;
    // the read-only box must still show March.
    gui::EventLog released(combo, {{wxEVT_KEY_UP, "up"}});
    wxUIActionSimulator sim;
    sim.Text("xyz");
    ASSERT_TRUE(gui::waitUntil([&] { return released.count() >= 3; })) << released.text();
    EXPECT_EQ(combo->GetValue(), "March");
    EXPECT_EQ(host.cal->GetDate(), ymd(2005, 3, 14));
}

TEST(MonthYearControls, SpinControlHoldsTheYearWithinItsRange)
{
    CalendarHost host({ymd(2005, 3, 14)});
    YearSpinCtrl* spin = spinOf(host.cal);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->GetParent(), host.panel);
    EXPECT_EQ(spin->GetName(), "wxSpinCtrl");
    EXPECT_EQ(spin->GetValue(), 2005);
    EXPECT_EQ(spin->GetMin(), -4300);
    EXPECT_EQ(spin->GetMax(), 10000);
    EXPECT_TRUE(spin->HasFlag(wxSP_ARROW_KEYS));
}

TEST(MonthYearControls, MonthChosenInTheListTurnsTheCalendarAndClearsTheDays)
{
    // The 31st is chosen so that the month above, February 2005 (not a leap year), must clamp the
    // day to the 28th.
    CalendarHost host({ymd(2005, 3, 31)});
    TestCalendar* cal = host.cal;
    markEveryDay(cal);
    // The counters are cleared so that only refreshes caused by the month change are counted
    // below.
    cal->forgetRefreshes();
    gui::EventLog atCombo(comboOf(cal), {{wxEVT_COMBOBOX, "chosen"}});
    // Listening on the panel as well shows whether the combo event travels up to the parent.
    gui::EventLog atPanel(host.panel, {{wxEVT_COMBOBOX, "chosen"}});

    wxUIActionSimulator sim;
    chooseMonthAbove(sim, comboOf(cal));
    ASSERT_TRUE(waitForDate(cal, ymd(2005, 2, 28))) << cal->GetDate().FormatISODate();
    EXPECT_EQ(atCombo.count(), 1);
    // Index 1 is February, the month above March.
    EXPECT_EQ(atCombo.lastInt(), 1);
    EXPECT_EQ(atPanel.count(), 0) << "the event is not passed on";
    EXPECT_TRUE(allDefault(cal));
    EXPECT_EQ(cal->fullRefreshes, 1);
    EXPECT_EQ(cal->reports, 0);
    EXPECT_EQ(spinOf(cal)->GetValue(), 2005);

    // Drawn black on white again: no dark green is left anywhere.
    const wxImage img = grabClient(cal);
    // Counts pixels below the header row whose green exceeds their red by more than 30; the marked
    // dark green (0, 100, 0) would count, while black and white never do.
    int green = 0;
    for (int y = cal->GetRowHeight(); y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            green += img.GetGreen(x, y) > img.GetRed(x, y) + 30;
    EXPECT_EQ(green, 0);
}

TEST(MonthYearControls, SameMonthAgainStillClearsTheDays)
{
    CalendarHost host({ymd(2005, 3, 14)});
    markEveryDay(host.cal);
    // The event is built by hand with index 2, the month already shown, so no real change of month
    // takes place.
    wxCommandEvent chosen(wxEVT_COMBOBOX, comboOf(host.cal)->GetId());
    chosen.SetInt(2);
    chosen.SetEventObject(comboOf(host.cal));
    comboOf(host.cal)->GetEventHandler()->ProcessEvent(chosen);
    EXPECT_EQ(host.cal->GetDate(), ymd(2005, 3, 14));
    EXPECT_TRUE(allDefault(host.cal));
}

TEST(MonthYearControls, YearFromEachSpinArrowTurnsTheCalendarAndClearsTheDays)
{
    // The 29th of a leap February: plus goes to 2005 and clamps to the 28th, and minus back to
    // 2004 keeps the 28th rather than returning to the 29th.
    CalendarHost host({ymd(2004, 2, 29)});
    TestCalendar* cal = host.cal;
    YearSpinCtrl* spin = spinOf(cal);
    gui::EventLog atSpin(spin, {{wxEVT_SPINCTRL, "spun"}});
    // Clicked where the picture shows each arrow.
    const gui::SpinLook look = gui::readSpinLook(gui::screenImage(spin->GetScreenRect()));
    ASSERT_TRUE(look.minusSeen && look.plusSeen);

    struct Step {
        wxPoint at;
        wxDateTime date;
    } steps[] = {{look.plus, ymd(2005, 2, 28)}, {look.minus, ymd(2004, 2, 28)}};
    // Counts the spin events expected so far, one per step.
    int count = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.date.FormatISODate().utf8_string());
        markEveryDay(cal);
        wxUIActionSimulator sim;
        ASSERT_TRUE(gui::pointAt(sim, spin->GetScreenPosition() + step.at));
        sim.MouseClick();
        ASSERT_TRUE(waitForDate(cal, step.date)) << cal->GetDate().FormatISODate();
        EXPECT_EQ(atSpin.count(), ++count);
        EXPECT_EQ(atSpin.lastInt(), step.date.GetYear());
        EXPECT_TRUE(allDefault(cal));
        // Only the year changes, so February (index 1) stays selected.
        EXPECT_EQ(comboOf(cal)->GetSelection(), 1);
        EXPECT_EQ(cal->reports, 0);
    }
}

TEST(MonthYearControls, TypedYearIsNotTakenWhileTyping)
{
    CalendarHost host({ymd(2004, 9, 14)});
    TestCalendar* cal = host.cal;
    markEveryDay(cal);
    YearSpinCtrl* spin = spinOf(cal);
    ASSERT_TRUE(focusOn(spin));
    gui::EventLog released(spin, {{wxEVT_KEY_UP, "up"}});
    wxUIActionSimulator sim;
    // Ctrl+A selects the existing year text, so the typed digits replace it instead of being
    // appended.
    sim.Char('a', wxMOD_CONTROL);
    sim.Text("2010");
    ASSERT_TRUE(gui::waitUntil([spin] { return spin->GetTextValue() == "2010"; }));
    // Every key released: a, Ctrl and the four digits.
    ASSERT_TRUE(gui::waitUntil([&] { return released.count() >= 6; })) << released.text();
    // Until Return is pressed, neither the date changes nor the day marks are cleared.
    EXPECT_EQ(cal->GetDate(), ymd(2004, 9, 14));
    EXPECT_FALSE(allDefault(cal));

    // GTK's spin button turns the typed text into its value on Return and
    // then sends the spin event, which the calendar takes like an arrow's.
    sim.Char(WXK_RETURN);
    EXPECT_TRUE(waitForDate(cal, ymd(2010, 9, 14)));
    EXPECT_TRUE(allDefault(cal));
    EXPECT_EQ(cal->reports, 0);
}
