#include "planner/c01.h"

#include "calendar/date_picker.h"
#include "planner/copyright_notice.h"
#include "planner/help_cache.h"
#include "planner/help_window.h"
#include "planner/messages.h"
#include "report/vork_print.h"
#include "support/data_folder.h"
#include "support/dbg.h"
#include "support/gtk_platform.h"
#include "support/pictures.h"
#include "support/show_now.h"

#include <wx/config.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmlcell.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/sysopt.h>

#include "planner/page_notebook.h"

namespace {

wxMenu* appendPrintItems(wxMenu* menu)
{
    menu->Append(ID_PRINT, "&Print\tAlt-P", "Print My Plan");
    menu->Enable(ID_PRINT, false);
    menu->Append(ID_PREVIEW, "P&review\tAlt-R", "Print My Plan");
    menu->Enable(ID_PREVIEW, false);
    return menu;
}

} // namespace

bool C01::OnInit()
{
    DBG_trace("VORK0101", "OnInit a\n");
    SetVendorName(kProductMaker);
    DBG_start();

    mpPictures = std::make_unique<PictureCache>();
    mstrStartDir = wxGetCwd();
    mstrVersion = kVersionLabel;
    mpColourOrange = std::make_unique<wxColour>(250, 150, 75);

    wxInitAllImageHandlers();
    wxFileSystem::AddHandler(new wxZipFSHandler);
    // Pages are told apart by their names' endings from the library's own
    // table: the system's MIME database is slow to load and takes .htm
    // for XHTML, which the HTML window would show as source text.
    wxSystemOptions::SetOption("filesys.no-mimetypesmanager", 1);
    useCompactControls();
    mLayoutScale = screenTextScale();

    C01_showSplash();
    C01_buildFrameAndMenus();
    C01_buildNotebook();
    C01_addHelp();
    C01_showPages();

    SetTopWindow(mpFrame);
    DBG_trace("VORK0101", "OnInit 99\n");
    return true;
}


// The splash, shown early: the X server maps it while the frame is built.
void C01::C01_showSplash()
{
    DBG_trace("VORK0101", "OnInit splash\n");
    mpSplash = new wxFrame(nullptr, wxID_ANY, "FLASH", mLayoutScale(wxPoint(10, 10)),
                           mLayoutScale(wxSize(720, 520)),
                           wxSIMPLE_BORDER, "frame");
    mpSplash->SetBackgroundColour(*wxRED);
    auto* splashSizer = new wxBoxSizer(wxVERTICAL);
    mpSplashHtml = new wxHtmlWindow(mpSplash, wxID_ANY, wxDefaultPosition,
                                    mLayoutScale(wxSize(700, 500)),
                                    wxHW_SCROLLBAR_NEVER, "htmlWindow");
    mpSplashHtml->SetBorders(0);
    // The page shows the tab pictures, which are then decoded once for both.
    showCachedPictures(mpSplashHtml, *mpPictures);
    mpSplashHtml->LoadPage(dataPath(data_path::kSplashPage));
    if (wxHtmlContainerCell* top = mpSplashHtml->GetInternalRepresentation())
        // The sizer takes a window at its minimum size, which is what the
        // library keeps as the window's initial size.
        mpSplashHtml->SetInitialSize(wxSize(top->GetWidth(), top->GetHeight()));
    splashSizer->Add(mpSplashHtml, 1, wxALL, mLayoutScale(10));
    wxStaticText* splashNotice = makeCopyrightNotice(mpSplash, mLayoutScale);
    splashSizer->Add(splashNotice, 0, wxALL, mLayoutScale(10));
    mpSplash->SetAutoLayout(true);
    mpSplash->SetSizer(splashSizer);
    splashSizer->Fit(mpSplash);
    mpSplash->CentreOnScreen(wxBOTH);
    // The frame and its menus are built while the X server maps the splash;
    // it is painted before the notebook and its pages, the longest steps.
    showSoon(mpSplash);
}

