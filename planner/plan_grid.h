#pragma once

#include "support/layout_scale.h"

#include <wx/grid.h>

#include <vector>

// The plan table. Its day rows are 30 high (at the standard text size):
// that is the table's default height once a plan fills it, so that no row
// needs a height of its own but the few empty ones of the last block of
// five, which keep the library's.
class PlanGrid : public wxGrid {
public:
    PlanGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name, const LayoutScale& scale);

    // The height of a day row; the Plan page places the table's size and the
    // hint under it by this height a row, as it was laid out.
    int dayRowHeight() const { return m_scale(kDayRowHeight); }

    // Makes the table dayRows rows in blocks of five, as if emptied and made
    // again: the rows beyond dayRows blank, every cell of the table's own
    // alignment, nothing selected, the cursor on the first cell. The row
    // labels are made as wide as the largest row number needs (a label
    // column of 25 showed only the last two digits of 100 and more, and one
    // a pixel short cut the first digit of 3655). Rows of the
    // last plan are kept to be written over, since freeing and making every
    // row again costs as much as filling them.
    void setDayRows(int dayRows);

    // Fills columns 1 and 2 of a row with "my day" and " off", meeting at
    // the border between them: right and left aligned, centred vertically.
    void setDayOff(int row);

    // The label row as tall as the two lines of "From\nPage" in the label
    // font: GTK's label font is taller than the library's default label row,
    // which showed only the lower half of "From" and the upper half of "Page".
    void fitColumnLabels();

    // The table's width: the three columns, the row labels and a margin of
    // 15, and never less than 480 (at the standard text size).
    int planWidth() const;

    // The plan recomputes the dimensions after filling the table, which
    // wxGrid keeps protected.
    using wxGrid::CalcDimensions;

private:
    static constexpr int kDayRowHeight = 30;

    // The width that a row label needs for number.
    int rowLabelWidth(int number) const;

    LayoutScale m_scale;
    int m_fillerHeight;
    // The alignments of "my day" and " off", one of each shared by every
    // day off, and the rows that have them.
    wxGridCellAttrPtr m_myDay, m_off;
    const wxString m_myDayText = L"my day", m_offText = L" off";
    std::vector<int> m_dayOffRows;
};
