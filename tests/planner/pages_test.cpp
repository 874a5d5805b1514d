/*
 * Checks how the planner's five notebook pages are built and how they look: the page colours, the
 * placement and fonts of labels, the button ids, the number-field ranges, the date pickers and the
 * plan table. Some tests then check behaviour: the title is kept at every keystroke, some events
 * are ignored, every page draws when it is shown, and a focused button stays readable. SetUp
 * starts the app but does not show the frame, so tests that need real input or screenshots call
 * showAndWait themselves. The find helper locates controls among a page's direct children by type,
 * label and id, and the tables kLabels and ButtonRow rows hold the expected layout.
 */
#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include "planner/plan_grid.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

class PagesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
    }
    // Notebook page by index, 0 (Book) to 4 (Plan).
    wxWindow* page(size_t i) const { return app().mpNotebook->GetPage(i); }

    // The child of a page with this label or id, found the way a person
    // would: by what it shows.
    template <class T>
    T* find(wxWindow* parent, const wxString& labelText, int id = wxID_ANY) const
    {
        // Returns the first direct child that matches. An empty label or wxID_ANY means that
        // criterion is ignored, and nullptr means no child matched.
        for (wxWindow* child : parent->GetChildren()) {
            auto* w = dynamic_cast<T*>(child);
            if (!w)
                continue;
            if (id != wxID_ANY && w->GetId() != id)
                continue;
            if (!labelText.empty() && w->GetLabel() != labelText)
                continue;
            return w;
        }
        return nullptr;
    }
};

// Expected page, exact text, position, size and point size of one static label.
struct LabelRow {
    size_t page;
    const char* text;
    wxPoint pos;
    wxSize size;
    int points;
};

// The texts have to match exactly, including embedded newlines. Entries 4 and 5 are the Start and
// Finish labels, whose colours are checked separately.
const LabelRow kLabels[] = {
    {0, "Please enter the title of the book.", {20, 50}, {500, 30}, 14},
    {0, "Please enter the starting page number.\n\n", {20, 140}, {500, 30}, 14},
    {0,
     "You might not be starting at page one.  You may have already read some of the book or "
     "the book may be a group of stories.",
     {20, 180}, {500, 90}, 12},
    {0, "Please enter the final page number.", {20, 370}, {500, 30}, 14},
    {1, "Please select the day you intend\nto start reading your book.", {100, 20}, {300, 50}, 16},
    {2, "Please select the day you intend\nto finish your book.", {100, 20}, {300, 50}, 16},
    {3, "Double click your days off.", {150, 1}, {300, 26}, 16},
};

// Expected page, id, label, position and colours of one navigation button.
struct ButtonRow {
    size_t page;
    int id;
    const char* text;
    wxPoint pos;
    wxColour bg, fg;
};

} // namespace

TEST_F(PagesTest, PagesHaveTheirColoursAndKinds)
{
    const wxColour orange(250, 150, 75);
    // The array index is the page index.
    const wxColour bg[] = {*wxRED, *wxBLUE, orange, *wxRED, *wxBLUE};
    const wxColour fg[] = {*wxBLACK, *wxWHITE, *wxWHITE, *wxBLACK, *wxWHITE};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(page(i)->GetBackgroundColour(), bg[i]) << i;
        EXPECT_EQ(page(i)->GetForegroundColour(), fg[i]) << i;
    }
    EXPECT_EQ(page(3), app().mpPanOff);
    EXPECT_EQ(page(4), app().mpPanPlan);
    // The plan page scrolls 20 px per unit over a 1800x4000 area, that is 90 by 200 scroll units.
    EXPECT_TRUE(app().mpPanPlan->HasFlag(wxVSCROLL));
    int ux = 0, uy = 0;
    app().mpPanPlan->GetScrollPixelsPerUnit(&ux, &uy);
    EXPECT_EQ(ux, 20);
    EXPECT_EQ(uy, 20);
    EXPECT_EQ(app().mpPanPlan->GetVirtualSize(), wxSize(1800, 4000));
}

TEST_F(PagesTest, LabelsStandWhereTheyBelongInTheirFonts)
{
    for (const LabelRow& row : kLabels) {
        auto* text = find<wxStaticText>(page(row.page), row.text);
        ASSERT_NE(text, nullptr) << row.text;
        EXPECT_EQ(text->GetPosition(), row.pos) << row.text;
        EXPECT_EQ(text->GetSize(), row.size) << row.text;
        const wxFont f = text->GetFont();
        EXPECT_EQ(f.GetPointSize(), row.points) << row.text;
        EXPECT_EQ(f.GetFamily(), wxFONTFAMILY_ROMAN) << row.text;
        EXPECT_EQ(f.GetWeight(), wxFONTWEIGHT_BOLD) << row.text;
    }
    // The Start label takes its page's blue and white, while the Finish label has the orange
    // background but black text rather than the page's white.
    auto* start = find<wxStaticText>(page(1), kLabels[4].text);
    EXPECT_EQ(start->GetBackgroundColour(), *wxBLUE);
    EXPECT_EQ(start->GetForegroundColour(), *wxWHITE);
    auto* finish = find<wxStaticText>(page(2), kLabels[5].text);
    EXPECT_EQ(finish->GetBackgroundColour(), wxColour(250, 150, 75));
    EXPECT_EQ(finish->GetForegroundColour(), *wxBLACK);
}

