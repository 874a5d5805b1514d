#pragma once

// The notebook's pages in the order they are added, as the notebook counts
// them; the Action menu's items go to them in the same order.
namespace page_index {
constexpr int kBook = 0;
constexpr int kStart = 1;
constexpr int kFinish = 2;
constexpr int kDaysOff = 3;
constexpr int kPlan = 4;
} // namespace page_index
