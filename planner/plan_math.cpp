#include "planner/plan_math.h"

#include "calendar/day_numbers.h"

#include <cmath>
#include <cstddef>

PlanFigures planFigures(int startPage, int endPage, int days, int daysOff)
{
    PlanFigures f;
    f.pages = endPage - startPage + 1;
    f.days = days;
    f.daysOff = daysOff;
    f.readingDays = days + 1 - daysOff;
    if (f.readingDays == 0)
        f.readingDays = 1;
    f.perDay = static_cast<double>(f.pages) / f.readingDays;
    return f;
}

int sentencePagesPerDay(double perDay)
{
    return static_cast<int>(perDay + 0.4999);
}

std::vector<PlanRow> planRows(const std::vector<bool>& dayOff, int startPage, int endPage,
                              double perDay)
{
    std::vector<PlanRow> rows(dayOff.size());
    int last = -1;
    for (int i = static_cast<int>(dayOff.size()) - 1; i >= 0; --i)
        if (!dayOff[i]) {
            last = i;
            break;
        }
    int from = startPage;
    int k = 0;
    for (size_t i = 0; i < dayOff.size(); ++i) {
        if (dayOff[i]) {
            rows[i].dayOff = true;
            continue;
        }
        ++k;
        const int to = static_cast<int>(i) == last ? endPage
                                                   : static_cast<int>(k * perDay + startPage);
        rows[i].fromPage = from;
        rows[i].toPage = to;
        from = to + 1;
    }
    return rows;
}

int periodDays(const wxDateTime& start, const wxDateTime& finish)
{
    return static_cast<int>(std::lround(daySerial(finish) - daySerial(start)));
}

std::vector<bool> periodDaysOff(const wxDateTime& start, const wxDateTime& finish,
                                const std::function<bool(const wxDateTime&)>& isDayOff)
{
    std::vector<bool> off;
    for (wxDateTime d = start; d <= finish; d += wxDateSpan::Day())
        off.push_back(isDayOff(d));
    return off;
}
