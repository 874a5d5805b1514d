#pragma once

#include <wx/datetime.h>

#include <functional>
#include <vector>

// The plan's arithmetic, shared by the Plan page and the printed plan.
struct PlanFigures {
    int pages = 0;       // P = end - start + 1
    int days = 0;        // D: calendar days from start to finish
    int daysOff = 0;     // O: days off within the period
    int readingDays = 1; // R = D + 1 - O, and 1 where that is 0
    double perDay = 0;   // Q = P / R, unrounded
};

PlanFigures planFigures(int startPage, int endPage, int days, int daysOff);

// Pages per day as the Plan page's sentence shows them: a fraction of
// exactly .5 goes down, .5001 and more up.
int sentencePagesPerDay(double perDay);

// One row of the plan: a day off, or a reading day from..to.
struct PlanRow {
    bool dayOff = false;
    int fromPage = 0;
    int toPage = 0;
};

// The rows of a period, one per day in date order; dayOff[i] tells whether
// day i is a day off. The k-th reading day ends at the whole part of
// k * Q + S, the last one at E; each starts one page after the one before.
std::vector<PlanRow> planRows(const std::vector<bool>& dayOff, int startPage, int endPage,
                              double perDay);

// Calendar days from start to finish, on the dates alone: a change of the
// clocks inside the period does not matter.
int periodDays(const wxDateTime& start, const wxDateTime& finish);

// For each day from start to finish (both included), whether it is a day off.
std::vector<bool> periodDaysOff(const wxDateTime& start, const wxDateTime& finish,
                                const std::function<bool(const wxDateTime&)>& isDayOff);