TEST_F(PagesTest, ButtonsCarryThePageIds)
{
    const wxColour orange(250, 150, 75);
    // Each button carries 6009 plus the index of the page it leads to: Back on page 2 has 6010
    // (page 1) and Next 6012 (page 3). The Book page's Next sits at y 410, the others at 382.
    const ButtonRow rows[] = {
        {0, 6010, "Next", {420, 410}, *wxBLUE, *wxWHITE},
        {1, 6009, "Back", {20, 382}, orange, *wxBLACK},
        {1, 6011, "Next", {420, 382}, orange, *wxBLACK},
        {2, 6010, "Back", {20, 382}, *wxBLUE, *wxWHITE},
        {2, 6012, "Next", {420, 382}, *wxBLUE, *wxWHITE},
        {3, 6011, "Back", {20, 382}, *wxBLUE, *wxWHITE},
        {3, 6013, "Next", {420, 382}, *wxBLUE, *wxWHITE},
    };
    for (const ButtonRow& row : rows) {
        auto* b = find<wxButton>(page(row.page), row.text, row.id);
        ASSERT_NE(b, nullptr) << row.page << " " << row.text;
        EXPECT_EQ(b->GetPosition(), row.pos) << row.page << " " << row.text;
        EXPECT_EQ(b->GetSize(), wxSize(70, 26)) << row.page << " " << row.text;
        EXPECT_EQ(b->GetBackgroundColour(), row.bg) << row.page << " " << row.text;
        EXPECT_EQ(b->GetForegroundColour(), row.fg) << row.page << " " << row.text;
    }
}

TEST_F(PagesTest, BookPageFieldsHaveTheirRangesAndLooks)
{
    wxTextCtrl* title = app().mpTextTitle;
    EXPECT_EQ(title->GetId(), 6015);
    EXPECT_EQ(title->GetPosition(), wxPoint(20, 20));
    EXPECT_EQ(title->GetSize(), wxSize(500, 26));
    EXPECT_EQ(title->GetBackgroundColour(), *wxWHITE);
    EXPECT_EQ(title->GetForegroundColour(), *wxBLUE);
    EXPECT_EQ(title->GetFont().GetPointSize(), 14);

    struct {
        wxSpinCtrl* spin;
        wxPoint pos;
        int min;
    } spins[] = {{app().mpSpinStart, {20, 110}, 1}, {app().mpSpinEnd, {20, 340}, 2}};
    for (const auto& s : spins) {
        EXPECT_EQ(s.spin->GetId(), 6020);
        EXPECT_EQ(s.spin->GetPosition(), s.pos);
        EXPECT_EQ(s.spin->GetMin(), s.min);
        EXPECT_EQ(s.spin->GetMax(), 5000);
        EXPECT_EQ(s.spin->GetValue(), s.min);
        EXPECT_EQ(s.spin->GetBackgroundColour(), *wxWHITE);
        EXPECT_EQ(s.spin->GetForegroundColour(), *wxBLUE);
    }
}

TEST_F(PagesTest, PickersSitOnTheirPagesWithRolesAndHeaders)
{
    struct {
        DatePicker* picker;
        size_t page;
        wxPoint pos;
        int role;
    } rows[] = {
        {app().mpPickStart, 1, {150, 120}, 1}, {app().mpPickFinish, 2, {150, 120}, 2},
        {app().mpPickOff1, 3, {50, 29}, 3},    {app().mpPickOff2, 3, {300, 29}, 3},
        {app().mpPickOff3, 3, {50, 209}, 3},   {app().mpPickOff4, 3, {300, 209}, 3},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.picker->GetParent(), page(r.page));
        EXPECT_EQ(r.picker->GetPosition(), r.pos);
        EXPECT_EQ(r.picker->getRole(), r.role);
        EXPECT_EQ(r.picker->GetSize(), wxSize(200, 170));
        EXPECT_EQ(r.picker->GetBackgroundColour(), *wxRED);
        EXPECT_EQ(r.picker->calendar()->GetId(), 100);
    }
}

