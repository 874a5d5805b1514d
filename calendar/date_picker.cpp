#include "calendar/date_picker.h"

#include "calendar/calendar_ctrl.h"
#include "calendar/day_numbers.h"
#include "support/dbg.h"
#include "support/windows_fonts.h"

#include <wx/stattext.h>

namespace {

wxString captionText(const wxDateTime& date)
{
    return " " + date.Format("%A   %B %d, %Y");
}

} // namespace

PickerFonts::PickerFonts() : control(controlFont()), day(CalendarCtrl::DefaultDayFont()) {}

DatePicker::DatePicker(wxWindow* parent, const wxPoint& pos, int role, const PickerFonts& fonts,
                       const LayoutScale& scale)
    : wxPanel(parent, wxID_ANY, pos, scale(wxSize(200, 170)), wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel"),
      mdtDate(wxDateTime::Today()), mintRole(role)
{
    DBG_trace("VORK0101", "DatePicker a\n");
    SetBackgroundColour(*wxRED);
    // The caption, the month and year choosers and the calendar take this
    // font, which keeps the calendar inside the panel as it was laid out.
    SetFont(fonts.control);
    mpCaption = new wxStaticText(this, wxID_ANY, captionText(mdtDate), scale(wxPoint(13, 5)),
                                 wxDefaultSize, 0, "message");
    const wxPoint calendarAt = scale(wxPoint(13, 45));
    mpCalendar = new CalendarCtrl(this, ID_CALENDAR, wxDefaultDateTime, calendarAt,
                                  wxDefaultSize, wxRAISED_BORDER, "CalendarCtrl", scale);
    // The calendar paints its weekday names in its own font, which its
    // creation set to a larger one than it measured its cells with.
    mpCalendar->SetFont(fonts.control);
    mpCalendar->SetDefaultDayFont(fonts.day);
    // This platform's month and year choosers are taller than those the
    // layout was made for: move the calendar down so they leave the caption
    // in sight.
    const int captionBottom = mpCaption->GetRect().GetBottom() + 1;
    const int rowTop = mpCalendar->GetPosition().y;
    if (rowTop < captionBottom + scale(2))
        mpCalendar->Move(calendarAt.x, captionBottom + scale(2));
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
        mpOwner->datePicked(this);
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
    mpCaption->Show(show);
}

void DatePicker::enableMonthChange(bool enable)
{
    mpCalendar->EnableMonthChange(enable);
}
