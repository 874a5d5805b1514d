#include "tests/calendar/calendar_host.h"

#include "tests/harness/gui_test.h"

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

CalendarHost::CalendarHost(const CalendarOptions& options)
{
    // Screenshots and pictures of what is drawn are kept as PNG files.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    frame = new wxFrame(nullptr, wxID_ANY, "calendar", wxPoint(40, 40), wxSize(420, 360));
    panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 320));
    cal = new TestCalendar(panel, 100, options.date, options.pos, options.size, options.style);
    if (options.show)
        gui::showAndWait(frame);
}

CalendarHost::~CalendarHost()
{
    // Wait until the frame is really gone, so the next test's window is the
    // only one on screen where this one was: deleted, and taken down on the
    // X server.
    frame->Destroy();
    gui::waitUntil([this] { return !wxPendingDelete.Member(frame); }, 2000);
    gui::syncWithServer();
}

wxImage grabClient(wxWindow* win)
{
    gui::redrawn(win);
    return gui::screenImage(wxRect(win->ClientToScreen(wxPoint(0, 0)), win->GetClientSize()));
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
