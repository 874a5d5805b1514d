// Structure, construction, the month and year row, and geometry.

#include "calendar/calendar_ctrl.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace {

// At the standard text size: the gap between the month and year row and the
// day grid, the gap between the month control and the year control, what a
// raised or sunken border adds to the height, and the margin of a cell
// around its text.
constexpr int kRowGap = 5;
constexpr int kControlGap = 15;
constexpr int kBorderHeight = 4;
constexpr int kCellMargin = 2;

} // namespace

wxBEGIN_EVENT_TABLE(CalendarCtrl, wxControl)
    EVT_PAINT(CalendarCtrl::OnPaint)
    EVT_CHAR(CalendarCtrl::OnChar)
    EVT_LEFT_DOWN(CalendarCtrl::OnClick)
    EVT_LEFT_DCLICK(CalendarCtrl::OnDClick)
wxEND_EVENT_TABLE()

CalendarCtrl::CalendarCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date,
                           const wxPoint& pos, const wxSize& size, long style,
                           const wxString& name, const LayoutScale& scale)
    : wxControl(parent, id, pos, size, style | wxWANTS_CHARS, wxDefaultValidator, name),
      m_scale(scale)
{
    Init();
    Create(parent, id, date, pos, size, style, name);
}

CalendarCtrl::~CalendarCtrl()
{
    // The row's windows belong to the parent and outlive us; keep them from
    // calling back into a calendar that is gone.
    if (m_comboMonth)
        m_comboMonth->ForgetCalendar();
    if (m_spinYear)
        m_spinYear->ForgetCalendar();
}

wxFont CalendarCtrl::DefaultDayFont()
{
    return wxFont(10, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  wxEmptyString, wxFONTENCODING_DEFAULT);
}

void CalendarCtrl::SetDefaultDayFont(const wxFont& font)
{
    const wxFont old = m_dayFont;
    m_dayFont = font;
    // Days still in the old default take the new one; marked days keep theirs.
    for (auto& attr : m_attrs)
        if (attr && attr->GetFont().IsSameAs(old))
            attr->SetFont(m_dayFont);
}

std::unique_ptr<CalendarDateAttr> CalendarCtrl::NewDefaultAttr() const
{
    auto attr = std::make_unique<CalendarDateAttr>();
    attr->SetTextColour(*wxBLACK);
    attr->SetBackgroundColour(*wxWHITE);
    attr->SetBorderColour(*wxGREEN);
    attr->SetFont(m_dayFont);
    attr->SetBorder(wxCAL_BORDER_NONE);
    attr->SetHoliday(false);
    return attr;
}

void CalendarCtrl::Init()
{
    m_comboMonth = nullptr;
    m_spinYear = nullptr;
    m_widthCol = m_heightRow = 0;
    for (int wd = 0; wd < 7; ++wd)
        m_weekdays[wd] = wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(wd),
                                                    wxDateTime::Name_Abbr);
    m_dayFont = DefaultDayFont();
    for (auto& attr : m_attrs)
        attr = NewDefaultAttr();
    m_colHolidayFg = *wxRED;
    m_colHeaderFg = *wxBLUE;
    m_colHeaderBg = *wxLIGHT_GREY;
}

void CalendarCtrl::ResetAllAttrs()
{
    for (auto& attr : m_attrs)
        attr = NewDefaultAttr();
}

bool CalendarCtrl::Create(wxWindow* /*parent*/, wxWindowID /*id*/, const wxDateTime& date,
                          const wxPoint& /*pos*/, const wxSize& size, long style,
                          const wxString& /*name*/)
{
    SetWindowStyle(style | wxWANTS_CHARS);
    m_date = date.IsValid() ? date : wxDateTime::Today();

    wxWindow* parent = GetParent();
    m_spinYear = new YearSpinCtrl(this);
    m_staticYear = new wxStaticText(parent, wxID_ANY, m_date.Format("%Y"), wxDefaultPosition,
                                    wxDefaultSize, wxALIGN_CENTRE);
    m_comboMonth = new MonthComboBox(this);
    m_staticMonth = new wxStaticText(parent, wxID_ANY, m_date.Format("%B"), wxDefaultPosition,
                                     wxDefaultSize, wxALIGN_CENTRE);

    ShowCurrentControls();

    wxSize sz = size;
    if (sz.x == wxDefaultCoord || sz.y == wxDefaultCoord) {
        const wxSize best = DoGetBestSize();
        if (sz.x == wxDefaultCoord)
            sz.x = best.x;
        if (sz.y == wxDefaultCoord)
            sz.y = best.y;
    }
    SetSize(sz.x, sz.y);

    SetBackgroundColour(*wxWHITE);
    SetFont(*wxSWISS_FONT);
    SetHolidayAttrs();
    return true;
}

CalendarDateAttr* CalendarCtrl::GetAttr(unsigned day) const
{
    if (day < 1 || day > m_attrs.size())
        return nullptr;
    return m_attrs[day - 1].get();
}

void CalendarCtrl::SetHeaderColours(const wxColour& fg, const wxColour& bg)
{
    m_colHeaderFg = fg;
    m_colHeaderBg = bg;
}

bool CalendarCtrl::AllowMonthChange() const
{
    return (GetWindowStyle() & wxCAL_NO_MONTH_CHANGE) != wxCAL_NO_MONTH_CHANGE;
}

bool CalendarCtrl::AllowYearChange() const
{
    return !(GetWindowStyle() & wxCAL_NO_YEAR_CHANGE);
}

