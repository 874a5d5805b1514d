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
    int shown() const { return app().mpNotebook->GetSelection(); }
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
        ASSERT_TRUE(gui::waitUntil([w] { return w->IsShownOnScreen(); }));
        gui::EventLog clicks(w, {{wxEVT_BUTTON, "click"}});
        wxUIActionSimulator sim;
        ASSERT_TRUE(gui::pointAt(sim, w->GetScreenRect().GetPosition() + w->GetSize() / 2));
        sim.MouseClick();
        ASSERT_TRUE(gui::waitUntil([&] { return clicks.count() == 1; })) << "no click arrived";
    }
    // A real click on the tab of a page, found along the notebook's right edge.
    void clickTab(int page)
    {
        wxNotebook* nb = app().mpNotebook;
        const wxSize size = nb->GetSize();
        for (int y = 0; y < size.y; y += 4)
            for (int x = size.x - 1; x > size.x - 160; x -= 8) {
                long flags = 0;
                if (nb->HitTest(wxPoint(x, y), &flags) == page) {
                    // The notebook asks the program whether it may change.
                    gui::EventLog asked(nb, {{wxEVT_NOTEBOOK_PAGE_CHANGING, "changing"}});
                    wxUIActionSimulator sim;
                    ASSERT_TRUE(gui::pointAt(sim, nb->ClientToScreen(wxPoint(x, y))));
                    sim.MouseClick();
                    ASSERT_TRUE(gui::waitUntil([&] { return asked.count() == 1; }))
                        << "the tab took no click";
                    return;
                }
            }
        ADD_FAILURE() << "no tab for page " << page;
    }
    void goodBook() { book("Moon", 1, 240); }
    int y = plan::nextYear();
};

} // namespace

TEST_F(NavigationTest, BookPageReportsEveryFailedCheck)
{
    // The end field starts at 2; widen it so a 1 can stand in it as if typed.
    app().mpSpinEnd->SetRange(1, 5000);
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
        app().mpNotebook->ChangeSelection(0);
        book(c.title, c.start, c.end);
        gui::LogCatcher log;
        clickOn(button(0, ID_PAGE_START));
        EXPECT_EQ(log.shown(), c.messages) << c.title << c.start << "-" << c.end;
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

    plan::setDay(app().mpPickStart, today - wxDateSpan::Day());
    {
        gui::LogCatcher log;
        clickOn(button(1, ID_PAGE_FINISH));
        EXPECT_EQ(log.shown().size(), 1u);
        EXPECT_TRUE(log.shown()[0].StartsWith("You can not start reading before today."));
        EXPECT_EQ(shown(), 1);
        EXPECT_EQ(app().mstrHelpPage, "VORKStar.htm") << "a refused move records nothing";
    }
    period(today, today);
    clickOn(button(1, ID_PAGE_FINISH));
    ASSERT_EQ(shown(), 2);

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
    plan::setDay(app().mpPickFinish, start);
    clickOn(button(2, ID_PAGE_OFF));
    EXPECT_EQ(shown(), 3);
}

TEST_F(NavigationTest, EveryPageRecordsItsHelpPageOnArrival)
{
    goodBook();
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
    menu(ID_PAGE_START);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(log.shown().empty());
}

TEST_F(NavigationTest, BookStraightToPlanChecksOnlyTheBookPage)
{
    goodBook();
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
    EXPECT_EQ(log.shown(), (std::vector<wxString>{message, message}));
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(app().mstrHelpPage, "VORKStop.htm");
    EXPECT_EQ(rows(), 0) << "the plan ran on the way";
}

TEST_F(NavigationTest, SelectingTheShownPageRunsNothing)
{
    goodBook();
    menu(ID_PAGE_OFF);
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
