// The month combo box and the year spin control above a calendar's grid.

#include "calendar/calendar_ctrl.h"

#include "support/gtk_platform.h"

namespace {

// The calendar's parent, which holds the row; the controls are measured as
// they are made, so the compact look must be in place before.
wxWindow* rowParent(CalendarCtrl* cal)
{
    makeChildrenCompact(cal->GetParent());
    return cal->GetParent();
}

} // namespace

wxBEGIN_EVENT_TABLE(MonthComboBox, wxComboBox)
    EVT_COMBOBOX(wxID_ANY, MonthComboBox::OnMonthChange)
wxEND_EVENT_TABLE()

MonthComboBox::MonthComboBox(CalendarCtrl* cal)
    : wxComboBox(rowParent(cal), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                 nullptr, wxCB_READONLY, wxDefaultValidator, "comboBox"),
      m_cal(cal)
{
    for (int m = wxDateTime::Jan; m <= wxDateTime::Dec; ++m)
        Append(wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(m), wxDateTime::Name_Full));
    SetSelection(cal->GetDate().GetMonth());
    SetSize(-1, -1, -1, -1, wxSIZE_AUTO);
}

MonthComboBox::~MonthComboBox() = default;

void MonthComboBox::OnMonthChange(wxCommandEvent& event)
{
    if (m_cal)
        m_cal->OnMonthChange(event);
}

wxBEGIN_EVENT_TABLE(YearSpinCtrl, wxSpinCtrl)
    EVT_SPINCTRL(wxID_ANY, YearSpinCtrl::OnYearChange)
wxEND_EVENT_TABLE()

YearSpinCtrl::YearSpinCtrl(CalendarCtrl* cal)
    : wxSpinCtrl(rowParent(cal), wxID_ANY, cal->GetDate().Format("%Y"), wxDefaultPosition,
                 wxDefaultSize, wxSP_ARROW_KEYS, -4300, 10000, cal->GetDate().GetYear(),
                 "wxSpinCtrl"),
      m_cal(cal)
{
}

YearSpinCtrl::~YearSpinCtrl() = default;

void YearSpinCtrl::OnYearChange(wxSpinEvent& event)
{
    if (m_cal)
        m_cal->OnYearChange(event);
}