void CalendarCtrl::EnableMonthChange(bool enable)
{
    if (enable == AllowMonthChange())
        return;
    long style = GetWindowStyle();
    if (enable)
        style &= ~wxCAL_NO_MONTH_CHANGE;
    else
        style |= wxCAL_NO_MONTH_CHANGE;
    SetWindowStyle(style);
    ShowCurrentControls();
}

void CalendarCtrl::EnableYearChange(bool enable)
{
    if (enable == AllowYearChange())
        return;
    long style = GetWindowStyle();
    if (enable)
        style &= ~wxCAL_NO_YEAR_CHANGE;
    else
        style |= wxCAL_NO_YEAR_CHANGE;
    SetWindowStyle(style);
    ShowCurrentControls();
}

void CalendarCtrl::ShowCurrentControls()
{
    const bool month = AllowMonthChange();
    const bool year = month && AllowYearChange();
    m_comboMonth->Show(month);
    m_staticMonth->Show(!month);
    m_spinYear->Show(year);
    m_staticYear->Show(!year);
}

wxControl* CalendarCtrl::GetMonthControl() const
{
    if (AllowMonthChange())
        return m_comboMonth;
    return m_staticMonth;
}

wxControl* CalendarCtrl::GetYearControl() const
{
    if (AllowYearChange())
        return m_spinYear;
    return m_staticYear;
}

bool CalendarCtrl::Show(bool show)
{
    if (!wxControl::Show(show))
        return false;
    // Null only until Create has made the row's windows.
    if (wxControl* month = GetMonthControl())
        month->Show(show);
    if (wxControl* year = GetYearControl())
        year->Show(show);
    return true;
}

bool CalendarCtrl::Enable(bool enable)
{
    if (!wxControl::Enable(enable))
        return false;
    if (wxControl* month = GetMonthControl())
        month->Enable(enable);
    if (wxControl* year = GetYearControl())
        year->Enable(enable);
    return true;
}

wxSize CalendarCtrl::DoGetBestSize() const
{
    // Measuring once is part of the control's state, not of its look.
    const_cast<CalendarCtrl*>(this)->RecalcGeometry();
    const int width = 7 * m_widthCol;
    int height = 7 * m_heightRow;
    if (m_comboMonth && m_spinYear)
        height += std::max(m_comboMonth->GetBestSize().y, m_spinYear->GetBestSize().y) +
                  m_scale(kRowGap);
    if (HasFlag(wxRAISED_BORDER) || HasFlag(wxSUNKEN_BORDER))
        height += m_scale(kBorderHeight);
    return wxSize(width, height);
}

void CalendarCtrl::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
#ifdef __WXGTK__
    // wxGTK fills what is left out from the window it keeps, which is the
    // day grid alone; fill it from the control's own position and size, which
    // take in the month and year row, as the other ports do.
    if (!(sizeFlags & wxSIZE_ALLOW_MINUS_ONE)) {
        const wxPoint pos = GetPosition();
        if (x == wxDefaultCoord)
            x = pos.x;
        if (y == wxDefaultCoord)
            y = pos.y;
    }
    const wxSize now = GetSize();
    if (width == wxDefaultCoord && !(sizeFlags & wxSIZE_AUTO_WIDTH))
        width = now.x;
    if (height == wxDefaultCoord && !(sizeFlags & wxSIZE_AUTO_HEIGHT))
        height = now.y;
#endif
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
}

void CalendarCtrl::DoMoveWindow(int x, int y, int width, int height)
{
    if (!m_comboMonth || !m_staticMonth || !m_spinYear || !m_staticYear) {
        // Create has not made the row yet: place the grid alone.
        wxControl::DoMoveWindow(x, y, width, height);
        return;
    }
    const wxSize c = m_comboMonth->GetSize();
    const wxSize s = m_staticMonth->GetSize();
    const int dy = (c.y - s.y) / 2;
    m_comboMonth->Move(x, y);
    m_staticMonth->SetSize(x, y + dy, c.x, s.y, wxSIZE_AUTO);
    const int dx = c.x + m_scale(kControlGap);
    m_spinYear->SetSize(x + dx, y, width - dx, c.y, wxSIZE_AUTO);
    m_staticYear->SetSize(x + dx, y + dy, width - dx, s.y, wxSIZE_AUTO);
    const int rowHeight = RowAboveGrid();
    wxControl::DoMoveWindow(x, y + rowHeight, width, height - rowHeight);
#ifdef __WXGTK__
    // wxGTK answers GetPosition and GetSize from what it keeps, not from the
    // window: keep the grid's rectangle there, which is what the window has.
    // These are the library's protected fields and no public call sets them;
    // CalendarLayout.SetSizeKeepsTheWholeControlsRectangle fails when the
    // library stops answering from them.
    m_x = x;
    m_y = y + rowHeight;
    m_width = width;
    m_height = height - rowHeight;
#endif
}

int CalendarCtrl::RowAboveGrid() const
{
    if (!m_comboMonth || !m_spinYear)
        return 0;
    return std::max(m_comboMonth->GetSize().y, m_spinYear->GetSize().y) + m_scale(kRowGap);
}

void CalendarCtrl::DoGetPosition(int* x, int* y) const
{
    wxControl::DoGetPosition(x, y);
    if (y)
        *y -= RowAboveGrid();
}

void CalendarCtrl::DoGetSize(int* width, int* height) const
{
    wxControl::DoGetSize(width, height);
    if (height)
        *height += RowAboveGrid();
}

void CalendarCtrl::RecalcGeometry()
{
    if (m_widthCol != 0)
        return;
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    for (const wxString& name : m_weekdays) {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(name, &w, &h);
        m_widthCol = std::max<int>(m_widthCol, w);
        m_heightRow = h;
    }
    m_widthCol += m_scale(kCellMargin);
    m_heightRow += m_scale(kCellMargin);
}
