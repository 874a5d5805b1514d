#include "calendar/date_picker.h"

#include "calendar/calendar_ctrl.h"
#include "calendar/day_numbers.h"
#include "planner/c01.h"
#include "support/dbg.h"

#include <wx/stattext.h>

namespace {

wxString captionText(const wxDateTime& date)
{
    return " " + date.Format("%A   %B %d, %Y");
}

} // namespace

DatePicker::DatePicker(wxWindow* parent, const wxPoint& pos, int role)
    : wxPanel(parent, wxID_ANY, pos, wxSize(200, 170), wxTAB_TRAVERSAL | wxNO_BORDER, "panel"),
      mdtDate(wxDateTime::Today()), mintRole(role)
{
    DBG_trace("VORK0101", "DatePicker a\n");
    SetBackgroundColour(*wxRED);
    mpCaption = new wxStaticText(this, wxID_ANY, captionText(mdtDate), wxPoint(13, 5),
                                 wxDefaultSize, 0, "message");
    mpCalendar = new CalendarCtrl(this, ID_CALENDAR, wxDefaultDateTime, wxPoint(13, 45),
                                  wxDefaultSize, wxRAISED_BORDER, "CalendarCtrl");
    mpCalendar->SetOwner(this);
    mpCalendar->Refresh();
    DBG_trace("VORK0101", "DatePicker 99\n");
}

DatePicker::~DatePicker() = default;

void DatePicker::setDay(double serial)
{
    enableMonthChange(true);
    mdtDate = dateFromSerial(serial);
    mpCalendar->SetDate(mdtDate);
    mpCaption->SetLabel(captionText(mdtDate));
}

double DatePicker::getDay() const
{
    return daySerial(mdtDate);
}

wxDateTime DatePicker::getDate() const
{
    return mdtDate;
}

double DatePicker::getDayKey() const
{
    return dayKey(mdtDate);
}

void DatePicker::onDayChosen()
{
    mdtDate = mpCalendar->GetDate();
    mpCaption->SetLabel(captionText(mdtDate));
    if (mpOwner)
        mpOwner->C01_getDate(this);
}

void DatePicker::setHeaderColours(const wxColour& fg, const wxColour& bg)
{
    mpCalendar->SetHeaderColours(fg, bg);
}

void DatePicker::setDayColour(int day, const wxColour& colour)
{
    if (day < 1 || day > 31)
        return;
    if (CalendarDateAttr* attr = mpCalendar->GetAttr(static_cast<unsigned>(day)))
        attr->SetTextColour(colour);
}

void DatePicker::setDayFont(int day, const wxFont& font)
{
    if (day < 1 || day > 31)
        return;
    if (CalendarDateAttr* attr = mpCalendar->GetAttr(static_cast<unsigned>(day)))
        attr->SetFont(font);
}

void DatePicker::showCalendar(bool show)
{
    mpCalendar->Show(show);
    mpCaption->wxWindowBase::Show(show);
}

void DatePicker::enableMonthChange(bool enable)
{
    mpCalendar->EnableMonthChange(enable);
}
