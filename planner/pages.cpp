#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/picker_roles.h"
#include "planner/plan_grid.h"
#include "planner/plan_page.h"
#include "support/dbg.h"
#include "support/gtk_platform.h"
#include "support/label_wrap.h"
#include "support/windows_fonts.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

wxFont pageFont(int points, wxFontWeight weight = wxFONTWEIGHT_BOLD)
{
    return romanFont(points, weight);
}

wxPanel* newPage(wxNotebook* notebook, const wxSize& size)
{
    return new wxPanel(notebook, wxID_ANY, wxPoint(0, 0), size, wxTAB_TRAVERSAL | wxNO_BORDER,
                       "panel");
}

void colour(wxWindow* w, const wxColour& background, const wxColour& text)
{
    w->SetBackgroundColour(background);
    w->SetForegroundColour(text);
}

// A static text takes its page's colours and font when it is made.
wxStaticText* label(wxWindow* page, const wxString& text, const wxPoint& pos, const wxSize& size,
                    int points)
{
    auto* t = new wxStaticText(page, wxID_ANY, text, pos, size, 0, "message");
    t->SetFont(pageFont(points));
    t->SetSize(size); // the new font made the text take its one-line size
    wrapInBox(t);
    return t;
}

wxButton* button(wxWindow* page, int id, const wxString& text, const wxPoint& pos,
                 const wxColour& background, const wxColour& foreground)
{
    auto* b = new wxButton(page, id, text, pos, wxSize(70, 26), 0, wxDefaultValidator, "button");
    colour(b, background, foreground);
    showFocusInTextColour(b);
    return b;
}

wxSpinCtrl* pageNumber(wxWindow* page, const wxPoint& pos, int low)
{
    makeChildrenCompact(page);
    auto* s = new wxSpinCtrl(page, ID_PAGE_NUMBER, "", pos, wxSize(80, 26), wxSP_ARROW_KEYS,
                             0, 100, 0, "wxSpinCtrl");
    colour(s, *wxWHITE, *wxBLUE);
    s->SetFont(pageFont(14));
    s->SetRange(low, 5000);
    s->SetValue(low);
    return s;
}

} // namespace

