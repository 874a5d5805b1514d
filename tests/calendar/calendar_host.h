#pragma once

// A calendar on a panel in a frame of its own, as a date picker holds it,
// and what the tests read off it: reports to the owner, refreshed
// rectangles and the pixels on screen.

#include "tests/harness/dates.h"

#include "calendar/calendar_ctrl.h"

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

#include <vector>

// Counts the owner reports and records what the control asks to repaint.
class TestCalendar : public CalendarCtrl {
public:
    using CalendarCtrl::CalendarCtrl;

    int reports = 0;
    wxDateTime reportedDate; // the control's date when it reported
    std::vector<wxRect> refreshedRects;
    int fullRefreshes = 0;

    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        if (rect)
            refreshedRects.push_back(*rect);
        else
            ++fullRefreshes;
        CalendarCtrl::Refresh(eraseBackground, rect);
    }
    void forgetRefreshes()
    {
        refreshedRects.clear();
        fullRefreshes = 0;
    }

protected:
    void NotifyOwner() override
    {
        ++reports;
        reportedDate = GetDate();
        CalendarCtrl::NotifyOwner(); // no owner: must do nothing
    }
};

struct CalendarOptions {
    wxDateTime date = wxDefaultDateTime;
    long style = wxRAISED_BORDER;
    wxSize size = wxDefaultSize;
    wxPoint pos = wxPoint(13, 45);
    bool show = true;
};

// Frame, panel and calendar, destroyed together at the end of the scope.
class CalendarHost {
public:
    explicit CalendarHost(const CalendarOptions& options = {});
    ~CalendarHost();
    CalendarHost(const CalendarHost&) = delete;
    CalendarHost& operator=(const CalendarHost&) = delete;

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    TestCalendar* cal = nullptr;
};

using gui::ymd; // dates at local midnight, as the calendar tests name them

// What a window's client area shows on screen now.
wxImage grabClient(wxWindow* win);

// The top-left point of a grid cell (row 0 is the header) in client coordinates.
wxPoint cellOrigin(const CalendarCtrl* cal, int row, int column);

// Makes win the focus and waits until it is.
bool focusOn(wxWindow* win);

// Runs events until the calendar's date is date, or a while passes.
bool waitForDate(const CalendarCtrl* cal, const wxDateTime& date, int timeoutMs = 2000);
