#pragma once

#include "support/layout_scale.h"

#include <wx/calctrl.h>
#include <wx/colour.h>
#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <array>
#include <memory>

class CalendarCtrl;
class DatePicker;
namespace calgrid {
struct MonthLayout;
}

// The look of one day number of a calendar.
class CalendarDateAttr {
public:
    CalendarDateAttr() = default;

    void SetTextColour(const wxColour& c) { m_colText = c; }
    void SetBackgroundColour(const wxColour& c) { m_colBack = c; }
    void SetBorderColour(const wxColour& c) { m_colBorder = c; }
    void SetFont(const wxFont& f) { m_font = f; }
    void SetBorder(wxCalendarDateBorder b) { m_border = b; }
    void SetHoliday(bool h) { m_holiday = h; }

    const wxColour& GetTextColour() const { return m_colText; }
    const wxColour& GetBackgroundColour() const { return m_colBack; }
    const wxColour& GetBorderColour() const { return m_colBorder; }
    const wxFont& GetFont() const { return m_font; }
    wxCalendarDateBorder GetBorder() const { return m_border; }
    bool IsHoliday() const { return m_holiday; }

    bool HasFont() const { return m_font.IsOk(); }
    bool HasBorderColour() const { return m_colBorder.IsOk(); }
    bool HasBorder() const { return m_border != wxCAL_BORDER_NONE; }

private:
    wxColour m_colText;
    wxColour m_colBack;
    wxColour m_colBorder;
    wxFont m_font;
    wxCalendarDateBorder m_border = wxCAL_BORDER_NONE;
    bool m_holiday = false;
};

// The month chooser above a calendar's day grid.
class MonthComboBox : public wxComboBox {
public:
    explicit MonthComboBox(CalendarCtrl* cal);
    ~MonthComboBox() override;
    void OnMonthChange(wxCommandEvent& event);
    // The calendar is going away; the box stays on the parent and goes quiet.
    void ForgetCalendar() { m_cal = nullptr; }

private:
    CalendarCtrl* m_cal;
    wxDECLARE_EVENT_TABLE();
};

// The year chooser above a calendar's day grid.
class YearSpinCtrl : public wxSpinCtrl {
public:
    explicit YearSpinCtrl(CalendarCtrl* cal);
    ~YearSpinCtrl() override;
    void OnYearChange(wxSpinEvent& event);
    // The calendar is going away; the control stays on the parent and goes quiet.
    void ForgetCalendar() { m_cal = nullptr; }

private:
    CalendarCtrl* m_cal;
    wxDECLARE_EVENT_TABLE();
};

// A month calendar that paints itself, keeps a look for each day number and
// tells its owner picker about a clicked day. It sends no events. Its cells
// follow its font; the gaps and margins around them grow by the scale.
class CalendarCtrl : public wxControl {
public:
    CalendarCtrl(wxWindow* parent, wxWindowID id, const wxDateTime& date = wxDefaultDateTime,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = 0, const wxString& name = "CalendarCtrl",
                 const LayoutScale& scale = LayoutScale());
    ~CalendarCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxDateTime& date, const wxPoint& pos,
                const wxSize& size, long style, const wxString& name);

    void SetOwner(DatePicker* owner) { m_owner = owner; }
    const wxDateTime& GetDate() const { return m_date; }
    CalendarDateAttr* GetAttr(unsigned day) const;
    void SetHeaderColours(const wxColour& fg, const wxColour& bg);

    // The font of a day until it is given its own: 10-point roman.
    static wxFont DefaultDayFont();
    // Has the default day attributes share this font (a copy of the same
    // font data), now and after every month or year change.
    void SetDefaultDayFont(const wxFont& font);

    bool AllowMonthChange() const;
    bool AllowYearChange() const;
    void EnableMonthChange(bool enable = true);
    void EnableYearChange(bool enable = true);
    void ShowCurrentControls();
    wxControl* GetMonthControl() const;
    wxControl* GetYearControl() const;

    bool Show(bool show = true) override;
    bool Enable(bool enable = true) override;

    // drawing, hit testing and holidays
    wxDateTime GetStartDate() const;
    bool IsDateShown(const wxDateTime& date) const;
    int GetWeek(const wxDateTime& date) const;
    void RefreshDate(const wxDateTime& date);
    wxCalendarHitTestResult HitTest(const wxPoint& pos, wxDateTime* date = nullptr);
    void OnPaint(wxPaintEvent& event);
    void EnableHolidayDisplay(bool display = true);
    void SetHolidayAttrs();
    void SetHoliday(unsigned day);
    void ResetHolidayAttrs();

    // date changes, clicks and keys
    void SetDate(const wxDateTime& date);
    void ChangeDay(const wxDateTime& date);
    void SetDateAndNotify(const wxDateTime& date);
    void OnClick(wxMouseEvent& event);
    void OnDClick(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnMonthChange(wxCommandEvent& event);
    void OnYearChange(wxCommandEvent& event);

    // geometry, measured once
    int GetColumnWidth() const { return m_widthCol; }
    int GetRowHeight() const { return m_heightRow; }
    void RecalcGeometry();

protected:
    // Tells the owner picker about a clicked day (calendar_owner.cpp).
    virtual void NotifyOwner();

    wxSize DoGetBestSize() const override;
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    void DoMoveWindow(int x, int y, int width, int height) override;
    void DoGetPosition(int* x, int* y) const override;
    void DoGetSize(int* width, int* height) const override;

private:
    void Init();
    void ResetAllAttrs();
    std::unique_ptr<CalendarDateAttr> NewDefaultAttr() const;
    bool IsMondayFirst() const { return HasFlag(wxCAL_MONDAY_FIRST); }
    bool IsControlDate(const calgrid::MonthLayout& month, unsigned day) const;
    // The height of the month and year row plus its gap, as the row is laid
    // out: the combo box and the spin control, whichever of the row is shown.
    int RowAboveGrid() const;

    wxStaticText* m_staticMonth = nullptr;
    MonthComboBox* m_comboMonth = nullptr;
    wxStaticText* m_staticYear = nullptr;
    YearSpinCtrl* m_spinYear = nullptr;
    wxDateTime m_date;
    wxColour m_colHolidayFg;
    wxColour m_colHolidayBg;
    wxColour m_colHeaderFg;
    wxColour m_colHeaderBg;
    std::array<std::unique_ptr<CalendarDateAttr>, 31> m_attrs; // element n-1 is day n
    int m_widthCol = 0;
    int m_heightRow = 0;
    wxString m_weekdays[7];
    DatePicker* m_owner = nullptr;
    wxFont m_dayFont; // shared by the default day attributes
    LayoutScale m_scale;

    wxDECLARE_EVENT_TABLE();
};
