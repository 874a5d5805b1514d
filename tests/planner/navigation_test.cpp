/*
 * Drives the planner's five-page notebook the way a user would, with real mouse clicks on buttons
 * and tabs, simulated keys and menu commands, and checks three things: which page ends up shown,
 * which messages were logged and which help page was recorded. SetUp starts the app and waits
 * until the frame is on screen, since the simulated mouse and keys act on the real screen. The
 * button, clickOn and clickTab helpers find controls and wait until each input has actually
 * arrived before a test goes on. The fields, dates and commands are set through book, period, menu
 * and dayOff from the included harness.
 */
#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include "planner/plan_grid.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using plan::date;

namespace {

// Indexed by page number 0 to 4; a test compares the recorded help page against the entry for the
// page it has just reached.
const char* const kHelpPages[] = {"VORKBook.htm", "VORKStar.htm", "VORKStop.htm", "VORKOff.htm",
                                  "VORKPlan.htm"};

class NavigationTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    }
    // Index of the selected notebook page; these tests expect 0 (Book) to 4 (Plan).
    int shown() const { return app().mpNotebook->GetSelection(); }
    // Searches only the direct children of the page, so a button inside a nested panel is not
    // found. Returns nullptr when no child has the id.
    wxButton* button(size_t page, int id) const
    {
        for (wxWindow* w : app().mpNotebook->GetPage(page)->GetChildren())
            if (auto* b = dynamic_cast<wxButton*>(w); b && b->GetId() == id)
                return b;
        return nullptr;
    }
    // A real mouse click in the middle of a button, and all that it does.
    void clickOn(wxWindow* w)
    {
        // A hidden window has no usable screen rectangle, so the click would land elsewhere.
        ASSERT_TRUE(gui::waitUntil([w] { return w->IsShownOnScreen(); }));
        // Counts the button events that reach this window, so the test knows the click was
        // delivered and not just sent.
        gui::EventLog clicks(w, {{wxEVT_BUTTON, "click"}});
        wxUIActionSimulator sim;
        // The centre is the top-left corner plus half the size. A 70x26 button whose screen corner
        // is at (420,410) is clicked at (455,423).
        ASSERT_TRUE(gui::pointAt(sim, w->GetScreenRect().GetPosition() + w->GetSize() / 2));
        sim.MouseClick();
        // Simulated input is delivered asynchronously, so the helper polls until exactly one click
        // has been seen.
        ASSERT_TRUE(gui::waitUntil([&] { return clicks.count() == 1; })) << "no click arrived";
    }
    // A real click on the tab of a page, found along the notebook's right edge.
    void clickTab(int page)
    {
        wxNotebook* nb = app().mpNotebook;
        const wxSize size = nb->GetSize();
        // Scans the notebook in steps of 4 px down and 8 px leftwards, up to 160 px in from the
        // right edge. The first point whose hit test names the page is clicked.
        for (int y = 0; y < size.y; y += 4)
            for (int x = size.x - 1; x > size.x - 160; x -= 8) {
                long flags = 0;
                if (nb->HitTest(wxPoint(x, y), &flags) == page) {
                    // The notebook asks the program whether it may change.
                    gui::EventLog asked(nb, {{wxEVT_NOTEBOOK_PAGE_CHANGING, "changing"}});
                    wxUIActionSimulator sim;
                    ASSERT_TRUE(gui::pointAt(sim, nb->ClientToScreen(wxPoint(x, y))));
                    sim.MouseClick();
                    // Waits for the changing request rather than for the new selection, because
                    // the program may veto the change; a refused move can still be checked
                    // afterwards.
                    ASSERT_TRUE(gui::waitUntil([&] { return asked.count() == 1; }))
                        << "the tab took no click";
                    return;
                }
            }
        // Reached only when no scanned point hit that page's tab.
        ADD_FAILURE() << "no tab for page " << page;
    }
    // A title plus pages 1 to 240 pass every Book-page check in these tests.
    void goodBook() { book("Moon", 1, 240); }
    // Year from which the fixed dates in the tests are built.
    int y = plan::nextYear();
};

} // namespace

