// Painting, placing dates on the grid, hit testing and holidays.

#include "calendar/calendar_ctrl.h"
#include "calendar/calendar_grid.h"

#include <wx/dcclient.h>

namespace {

// How far inside its cell a weekday name stands from the left, and a day
// number from the top, at the standard text size.
constexpr int kTextInset = 1;

} // namespace

wxDateTime CalendarCtrl::GetStartDate() const
{
    return calgrid::startDate(m_date, IsMondayFirst());
}

bool CalendarCtrl::IsDateShown(const wxDateTime& date) const
{
    return date.GetMonth() == m_date.GetMonth();
}

int CalendarCtrl::GetWeek(const wxDateTime& date) const
{
    return calgrid::weekRow(date, IsMondayFirst());
}

void CalendarCtrl::RefreshDate(const wxDateTime& date)
{
    // The geometry must be measured before the row rectangle is taken from the column width and
    // row height.
    RecalcGeometry();
    const wxRect r = calgrid::rowRefreshRect(GetWeek(date), m_widthCol, m_heightRow);
    Refresh(true, &r);
}

wxCalendarHitTestResult CalendarCtrl::HitTest(const wxPoint& pos, wxDateTime* date)
{
    RecalcGeometry();
    // The layout comes from the control's own date, so only days of the shown month can be hit.
    // The header, blank cells and points outside the grid leave *date untouched.
    const calgrid::Hit hit =
        calgrid::hitTest(pos, m_widthCol, m_heightRow, calgrid::monthLayout(m_date, IsMondayFirst()));
    if (hit.result == wxCAL_HITTEST_DAY && date)
        *date = hit.date;
    return hit.result;
}

bool CalendarCtrl::IsControlDate(const calgrid::MonthLayout& month, unsigned day) const
{
    // The day number alone would match in every month, so the full date is compared too. Because
    // dateOf is local midnight and == compares the exact moment, this holds only when m_date
    // carries no time of day.
    return day == m_date.GetDay() && month.dateOf(static_cast<int>(day)) == m_date;
}

