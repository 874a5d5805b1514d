#pragma once

// What a date picker stands for, as given to DatePicker and read back with
// getRole when the user picks a day.
namespace picker_role {
constexpr int kStart = 1;  // the start date's page
constexpr int kFinish = 2; // the finish date's page
constexpr int kDayOff = 3; // the four calendars of the Days off page
} // namespace picker_role
