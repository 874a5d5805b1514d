#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

using plan::date;

namespace {

class PlanPageTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        y = plan::nextYear();
    }
    void book(const wxString& title, int start, int end)
    {
        app().mpTextTitle->SetValue(title);
        app().mpSpinStart->SetValue(start);
        app().mpSpinEnd->SetValue(end);
    }
    void period(const wxDateTime& start, const wxDateTime& finish)
    {
        plan::setDay(app().mpPickStart, start);
        plan::setDay(app().mpPickFinish, finish);
    }
    void dayOff(const wxDateTime& d) { app().mvecDaysOff.push_back(dayKey(d)); }
    wxString cell(int row, int col) const { return app().mpGrid->GetCellValue(row, col); }
    int rows() const { return app().mpGrid->GetNumberRows(); }
    int y = 0;
};

wxString expectedSentence(const wxString& title, const wxDateTime& start, const wxDateTime& finish,
                          const wxString& off, int pages, int days, int perDay)
{
    return "I plan to start reading " + title + " on " + start.Format("%A %B %d, %Y") +
           " and to finish reading on " + finish.Format("%A %B %d, %Y") +
           ".  During this time I will take " + off + " off from reading this book." +
           wxString::Format("\n\nMy plan then is to read %d pages in %d days at about %d pages "
                            "per day.",
                            pages, days, perDay);
}

} // namespace

TEST_F(PlanPageTest, ThirtyDaysOfThreeHundredPages)
{
    book("Moon Over Harbour", 1, 300);
    const wxDateTime start = date(y, 4, 1), finish = date(y, 4, 30);
    period(start, finish);
    app().C01_setPlan();

    EXPECT_EQ(app().mpTextPlan->GetLabelText(),
              expectedSentence("Moon Over Harbour", start, finish, "no days", 300, 30, 10));
    EXPECT_EQ(app().mpTextPlan->GetSize(), wxSize(480, 150));
    ASSERT_EQ(rows(), 30);
    EXPECT_EQ(cell(0, 0), start.Format("%A %B %d, %Y"));
    EXPECT_EQ(cell(0, 1), "1");
    EXPECT_EQ(cell(0, 2), "11");
    EXPECT_EQ(cell(1, 1), "12");
    EXPECT_EQ(cell(1, 2), "21");
    EXPECT_EQ(cell(28, 1), "282");
    EXPECT_EQ(cell(28, 2), "291");
    EXPECT_EQ(cell(29, 0), finish.Format("%A %B %d, %Y"));
    EXPECT_EQ(cell(29, 1), "292");
    EXPECT_EQ(cell(29, 2), "300");
    for (int r = 0; r < 30; ++r)
        EXPECT_EQ(app().mpGrid->GetRowSize(r), 30) << r;

    EXPECT_EQ(app().mpGrid->GetSize(), wxSize(480, 30 * 30 + 90));
    EXPECT_EQ(app().mpGrid->GetPosition(), wxPoint(15, 175));
    EXPECT_EQ(app().mpTextHint->GetPosition(), wxPoint(20, 30 * 30 + 281));
    EXPECT_EQ(app().mpTextHint->GetSize(), wxSize(450, 70));
    for (wxMenu* m : {app().mpMenuFile, app().mpMenuPrint}) {
        EXPECT_TRUE(m->IsEnabled(ID_PRINT));
        EXPECT_TRUE(m->IsEnabled(ID_PREVIEW));
    }
}

TEST_F(PlanPageTest, DaysOffShowMyDayOffAndTheLastReadingDayEndsTheBook)
{
    book("T", 1, 300);
    const wxDateTime start = date(y, 4, 1), finish = date(y, 4, 30);
    period(start, finish);
    dayOff(finish);
    app().C01_setPlan();
    EXPECT_EQ(app().mpTextPlan->GetLabelText(),
              expectedSentence("T", start, finish, "one day", 300, 29, 10));
    EXPECT_EQ(cell(28, 2), "300");
    EXPECT_EQ(cell(29, 1), "my day");
    EXPECT_EQ(cell(29, 2), " off");
    int h = 0, v = 0;
    app().mpGrid->GetCellAlignment(29, 1, &h, &v);
    EXPECT_EQ(h, wxALIGN_RIGHT);
    EXPECT_EQ(v, wxALIGN_CENTRE);
    app().mpGrid->GetCellAlignment(29, 2, &h, &v);
    EXPECT_EQ(h, wxALIGN_LEFT);
    EXPECT_EQ(v, wxALIGN_CENTRE);
    // Reading days keep the table's own alignment.
    int dh = 0, dv = 0;
    app().mpGrid->GetDefaultCellAlignment(&dh, &dv);
    app().mpGrid->GetCellAlignment(0, 1, &h, &v);
    EXPECT_EQ(h, dh);
}