// The maximised frame, its status line and its five menus; the splash is
// painted at the end.
void C01::C01_buildFrameAndMenus()
{
    DBG_trace("VORK0101", "OnInit frame\n");
    mpFrame = new wxFrame(nullptr, wxID_ANY, "VORK01", wxPoint(1, 1), wxSize(800, 600),
                          wxDEFAULT_FRAME_STYLE, "frame");
    mpFrame->Maximize(true);
    mpFrame->CentreOnScreen(wxBOTH);
    realizeAtNormalSize(mpFrame);
    mpFrame->CreateStatusBar(2, wxST_SIZEGRIP, 0, "status_line");

    mpMenuFile = new wxMenu(0);
    mpMenuFile->Append(ID_NEW, "&New\tAlt-N", "Clear all fields");
    mpMenuFile->Append(ID_OPEN, "&Open\tAlt-O", "Load a book plan");
    mpMenuFile->AppendSeparator();
    mpMenuFile->Append(ID_SAVE, "&Save\tAlt-S", "Save this book plan");
    mpMenuFile->Append(ID_SAVE_AS, "Save &As\tAlt-A", "Save this book planwith a new name");
    mpMenuFile->AppendSeparator();
    appendPrintItems(mpMenuFile);
    mpMenuFile->AppendSeparator();
    mpMenuFile->Append(ID_QUIT, "E&xit\tAlt-X", "Quit this program");

    mpMenuAction = new wxMenu(0);
    mpMenuAction->Append(ID_PAGE_BOOK, "&Book", "title & page numbers");
    mpMenuAction->Append(ID_PAGE_START, "&Start", "start date");
    mpMenuAction->Append(ID_PAGE_FINISH, "&Finish", "finish date");
    mpMenuAction->Append(ID_PAGE_OFF, "&Days off", "Days you will not read");
    mpMenuAction->Append(ID_PAGE_PLAN, "&Plan", "Plan");

    mpMenuHelp = new wxMenu(0);
    {
        // "-F1" names no key, so the item has no accelerator; the library
        // says so on standard error in a debug build at every start.
        wxLogNull quiet;
        mpMenuHelp->Append(ID_HELP, "&Help\t-F1", "Help for this program");
    }
    mpMenuHelp->AppendSeparator();
    mpMenuHelp->Append(ID_ABOUT, "&About", "About this program");

    mpMenuPrint = appendPrintItems(new wxMenu(0));

    mpMenuClear = new wxMenu(0);
    mpMenuClear->Append(ID_NEW, "&New\tAlt-N", "Clear all fields");

    mpMenuBar = new wxMenuBar(wxMB_DOCKABLE);
    mpMenuBar->Append(mpMenuFile, "&File");
    mpMenuBar->Append(mpMenuAction, "&Action");
    mpMenuBar->Append(mpMenuHelp, "&Help");
    mpMenuBar->Append(mpMenuPrint, "&Print");
    mpMenuBar->Append(mpMenuClear, "&Clear");
    mpFrame->SetMenuBar(mpMenuBar);
    putAcceleratorsBeforeMnemonics(mpMenuBar);
    mpFrame->SetTitle(kFrameTitle);

    mpClientSize = std::make_unique<wxSize>(mpFrame->GetClientSize());
    paintNow(mpSplash);
}

// The notebook with a tab picture for each page.
void C01::C01_buildNotebook()
{
    DBG_trace("VORK0101", "OnInit notebook\n");
    mpNotebook = new PageNotebook(mpFrame, ID_NOTEBOOK, wxDefaultPosition, *mpClientSize,
                                  wxNB_RIGHT, "notebook");
    auto* images = new wxImageList(107, 65, false, 5);
    for (const char* picture : data_path::kTabPictures)
        C01_addPageImage(picture, images);
    mpNotebook->AssignImageList(images);
}

// The help controller and its book; a book that cannot be read is said.
void C01::C01_addHelp()
{
    DBG_trace("VORK0101", "OnInit help\n");
    mpHelp = std::make_unique<HelpController>(wxHF_DEFAULT_STYLE);
    mpHelp->UseConfig(wxConfigBase::Get(), wxEmptyString);
    const wxString folder = dataPath(data_path::kHelpFolder);
    const wxString book = dataPath(data_path::kHelpBook);
    mpHelp->SetTempDir(folder);
    dropStaleHelpCache(book, folder);
    bool bookAdded;
    {
        wxLogNull quiet; // one message for a missing book: ours
        bookAdded = mpHelp->AddBook(wxFileName(book), false);
    }
    if (!bookAdded)
        wxMessageBox("VORK0101 ERR02 Failed adding book ../data/help/VORK0101.hhp", "",
                     wxICON_HAND);

    mstrHelpPage = "VORK0101.htm";
}

// The five pages, the fields as New leaves them, and the frame shown in
// place of the splash.
void C01::C01_showPages()
{
    mpClientSize = std::make_unique<wxSize>(mpNotebook->GetClientSize());
    mpPickerFonts = std::make_unique<PickerFonts>();
    C01_buildPages();
    C01_setMinimumSize();

    wxCommandEvent none(wxEVT_NULL, 0);
    C01_OnNew(none);

    mpFrame->Show(true);
    mpSplash->Show(false);
    mpSplash->Destroy();
    mpSplash = nullptr;
}

// The smallest frame that shows every tab and every control of every page
// whole: without it the window manager let the user shrink the window until
// the tabs and the Next buttons were gone, and GTK complained below about
// 660 pixels of width. The Plan page scrolls down, so only its width counts.
void C01::C01_setMinimumSize()
{
    wxSize pages;
    for (size_t i = 0; i < mpNotebook->GetPageCount(); ++i) {
        wxWindow* page = mpNotebook->GetPage(i);
        wxSize need;
        for (const wxWindow* child : page->GetChildren()) {
            const wxRect r = child->GetRect();
            need.IncTo(wxSize(r.GetRight() + 1, r.GetBottom() + 1));
        }
        if (page->HasFlag(wxVSCROLL))
            need = wxSize(need.x + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, page), 0);
        pages.IncTo(need);
    }
    setMinimumClientSize(mpFrame, mpNotebook->CalcSizeFromPage(pages));
}

void C01::C01_addPageImage(const wxString& path, wxImageList* images)
{
    DBG_trace("VORK0101", "C01_addPageImage a\n");
    const wxBitmap& bitmap = mpPictures->bitmap(dataPath(path));
    if (!bitmap.IsOk() || images->Add(bitmap) == -1)
        wxLogWarning("Couldn't load the image '%s' for the notebook page.", path);
    DBG_trace("VORK0101", "C01_addPageImage 99\n");
}
