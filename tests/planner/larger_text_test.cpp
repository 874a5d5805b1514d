// Larger text as a desktop's "Large Text" setting gives it (GDK_DPI_SCALE):
// every page shows its texts, spin arrows and calendars whole, and GTK
// writes nothing on standard error. The test runs itself again in a child
// process at each text size, as a user's program would start.

#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include "planner/plan_grid.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <functional>
#include <string>

using plan::date;

namespace {

// The text sizes a user may have: the standard, GNOME's "Large Text", and larger.
const char* const kTextScales[] = {"1", "1.25", "1.5"};

// The tests the child runs at each text size: this file's and the About box's.
const char kAboutTest[] = "HelpTest.AboutBoxHoldsItsItemsInOrder";

bool isWhite(unsigned char r, unsigned char g, unsigned char b)
{
    return r > 200 && g > 200 && b > 200;
}

// Every window under w that is shown on screen, depth first.
void forEachShown(wxWindow* w, const std::function<void(wxWindow*)>& visit)
{
    for (wxWindow* child : w->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        visit(child);
        forEachShown(child, visit);
    }
}

std::string describe(wxWindow* w)
{
    wxString text = w->GetClassInfo()->GetClassName();
    if (auto* label = dynamic_cast<wxStaticText*>(w))
        text += " \"" + label->GetLabel() + "\"";
    return text.utf8_string();
}

// The splash's labels as the splash was painted (it is gone once the
// program has started): whether each showed its text whole.
class SplashLabels : public wxEventFilter {
public:
    SplashLabels() { wxEvtHandler::AddFilter(this); }
    ~SplashLabels() override { wxEvtHandler::RemoveFilter(this); }
    SplashLabels(const SplashLabels&) = delete;
    SplashLabels& operator=(const SplashLabels&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        auto* painted = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxWindow* top = painted ? wxGetTopLevelParent(painted) : nullptr;
        if (!top || top->GetLabel() != "FLASH")
            return Event_Skip;
        cut.clear();
        labels = 0;
        for (wxWindow* child : top->GetChildren())
            if (dynamic_cast<wxStaticText*>(child)) {
                ++labels;
                const wxSize needs = gui::labelNeeds(child);
                if (needs.x > child->GetSize().x || needs.y > child->GetSize().y)
                    cut += describe(child) + " needs " + ::testing::PrintToString(needs) +
                           " in " + ::testing::PrintToString(child->GetSize()) + "; ";
            }
        return Event_Skip;
    }

    int labels = 0;
    std::string cut; // what the last paint showed cut
};

class LargerTextTest : public AppTest {
protected:
    wxWindow* page(int i) const { return app().mpNotebook->GetPage(static_cast<size_t>(i)); }

    // A rectangle of the screen on a screenshot of the main frame.
    wxRect onShot(const wxRect& screenRect) const
    {
        return wxRect(screenRect.GetPosition() - app().mpFrame->GetScreenPosition(),
                      screenRect.GetSize());
    }

    // The page shown and drawn: shots/larger-text-<scale>-<name>.png.
    wxImage showPage(int i, const char* name)
    {
        menu(ID_PAGE_BOOK + i);
        EXPECT_EQ(app().mpNotebook->GetSelection(), i);
        EXPECT_TRUE(gui::waitUntil([&] { return page(i)->IsShownOnScreen(); }));
        const wxColour back = page(i)->GetBackgroundColour();
        const wxRect corner = onShot(wxRect(page(i)->GetScreenPosition(), wxSize(4, 4)));
        return gui::screenshotWhen(
            app().mpFrame, wxString::Format("larger-text-%s-%s", gui::textScale(), name),
            [&](const wxImage& shot) {
                return gui::countPixels(shot, corner, [&](auto r, auto g, auto b) {
                           return r == back.Red() && g == back.Green() && b == back.Blue();
                       }) == 16;
            });
    }

