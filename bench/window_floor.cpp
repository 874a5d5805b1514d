// The floor for the start-up benchmark: stock wxWidgets calls only, building
// the same window tree as the program and showing it, with no code of ours.
// The splash frame with its HTML window on the same page and the same
// notice; the main frame with the same menus and status bar; the notebook
// with the same five pictures and help book; the same controls, fonts and
// colours on the five pages; in place of each calendar, its month combo box,
// year spin control and labels, and a plain window of the day grid's size
// that draws nothing, at the places and sizes the program gives them. The
// program's own GTK style for compact spin buttons and combo boxes is left
// out, so the spin controls and combo boxes keep the library's default sizes
// here (GTK cannot draw them smaller without it). Run from a
// folder beside Data/, as the program is; its files are named as they are
// on disk, as the program's resolver finds them.

#include "support/data_folder.h"
#include "support/product.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_zip.h>
#include <wx/grid.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>
#include <wx/textctrl.h>

#include <memory>

namespace {

// Not a stock wx colour: it is the finish page's background and the colour of the start page's
// buttons.
const wxColour kOrange(250, 150, 75);

// Bold unless a weight is given. Every label, the book title field and the page-number spin
// controls take their font from here, asking for the face by name within the roman family.
wxFont serif(int points, wxFontWeight weight = wxFONTWEIGHT_BOLD)
{
    return wxFont(points, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, weight, false, "Liberation Serif");
}

// The 8-point sans font of the date pickers. OnInit makes it once as pickerFont and passes it to
// every picker, which sets it on the picker's panel.
wxFont controls()
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Liberation Sans");
}

// Background first, then text. Labels, buttons, pages and fields all pass their pair of colours
// through here.
void colour(wxWindow* w, const wxColour& background, const wxColour& text)
{
    w->SetBackgroundColour(background);
    w->SetForegroundColour(text);
}

// The font is set after construction, and a wxStaticText may fit itself to its label when that
// happens. SetSize then puts the requested size back. The text is returned so callers can recolour
// it afterwards, as the start, finish and plan pages do.
wxStaticText* label(wxWindow* page, const wxString& text, const wxPoint& pos, const wxSize& size,
                    int points)
{
    auto* t = new wxStaticText(page, wxID_ANY, text, pos, size, 0, "message");
    t->SetFont(serif(points));
    t->SetSize(size);
    return t;
}

// Every button has the same fixed 70 by 26 size. Only its text, place and colours change.
void button(wxWindow* page, const wxString& text, const wxPoint& pos, const wxColour& background,
            const wxColour& foreground)
{
    auto* b = new wxButton(page, wxID_ANY, text, pos, wxSize(70, 26), 0, wxDefaultValidator, "button");
    colour(b, background, foreground);
}

// The value runs from low to 5000 and starts at low. The book page passes 1 for the starting page
// and 2 for the final page.
void pageNumber(wxWindow* page, const wxPoint& pos, int low)
{
    // Wide enough for GTK's spin button at that font without the program's style.
    auto* s = new wxSpinCtrl(page, wxID_ANY, "", pos, wxSize(140, 34), wxSP_ARROW_KEYS, low, 5000,
                             low, "wxSpinCtrl");
    colour(s, *wxWHITE, *wxBLUE);
    s->SetFont(serif(14));
}

