// Date changes, clicks, keys and the month and year choosers' changes.

#include "calendar/calendar_ctrl.h"
#include "calendar/calendar_grid.h"

void CalendarCtrl::SetDate(const wxDateTime& date)
{
    const bool sameMonth = date.GetMonth() == m_date.GetMonth();
    const bool sameYear = date.GetYear() == m_date.GetYear();
    if (sameMonth && sameYear) {
        ChangeDay(date);
        return;
    }
    if (!AllowMonthChange() || (!sameYear && !AllowYearChange()))
        return;

    m_date = date;
    m_comboMonth->SetSelection(date.GetMonth());
    if (AllowYearChange())
        m_spinYear->SetValue(date.Format("%Y"));
    SetHolidayAttrs();
    Refresh(true);
}

void CalendarCtrl::ChangeDay(const wxDateTime& date)
{
    if (date == m_date)
        return;
    const wxDateTime old = m_date;
    m_date = date;
    RefreshDate(old);
    if (GetWeek(date) != GetWeek(old))
        RefreshDate(date);
}

void CalendarCtrl::SetDateAndNotify(const wxDateTime& date)
{
    if (calgrid::sameDay(date, m_date))
        return;
    SetDate(date);
}

void CalendarCtrl::OnClick(wxMouseEvent& event)
{
    wxDateTime date;
    switch (HitTest(event.GetPosition(), &date)) {
    case wxCAL_HITTEST_DAY:
        ChangeDay(date);
        NotifyOwner();
        break;
    case wxCAL_HITTEST_HEADER:
        break;
    default:
        event.Skip();
        break;
    }
    // As a click on any control does, so the keys then act on the calendar
    // and no longer on the year or month box. GTK does not do it for us.
    // Taken after the owner has answered: an owner may hide the calendar
    // and show it again (the days-off pickers are marked that way), and
    // GTK takes the focus away from a window it hides.
    if (IsShownOnScreen())
        SetFocus();
}

void CalendarCtrl::OnDClick(wxMouseEvent& /*event*/)
{
    // The press before it has already reported the day.
}

void CalendarCtrl::OnChar(wxKeyEvent& event)
{
    wxDateTime moved;
    switch (calgrid::dateForKey(m_date, event.GetKeyCode(), event.ControlDown(), IsMondayFirst(),
                                &moved)) {
    case calgrid::KeyAction::Move:
        SetDateAndNotify(moved);
        break;
    case calgrid::KeyAction::Consume:
        break;
    case calgrid::KeyAction::Pass:
        event.Skip();
        break;
    }
}

void CalendarCtrl::OnMonthChange(wxCommandEvent& event)
{
    const auto month = static_cast<wxDateTime::Month>(event.GetInt());
    SetDateAndNotify(calgrid::dateInMonth(m_date, month, m_date.GetYear()));
    ResetAllAttrs();
}

void CalendarCtrl::OnYearChange(wxCommandEvent& event)
{
    SetDateAndNotify(calgrid::dateInMonth(m_date, m_date.GetMonth(), event.GetInt()));
    ResetAllAttrs();
}
