#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

using plan::date;

namespace {

class DaysOffTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
    }
};

} // namespace

TEST_F(DaysOffTest, FreshListHasTwoZerosAndFindsNothing)
{
    EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0}));
    period(date(2004, 9, 14), date(2004, 10, 14));
    EXPECT_EQ(app().C01_countDaysOff(), 0);
    EXPECT_EQ(app().C01_dayOff(date(2004, 9, 14)), 0);
    // Key 0 is found in slot 0: never a day off.
    EXPECT_EQ(app().C01_dayOff(date(2001, 12, 31)), 0);
}

TEST_F(DaysOffTest, SearchAnswersTheFirstMatchingSlot)
{
    const int key = dayKey(date(2004, 9, 18));
    app().mvecDaysOff = {0, 0, 5, 0, 7, key, key};
    EXPECT_EQ(app().C01_dayOff(date(2004, 9, 18)), 5);
    EXPECT_EQ(app().C01_dayOff(date(2004, 9, 19)), 0);
}

// The count is of days: those of the period that the list marks, as the
// plan's table shows them.
TEST_F(DaysOffTest, CountTakesTheDaysOfThePeriodThatTheListMarks)
{
    struct Case {
        std::vector<int> list;
        wxDateTime start, finish;
        int expected;
    } cases[] = {
        // 992, 993: 18 and 19 September 2004
        {{0, 0, 992, 993}, date(2004, 9, 14), date(2004, 10, 14), 2},
        {{0, 0, 992, 993}, date(2004, 9, 18), date(2004, 9, 18), 1},
        {{0, 0, 992, 993}, date(2004, 9, 19), date(2004, 10, 14), 1},
        {{0, 0, 992, 993}, date(2004, 9, 20), date(2004, 10, 14), 0},
        // one key listed twice is still one day
        {{0, 0, 992, 992}, date(2004, 9, 14), date(2004, 10, 14), 1},
        // 31 December 2004 and 1 January 2005 share 1096: two days off
        {{0, 0, 1096}, date(2004, 12, 30), date(2005, 1, 2), 2},
        // the zeros of the list are no day, not even 31 December 2001 (key 0)
        {{0, 0, 0}, date(2001, 12, 30), date(2002, 1, 2), 0},
        // days off outside the period stay but do not count
        {{0, 0, 500, 1500}, date(2004, 9, 14), date(2004, 10, 14), 0},
        // a finish before the start has no days
        {{0, 0, 992}, date(2004, 9, 20), date(2004, 9, 14), 0},
    };
    for (const Case& c : cases) {
        app().mvecDaysOff = c.list;
        period(c.start, c.finish);
        EXPECT_EQ(app().C01_countDaysOff(), c.expected)
            << c.start.FormatISODate() << " " << c.finish.FormatISODate();
    }
}