TEST_F(PagesTest, PlanTableIsSetUp)
{
    wxGrid* grid = app().mpGrid;
    EXPECT_EQ(grid->GetNumberCols(), 3);
    EXPECT_EQ(grid->GetColSize(0), 300);
    EXPECT_EQ(grid->GetColSize(1), 70);
    EXPECT_EQ(grid->GetColSize(2), 70);
    EXPECT_EQ(grid->GetColLabelValue(0), "Day");
    EXPECT_EQ(grid->GetColLabelValue(1), "From\nPage");
    EXPECT_EQ(grid->GetColLabelValue(2), "To\nPage");
    EXPECT_EQ(grid->GetRowLabelSize(), 25);
    EXPECT_EQ(grid->GetLabelBackgroundColour(), *wxRED);
    EXPECT_EQ(grid->GetLabelFont().GetPointSize(), 16);
    int horiz = 0, vert = 0;
    grid->GetRowLabelAlignment(&horiz, &vert);
    EXPECT_EQ(horiz, wxALIGN_RIGHT);
    EXPECT_EQ(grid->GetPosition(), wxPoint(15, 175));
    EXPECT_EQ(app().mpTextPlan->GetLabel(), "xx");
    EXPECT_EQ(app().mpTextPlan->GetFont().GetPointSize(), 13);
    EXPECT_EQ(app().mpTextHint->GetForegroundColour(), *wxWHITE);
    EXPECT_EQ(app().mpTextHint->GetLabel(),
              "Use File | Print or File | Preview to print your plan.\n"
              "Use File | Save or File | Save As to save the plan on your disk.\n"
              "Use File | New to clear all fields and start another book plan.");
}

TEST_F(PagesTest, TypingTheTitleKeepsItAtEveryKeystroke)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    wxTextCtrl* title = app().mpTextTitle;
    wxUIActionSimulator sim;
    // The point 10 px in from the field's corner lies inside it, and the wait makes sure the
    // pointer is there before clicking.
    sim.MouseMove(title->GetScreenRect().GetPosition() + wxPoint(10, 10));
    ASSERT_TRUE(gui::waitUntil([&] {
        return title->GetScreenRect().Contains(wxGetMousePosition());
    }));
    sim.MouseClick();
    ASSERT_TRUE(gui::waitUntil([&] { return wxWindow::FindFocus() == title; }));
    const wxString typed = "moon";
    for (size_t i = 0; i < typed.length(); ++i) {
        sim.Char(typed[i]);
        // After the i-th character the field holds the first i+1 letters, and mstrTitle must match
        // it at every step, not only at the end.
        const wxString expected = typed.Left(i + 1);
        ASSERT_TRUE(gui::waitUntil([&] { return title->GetValue() == expected; }))
            << i << " " << title->GetValue().utf8_string() << " focus " << (wxWindow::FindFocus() == title);
        EXPECT_EQ(app().mstrTitle, expected);
    }
    // Clearing the field empties mstrTitle too.
    title->Clear();
    EXPECT_EQ(app().mstrTitle, "");
}

TEST_F(PagesTest, PageNumberAndCalendarEventsChangeNothing)
{
    app().mpTextTitle->ChangeValue("Kept");
    app().mstrTitle = "Kept";
    // The events below are processed directly, without real input. Afterwards title, days off and
    // page must all be as they were before.
    const auto daysOff = app().mvecDaysOff;
    wxSpinEvent spin(wxEVT_SPINCTRL, 6020);
    spin.SetEventObject(app().mpSpinStart);
    app().mpSpinStart->GetEventHandler()->ProcessEvent(spin);
    // A button-click event carrying the calendar's id 100.
    wxCommandEvent cal(wxEVT_COMMAND_BUTTON_CLICKED, 100);
    app().mpPickStart->calendar()->GetEventHandler()->ProcessEvent(cal);
    EXPECT_EQ(app().mstrTitle, "Kept");
    EXPECT_EQ(app().mvecDaysOff, daysOff);
    EXPECT_EQ(app().mpNotebook->GetSelection(), 0);
}

