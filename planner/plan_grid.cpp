#include "planner/plan_grid.h"

#include <utility>

PlanGrid::PlanGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name)
    : wxGrid(parent, id, pos, size, style, name), m_fillerHeight(GetDefaultRowSize())
{
    for (auto [attr, horizontal] : {std::make_pair(&m_myDay, wxALIGN_RIGHT),
                                    std::make_pair(&m_off, wxALIGN_LEFT)}) {
        attr->reset(new wxGridCellAttr(m_defaultCellAttr));
        (*attr)->SetAlignment(horizontal, wxALIGN_CENTRE);
    }
}

void PlanGrid::setDayRows(int dayRows)
{
    const int rows = (dayRows + 4) / 5 * 5;
    const int had = GetNumberRows();
    if (had > rows)
        DeleteRows(rows, had - rows, true);
    else if (had < rows)
        AppendRows(rows - had, true);
    for (int row : m_dayOffRows)
        if (row < rows)
            for (int col : {1, 2})
                SetAttr(row, col, nullptr);
    m_dayOffRows.clear();
    // As a table emptied and filled again: nothing selected, the cursor on the first cell.
    ClearSelection();
    if (rows > 0)
        SetGridCursor(0, 0);
    SetDefaultRowSize(30, true);
    for (int row = dayRows; row < rows; ++row) {
        SetRowSize(row, m_fillerHeight);
        for (int col = 0; col < 3; ++col)
            SetCellValue(row, col, wxString());
    }
}

void PlanGrid::setDayOff(int row)
{
    SetCellValue(row, 1, m_myDayText);
    SetCellValue(row, 2, m_offText);
    // The table takes a reference to each.
    m_myDay->IncRef();
    SetAttr(row, 1, m_myDay.get());
    m_off->IncRef();
    SetAttr(row, 2, m_off.get());
    m_dayOffRows.push_back(row);
}
