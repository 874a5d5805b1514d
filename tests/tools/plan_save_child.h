#pragma once

// The plans that the crash test's child saves over one file by turns.

#include "planner/plan_file.h"

// Save number n (from 1): a megabyte-long title and thousands of days off,
// odd and even saves differing in every line and in length.
inline PlanFileData crashPlan(long n)
{
    const bool odd = n % 2 != 0;
    PlanFileData plan;
    plan.title = wxString(std::size_t{1} << 20, odd ? 'a' : 'b');
    plan.startPage = odd ? 1 : 2;
    plan.endPage = odd ? 5000 : 4999;
    plan.startSerial = odd ? 38233.5 : 38234.5;
    plan.finishSerial = odd ? 48233.5 : 48234.5;
    plan.daysOff = {0, 0};
    for (int key = 1; key <= (odd ? 3000 : 4000); ++key)
        plan.daysOff.push_back(odd ? key : key + 10000);
    return plan;
}
