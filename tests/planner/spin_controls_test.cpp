// The page-number spin controls and the pickers' year spin controls as a
// person meets them: both arrows on screen inside their boxes, a click on
// each one step, the number readable.

#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/html/helpctrl.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <cstdlib>

using plan::date;

namespace {

class SpinControlsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    }

    // A book and a reading period over four months, so that every picker
    // has its calendar shown.
    void fillPlan()
    {
        const int y = plan::nextYear();
        book("Moon Over Harbour", 1, 240);
        period(date(y, 1, 25), date(y, 4, 5));
    }

    void showPage(int page)
    {
        menu(ID_PAGE_BOOK + page);
        ASSERT_EQ(app().mpNotebook->GetSelection(), page);
        ASSERT_TRUE(gui::waitUntil(
            [this, page] { return app().mpNotebook->GetPage(page)->IsShownOnScreen(); }));
        ASSERT_TRUE(gui::redrawn(app().mpNotebook->GetPage(page)));
    }

    // Saves the spin control's picture as shots/<name>.png and reads it.
    static gui::SpinLook lookAt(wxSpinCtrl* spin, const wxString& name)
    {
        const wxImage picture = gui::screenshot(spin, name);
        EXPECT_TRUE(picture.IsOk()) << name;
        EXPECT_EQ(picture.GetSize(), spin->GetSize()) << name;
        return gui::readSpinLook(picture);
    }

    // A real click where the picture shows the point; answers whether the
    // value became the one expected, and stayed so once the button was
    // released (one step, no repeat).
    static bool clickTo(wxSpinCtrl* spin, const wxPoint& inPicture, int expected)
    {
        wxUIActionSimulator sim;
        if (!gui::pointAt(sim, spin->GetScreenPosition() + inPicture))
            return false;
        gui::EventLog released(spin, {{wxEVT_LEFT_UP, "up"}});
        sim.MouseClick();
        return gui::waitUntil([&] { return spin->GetValue() == expected; }, 3000) &&
               gui::waitUntil([&] { return released.count() > 0; }, 3000) &&
               spin->GetValue() == expected;
    }

    // Both arrows and the whole number are on the picture, the number clear
    // of the buttons.
    static void expectReadable(wxSpinCtrl* spin, const gui::SpinLook& look)
    {
        EXPECT_TRUE(look.minusSeen) << "no \"-\"";
        EXPECT_TRUE(look.plusSeen) << "no \"+\"";
        ASSERT_TRUE(look.numberSeen) << "no number";
        EXPECT_LT(look.minus.x, look.plus.x);
        EXPECT_LT(look.numberRight, look.minus.x - 8);
        wxClientDC dc(spin);
        dc.SetFont(spin->GetFont());
        const int textWidth = dc.GetTextExtent(wxString::Format("%d", spin->GetValue())).x;
        EXPECT_GE(look.numberRight - look.numberLeft + 1, textWidth - 4)
            << "the number " << spin->GetValue() << " is cut";
    }

};

} // namespace

TEST_F(SpinControlsTest, PageNumberArrowsStepByOneAndTheLargestNumberIsWhole)
{
    struct {
        wxSpinCtrl* spin;
        const char* name;
    } rows[] = {{app().mpSpinStart, "spin-book-start-page"},
                {app().mpSpinEnd, "spin-book-end-page"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.spin->GetSize(), wxSize(80, 26));
        row.spin->SetValue(17);
        gui::SpinLook look = lookAt(row.spin, row.name);
        expectReadable(row.spin, look);
        EXPECT_TRUE(clickTo(row.spin, look.plus, 18)) << row.spin->GetValue();
        EXPECT_TRUE(clickTo(row.spin, look.minus, 17)) << row.spin->GetValue();

        row.spin->SetValue(5000);
        expectReadable(row.spin, lookAt(row.spin, wxString(row.name) + "-5000"));
    }
}