TEST_F(PagesTest, ScreenshotsOfEveryPage)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    const int y = plan::nextYear();
    book("Moon Over Harbour", 1, 240);
    // The period runs from January into March, so three months of days-off calendars are in use.
    period(plan::date(y, 1, 25), plan::date(y, 3, 5));
    for (int d : {2, 3, 14, 28})
        dayOff(plan::date(y, 2, d));
    const char* names[] = {"page-book", "page-start", "page-finish", "page-days-off", "page-plan"};
    // Each page's picture once it is drawn: the page no longer shows as the one before it.
    auto pageArea = [&](const wxImage& shot) {
        wxWindow* page = app().mpNotebook->GetCurrentPage();
        const wxRect r(page->GetScreenPosition() - app().mpFrame->GetScreenPosition(),
                       page->GetSize());
        return shot.GetSubImage(r.Intersect(wxRect(shot.GetSize())));
    };
    wxImage before = pageArea(wxImage(gui::screenshot(app().mpFrame, names[0])));
    for (int page = 1; page < 5; ++page) {
        SCOPED_TRACE(names[page]);
        menu(ID_PAGE_BOOK + page);
        ASSERT_EQ(app().mpNotebook->GetSelection(), page);
        ASSERT_TRUE(gui::waitUntil(
            [&] { return app().mpNotebook->GetPage(page)->IsShownOnScreen(); }));
        // A page counts as drawn once its area no longer looks like the page before it.
        auto changed = [&](const wxImage& shot) {
            const wxImage now = pageArea(shot);
            return now.IsOk() && before.IsOk() && !gui::samePicture(now, before);
        };
        // The helper is handed the changed test so that the picture shows the newly drawn page.
        const wxImage shot = gui::screenshotWhen(app().mpFrame, names[page], changed);
        EXPECT_TRUE(changed(shot)) << "the page before still shows";
        before = pageArea(shot);
    }
    // The days-off page shows the three months of the period.
    int shown = 0;
    // After moving on to the Plan page no days-off calendar is on screen, yet the third is still
    // flagged shown and the fourth hidden, one calendar per month of the period.
    for (DatePicker* p : {app().mpPickOff1, app().mpPickOff2, app().mpPickOff3, app().mpPickOff4})
        shown += p->calendar()->IsShownOnScreen() ? 1 : 0;
    EXPECT_EQ(shown, 0) << "the days-off page is not the one shown any more";
    EXPECT_TRUE(app().mpPickOff3->calendar()->IsShown());
    EXPECT_FALSE(app().mpPickOff4->calendar()->IsShown());
}

// Tab onto a page's coloured button shows a focus line in the button's own
// text colour, and the button keeps its colours.
TEST_F(PagesTest, AFocusedButtonShowsItInItsTextColour)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    app().mpTextTitle->SetValue("Moon");
    app().mpSpinEnd->SetValue(240);
    const struct {
        size_t page;
        int id;
        std::function<wxWindow*()> before; // the control before it in keyboard order
        const char* shot;
    } rows[] = {
        {0, ID_PAGE_START, [&] { return app().mpSpinEnd; }, "focus-book-next"},
        {1, ID_PAGE_FINISH, [&] { return find<wxButton>(page(1), "", ID_PAGE_BOOK); },
         "focus-start-next"},
    };
    wxUIActionSimulator sim;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shot);
        menu(ID_PAGE_BOOK + static_cast<int>(row.page));
        auto* button = find<wxButton>(page(row.page), "", row.id);
        wxWindow* before = row.before();
        ASSERT_TRUE(button && before);
        ASSERT_TRUE(gui::waitUntil([button] { return button->IsShownOnScreen(); }));
        const wxColour text = button->GetForegroundColour(), back = button->GetBackgroundColour();
        // Squared distance in RGB space; no square root is needed to compare distances.
        auto distance = [](const wxColour& c, unsigned char r, unsigned char g, unsigned char b) {
            return (r - c.Red()) * (r - c.Red()) + (g - c.Green()) * (g - c.Green()) +
                   (b - c.Blue()) * (b - c.Blue());
        };
        // Pixels of the text's colour (the label, a focus line), and of the
        // background's.
        auto ink = [&](const wxImage& img) {
            // Counts pixels nearer to the text colour than to the background colour.
            return gui::countPixels(img, wxRect(img.GetSize()), [&](auto r, auto g, auto b) {
                return distance(text, r, g, b) < distance(back, r, g, b);
            });
        };
        auto background = [&](const wxImage& img) {
            return gui::countPixels(img, wxRect(img.GetSize()), [&](auto r, auto g, auto b) {
                // Within a distance of 60 of the background colour, compared squared as 3600.
                return distance(back, r, g, b) < 60 * 60;
            });
        };

        // The focus starts on the control before the button, so one Tab lands on the button.
        before->SetFocus();
        ASSERT_TRUE(gui::waitUntil([before] { return wxWindow::FindFocus() == before; }));
        const wxImage unfocused(gui::screenshot(button, wxString(row.shot) + "-unfocused"));
        ASSERT_TRUE(unfocused.IsOk());
        sim.Char(WXK_TAB);
        ASSERT_TRUE(gui::waitUntil([button] { return wxWindow::FindFocus() == button; }));
        // A dashed line round the label: a quarter of the way round.
        const int line = (button->GetSize().x + button->GetSize().y) / 2;
        const wxImage focused = gui::screenshotWhen(
            button, row.shot, [&](const wxImage& img) { return ink(img) >= ink(unfocused) + line; });
        EXPECT_GE(ink(focused), ink(unfocused) + line);
        // At least 80 percent of the background pixels must remain, so a focus drawing that
        // repaints the button does not pass.
        EXPECT_GE(background(focused), background(unfocused) * 4 / 5) << "its colours stay";
    }
}
