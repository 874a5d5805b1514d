#include "planner/plan_grid.h"

#include "planner/plan_math.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <utility>

namespace {

// The row label column that the layout gives, and the margin right of the
// columns within the table's 480, at the standard text size.
const int kLayoutRowLabelWidth = 25;
const int kMinimumWidth = 480;
const int kRightMargin = 15;
// The library draws a label's text 2 pixels inside each edge of its cell.
const int kLabelInset = 2;

} // namespace

PlanGrid::PlanGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                   long style, const wxString& name, const LayoutScale& scale)
    : wxGrid(parent, id, pos, size, style, name), m_scale(scale),
      m_fillerHeight(GetDefaultRowSize())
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
    const int labelWidth = std::max(m_scale(kLayoutRowLabelWidth), rowLabelWidth(rows));
    if (labelWidth != GetRowLabelSize())
        SetRowLabelSize(labelWidth);
    SetDefaultRowSize(dayRowHeight(), true);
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

void PlanGrid::fitColumnLabels()
{
    const wxFont font = GetLabelFont();
    int height = 0;
    for (int col = 0; col < GetNumberCols(); ++col) {
        int lines = 0;
        for (const wxString& line : wxSplit(GetColLabelValue(col), '\n', '\0')) {
            int w = 0, h = 0;
            GetTextExtent(line, &w, &h, nullptr, nullptr, &font);
            lines += h;
        }
        height = std::max(height, lines);
    }
    // Inside the library's insets and clear of the lines drawn along the edges.
    SetColLabelSize(std::max(GetColLabelSize(), height + 2 * kLabelInset + 2));
}

int PlanGrid::rowLabelWidth(int number) const
{
    const wxFont font = GetLabelFont();
    int w = 0, h = 0;
    GetTextExtent(decimalText(number), &w, &h, nullptr, nullptr, &font);
    // The library draws the label kLabelInset inside each edge.
    return w + 2 * kLabelInset;
}

int PlanGrid::planWidth() const
{
    int columns = 0;
    for (int col = 0; col < GetNumberCols(); ++col)
        columns += GetColSize(col);
    return std::max(m_scale(kMinimumWidth), GetRowLabelSize() + columns + m_scale(kRightMargin));
}