TEST_F(NavigationTest, BookPageReportsEveryFailedCheck)
{
    // The end field starts at 2; widen it so a 1 can stand in it as if typed.
    app().mpSpinEnd->SetRange(1, 5000);
    // Messages are listed in the order the program shows them.
    struct Case {
        const char* title;
        int start, end;
        std::vector<wxString> messages;
    } cases[] = {
        {"", 1, 240, {"We need a name for the book"}},
        {"Moon", 10, 3, {"Start page 10 is greater than end page 3."}},
        {"", 10, 3, {"Start page 10 is greater than end page 3.", "We need a name for the book"}},
        // A failed check does not stop the next one.
        {"Moon", 5, 1,
         {"Start page 5 is greater than end page 1.",
          "You don't really want to calculate for a one page book."}},
        {"", 5, 1,
         {"Start page 5 is greater than end page 1.",
          "You don't really want to calculate for a one page book.",
          "We need a name for the book"}},
        {"   ", 1, 240, {}},
        {"Moon", 5, 5, {}},
    };
    for (const Case& c : cases) {
        // ChangeSelection moves back to the Book page without sending page-changing events, so the
        // case starts from page 0 without running any checks.
        app().mpNotebook->ChangeSelection(0);
        book(c.title, c.start, c.end);
        gui::LogCatcher log;
        clickOn(button(0, ID_PAGE_START));
        // The cases show the order of the checks: start against end first, then the one-page
        // check, then the name. A title of three spaces counts as a name. Here 5-5 passes while
        // 5-1 is refused as a one-page book.
        EXPECT_EQ(log.shown(), c.messages) << c.title << c.start << "-" << c.end;
        // The Start page is reached only when no check failed.
        EXPECT_EQ(shown(), c.messages.empty() ? 1 : 0) << c.title << c.start << "-" << c.end;
    }
}

TEST_F(NavigationTest, OnePageBookIsRefused)
{
    // The end field starts at 2; widen it so a 1 can stand in it as if typed.
    app().mpSpinEnd->SetRange(1, 5000);
    book("", 1, 1);
    gui::LogCatcher log;
    menu(ID_PAGE_START);
    // The menu command runs the same checks, in the same order, as the Next button.
    EXPECT_EQ(log.shown(), (std::vector<wxString>{"You don't really want to calculate for a one "
                                                  "page book.",
                                                  "We need a name for the book"}));
    EXPECT_EQ(shown(), 0);
}

TEST_F(NavigationTest, StartAndFinishPagesGuardTheirDates)
{
    goodBook();
    const wxDateTime today = wxDateTime::Today();
    menu(ID_PAGE_START);
    ASSERT_EQ(shown(), 1);

    // A start of yesterday is refused when leaving the Start page.
    plan::setDay(app().mpPickStart, today - wxDateSpan::Day());
    {
        gui::LogCatcher log;
        clickOn(button(1, ID_PAGE_FINISH));
        EXPECT_EQ(log.shown().size(), 1u);
        EXPECT_TRUE(log.shown()[0].StartsWith("You can not start reading before today."));
        EXPECT_EQ(shown(), 1);
        // The help page still names the Start page, which was entered before the refused move.
        EXPECT_EQ(app().mstrHelpPage, "VORKStar.htm") << "a refused move records nothing";
    }
    // Start and finish on the same day are accepted.
    period(today, today);
    clickOn(button(1, ID_PAGE_FINISH));
    ASSERT_EQ(shown(), 2);

    // The finish falls one day before the start, so leaving the Finish page by its tab must be
    // refused.
    const wxDateTime start = today + wxDateSpan::Days(4);
    const wxDateTime finish = today + wxDateSpan::Days(3);
    period(start, finish);
    {
        gui::LogCatcher log;
        clickTab(3);
        EXPECT_EQ(log.shown(), std::vector<wxString>{wxString::Format(
                                   "Finish Date %s is before start date %s.",
                                   finish.Format("%A %B %d, %Y"), start.Format("%A %B %d, %Y"))});
        EXPECT_EQ(shown(), 2);
    }
    // A finish equal to the start is accepted.
    plan::setDay(app().mpPickFinish, start);
    clickOn(button(2, ID_PAGE_OFF));
    EXPECT_EQ(shown(), 3);
}

TEST_F(NavigationTest, EveryPageRecordsItsHelpPageOnArrival)
{
    goodBook();
    // Ending on 0 checks that the Book page records its help page when it is re-entered from the
    // Plan page.
    for (int page : {1, 2, 3, 4, 0}) {
        menu(ID_PAGE_BOOK + page);
        ASSERT_EQ(shown(), page);
        EXPECT_EQ(app().mstrHelpPage, kHelpPages[page]);
    }
}

