#include "tests/calendar/calendar_host.h"

#include "tests/harness/gui_test.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

CalendarHost::CalendarHost(const CalendarOptions& options)
{
    frame = new wxFrame(nullptr, wxID_ANY, "calendar", wxPoint(40, 40), wxSize(420, 360));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 320));
    cal = new TestCalendar(panel, 100, options.date, options.pos, options.size, options.style);
    if (options.show)
        gui::showAndWait(frame);
}

CalendarHost::~CalendarHost()
{
    frame->Destroy();
    gui::pump(20);
}

wxDateTime ymd(int year, int month, int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), year);
}

wxImage grabClient(wxWindow* win)
{
    win->Update();
    gui::pump(60);
    const wxPoint origin = win->ClientToScreen(wxPoint(0, 0));
    const wxSize size = win->GetClientSize();
    wxBitmap bmp(size.x, size.y, 24);
    {
        wxScreenDC screen;
        wxMemoryDC mem(bmp);
        mem.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    return bmp.ConvertToImage();
}

wxPoint cellOrigin(const CalendarCtrl* cal, int row, int column)
{
    return wxPoint(column * cal->GetColumnWidth(), row * cal->GetRowHeight());
}

bool focusOn(wxWindow* win)
{
    win->SetFocus();
    return gui::waitUntil([win] { return wxWindow::FindFocus() == win; }, 2000);
}

bool waitForDate(const CalendarCtrl* cal, const wxDateTime& date, int timeoutMs)
{
    return gui::waitUntil([&] { return cal->GetDate() == date; }, timeoutMs);
}
