#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/plan_math.h"
#include "support/dbg.h"

// The days-off list holds day keys; slot 0 is always 0, so 0 can answer
// "not a day off".
int C01::C01_dayOff(const wxDateTime& date)
{
    return dayOffSlot(mvecDaysOff, dayKey(date));
}

int C01::C01_countDaysOff()
{
    DBG_trace("VORK0101", "C01_countDaysOff a\n");
    const int first = static_cast<int>(mpPickStart->getDayKey());
    const int last = static_cast<int>(mpPickFinish->getDayKey());
    int count = 0;
    for (int key : mvecDaysOff)
        if (first <= key && key <= last)
            ++count;
    return count;
}
