#pragma once

#include "calendar/date_picker_owner.h"
#include "support/layout_scale.h"

#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/panel.h>

class CalendarCtrl;
class wxStaticText;

// The window id of every picker's calendar.
enum { ID_CALENDAR = 100 };

// The fonts of the date pickers, made once by the application and shared by
// all of its pickers.
struct PickerFonts {
    PickerFonts();
    wxFont control; // the caption, the month and year choosers and the weekday names
    wxFont day;     // every day's font until the application marks the calendar
};

// A caption naming the chosen date above one month calendar; it tells its
// owner about every day the user clicks. Its own layout grows by the scale.
class DatePicker : public wxPanel {
public:
    DatePicker(wxWindow* parent, const wxPoint& pos, int role, const PickerFonts& fonts,
               const LayoutScale& scale);
    ~DatePicker() override;

    void setDay(double serial);
    double getDay() const;
    wxDateTime getDate() const;
    double getDayKey() const;
    int getRole() const { return mintRole; }
    void setOwner(DatePickerOwner* owner) { mpOwner = owner; }
    void onDayChosen();
    void setHeaderColours(const wxColour& fg, const wxColour& bg);
    void setDayColour(int day, const wxColour& colour);
    void setDayFont(int day, const wxFont& font);
    void showCalendar(bool show);
    void enableMonthChange(bool enable);

    CalendarCtrl* calendar() const { return mpCalendar; }
    wxStaticText* caption() const { return mpCaption; }

private:
    CalendarCtrl* mpCalendar = nullptr;
    wxStaticText* mpCaption = nullptr;
    wxDateTime mdtDate;
    int mintRole;
    DatePickerOwner* mpOwner = nullptr;
};