TEST_F(NavigationTest, DaysOffAndPlanPagesCanAlwaysBeLeft)
{
    goodBook();
    menu(ID_PAGE_OFF);
    ASSERT_EQ(shown(), 3);
    // Dates that the Start page would refuse do not hold the Days-off page.
    period(wxDateTime::Today() - wxDateSpan::Days(2), wxDateTime::Today() + wxDateSpan::Days(2));
    gui::LogCatcher log;
    clickOn(button(3, ID_PAGE_PLAN));
    EXPECT_EQ(shown(), 4);
    // Moving onto the Start page does not check its dates.
    menu(ID_PAGE_START);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(log.shown().empty());
}

TEST_F(NavigationTest, BookStraightToPlanChecksOnlyTheBookPage)
{
    goodBook();
    // Start and finish span five days inclusive, from today minus 2 to today plus 2, hence the
    // five plan rows expected below. The past start passes because the jump skips the Start page's
    // check.
    period(wxDateTime::Today() - wxDateSpan::Days(2), wxDateTime::Today() + wxDateSpan::Days(2));
    gui::LogCatcher log;
    menu(ID_PAGE_PLAN);
    EXPECT_EQ(shown(), 4);
    EXPECT_TRUE(log.shown().empty());
    EXPECT_EQ(rows(), 5);
}

TEST_F(NavigationTest, FinishBeforeStartOnArrivalGoesBackToTheFinishPage)
{
    goodBook();
    const wxDateTime start = date(y, 5, 10), finish = date(y, 5, 7);
    period(start, finish);
    const wxString message = wxString::Format("Finish Date %s is before start date %s.",
                                              finish.Format("%A %B %d, %Y"),
                                              start.Format("%A %B %d, %Y"));
    gui::LogCatcher log;
    menu(ID_PAGE_PLAN);
    // On this path the finish-before-start message is logged twice, and the move ends on the
    // Finish page with no plan rows.
    EXPECT_EQ(log.shown(), (std::vector<wxString>{message, message}));
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(app().mstrHelpPage, "VORKStop.htm");
    EXPECT_EQ(rows(), 0) << "the plan ran on the way";
}

TEST_F(NavigationTest, SelectingTheShownPageRunsNothing)
{
    goodBook();
    menu(ID_PAGE_OFF);
    // If the marker survives, selecting the page already shown ran none of the arrival handling.
    app().mstrHelpPage = "marker";
    gui::LogCatcher log;
    menu(ID_PAGE_OFF);
    EXPECT_EQ(app().mstrHelpPage, "marker");
    EXPECT_TRUE(log.shown().empty());
}

TEST_F(NavigationTest, MenuItemAndButtonOfAPageLeadToTheSamePlace)
{
    goodBook();
    menu(ID_PAGE_START);
    const int viaMenu = shown();
    menu(ID_PAGE_BOOK);
    clickOn(button(0, ID_PAGE_START));
    EXPECT_EQ(shown(), viaMenu);
    EXPECT_EQ(viaMenu, 1);
    clickOn(button(1, ID_PAGE_BOOK));
    EXPECT_EQ(shown(), 0);
}

TEST_F(NavigationTest, RefusedTabClickKeepsThePage)
{
    // An empty title is refused even when the user jumps straight to page 2 by its tab.
    book("", 1, 240);
    gui::LogCatcher log;
    clickTab(2);
    EXPECT_EQ(log.shown(), std::vector<wxString>{"We need a name for the book"});
    EXPECT_EQ(shown(), 0);
    goodBook();
    clickTab(2);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(app().mstrHelpPage, "VORKStop.htm");
}

// A 1 typed into the end field is what the Book page's check reads, whether
// the user goes on with a click on Next or leaves the field with Tab first;
// the field keeps showing the 1 until it is changed.
TEST_F(NavigationTest, OnePageBookTypedIntoTheEndFieldIsRefused)
{
    // Both ways of going on from the field must reach the same check.
    for (const bool tabFirst : {false, true}) {
        SCOPED_TRACE(tabFirst ? "Tab, then Space on Next" : "a click on Next");
        // ID_NEW resets the fields each pass; after it the end field shows 2 again, as the last
        // checks confirm.
        menu(ID_NEW);
        book("Moon", 1, 240);
        wxSpinCtrl* end = app().mpSpinEnd;
        wxButton* next = button(0, ID_PAGE_START);
        end->SetFocus();
        ASSERT_TRUE(gui::waitUntil([end] { return wxWindow::FindFocus() == end; }));
        wxUIActionSimulator sim;
        // Ctrl+A selects the text already in the field so that the typed 1 replaces it.
        sim.Char('a', wxMOD_CONTROL);
        sim.Text("1");
        ASSERT_TRUE(gui::waitUntil([end] { return end->GetTextValue() == "1"; }));

        gui::LogCatcher log;
        if (tabFirst) {
            // Tab moves the focus to Next, and Space then presses the focused button.
            sim.Char(WXK_TAB);
            ASSERT_TRUE(gui::waitUntil([next] { return wxWindow::FindFocus() == next; }));
            EXPECT_EQ(end->GetTextValue(), "1") << "leaving the field kept what was typed";
            sim.Char(WXK_SPACE);
        } else {
            clickOn(next);
        }
        // Key input arrives asynchronously, so the test waits for the message before comparing.
        ASSERT_TRUE(gui::waitUntil([&log] { return !log.shown().empty(); }));
        EXPECT_EQ(log.shown(), std::vector<wxString>{"You don't really want to calculate for a "
                                                     "one page book."});
        EXPECT_EQ(shown(), 0);
        EXPECT_EQ(end->GetTextValue(), "1");
    }
    // What the program sets is shown as ever.
    menu(ID_NEW);
    EXPECT_EQ(app().mpSpinEnd->GetTextValue(), "2");
    EXPECT_EQ(app().mpSpinEnd->GetValue(), 2);
}

