/*
 * Builds the five notebook pages and their controls, adding them in page_index order and keeping
 * the controls that other handlers read in C01's members. PageMaker scales every layout position
 * and size by the LayoutScale, so the numbers written here are layout pixels. The Book page holds
 * the title and page numbers, and the Start and Finish pages one date picker each. The Days off
 * page holds four pickers in a two by two grid, and the Plan page the sentence label, the table
 * and the hint that C01_setPlan fills and places.
 */
#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/page_index.h"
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

void colour(wxWindow* w, const wxColour& background, const wxColour& text)
{
    w->SetBackgroundColour(background);
    w->SetForegroundColour(text);
}

// The pages' controls, laid out in the layout's pixels grown by the scale.
class PageMaker {
public:
    // Keeps a reference to the scale, which must outlive the maker; C01_buildPages passes its own
    // mLayoutScale member.
    explicit PageMaker(const LayoutScale& scale) : px(scale) {}

    wxPanel* page(wxNotebook* notebook, const wxSize& size) const
    {
        return new wxPanel(notebook, wxID_ANY, wxPoint(0, 0), size, wxTAB_TRAVERSAL | wxNO_BORDER,
                           "panel");
    }

    // A static text takes its page's colours and font when it is made.
    wxStaticText* label(wxWindow* page, const wxString& text, const wxPoint& pos,
                        const wxSize& size, int points) const
    {
        auto* t = new wxStaticText(page, wxID_ANY, text, px(pos), px(size), 0, "message");
        t->SetFont(pageFont(points));
        t->SetSize(px(size)); // the new font made the text take its one-line size
        wrapInBox(t);
        return t;
    }

    wxButton* button(wxWindow* page, int id, const wxString& text, const wxPoint& pos,
                     const wxColour& background, const wxColour& foreground) const
    {
        // Every button is 70 by 26 layout pixels.
        auto* b = new wxButton(page, id, text, px(pos), px(wxSize(70, 26)), 0, wxDefaultValidator,
                               "button");
        colour(b, background, foreground);
        showFocusInTextColour(b);
        return b;
    }

    wxSpinCtrl* pageNumber(wxWindow* page, const wxPoint& pos, int low) const
    {
        makeChildrenCompact(page);
        // Made with a range of 0 to 100, then widened to low through 5000 with low as its value:
        // the Book page uses 1 for the start field and 2 for the end field.
        auto* s = new wxSpinCtrl(page, ID_PAGE_NUMBER, "", px(pos), px(wxSize(80, 26)),
                                 wxSP_ARROW_KEYS, 0, 100, 0, "wxSpinCtrl");
        colour(s, *wxWHITE, *wxBLUE);
        s->SetFont(pageFont(14));
        s->SetRange(low, 5000);
        s->SetValue(low);
        return s;
    }

    const LayoutScale& px;
};

} // namespace

