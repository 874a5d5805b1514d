/*
 * Lays out the plan's sentence, table and hint on one page that scrolls for them, in steps of
 * unit() pixels. placeHint makes the page tall enough to reach the hint. follow routes the table's
 * wheel, cursor and Page keys to the page's handlers, which scroll the page or move the table's
 * cursor. It must be called before those events are handled, since each handler checks m_table.
 */
#include "planner/plan_page.h"

#include <wx/bookctrl.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include <algorithm>

PlanPage::PlanPage(wxWindow* parent, const wxSize& size, const LayoutScale& scale)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxVSCROLL, "panel"),
      m_scale(scale)
{
    SetScrollbars(unit(), unit(), kUnitsWide, kUnitsHigh, 0, 0);
}

void PlanPage::placeHint(wxStaticText* hint, int y)
{
    const wxSize size = m_scale(wxSize(450, 70));
    // The height in whole units, rounded up. With a unit of 20, y of 4000 and a hint 70 tall,
    // (4070 + 19) / 20 = 204 units, beyond the 200 minimum.
    const int units = std::max(kUnitsHigh, (y + size.y + unit() - 1) / unit());
    SetVirtualSize(kUnitsWide * unit(), units * unit());
    // SetSize places a child in the window, which may be scrolled.
    const wxPoint at = CalcScrolledPosition(wxPoint(m_scale(20), y));
    hint->SetSize(at.x, at.y, size.x, size.y, wxSIZE_AUTO);
}

void PlanPage::follow(wxGrid* table)
{
    m_table = table;
    for (wxWindow* w : {table->GetGridWindow(), table->GetGridRowLabelWindow(),
                        table->GetGridColLabelWindow(), table->GetGridCornerLabelWindow()})
        w->Bind(wxEVT_MOUSEWHEEL, &PlanPage::onWheel, this);
    table->Bind(wxEVT_GRID_SELECT_CELL, &PlanPage::onCursor, this);
    table->Bind(wxEVT_KEY_DOWN, &PlanPage::onKey, this);
}

void PlanPage::showTop()
{
    Scroll(0, 0);
}

void PlanPage::onWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0) {
        event.Skip();
        return;
    }
    // As the page's own wheel does: lines-per-action units a step.
    m_wheelRotation += event.GetWheelRotation();
    // A wheel that sends 40 per notch with a delta of 120 steps on every third event. Division
    // truncates toward zero, so a remainder of either sign is kept.
    const int steps = m_wheelRotation / event.GetWheelDelta();
    m_wheelRotation -= steps * event.GetWheelDelta();
    if (steps != 0)
        Scroll(-1, GetViewStart().y - steps * event.GetLinesPerAction());
}

void PlanPage::onKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_PAGEDOWN || key == WXK_PAGEUP) && event.GetModifiers() == wxMOD_CONTROL) {
        // The notebook's own keys for its next and previous page.
        if (auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent()))
            book->AdvanceSelection(key == WXK_PAGEDOWN);
        return;
    }
    // An empty table or a table with no cursor is left to the grid: with no rows the clamp's upper
    // bound would be -1, below its lower bound of 0.
    if ((key != WXK_PAGEDOWN && key != WXK_PAGEUP) || event.GetModifiers() != wxMOD_NONE ||
        !m_table || m_table->GetNumberRows() == 0 || m_table->GetGridCursorRow() < 0) {
        event.Skip();
        return;
    }
    // With a client height of 600 and rows of 25, a page is 24 rows; a row taller than the page
    // still moves one.
    const int rows = std::max(1, GetClientSize().y / m_table->GetDefaultRowSize());
    const int step = key == WXK_PAGEDOWN ? rows : -rows;
    const int row =
        std::clamp(m_table->GetGridCursorRow() + step, 0, m_table->GetNumberRows() - 1);
    m_table->GoToCell(row, m_table->GetGridCursorCol());
}

void PlanPage::onCursor(wxGridEvent& event)
{
    // Skipped first, so the grid still moves its cursor.
    event.Skip();
    if (!m_table || !IsShownOnScreen() || event.GetRow() < 0 || event.GetCol() < 0)
        return;
    // The cell where it stands on the page, whatever the scrolling.
    wxRect cell = m_table->CellToRect(event.GetRow(), event.GetCol());
    cell.Offset(CalcUnscrolledPosition(m_table->GetPosition()) +
                wxPoint(m_table->GetRowLabelSize(), m_table->GetColLabelSize()));
    const int top = CalcUnscrolledPosition(wxPoint(0, 0)).y;
    const int height = GetClientSize().y;
    // Rounds down so the cell's top shows. Otherwise it rounds up so its bottom shows: a bottom of
    // 1250 with a height of 600 and a unit of 20 scrolls to 33 units, a view that ends at 1260.
    if (cell.y < top)
        Scroll(-1, cell.y / unit());
    else if (cell.GetBottom() + 1 > top + height)
        Scroll(-1, (cell.GetBottom() + 1 - height + unit() - 1) / unit());
}