TEST_F(PlanPageTest, PhrasesAndRoundingOfTheSentence)
{
    struct Case {
        int pages;
        int days;     // length of the period
        int daysOff;  // taken from the first days
        const char* phrase;
        int readingDays;
        int shown;
    } cases[] = {
        {15, 2, 0, "no days", 2, 7},
        {16, 3, 0, "no days", 3, 5},
        {17, 3, 0, "no days", 3, 6},
        {17, 4, 1, "one day", 3, 6},
        {17, 5, 2, "2 days", 3, 6},
        {40, 4, 4, "4 days", 1, 40},
    };
    for (const Case& c : cases) {
        app().mvecDaysOff = {0, 0};
        book("B", 1, c.pages);
        const wxDateTime start = date(y, 6, 1);
        const wxDateTime finish = start + wxDateSpan::Days(c.days - 1);
        period(start, finish);
        for (int i = 0; i < c.daysOff; ++i)
            dayOff(start + wxDateSpan::Days(i));
        app().C01_setPlan();
        EXPECT_EQ(app().mpTextPlan->GetLabelText(),
                  expectedSentence("B", start, finish, c.phrase, c.pages, c.readingDays, c.shown))
            << c.pages << "/" << c.days;
        EXPECT_EQ(rows(), (c.days + 4) / 5 * 5);
    }
}

TEST_F(PlanPageTest, OneDayPlanAndTitleWithAmpersand)
{
    book("Tom & Jerry", 20, 45);
    const wxDateTime d = date(y, 2, 10);
    period(d, d);
    app().C01_setPlan();
    EXPECT_EQ(app().mpTextPlan->GetLabelText(),
              expectedSentence("Tom & Jerry", d, d, "no days", 26, 1, 26));
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(cell(0, 1), "20");
    EXPECT_EQ(cell(0, 2), "45");
    EXPECT_EQ(cell(1, 0), "");
    EXPECT_EQ(app().mpGrid->GetSize(), wxSize(480, 5 * 30 + 90));
}

TEST_F(PlanPageTest, SecondCallGivesTheSameTable)
{
    book("B", 1, 70);
    period(date(y, 5, 1), date(y, 5, 7));
    app().C01_setPlan();
    std::vector<wxString> first;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < 3; ++c)
            first.push_back(cell(r, c));
    app().C01_setPlan();
    std::vector<wxString> second;
    for (int r = 0; r < rows(); ++r)
        for (int c = 0; c < 3; ++c)
            second.push_back(cell(r, c));
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(first, second);
}

TEST_F(PlanPageTest, FinishBeforeStartLeavesAnEmptyTable)
{
    book("B", 1, 100);
    period(date(y, 5, 10), date(y, 5, 7));
    app().C01_setPlan();
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(app().mpTextHint->GetPosition(), wxPoint(20, 281));
}

TEST_F(PlanPageTest, ScreenshotsOfThePlanPage)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    book("Moon Over Harbour", 1, 240);
    period(date(y, 9, 14), date(y, 10, 13));
    dayOff(date(y, 9, 18));
    dayOff(date(y, 9, 19));
    menu(ID_PAGE_PLAN);
    ASSERT_EQ(app().mpNotebook->GetSelection(), 4);
    gui::pump(300);
    gui::screenshot(app().mpFrame, "plan-30-days");
    app().mpPanPlan->Scroll(0, 30);
    gui::pump(300);
    gui::screenshot(app().mpFrame, "plan-30-days-scrolled");
    EXPECT_EQ(rows(), 30);
}