TEST_F(SpinControlsTest, YearArrowsOfEveryPickerStepByOneInsideItsPanel)
{
    fillPlan();
    struct {
        int page;
        DatePicker* picker;
        const char* name;
    } rows[] = {
        {1, app().mpPickStart, "spin-year-start"},
        {2, app().mpPickFinish, "spin-year-finish"},
        {3, app().mpPickOff1, "spin-year-days-off-1"},
        {3, app().mpPickOff2, "spin-year-days-off-2"},
        {3, app().mpPickOff3, "spin-year-days-off-3"},
        {3, app().mpPickOff4, "spin-year-days-off-4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        showPage(row.page);
        CalendarCtrl* cal = row.picker->calendar();
        auto* spin = dynamic_cast<wxSpinCtrl*>(cal->GetYearControl());
        ASSERT_NE(spin, nullptr);
        ASSERT_TRUE(spin->IsShownOnScreen());

        // Inside the picker's panel, reaching to the right edge of the day
        // grid, over nothing else that is shown.
        const wxRect box = spin->GetScreenRect();
        EXPECT_TRUE(row.picker->GetScreenRect().Contains(box));
        const wxRect grid(cal->ClientToScreen(wxPoint(0, 0)), cal->GetClientSize());
        EXPECT_EQ(spin->GetRect().GetRight(), cal->GetRect().GetRight());
        EXPECT_FALSE(box.Intersects(grid));
        for (wxWindow* other : row.picker->GetChildren()) {
            if (other != spin && other != cal && other->IsShown()) {
                EXPECT_FALSE(box.Intersects(other->GetScreenRect()))
                    << other->GetClassInfo()->GetClassName();
            }
        }

        const gui::SpinLook look = lookAt(spin, row.name);
        expectReadable(spin, look);
        const int year = cal->GetDate().GetYear();
        ASSERT_EQ(spin->GetValue(), year);
        EXPECT_TRUE(clickTo(spin, look.plus, year + 1)) << spin->GetValue();
        EXPECT_EQ(cal->GetDate().GetYear(), year + 1);
        EXPECT_TRUE(clickTo(spin, look.minus, year)) << spin->GetValue();
        EXPECT_EQ(cal->GetDate().GetYear(), year);
    }
}

namespace {

// The height GTK gives a widget of its own, in a window of GTK's that the
// program never styled.
int stockHeight(GtkWidget* widget)
{
    GtkWidget* window = gtk_offscreen_window_new();
    gtk_container_add(GTK_CONTAINER(window), widget);
    gtk_widget_show_all(window);
    int minimum = 0, natural = 0;
    gtk_widget_get_preferred_height(widget, &minimum, &natural);
    gtk_widget_destroy(window);
    return natural;
}

wxComboBox* comboBoxIn(wxWindow* win)
{
    if (auto* combo = dynamic_cast<wxComboBox*>(win))
        return combo;
    for (wxWindow* child : win->GetChildren())
        if (wxComboBox* combo = comboBoxIn(child))
            return combo;
    return nullptr;
}

} // namespace

// The compact look is on the spin controls and month boxes of our pages
// only: a spin control in a dialog of the library's, and the help window's
// bookmarks box, are as tall as GTK makes them.
TEST_F(SpinControlsTest, ControlsOutsideOurPagesKeepGtksLook)
{
    const int stockSpin = stockHeight(gtk_spin_button_new_with_range(0, 100, 1));
    const int stockCombo = stockHeight(gtk_combo_box_text_new_with_entry());
    const int compactYear = app().mpPickStart->calendar()->GetYearControl()->GetBestSize().y;
    EXPECT_LT(compactYear + 8, stockSpin) << "the year box is compact";

    {
        wxDialog dialog(app().mpFrame, wxID_ANY, "Stock");
        auto* spin = new wxSpinCtrl(&dialog, wxID_ANY);
        EXPECT_EQ(spin->GetBestSize().y, stockSpin);
    }

    ASSERT_TRUE(app().mpHelp->Display("VORKBook.htm"));
    wxFrame* help = app().mpHelp->GetFrame();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(gui::showAndWait(help));
    wxComboBox* bookmarks = comboBoxIn(help);
    ASSERT_NE(bookmarks, nullptr);
    ASSERT_TRUE(bookmarks->IsShownOnScreen());
    EXPECT_EQ(bookmarks->GetSize().y, stockCombo);
    // The box with the buttons beside it, as a reader sees that row.
    wxRect row = bookmarks->GetScreenRect();
    row.Inflate(60, 6);
    const wxImage shot(gui::screenshot(row, "help-bookmarks"));
    ASSERT_TRUE(shot.IsOk());
    // The box's frame is drawn over its whole height: down a column through
    // its drop-down button, its grey border is met at the box's top and
    // bottom.
    const int column = 60 + bookmarks->GetSize().x - 8;
    int top = -1, bottom = -1;
    for (int y = 0; y < shot.GetHeight(); ++y) {
        const int r = shot.GetRed(column, y), g = shot.GetGreen(column, y), b = shot.GetBlue(column, y);
        if (r < 215 && r > 100 && std::abs(r - g) < 24 && std::abs(r - b) < 24) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    EXPECT_LE(top, 6 + 2);
    EXPECT_GE(bottom, 6 + stockCombo - 3);
}
