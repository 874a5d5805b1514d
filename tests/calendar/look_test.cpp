// A calendar marked as the application marks its reading period, kept as a
// screenshot to look at.

#include "tests/calendar/calendar_host.h"
#include "tests/harness/gui_test.h"

#include "calendar/calendar_grid.h"

#include <wx/stattext.h>

namespace {

struct Look {
    wxColour colour;
    wxFont font;
};

Look insideRange()
{
    return {*wxBLUE, wxFont(10, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)};
}
Look outsideRange()
{
    return {*wxLIGHT_GREY, wxFont(7, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)};
}
Look dayOff()
{
    return {wxColour(0, 100, 0), wxFont(8, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)};
}

// Reading from the 10th to the 20th with the 15th and 16th off.
void markPeriod(CalendarCtrl* cal)
{
    cal->SetHeaderColours(*wxBLACK, wxColour(250, 150, 75));
    for (unsigned day = 1; day <= 31; ++day) {
        const Look look = (day == 15 || day == 16) ? dayOff()
                          : (day >= 10 && day <= 20) ? insideRange()
                                                     : outsideRange();
        cal->GetAttr(day)->SetTextColour(look.colour);
        cal->GetAttr(day)->SetFont(look.font);
    }
    cal->Refresh();
}

// Ink pixels of a cell that are near the colour given.
int inkOf(const wxImage& img, const wxRect& cell, const wxColour& colour)
{
    int n = 0;
    for (int y = cell.y; y <= cell.GetBottom() && y < img.GetHeight(); ++y)
        for (int x = cell.x; x <= cell.GetRight() && x < img.GetWidth(); ++x) {
            const int r = img.GetRed(x, y), g = img.GetGreen(x, y), b = img.GetBlue(x, y);
            if (r == 255 && g == 255 && b == 255)
                continue;
            // Anti-aliased ink lies between white and the colour.
            const double t = (255.0 - g) / std::max(1, 255 - colour.Green());
            const double er = 255 - t * (255 - colour.Red()), eb = 255 - t * (255 - colour.Blue());
            if (t > 0.3 && std::abs(r - er) < 40 && std::abs(b - eb) < 40)
                ++n;
        }
    return n;
}

} // namespace

TEST(CalendarLook, ReadingPeriodAsThePickersShowIt)
{
    CalendarOptions options;
    options.date = ymd(2005, 3, 14);
    options.pos = wxPoint(13, 45);
    CalendarHost host(options);
    host.panel->SetBackgroundColour(*wxRED);
    new wxStaticText(host.panel, wxID_ANY, " Monday   March 14, 2005", wxPoint(13, 5));
    // Beside it, a calendar in a panel of the picker's own size, 200 x 170.
    auto* picker = new wxPanel(host.panel, wxID_ANY, wxPoint(290, 0), wxSize(200, 170));
    picker->SetBackgroundColour(*wxRED);
    auto* small = new CalendarCtrl(picker, 100, ymd(2005, 3, 14), wxPoint(13, 45), wxDefaultSize,
                                   wxRAISED_BORDER);
    host.frame->SetSize(wxSize(500, 320));
    host.panel->SetSize(wxSize(500, 320));
    markPeriod(host.cal);
    markPeriod(small);

    // Both calendars as the picture shows them, as far as their panels
    // show them: the reading days in blue, the two days off in green, the
    // other days grey, the header orange.
    const wxImage shot = gui::screenshot(host.frame, "calendar_look");
    ASSERT_TRUE(shot.IsOk());
    const auto onShot = [&](wxWindow* w) {
        return wxRect(w->ClientToScreen(wxPoint(0, 0)) - host.frame->GetScreenPosition(),
                      w->GetClientSize());
    };
    for (CalendarCtrl* cal : {static_cast<CalendarCtrl*>(host.cal), small}) {
        SCOPED_TRACE(cal == small ? "in the picker's panel" : "on its own");
        const wxRect client = onShot(cal);
        const wxRect shown = client.Intersect(onShot(cal->GetParent()));
        ASSERT_TRUE(wxRect(shot.GetSize()).Contains(shown));
        const wxImage img = shot.GetSubImage(client.Intersect(wxRect(shot.GetSize())));
        const int W = cal->GetColumnWidth(), H = cal->GetRowHeight();
        const wxDateTime start = calgrid::startDate(cal->GetDate(), false);
        for (int i = 0; i < 42; ++i) {
            const wxDateTime d = start + wxDateSpan::Days(i);
            if (d.GetMonth() != wxDateTime::Mar)
                continue;
            const int day = d.GetDay();
            const wxRect cell((i % 7) * W, (i / 7 + 1) * H, W, H);
            if (!shown.Contains(wxRect(client.GetPosition() + cell.GetPosition(), cell.GetSize())))
                continue; // cut off by the panel
            SCOPED_TRACE(day);
            if (day == 15 || day == 16) {
                EXPECT_GT(inkOf(img, cell, dayOff().colour), 5);
            } else if (day >= 10 && day <= 20) {
                EXPECT_GT(inkOf(img, cell, *wxBLUE), 10);
            } else {
                EXPECT_GT(inkOf(img, cell, *wxLIGHT_GREY), 3);
                EXPECT_EQ(inkOf(img, cell, *wxBLUE), 0);
            }
        }
        EXPECT_EQ(wxColour(img.GetRed(W, H - 1), img.GetGreen(W, H - 1), img.GetBlue(W, H - 1)),
                  wxColour(250, 150, 75));
    }
}