// A date picker's windows as the program lays them out, with a plain window
// in place of the calendar's day grid.
void picker(wxWindow* page, const wxPoint& pos, const wxFont& font)
{
    // One reading of today feeds the date line, the year spin, the month selection and both hidden
    // labels, so they all show the same date.
    const wxDateTime today = wxDateTime::Today();
    auto* panel = new wxPanel(page, wxID_ANY, pos, wxSize(200, 170), wxTAB_TRAVERSAL | wxNO_BORDER,
                              "panel");
    panel->SetBackgroundColour(*wxRED);
    panel->SetFont(font);
    new wxStaticText(panel, wxID_ANY, " " + today.Format("%A   %B %d, %Y"), wxPoint(13, 5),
                     wxDefaultSize, 0, "message");
    // Stands in for the day grid at the grid's place and size. It draws nothing beyond its white
    // background.
    auto* grid = new wxWindow(panel, wxID_ANY, wxPoint(13, 48), wxSize(168, 109), wxRAISED_BORDER);
    grid->SetBackgroundColour(*wxWHITE);
    new wxSpinCtrl(panel, wxID_ANY, today.Format("%Y"), wxPoint(106, 24), wxDefaultSize,
                   wxSP_ARROW_KEYS, -4300, 10000, today.GetYear(), "wxSpinCtrl");
    (new wxStaticText(panel, wxID_ANY, today.Format("%Y"), wxPoint(106, 25), wxSize(75, 17),
                      wxALIGN_CENTRE))
        ->Hide();
    // Filled in wxDateTime::Month order, January at 0. That is the same zero-based index that
    // today.GetMonth() gives to SetSelection below.
    wxString months[12];
    for (int m = 0; m < 12; ++m)
        months[m] = wxDateTime::GetMonthName(static_cast<wxDateTime::Month>(m));
    auto* combo = new wxComboBox(panel, wxID_ANY, "", wxPoint(13, 24), wxDefaultSize, 12, months,
                                 wxCB_READONLY, wxDefaultValidator, "comboBox");
    combo->SetSelection(today.GetMonth());
    (new wxStaticText(panel, wxID_ANY, today.Format("%B"), wxPoint(13, 25), wxSize(78, 17),
                      wxALIGN_CENTRE))
        ->Hide();
}

// Appends Print and Preview, both disabled, with the same ids 6007 and 6008 wherever they are
// used. It returns the menu so it can fill the File menu and build the separate Print menu inline.
wxMenu* printItems(wxMenu* menu)
{
    menu->Append(6007, "&Print\tAlt-P", "Print My Plan");
    menu->Enable(6007, false);
    menu->Append(6008, "P&review\tAlt-R", "Print My Plan");
    menu->Enable(6008, false);
    return menu;
}

} // namespace

// Not in the file's own namespace: the wxGetApp() that wxIMPLEMENT_APP
// defines for it would then be an unused function of this file alone.
class FloorApp : public wxApp {
public:
    // The splash is built, shown and painted before any of the main frame's contents. The
    // notebook, help book and pages come only after the Yield.
    bool OnInit() override
    {
        // Must come before UseConfig below: wxConfigBase::Get makes the default config on first
        // use, named from the vendor and application.
        SetVendorName(kProductMaker);
        wxInitAllImageHandlers();
        wxFileSystem::AddHandler(new wxZipFSHandler);
        // Keeps wxFileSystem from starting the MIME types manager when it opens the help and
        // splash files.
        wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);

        auto* splash = new wxFrame(nullptr, wxID_ANY, "FLASH", wxPoint(10, 10), wxSize(720, 520),
                                   wxSIMPLE_BORDER, "frame");
        splash->SetBackgroundColour(*wxRED);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* html = new wxHtmlWindow(splash, wxID_ANY, wxDefaultPosition, wxSize(700, 500),
                                      wxHW_SCROLLBAR_NEVER, "htmlWindow");
        html->SetBorders(0);
        // Once the page is laid out, the HTML window's initial size becomes the page's own width
        // and height. That makes the sizer's Fit wrap the splash around the content; without a
        // representation it keeps 700 by 500.
        html->LoadPage(wxString(data_path::kHelpFolder) + "VORK01_flash.htm");
        if (wxHtmlContainerCell* top = html->GetInternalRepresentation())
            html->SetInitialSize(wxSize(top->GetWidth(), top->GetHeight()));
        sizer->Add(html, 1, wxALL, 10);
        auto* notice = new wxStaticText(
            splash, wxID_ANY,
            wxString::FromUTF8(kScreenCopyrightNotice),
            wxPoint(150, 380), wxSize(400, 30), 0, "message");
        notice->SetFont(serif(10));
        sizer->Add(notice, 0, wxALL, 10);
        splash->SetAutoLayout(true);
        splash->SetSizer(sizer);
        // Sizes the splash to the page plus the notice, each with a 10-pixel border on all sides.
        sizer->Fit(splash);
        splash->CentreOnScreen(wxBOTH);
        splash->Show(true);