    // What every page asks of each window it shows: inside its parent, a
    // label's text whole, a spin control's two arrows on the picture.
    void expectWhole(wxWindow* pageWindow, const wxImage& shot)
    {
        forEachShown(pageWindow, [&](wxWindow* w) {
            SCOPED_TRACE(describe(w));
            wxWindow* parent = w->GetParent();
            const wxRect room = parent == app().mpPanPlan
                                    ? wxRect(app().mpPanPlan->CalcScrolledPosition(wxPoint(0, 0)),
                                             app().mpPanPlan->GetVirtualSize())
                                    : wxRect(parent->GetClientSize());
            EXPECT_TRUE(room.Contains(w->GetRect())) << ::testing::PrintToString(w->GetRect()) << " in "
                << ::testing::PrintToString(room);
            if (dynamic_cast<wxStaticText*>(w)) {
                const wxSize needs = gui::labelNeeds(w);
                EXPECT_LE(needs.x, w->GetSize().x) << "the text is cut at the right";
                EXPECT_LE(needs.y, w->GetSize().y) << "the text loses its last lines";
            }
            if (dynamic_cast<wxSpinCtrl*>(w)) {
                const gui::SpinLook look =
                    gui::readSpinLook(shot.GetSubImage(onShot(w->GetScreenRect())));
                EXPECT_TRUE(look.minusSeen) << "no \"-\"";
                EXPECT_TRUE(look.plusSeen) << "no \"+\"";
            }
        });
    }

    // A calendar's seven columns and six rows whole, as the picture shows
    // it: the weekday header in its colour, Saturday's name inside the
    // grid's window, the calendar's white in the last cell of the sixth row.
    void expectWholeCalendar(DatePicker* picker, const wxColour& headerBack, const wxImage& shot)
    {
        CalendarCtrl* cal = picker->calendar();
        const int w = cal->GetColumnWidth(), h = cal->GetRowHeight();
        const wxRect grid(cal->ClientToScreen(wxPoint(0, 0)), cal->GetClientSize());
        wxClientDC dc(cal);
        dc.SetFont(cal->GetFont());
        const int saturdayRight = 6 * w + app().mLayoutScale(1) + dc.GetTextExtent(wxDateTime::GetWeekDayName(
                                                  wxDateTime::Sat, wxDateTime::Name_Abbr)).x;
        EXPECT_LE(saturdayRight, grid.width) << "Saturday's name is cut";
        EXPECT_GE(grid.height, 7 * h) << "the sixth row is cut";
        const auto isHeader = [&](unsigned char r, unsigned char g, unsigned char b) {
            return r == headerBack.Red() && g == headerBack.Green() && b == headerBack.Blue();
        };
        const wxRect header = onShot(wxRect(grid.GetPosition(), wxSize(7 * w, h)));
        EXPECT_GT(gui::countPixels(shot, header, isHeader), header.width * header.height / 2)
            << "weekday header";
        const wxRect saturday =
            onShot(wxRect(grid.GetPosition() + wxPoint(6 * w, 0), wxSize(grid.width - 6 * w, h)));
        EXPECT_GT(saturday.width * saturday.height - gui::countPixels(shot, saturday, isHeader), 3)
            << "Saturday's name";
        const wxRect lastCell =
            onShot(wxRect(grid.GetPosition() + wxPoint(6 * w, 6 * h), wxSize(grid.width - 6 * w, h)));
        EXPECT_GT(gui::countPixels(shot, lastCell, isWhite), lastCell.width * h / 2)
            << "the sixth row";
    }
};

} // namespace