// Ctrl+PgDn and Ctrl+Tab go to the next page, Ctrl+PgUp and Ctrl+Shift+Tab to
// the one before (from the last page to the first and back), from a button
// of every page and from the plan table; the page reached has the keys.
TEST_F(NavigationTest, PageKeysTurnThePageFromEveryPage)
{
    goodBook();
    const struct {
        const char* name;
        int key;
        int modifiers;
        int step;
    } keys[] = {
        {"Ctrl+PgDn", WXK_PAGEDOWN, wxMOD_CONTROL, 1},
        {"Ctrl+PgUp", WXK_PAGEUP, wxMOD_CONTROL, -1},
        {"Ctrl+Tab", WXK_TAB, wxMOD_CONTROL, 1},
        {"Ctrl+Shift+Tab", WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, -1},
    };
    wxUIActionSimulator sim;
    // Every key is tried from every page, which covers the wrap from the last page to the first
    // and back.
    for (int page = 0; page < 5; ++page) {
        for (const auto& k : keys) {
            SCOPED_TRACE(wxString::Format("%s on page %d", k.name, page).utf8_string());
            menu(ID_PAGE_BOOK + page);
            ASSERT_EQ(shown(), page);
            // The focus starts on the plan table on page 4, and on a button elsewhere: page 0 uses
            // its Next (id ID_PAGE_BOOK+1) and page 2 its Back (ID_PAGE_BOOK+1).
            wxWindow* from = page == 4 ? static_cast<wxWindow*>(app().mpGrid)
                                       : button(page, ID_PAGE_BOOK + (page == 0 ? 1 : page - 1));
            ASSERT_NE(from, nullptr);
            ASSERT_TRUE(gui::waitUntil([from] { return from->IsShownOnScreen(); }));
            from->SetFocus();
            ASSERT_TRUE(gui::waitUntil([from] {
                wxWindow* focus = wxWindow::FindFocus();
                // A focused grid may hand the focus to one of its child windows, hence the
                // descendant test.
                return focus && (focus == from || from->IsDescendant(focus));
            }));
            sim.Char(k.key, k.modifiers);
            // Adding 5 keeps the result non-negative before the modulo: page 0 with step -1 gives
            // 4 and page 4 with step 1 gives 0.
            const int expected = (page + k.step + 5) % 5;
            EXPECT_TRUE(gui::waitUntil([&] { return shown() == expected; }, 2000));
            wxWindow* focus = wxWindow::FindFocus();
            ASSERT_NE(focus, nullptr) << "the keys go nowhere";
            // The focus has to be on the notebook or inside the new page, or the next key would go
            // nowhere.
            EXPECT_TRUE(focus == app().mpNotebook ||
                        app().mpNotebook->GetPage(static_cast<size_t>(expected))
                            ->IsDescendant(focus))
                << "the focus stayed behind on page " << page;
        }
    }

    // A page left by these keys is checked as by every other way.
    menu(ID_PAGE_BOOK);
    // An empty title must stop Ctrl+Tab on the Book page like any other way of leaving it.
    book("", 1, 240);
    button(0, ID_PAGE_START)->SetFocus();
    gui::LogCatcher log;
    sim.Char(WXK_TAB, wxMOD_CONTROL);
    ASSERT_TRUE(gui::waitUntil([&log] { return !log.shown().empty(); }));
    EXPECT_EQ(log.shown(), std::vector<wxString>{"We need a name for the book"});
    EXPECT_EQ(shown(), 0);
}