        auto* frame = new wxFrame(nullptr, wxID_ANY, "VORK01", wxPoint(1, 1), wxSize(800, 600),
                                  wxDEFAULT_FRAME_STYLE, "frame");
        // Maximize is asked for before the menus and status bar exist. The client size read below
        // is taken after both, so the notebook fills what they leave.
        frame->Maximize(true);
        frame->CentreOnScreen(wxBOTH);
        frame->CreateStatusBar(2, wxST_SIZEGRIP, 0, "status_line");
        auto* file = new wxMenu(0);
        file->Append(6003, "&New\tAlt-N", "Clear all fields");
        file->Append(6004, "&Open\tAlt-O", "Load a book plan");
        file->AppendSeparator();
        file->Append(6005, "&Save\tAlt-S", "Save this book plan");
        file->Append(6006, "Save &As\tAlt-A", "Save this book planwith a new name");
        file->AppendSeparator();
        printItems(file);
        file->AppendSeparator();
        file->Append(6000, "E&xit\tAlt-X", "Quit this program");
        auto* action = new wxMenu(0);
        action->Append(6009, "&Book", "title & page numbers");
        action->Append(6010, "&Start", "start date");
        action->Append(6011, "&Finish", "finish date");
        action->Append(6012, "&Days off", "Days you will not read");
        action->Append(6013, "&Plan", "Plan");
        auto* help = new wxMenu(0);
        help->Append(6001, "&Help\t-F1", "Help for this program");
        help->AppendSeparator();
        help->Append(6002, "&About", "About this program");
        // Repeats id 6003 from the File menu, so both New items carry the same command.
        auto* clear = new wxMenu(0);
        clear->Append(6003, "&New\tAlt-N", "Clear all fields");
        auto* bar = new wxMenuBar(wxMB_DOCKABLE);
        bar->Append(file, "&File");
        bar->Append(action, "&Action");
        bar->Append(help, "&Help");
        bar->Append(printItems(new wxMenu(0)), "&Print");
        bar->Append(clear, "&Clear");
        frame->SetMenuBar(bar);
        // The start-up benchmark waits for a mapped window with this title. It must be in place
        // before frame->Show below, or the run times out.
        frame->SetTitle(kFrameTitle);
        const wxSize client = frame->GetClientSize();
        // The least that puts the splash on the screen before the event loop runs.
        splash->Update();
        // Passing true makes Yield return quietly if a yield is already in progress, instead of
        // reporting an error.
        Yield(true);

        auto* notebook = new wxNotebook(frame, 6014, wxDefaultPosition, client, wxNB_RIGHT,
                                        "notebook");
        // 107 by 65 pictures with no masks, room for 5. AssignImageList hands ownership to the
        // notebook, and the picture at index n goes to page n.
        auto* images = new wxImageList(107, 65, false, 5);
        for (const char* picture : data_path::kTabPictures) {
            wxImage image;
            image.LoadFile(picture, wxBITMAP_TYPE_ANY, -1);
            images->Add(wxBitmap(image, -1));
        }
        notebook->AssignImageList(images);

        // Held by the app in m_help, so the help book loaded here lasts until OnExit.
        m_help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
        m_help->UseConfig(wxConfigBase::Get(), wxEmptyString);
        // The help book's cached form is written into and read from the help folder. That is the
        // cache the benchmark's warm-up round makes.
        m_help->SetTempDir(data_path::kHelpFolder);
        {
            // Silences wx logging only for this block, so a missing or unreadable help book does
            // not raise a message.
            wxLogNull quiet;
            m_help->AddBook(wxFileName(data_path::kHelpBook), false);
        }