void CalendarCtrl::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    RecalcGeometry();
    const int W = m_widthCol;
    const int H = m_heightRow;
    const bool mondayFirst = IsMondayFirst();
    // Read once: on GTK each query of the window's inherited colours is costly.
    const wxFont font = GetFont();
    const wxColour foreground = GetForegroundColour();
    const wxColour background = GetBackgroundColour();
    // The inset grows with the layout scale, while the cells follow the font.
    const int inset = m_scale(kTextInset);
    dc.SetFont(font);

    // The header is row 0 across all seven columns. It is repainted only when part of it lies in
    // the update region.
    if (IsExposed(0, 0, 7 * W, H)) {
        dc.SetBackgroundMode(wxTRANSPARENT);
        dc.SetTextForeground(m_colHeaderFg);
        dc.SetBrush(wxBrush(m_colHeaderBg, wxBRUSHSTYLE_SOLID));
        dc.SetPen(wxPen(m_colHeaderBg, 1, wxPENSTYLE_SOLID));
        dc.DrawRectangle(0, 0, 7 * W, H);
        for (int c = 0; c < calgrid::kColumns; ++c)
            dc.DrawText(m_weekdays[calgrid::columnWeekDay(c, mondayFirst)], c * W + inset, 0);
    }

    dc.SetTextForeground(*wxBLACK);
    // Solid mode makes a day's text background fill behind its digits.
    dc.SetBackgroundMode(wxSOLID);
    // One look at local time for the whole paint.
    const wxDateTime::Tm shown = m_date.GetTm();
    const calgrid::MonthLayout month = calgrid::monthLayout(shown.year, shown.mon + 1, mondayFirst);
    for (int row = 1; row <= calgrid::kWeekRows; ++row) {
        const int y = row * H;
        // The test area stops one pixel short of the next row's top.
        if (!IsExposed(0, y, 7 * W, H - 1))
            continue;
        for (int c = 0; c < calgrid::kColumns; ++c) {
            // The cell index runs row by row; day 0 marks the blanks before the 1st and after the
            // last day.
            const int cellDay = month.dayAt((row - 1) * calgrid::kColumns + c);
            if (cellDay == 0)
                continue;
            const unsigned day = static_cast<unsigned>(cellDay);
            const wxString text = wxString::Format("%u", day);
            // Measured in the control's font, before the day's own is selected.
            wxCoord w = 0, h = 0;
            dc.GetTextExtent(text, &w, &h);

            const CalendarDateAttr* attr = m_attrs[day - 1].get();
            bool colourSet = false;
            bool fontSet = false;
            if (attr) {
                const bool holiday = attr->IsHoliday();
                // A holiday takes the holiday pair in place of the day's own colours. A colour
                // that is not set leaves the DC's current colour in place.
                const wxColour& fg = holiday ? m_colHolidayFg : attr->GetTextColour();
                const wxColour& bg = holiday ? m_colHolidayBg : attr->GetBackgroundColour();
                if (fg.IsOk()) {
                    dc.SetTextForeground(fg);
                    colourSet = true;
                }
                if (bg.IsOk()) {
                    dc.SetTextBackground(bg);
                    colourSet = true;
                }
                if (attr->HasFont()) {
                    dc.SetFont(attr->GetFont());
                    fontSet = true;
                }
            }

            // The text is centred on its width in the control's font, so a day drawn in a larger
            // font of its own sits off-centre by the difference.
            const int x = calgrid::dayTextX(c, W, w);
            dc.DrawText(text, x, y + inset);

            // The control's date is the one day drawn without its border.
            if (attr && attr->HasBorder() && !IsControlDate(month, day)) {
                const wxColour colBorder =
                    attr->HasBorderColour() ? attr->GetBorderColour() : foreground;
                dc.SetPen(wxPen(colBorder, 1, wxPENSTYLE_SOLID));
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                if (attr->GetBorder() == wxCAL_BORDER_SQUARE)
                    dc.DrawRectangle(x - 2, y, w + 4, H);
                else
                    dc.DrawEllipse(x - 2, y, w + 4, H);
            }

            // Only what this day changed is put back, so a day without an attribute draws with
            // whatever the DC already holds.
            if (colourSet) {
                dc.SetTextForeground(foreground);
                dc.SetTextBackground(background);
            }
            if (fontSet)
                dc.SetFont(font);
        }
    }
}

void CalendarCtrl::EnableHolidayDisplay(bool display)
{
    long style = GetWindowStyle();
    if (display)
        style |= wxCAL_SHOW_HOLIDAYS;
    else
        style &= ~wxCAL_SHOW_HOLIDAYS;
    // The style flag is set first because SetHolidayAttrs does nothing unless the flag is on.
    SetWindowStyle(style);
    if (display)
        SetHolidayAttrs();
    else
        ResetHolidayAttrs();
    Refresh(true);
}

void CalendarCtrl::SetHolidayAttrs()
{
    if (!HasFlag(wxCAL_SHOW_HOLIDAYS))
        return;
    // The flags from the previous month are cleared first, so only this month's holidays stay
    // marked.
    ResetHolidayAttrs();
    const calgrid::MonthLayout month = calgrid::monthLayout(m_date, IsMondayFirst());
    const wxDateTime first = month.dateOf(1);
    const wxDateTime last = month.dateOf(month.days);
    wxDateTimeArray holidays;
    wxDateTimeHolidayAuthority::GetHolidaysInRange(first, last, holidays);
    // Each date the holiday authorities report between the 1st and the last day flags its day
    // number.
    for (size_t i = 0; i < holidays.GetCount(); ++i)
        SetHoliday(holidays[i].GetDay());
}

void CalendarCtrl::SetHoliday(unsigned day)
{
    // Day numbers outside 1..31 are ignored; slot n-1 holds day n.
    if (day < 1 || day > m_attrs.size())
        return;
    auto& attr = m_attrs[day - 1];
    if (!attr)
        attr = std::make_unique<CalendarDateAttr>();
    attr->SetHoliday(true);
}

void CalendarCtrl::ResetHolidayAttrs()
{
    // The other settings of each attribute are kept; only the holiday flag is cleared.
    for (auto& attr : m_attrs)
        if (attr)
            attr->SetHoliday(false);
}
