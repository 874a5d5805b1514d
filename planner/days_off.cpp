#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/plan_math.h"
#include "support/dbg.h"

// The days-off list holds day keys; slot 0 is always 0, so 0 can answer
// "not a day off".
int C01::C01_dayOff(const wxDateTime& date)
{
    return dayOffSlot(mvecDaysOff, dayKey(date));
}

// Counted day by day as the plan's table marks them, so that the sentence,
// the table and the printed plan agree whatever the list holds.
int C01::C01_countDaysOff()
{
    DBG_trace("VORK0101", "C01_countDaysOff a\n");
    const int count = countDaysOff(
        periodDaysOff(periodCalendar(mpPickStart->getDate(), mpPickFinish->getDate()), mvecDaysOff));
    DBG_trace("VORK0101", "C01_countDaysOff 99\n");
    return count;
}
