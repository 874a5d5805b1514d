/*
 * Draws the date pickers' calendars and reacts to a day picked on one of them. C01_getDate checks
 * the day by the picker's role, toggles days off in mvecDaysOff, and then redraws through one of
 * the three panel methods. Each panel method works out the period's first and last day in the
 * month a picker shows and passes them to C01_markCalendar.
 */
#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/messages.h"
#include "planner/picker_roles.h"
#include "support/civil_date.h"
#include "support/dbg.h"
#include "support/windows_fonts.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

namespace {

enum class Look { Outside, Inside, DayOff };

void setLook(DatePicker* picker, int day, Look look)
{
    switch (look) {
    case Look::Outside:
        picker->setDayColour(day, *wxLIGHT_GREY);
        picker->setDayFont(day, wxFont(7, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL,
                                       wxFONTWEIGHT_NORMAL));
        break;
    case Look::Inside:
        picker->setDayColour(day, *wxBLUE);
        picker->setDayFont(day, romanFont(10, wxFONTWEIGHT_BOLD));
        break;
    case Look::DayOff:
        picker->setDayColour(day, wxColour(0, 100, 0));
        picker->setDayFont(day, wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL,
                                       wxFONTWEIGHT_NORMAL));
        break;
    }
}

// Month and year must both match.
bool sameMonth(const wxDateTime& a, const wxDateTime& b)
{
    return a.GetMonth() == b.GetMonth() && a.GetYear() == b.GetYear();
}

} // namespace

// Always answers true; a rejected day only logs its message and skips the redraw.
bool C01::C01_getDate(DatePicker* picker)
{
    DBG_trace("VORK0101", "C01_getDate a\n");
    const wxDateTime chosen = picker->getDate();
    const wxDateTime today = wxDateTime::Today();
    switch (picker->getRole()) {
    case picker_role::kStart:
        if (chosen < today) {
            wxLogMessage("%s", kStartBeforeToday);
            break;
        }
        // The finish moves to the new start, so the start panel then marks only that one day
        // Inside.
        mpPickFinish->setDay(daySerial(chosen));
        C01_setStartPanel(mpPickStart);
        break;
    case picker_role::kFinish:
        if (chosen < today) {
            wxLogMessage("You can not finish reading before today.");
            break;
        }
        if (mpPickFinish->getDate() < mpPickStart->getDate()) {
            wxLogMessage("%s", finishBeforeStartMessage(mpPickFinish->getDate(),
                                                        mpPickStart->getDate()));
            break;
        }
        C01_setFinishPanel(mpPickFinish);
        break;
    case picker_role::kDayOff: {
        // A nonzero slot is the entry that already holds this day: it is zeroed, so picking the
        // day again takes it off; otherwise the day's key is appended.
        const int slot = C01_dayOff(chosen);
        if (slot != 0)
            mvecDaysOff[slot] = 0;
        else
            mvecDaysOff.push_back(dayKey(chosen));
        C01_setDaysOffPanel();
        break;
    }
    default:
        break;
    }
    DBG_trace("VORK0101", "C01_getDate 99\n");
    return true;
}

void C01::C01_markCalendar(DatePicker* picker, int first, int last)
{
    DBG_trace("VORK0101", "C01_markCalendar a\n");
    const wxDateTime date = picker->getDate();
    const wxDateTime::Month month = date.GetMonth();
    const int year = date.GetYear();
    // wxDateTime counts months from Jan as 0, hence the +1.
    const int monthEnd = static_cast<int>(daysInMonth(year, static_cast<unsigned>(month) + 1));

    for (int day = 1; day < first; ++day)
        setLook(picker, day, Look::Outside);
    for (int day = first; day <= last; ++day)
        setLook(picker, day, Look::Inside);
    for (int day = last + 1; day <= monthEnd; ++day)
        setLook(picker, day, Look::Outside);

    // Runs after the range loops, so a day off wins over Inside or Outside.
    for (int day = monthEnd; day >= 1; --day)
        if (C01_dayOff(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year)) != 0)
            setLook(picker, day, Look::DayOff);

    picker->Refresh(true);
    picker->showCalendar(true);
    DBG_trace("VORK0101", "C01_markCalendar 99\n");
}

// Start March 5 with finish April 10 marks March 5 to 31; a finish in March ends the marks at its
// own day.
void C01::C01_setStartPanel(DatePicker* picker)
{
    const wxDateTime start = mpPickStart->getDate();
    const wxDateTime finish = mpPickFinish->getDate();
    C01_markCalendar(picker, start.GetDay(), sameMonth(finish, start) ? finish.GetDay() : 31);
}

// Marks from the start day when both dates share a month, else from day 1, up to the finish day.
void C01::C01_setFinishPanel(DatePicker* picker)
{
    const wxDateTime start = mpPickStart->getDate();
    const wxDateTime finish = mpPickFinish->getDate();
    C01_markCalendar(picker, sameMonth(start, finish) ? start.GetDay() : 1, finish.GetDay());
}

// Start January 20 with finish March 5: the first calendar marks January 20 to 31, the second
// February, and the third March 1 to 5. The fourth stays hidden, because each calendar is hidden
// first and only C01_markCalendar shows it again.
void C01::C01_setDaysOffPanel()
{
    DBG_trace("VORK0101", "C01_setDaysOffPanel a\n");
    DatePicker* pickers[] = {mpPickOff1, mpPickOff2, mpPickOff3, mpPickOff4};
    for (DatePicker* p : pickers)
        p->showCalendar(false);

    const wxDateTime start = mpPickStart->getDate();
    const wxDateTime finish = mpPickFinish->getDate();
    const int finishDay = finish.GetDay();

    mpPickOff1->setDay(daySerial(start));
    if (sameMonth(finish, mpPickOff1->getDate())) {
        C01_markCalendar(mpPickOff1, start.GetDay(), finishDay);
        return;
    }
    C01_markCalendar(mpPickOff1, start.GetDay(), 31);

    for (int i = 1; i < 3; ++i) {
        DatePicker* p = pickers[i];
        p->setDay(daySerial(pickers[i - 1]->getDate() + wxDateSpan::Month()));
        if (sameMonth(finish, p->getDate())) {
            C01_markCalendar(p, 1, finishDay);
            return;
        }
        C01_markCalendar(p, 1, 31);
    }

    // The fourth calendar is marked up to the finish's day number whatever its month; a finish
    // still later only adds the message.
    mpPickOff4->setDay(daySerial(mpPickOff3->getDate() + wxDateSpan::Month()));
    C01_markCalendar(mpPickOff4, 1, finishDay);
    if (!sameMonth(finish, mpPickOff4->getDate()))
        wxMessageBox("VORK0101 ERR01 Even if you can, we can not handle greater than four months.",
                     "", wxICON_HAND);
    DBG_trace("VORK0101", "C01_setDaysOffPanel 99\n");
}
