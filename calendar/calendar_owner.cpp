// The one report a calendar makes: a day was clicked.

#include "calendar/calendar_ctrl.h"
#include "calendar/date_picker.h"

void CalendarCtrl::NotifyOwner()
{
    if (m_owner)
        m_owner->onDayChosen();
}