void C01::C01_buildPages()
{
    DBG_trace("VORK0101", "C01_buildPages a\n");
    const wxColour& orange = *mpColourOrange;
    const wxSize size = *mpClientSize;

    // Book
    wxPanel* book = newPage(mpNotebook, size);
    mpNotebook->AddPage(book, "", true, 0);
    colour(book, *wxRED, *wxBLACK);
    mpTextTitle = new wxTextCtrl(book, ID_TITLE, "", wxPoint(20, 20), wxSize(500, 26), 0,
                                 wxDefaultValidator, "text");
    colour(mpTextTitle, *wxWHITE, *wxBLUE);
    mpTextTitle->SetFont(pageFont(14));
    pasteFirstLineOnly(mpTextTitle);
    label(book, "Please enter the title of the book.", wxPoint(20, 50), wxSize(500, 30), 14);
    mpSpinStart = pageNumber(book, wxPoint(20, 110), 1);
    label(book, "Please enter the starting page number.\n\n", wxPoint(20, 140), wxSize(500, 30), 14);
    label(book,
          "You might not be starting at page one.  You may have already read some of the book "
          "or the book may be a group of stories.",
          wxPoint(20, 180), wxSize(500, 90), 12);
    mpSpinEnd = pageNumber(book, wxPoint(20, 340), 2);
    keepTypedNumberBelowRange(mpSpinEnd); // a typed 1 stays for the Book page's check
    label(book, "Please enter the final page number.", wxPoint(20, 370), wxSize(500, 30), 14);
    button(book, ID_PAGE_START, "Next", wxPoint(420, 410), *wxBLUE, *wxWHITE);

    // Start
    wxPanel* start = newPage(mpNotebook, size);
    mpNotebook->AddPage(start, "", false, 1);
    colour(start, *wxBLUE, *wxWHITE);
    mpPickStart = new DatePicker(start, wxPoint(150, 120), picker_role::kStart, *mpPickerFonts);
    mpPickStart->setHeaderColours(*wxBLACK, orange);
    mpPickStart->setOwner(this);
    colour(label(start, "Please select the day you intend\nto start reading your book.",
                 wxPoint(100, 20), wxSize(300, 50), 16),
           *wxBLUE, *wxWHITE);
    button(start, ID_PAGE_BOOK, "Back", wxPoint(20, 382), orange, *wxBLACK);
    button(start, ID_PAGE_FINISH, "Next", wxPoint(420, 382), orange, *wxBLACK);

    // Finish
    wxPanel* finish = newPage(mpNotebook, size);
    mpNotebook->AddPage(finish, "", false, 2);
    colour(finish, orange, *wxWHITE);
    mpPickFinish = new DatePicker(finish, wxPoint(150, 120), picker_role::kFinish, *mpPickerFonts);
    mpPickFinish->setHeaderColours(*wxWHITE, *wxBLUE);
    mpPickFinish->setOwner(this);
    colour(label(finish, "Please select the day you intend\nto finish your book.",
                 wxPoint(100, 20), wxSize(300, 50), 16),
           orange, *wxBLACK);
    button(finish, ID_PAGE_START, "Back", wxPoint(20, 382), *wxBLUE, *wxWHITE);
    button(finish, ID_PAGE_OFF, "Next", wxPoint(420, 382), *wxBLUE, *wxWHITE);

    // Days off
    mpPanOff = newPage(mpNotebook, size);
    mpNotebook->AddPage(mpPanOff, "", false, 3);
    colour(mpPanOff, *wxRED, *wxBLACK);
    label(mpPanOff, "Double click your days off.", wxPoint(150, 1), wxSize(300, 26), 16);
    button(mpPanOff, ID_PAGE_FINISH, "Back", wxPoint(20, 382), *wxBLUE, *wxWHITE);
    button(mpPanOff, ID_PAGE_PLAN, "Next", wxPoint(420, 382), *wxBLUE, *wxWHITE);
    DatePicker** offPickers[] = {&mpPickOff1, &mpPickOff2, &mpPickOff3, &mpPickOff4};
    const wxPoint offAt[] = {{50, 29}, {300, 29}, {50, 209}, {300, 209}};
    for (int i = 0; i < 4; ++i) {
        *offPickers[i] = new DatePicker(mpPanOff, offAt[i], picker_role::kDayOff, *mpPickerFonts);
        (*offPickers[i])->setOwner(this);
    }

    // Plan
    auto* planPage = new PlanPage(mpNotebook, wxSize(510, 170));
    mpPanPlan = planPage;
    mpPanPlan->SetScrollbars(20, 20, 90, 200, 0, 0);
    mpNotebook->AddPage(mpPanPlan, "", false, 4);
    colour(mpPanPlan, *wxBLUE, *wxWHITE);
    mpTextPlan = label(mpPanPlan, "xx", wxPoint(15, 15), wxSize(480, 150), 13);
    auto* grid = new PlanGrid(mpPanPlan, wxID_ANY, wxPoint(15, 175), wxSize(480, 600),
                              wxWANTS_CHARS, "panel");
    mpGrid = grid;
    mpGrid->CreateGrid(10, 3, wxGrid::wxGridSelectCells);
    int labelHoriz = 0, labelVert = 0;
    mpGrid->GetRowLabelAlignment(&labelHoriz, &labelVert);
    mpGrid->SetRowLabelAlignment(wxALIGN_RIGHT, labelVert);
    mpGrid->SetRowLabelSize(25);
    mpGrid->SetLabelBackgroundColour(*wxRED);
    mpGrid->SetColSize(0, 300);
    mpGrid->SetColSize(1, 70);
    mpGrid->SetColSize(2, 70);
    mpGrid->SetColLabelValue(0, "Day");
    mpGrid->SetColLabelValue(1, "From\nPage");
    mpGrid->SetColLabelValue(2, "To\nPage");
    mpGrid->SetLabelFont(*wxTheFontList->FindOrCreateFont(
        16, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
        romanFont(16, wxFONTWEIGHT_NORMAL).GetFaceName()));
    grid->fitColumnLabels();
    planPage->follow(grid);
    mpTextHint = label(mpPanPlan,
                       "Use File | Print or File | Preview to print your plan.\n"
                       "Use File | Save or File | Save As to save the plan on your disk.\n"
                       "Use File | New to clear all fields and start another book plan.",
                       wxPoint(185, 150), wxSize(100, 115), 12);
    mpTextHint->SetForegroundColour(*wxWHITE);
    DBG_trace("VORK0101", "C01_buildPages 99\n");
}

void C01::C01_OnTitleChanged(wxCommandEvent&)
{
    if (mpTextTitle)
        mstrTitle = mpTextTitle->GetValue();
}