void C01::C01_buildPages()
{
    DBG_trace("VORK0101", "C01_buildPages a\n");
    // mpNotebook, mpColourOrange, mpClientSize and mpPickerFonts are dereferenced without a check,
    // so they must be set before this runs.
    const wxColour& orange = *mpColourOrange;
    const wxSize size = *mpClientSize;
    const LayoutScale& px = mLayoutScale;
    const PageMaker make(px);

    // Book
    wxPanel* book = make.page(mpNotebook, size);
    // The Book page is the only one added selected, so it is the one shown first.
    mpNotebook->AddPage(book, "", true, page_index::kBook);
    colour(book, *wxRED, *wxBLACK);
    mpTextTitle = new wxTextCtrl(book, ID_TITLE, "", px(wxPoint(20, 20)), px(wxSize(500, 26)), 0,
                                 wxDefaultValidator, "text");
    colour(mpTextTitle, *wxWHITE, *wxBLUE);
    mpTextTitle->SetFont(pageFont(14));
    pasteFirstLineOnly(mpTextTitle);
    make.label(book, "Please enter the title of the book.", wxPoint(20, 50), wxSize(500, 30), 14);
    mpSpinStart = make.pageNumber(book, wxPoint(20, 110), 1);
    make.label(book, "Please enter the starting page number.\n\n", wxPoint(20, 140),
               wxSize(500, 30), 14);
    make.label(book,
               "You might not be starting at page one.  You may have already read some of the "
               "book or the book may be a group of stories.",
               wxPoint(20, 180), wxSize(500, 90), 12);
    // Its range starts at 2, one above the start field's.
    mpSpinEnd = make.pageNumber(book, wxPoint(20, 340), 2);
    keepTypedNumberBelowRange(mpSpinEnd); // a typed 1 stays for the Book page's check
    make.label(book, "Please enter the final page number.", wxPoint(20, 370), wxSize(500, 30), 14);
    // Each Back and Next button carries the id of the page it leads to, ID_PAGE_BOOK plus that
    // page's index.
    make.button(book, ID_PAGE_START, "Next", wxPoint(420, 410), *wxBLUE, *wxWHITE);

    // Start
    wxPanel* start = make.page(mpNotebook, size);
    mpNotebook->AddPage(start, "", false, page_index::kStart);
    colour(start, *wxBLUE, *wxWHITE);
    // kStart is the role C01_getDate switches on when a day is picked here.
    mpPickStart = new DatePicker(start, px(wxPoint(150, 120)), picker_role::kStart,
                                 *mpPickerFonts, px);
    mpPickStart->setHeaderColours(*wxBLACK, orange);
    mpPickStart->setOwner(this);
    colour(make.label(start, "Please select the day you intend\nto start reading your book.",
                      wxPoint(100, 20), wxSize(300, 50), 16),
           *wxBLUE, *wxWHITE);
    make.button(start, ID_PAGE_BOOK, "Back", wxPoint(20, 382), orange, *wxBLACK);
    make.button(start, ID_PAGE_FINISH, "Next", wxPoint(420, 382), orange, *wxBLACK);

    // Finish
    wxPanel* finish = make.page(mpNotebook, size);
    mpNotebook->AddPage(finish, "", false, page_index::kFinish);
    colour(finish, orange, *wxWHITE);
    mpPickFinish = new DatePicker(finish, px(wxPoint(150, 120)), picker_role::kFinish,
                                  *mpPickerFonts, px);
    mpPickFinish->setHeaderColours(*wxWHITE, *wxBLUE);
    mpPickFinish->setOwner(this);
    // The heading's text is black here, while the page's own text colour is white.
    colour(make.label(finish, "Please select the day you intend\nto finish your book.",
                      wxPoint(100, 20), wxSize(300, 50), 16),
           orange, *wxBLACK);
    make.button(finish, ID_PAGE_START, "Back", wxPoint(20, 382), *wxBLUE, *wxWHITE);
    make.button(finish, ID_PAGE_OFF, "Next", wxPoint(420, 382), *wxBLUE, *wxWHITE);

    // Days off
    mpPanOff = make.page(mpNotebook, size);
    mpNotebook->AddPage(mpPanOff, "", false, page_index::kDaysOff);
    colour(mpPanOff, *wxRED, *wxBLACK);
    make.label(mpPanOff, "Double click your days off.", wxPoint(150, 1), wxSize(300, 26), 16);
    make.button(mpPanOff, ID_PAGE_FINISH, "Back", wxPoint(20, 382), *wxBLUE, *wxWHITE);
    make.button(mpPanOff, ID_PAGE_PLAN, "Next", wxPoint(420, 382), *wxBLUE, *wxWHITE);
    // Pointers to the four members, so the loop can assign each new picker to its own member; the
    // positions below place the pickers two by two.
    DatePicker** offPickers[] = {&mpPickOff1, &mpPickOff2, &mpPickOff3, &mpPickOff4};
    const wxPoint offAt[] = {{50, 29}, {300, 29}, {50, 209}, {300, 209}};
    for (int i = 0; i < 4; ++i) {
        *offPickers[i] =
            new DatePicker(mpPanOff, px(offAt[i]), picker_role::kDayOff, *mpPickerFonts, px);
        (*offPickers[i])->setOwner(this);
    }

    // Plan
    auto* planPage = new PlanPage(mpNotebook, px(wxSize(510, 170)), px);
    mpPanPlan = planPage;
    mpNotebook->AddPage(mpPanPlan, "", false, page_index::kPlan);
    colour(mpPanPlan, *wxBLUE, *wxWHITE);
    // C01_setPlan writes the plan sentence into this label and sets its size again.
    mpTextPlan = make.label(mpPanPlan, "xx", wxPoint(15, 15), wxSize(480, 150), 13);
    auto* grid = new PlanGrid(mpPanPlan, wxID_ANY, px(wxPoint(15, 175)), px(wxSize(480, 600)),
                              wxWANTS_CHARS, "panel", px);
    mpGrid = grid;
    // Ten rows to start with; C01_setPlan passes the period's day count to setDayRows.
    mpGrid->CreateGrid(10, 3, wxGrid::wxGridSelectCells);
    int labelHoriz = 0, labelVert = 0;
    // Read only for the vertical alignment, so the row labels turn right-aligned and keep their
    // vertical one.
    mpGrid->GetRowLabelAlignment(&labelHoriz, &labelVert);
    mpGrid->SetRowLabelAlignment(wxALIGN_RIGHT, labelVert);
    mpGrid->SetRowLabelSize(px(25));
    mpGrid->SetLabelBackgroundColour(*wxRED);
    // The day column takes 300 of the table's 480 layout pixels and each page column 70, beside a
    // 25 pixel label column.
    mpGrid->SetColSize(0, px(300));
    mpGrid->SetColSize(1, px(70));
    mpGrid->SetColSize(2, px(70));
    mpGrid->SetColLabelValue(0, "Day");
    mpGrid->SetColLabelValue(1, "From\nPage");
    mpGrid->SetColLabelValue(2, "To\nPage");
    // A 16 point font from the font list, with the face that romanFont gives.
    mpGrid->SetLabelFont(*wxTheFontList->FindOrCreateFont(
        16, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
        romanFont(16, wxFONTWEIGHT_NORMAL).GetFaceName()));
    // Called after the column texts and the label font are set.
    grid->fitColumnLabels();
    planPage->follow(grid);
    // C01_setPlan moves this hint below the table once the plan's rows are known.
    mpTextHint = make.label(mpPanPlan,
                            "Use File | Print or File | Preview to print your plan.\n"
                            "Use File | Save or File | Save As to save the plan on your disk.\n"
                            "Use File | New to clear all fields and start another book plan.",
                            wxPoint(185, 150), wxSize(100, 115), 12);
    mpTextHint->SetForegroundColour(*wxWHITE);
    DBG_trace("VORK0101", "C01_buildPages 99\n");
}

// Keeps mstrTitle in step with the title field; the null check covers calls made before
// C01_buildPages has created the field.
void C01::C01_OnTitleChanged(wxCommandEvent&)
{
    if (mpTextTitle)
        mstrTitle = mpTextTitle->GetValue();
}
