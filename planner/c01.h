#pragma once

#include "calendar/date_picker_owner.h"
#include "report/printed_plan.h"
#include "support/layout_scale.h"

#include <wx/app.h>
#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class wxBookCtrlEvent;
class wxCommandEvent;
class wxFont;
class wxFrame;
class wxHtmlHelpController;
class wxHtmlWindow;
class wxImageList;
class wxMenu;
class wxMenuBar;
class wxNotebook;
class wxPanel;
class wxScrolledWindow;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

class DatePicker;
class PictureCache;
class PlanGrid;
struct PickerFonts;
class VORK_PRINT;
namespace report {
class FontFaces;
}

// Window and command ids the event table and the handlers rely on.
enum {
    ID_QUIT = 6000,
    ID_HELP = 6001,
    ID_ABOUT = 6002,
    ID_NEW = 6003,
    ID_OPEN = 6004,
    ID_SAVE = 6005,
    ID_SAVE_AS = 6006,
    ID_PRINT = 6007,
    ID_PREVIEW = 6008,
    ID_PAGE_BOOK = 6009,
    ID_PAGE_START = 6010,
    ID_PAGE_FINISH = 6011,
    ID_PAGE_OFF = 6012,
    ID_PAGE_PLAN = 6013,
    ID_NOTEBOOK = 6014,
    ID_TITLE = 6015,
    ID_PAGE_NUMBER = 6020
};

// The application object: it owns the whole state and handles every event.
// The printed plan's table (report::PlanTable) is part of that state.
class C01 : public wxApp, public DatePickerOwner, public report::PlanTable {
public:
    C01();
    ~C01() override;

    bool OnInit() override;
    int OnExit() override;

    // start-up (startup.cpp)
    void C01_addPageImage(const wxString& path, wxImageList* images);
    void C01_buildPages(); // the five notebook pages (pages.cpp)

    // application (app.cpp)
    void C01_OnQuit(wxCommandEvent& event);

    // pages (pages.cpp)
    void C01_OnTitleChanged(wxCommandEvent& event);

    // days-off list (days_off.cpp)
    int C01_dayOff(const wxDateTime& date);
    int C01_countDaysOff();

    // marking (marking.cpp)
    bool C01_getDate(DatePicker* picker);
    void datePicked(DatePicker* picker) override { C01_getDate(picker); }
    void C01_markCalendar(DatePicker* picker, int first, int last);
    void C01_setStartPanel(DatePicker* picker);
    void C01_setFinishPanel(DatePicker* picker);
    void C01_setDaysOffPanel();

    // plan (plan.cpp)
    void C01_setPlan();

    // navigation (navigation.cpp)
    void C01_OnGotoPage(wxCommandEvent& event);
    void C01_OnPageChanging(wxBookCtrlEvent& event);
    void C01_OnPageChanged(wxBookCtrlEvent& event);

    // plan files (plan_files.cpp)
    void C01_OnNew(wxCommandEvent& event);
    void C01_OnOpen(wxCommandEvent& event);
    void C01_OnMenuSave(wxCommandEvent& event);
    void C01_OnMenuSaveAs(wxCommandEvent& event);
    void C01_OnSave(const wxString& path);

    // help (help.cpp)
    void C01_OnHelp(wxCommandEvent& event);
    void C01_OnAbout(wxCommandEvent& event);
    // Nothing in the program calls these two; they are kept on purpose.
    void C01_closeFrame();
    int C01_trimmedLength(const wxString& text, int length);

    // printed plan (print.cpp)
    void C01_OnPrint(wxCommandEvent& event);

    wxString mstrVersion;
    wxString mstrTitle;
    wxString mstrStartDir;
    wxFrame* mpFrame = nullptr;
    wxMenuBar* mpMenuBar = nullptr;
    wxMenu* mpMenuFile = nullptr;
    wxMenu* mpMenuAction = nullptr;
    wxMenu* mpMenuPrint = nullptr;
    wxMenu* mpMenuClear = nullptr;
    wxMenu* mpMenuHelp = nullptr;
    std::unique_ptr<wxHtmlHelpController> mpHelp;
    wxNotebook* mpNotebook = nullptr;
    wxFrame* mpSplash = nullptr;
    wxHtmlWindow* mpSplashHtml = nullptr;
    wxScrolledWindow* mpPanPlan = nullptr;
    wxTextCtrl* mpTextTitle = nullptr;
    wxSpinCtrl* mpSpinEnd = nullptr;
    wxSpinCtrl* mpSpinStart = nullptr;
    wxStaticText* mpTextPlan = nullptr;
    wxStaticText* mpTextHint = nullptr;
    DatePicker* mpPickStart = nullptr;
    DatePicker* mpPickFinish = nullptr;
    DatePicker* mpPickOff1 = nullptr;
    DatePicker* mpPickOff2 = nullptr;
    DatePicker* mpPickOff3 = nullptr;
    DatePicker* mpPickOff4 = nullptr;
    std::vector<int> mvecDaysOff;
    PlanGrid* mpGrid = nullptr;
    wxPanel* mpPanOff = nullptr;
    wxString mstrHelpPage;
    std::unique_ptr<wxColour> mpColourOrange;
    // The report the printed-plan command builds: null outside the command,
    // which prints and frees it or hands it to the preview it shows.
    std::unique_ptr<VORK_PRINT> mpReport;
    std::unique_ptr<wxSize> mpClientSize;
    std::unique_ptr<PictureCache> mpPictures;     // each picture decoded once a run
    std::unique_ptr<PickerFonts> mpPickerFonts;   // one set for all date pickers
    // How much the screen's text is larger than the standard size: every
    // position and size the windows set grows by it (measured in OnInit).
    LayoutScale mLayoutScale;
    // The printed report's font faces: made at the first print, kept for the run.
    std::unique_ptr<report::FontFaces> mpReportFaces;

private:
    // the steps of OnInit, in their order (startup.cpp)
    void C01_showSplash();
    void C01_buildFrameAndMenus();
    void C01_buildNotebook();
    void C01_addHelp();
    void C01_showPages();
    void C01_setMinimumSize();

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(C01);
