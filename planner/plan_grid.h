#pragma once

#include <wx/grid.h>

// The plan table; the plan recomputes its dimensions after filling it,
// which wxGrid keeps protected.
class PlanGrid : public wxGrid {
public:
    using wxGrid::wxGrid;
    using wxGrid::CalcDimensions;
};