        // Read after the image list is assigned; each page panel takes this size.
        const wxSize size = notebook->GetClientSize();
        const wxFont pickerFont = controls();
        // A page's picture index is also its position, and only page 0 is selected when added.
        auto page = [&](int image) {
            auto* p = new wxPanel(notebook, wxID_ANY, wxPoint(0, 0), size,
                                  wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
            notebook->AddPage(p, "", image == 0, image);
            return p;
        };

        wxPanel* book = page(0);
        colour(book, *wxRED, *wxBLACK);
        auto* title = new wxTextCtrl(book, 6015, "", wxPoint(20, 20), wxSize(500, 26), 0,
                                     wxDefaultValidator, "text");
        colour(title, *wxWHITE, *wxBLUE);
        title->SetFont(serif(14));
        label(book, "Please enter the title of the book.", wxPoint(20, 50), wxSize(500, 30), 14);
        pageNumber(book, wxPoint(20, 110), 1);
        label(book, "Please enter the starting page number.\n\n", wxPoint(20, 140),
              wxSize(500, 30), 14);
        label(book,
              "You might not be starting at page one.  You may have already read some of the "
              "book or the book may be a group of stories.",
              wxPoint(20, 180), wxSize(500, 90), 12);
        pageNumber(book, wxPoint(20, 340), 2);
        label(book, "Please enter the final page number.", wxPoint(20, 370), wxSize(500, 30), 14);
        button(book, "Next", wxPoint(420, 410), *wxBLUE, *wxWHITE);

        wxPanel* start = page(1);
        colour(start, *wxBLUE, *wxWHITE);
        picker(start, wxPoint(150, 120), pickerFont);
        colour(label(start, "Please select the day you intend\nto start reading your book.",
                     wxPoint(100, 20), wxSize(300, 50), 16),
               *wxBLUE, *wxWHITE);
        button(start, "Back", wxPoint(20, 382), kOrange, *wxBLACK);
        button(start, "Next", wxPoint(420, 382), kOrange, *wxBLACK);

        wxPanel* finish = page(2);
        colour(finish, kOrange, *wxWHITE);
        picker(finish, wxPoint(150, 120), pickerFont);
        colour(label(finish, "Please select the day you intend\nto finish your book.",
                     wxPoint(100, 20), wxSize(300, 50), 16),
               kOrange, *wxBLACK);
        button(finish, "Back", wxPoint(20, 382), *wxBLUE, *wxWHITE);
        button(finish, "Next", wxPoint(420, 382), *wxBLUE, *wxWHITE);

        wxPanel* off = page(3);
        colour(off, *wxRED, *wxBLACK);
        label(off, "Double click your days off.", wxPoint(150, 1), wxSize(300, 26), 16);
        button(off, "Back", wxPoint(20, 382), *wxBLUE, *wxWHITE);
        button(off, "Next", wxPoint(420, 382), *wxBLUE, *wxWHITE);
        for (const wxPoint& at : {wxPoint(50, 29), wxPoint(300, 29), wxPoint(50, 209),
                                  wxPoint(300, 209)})
            picker(off, at, pickerFont);

        // Scroll units are 20 pixels, over a virtual area of 90 by 200 units (1800 by 4000
        // pixels). It is added as the fifth page with picture 4.
        auto* plan = new wxScrolledWindow(notebook, wxID_ANY, wxDefaultPosition, wxSize(510, 170),
                                          wxVSCROLL, "panel");
        plan->SetScrollbars(20, 20, 90, 200, 0, 0);
        notebook->AddPage(plan, "", false, 4);
        colour(plan, *wxBLUE, *wxWHITE);
        label(plan, "xx", wxPoint(15, 15), wxSize(480, 150), 13);
        auto* grid = new wxGrid(plan, wxID_ANY, wxPoint(15, 175), wxSize(480, 600), wxWANTS_CHARS,
                                "panel");
        // Ten rows of Day, From Page and To Page. Column widths 300, 70 and 70 plus the 25-pixel
        // row labels come to 465, inside the grid's 480.
        grid->CreateGrid(10, 3, wxGrid::wxGridSelectCells);
        grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
        grid->SetRowLabelSize(25);
        grid->SetLabelBackgroundColour(*wxRED);
        grid->SetColSize(0, 300);
        grid->SetColSize(1, 70);
        grid->SetColSize(2, 70);
        grid->SetColLabelValue(0, "Day");
        grid->SetColLabelValue(1, "From\nPage");
        grid->SetColLabelValue(2, "To\nPage");
        grid->SetLabelFont(*wxTheFontList->FindOrCreateFont(
            16, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
            "Liberation Serif"));
        label(plan,
              "Use File | Print or File | Preview to print your plan.\n"
              "Use File | Save or File | Save As to save the plan on your disk.\n"
              "Use File | New to clear all fields and start another book plan.",
              wxPoint(185, 150), wxSize(100, 115), 12)
            ->SetForegroundColour(*wxWHITE);

        // The frame is shown before the splash is hidden, so one of the two windows is always on
        // screen. Destroy removes the splash only later, and SetTopWindow makes the frame the
        // window whose closing ends the app.
        frame->Show(true);
        splash->Show(false);
        splash->Destroy();
        SetTopWindow(frame);
        return true;
    }

    // The help controller is destroyed here, before wxApp::OnExit, not later with the app object.
    int OnExit() override
    {
        m_help.reset();
        return wxApp::OnExit();
    }

private:
    std::unique_ptr<wxHtmlHelpController> m_help;
};

// Defines the program's entry point, which creates a FloorApp and runs OnInit.
wxIMPLEMENT_APP(FloorApp);
