#pragma once

class DatePicker;

// Whoever a date picker tells about the day the user clicked on it. The
// picker does not own it.
class DatePickerOwner {
public:
    virtual void datePicked(DatePicker* picker) = 0;

protected:
    ~DatePickerOwner() = default;
};