TEST_F(LargerTextTest, EveryPageShowsItsTextsWholeAtEveryTextSize)
{
    if (!gui::isRerun()) {
        for (const char* scale : kTextScales) {
            SCOPED_TRACE(std::string("GDK_DPI_SCALE=") + scale);
            const gui::Rerun run =
                gui::rerunTests({gui::currentTestName(), kAboutTest}, {{"GDK_DPI_SCALE", scale}});
            EXPECT_TRUE(run.allPassed) << run.output;
            EXPECT_EQ(run.complaints(), "");
        }
        return;
    }

    {
        SplashLabels splash;
        startApp();
        EXPECT_EQ(splash.labels, 1) << "the splash's copyright line was not seen painted";
        EXPECT_EQ(splash.cut, "");
    }
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    // One factor for the whole layout, from the text's size.
    const double asked = std::atof(gui::textScale().c_str());
    if (asked == 1.0)
        EXPECT_EQ(app().mLayoutScale.factor(), 1.0);
    else
        EXPECT_NEAR(app().mLayoutScale.factor(), asked, 0.01);

    // A plan over four months, so that every picker shows its calendar,
    // with the longest weekday and month names in the table.
    const int y = plan::nextYear();
    app().mpTextTitle->SetValue("Moon Over Harbour");
    app().mpSpinEnd->SetValue(240);
    plan::setDay(app().mpPickStart, date(y, 6, 29));
    plan::setDay(app().mpPickFinish, date(y, 9, 29));

    const wxImage book = showPage(0, "book");
    expectWhole(page(0), book);

    const struct {
        int page;
        const char* name;
        std::vector<DatePicker*> pickers;
        wxColour header; // the weekday header's background
    } calendarPages[] = {
        {1, "start", {app().mpPickStart}, *app().mpColourOrange},
        {2, "finish", {app().mpPickFinish}, *wxBLUE},
        {3, "days-off", {app().mpPickOff1, app().mpPickOff2, app().mpPickOff3, app().mpPickOff4},
         *wxLIGHT_GREY},
    };
    for (const auto& p : calendarPages) {
        SCOPED_TRACE(p.name);
        const wxImage shot = showPage(p.page, p.name);
        expectWhole(page(p.page), shot);
        for (DatePicker* picker : p.pickers) {
            ASSERT_TRUE(picker->calendar()->IsShownOnScreen());
            expectWholeCalendar(picker, p.header, shot);
        }
    }

    const wxImage planShot = showPage(4, "plan");
    expectWhole(page(4), planShot);
    // The sentence's last line, where GTK lays it out, is on the picture.
    GtkLabel* sentence = GTK_LABEL(app().mpTextPlan->GetHandle());
    PangoLayoutIter* line = pango_layout_get_iter(gtk_label_get_layout(sentence));
    while (!pango_layout_iter_at_last_line(line))
        pango_layout_iter_next_line(line);
    PangoRectangle ink, logical;
    pango_layout_iter_get_line_extents(line, &ink, &logical);
    pango_layout_iter_free(line);
    pango_extents_to_pixels(&logical, nullptr);
    int layoutX = 0, layoutY = 0;
    gtk_label_get_layout_offsets(sentence, &layoutX, &layoutY);
    GtkAllocation at;
    gtk_widget_get_allocation(GTK_WIDGET(sentence), &at);
    const wxRect lastLine(app().mpTextPlan->GetScreenPosition() +
                              wxPoint(layoutX - at.x + logical.x, layoutY - at.y + logical.y),
                          wxSize(logical.width, logical.height));
    EXPECT_TRUE(app().mpTextPlan->GetScreenRect().Contains(lastLine)) << ::testing::PrintToString(lastLine);
    EXPECT_TRUE(app().mpPanPlan->GetScreenRect().Contains(lastLine)) << ::testing::PrintToString(lastLine);
    EXPECT_GT(gui::countPixels(planShot, onShot(lastLine), isWhite), logical.height * 4)
        << "\"pages per day.\"";

    // The table's texts in their cells: the day in its column, every label.
    wxGrid* g = app().mpGrid;
    const wxFont cellFont = g->GetDefaultCellFont(), labelFont = g->GetLabelFont();
    const auto extent = [g](const wxString& text, const wxFont& font) {
        int w = 0, h = 0;
        g->GetTextExtent(text, &w, &h, nullptr, nullptr, &font);
        return wxSize(w, h);
    };
    for (int row = 0; row < 93; ++row)
        for (int col = 0; col < 3; ++col) {
            const wxSize text = extent(g->GetCellValue(row, col), cellFont);
            EXPECT_LE(text.x + 4, g->GetColSize(col)) << g->GetCellValue(row, col);
            EXPECT_LE(text.y + 2, g->GetRowSize(row)) << row;
        }
    EXPECT_GE(g->GetRowLabelSize(), extent("95", labelFont).x + 4);
    EXPECT_GE(g->GetColLabelSize(), 2 * extent("Page", labelFont).y);
}
