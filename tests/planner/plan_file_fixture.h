#pragma once

// What the plan-file tests share: a plan and its bytes, a fresh data folder
// for each test, and the names a folder holds.

#include "tests/harness/dates.h"
#include "tests/harness/gui_test.h"

#include "calendar/day_numbers.h"
#include "planner/plan_file.h"

#include <wx/dir.h>

#include <algorithm>
#include <string>
#include <vector>

namespace plan_files {

// Every name in a folder, to see that no temporary file was left behind.
inline std::vector<wxString> folderNames(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

inline PlanFileData moonOverHarbour()
{
    PlanFileData plan;
    plan.title = "Moon Over Harbour";
    plan.startPage = 1;
    plan.endPage = 240;
    plan.startSerial = daySerial(gui::ymd(2004, 9, 14));
    plan.finishSerial = daySerial(gui::ymd(2004, 10, 14));
    plan.daysOff = {0, 0, dayKey(gui::ymd(2004, 9, 18)), dayKey(gui::ymd(2004, 9, 19))};
    return plan;
}

inline const std::string kMoonBytes =
    "Moon Over Harbour\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n992\r\n993\r\n";

class PlanFileTest : public ::testing::Test {
protected:
    gui::ScopedDataDir dir;
    wxString books() const { return dir.dataDir() + "/Books"; }
};

} // namespace plan_files
