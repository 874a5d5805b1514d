#include "tests/harness/app_fixture.h"

#include "tests/harness/plan_helpers.h"

#include "planner/plan_grid.h"

#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// The file system handlers that programs add for the rest of the process.
std::vector<wxFileSystemHandler*> fileSystemHandlers()
{
    struct Handlers : wxFileSystem {
        static const wxList& all() { return m_Handlers; }
    };
    std::vector<wxFileSystemHandler*> out;
    for (wxObject* h : Handlers::all())
        out.push_back(static_cast<wxFileSystemHandler*>(h));
    return out;
}

} // namespace

void AppTest::SetUp()
{
    data = std::make_unique<gui::ScopedDataDir>();
}

void AppTest::TearDown()
{
    stopApp();
    data.reset();
}

C01& AppTest::app() const
{
    if (!m_app)
        throw std::logic_error("the program was not started");
    return *m_app;
}

void AppTest::useData(const std::function<void(const wxString&)>& prepare)
{
    data.reset();
    data = std::make_unique<gui::ScopedDataDir>(prepare);
}

void AppTest::startApp()
{
    ASSERT_FALSE(m_app) << "started twice";
    m_testsApp = wxTheApp;
    m_fileSystemHandlers = fileSystemHandlers();
    // GTK's idle callback runs the events of whichever object is the
    // application object when it comes; the test run's own source goes
    // first, or the program's object would be handed a source it does not know.
    m_testsApp->EventsPending();
    m_app = std::make_unique<C01>();
    wxApp::SetInstance(m_app.get());
    ASSERT_TRUE(m_app->OnInit());
    // The splash, destroyed at the end of start-up, is gone.
    ASSERT_TRUE(gui::waitUntil([] { return wxPendingDelete.IsEmpty(); }));
}

void AppTest::stopApp()
{
    if (!m_app)
        return;
    // The help window tells its controller that it goes when it is deleted,
    // which a window's Destroy leaves to the next idle time: the controller
    // must outlive it, as the library's own clean-up has it.
    closeAllWindows();
    m_app->mpHelp.reset();
    m_app->OnExit();
    m_app->EventsPending();
    // Its destructor leaves no application object behind: the test run's
    // own takes over again.
    m_app.reset();
    wxApp::SetInstance(m_testsApp);
    // What start-up added for the whole process goes with the run.
    for (wxFileSystemHandler* h : fileSystemHandlers())
        if (std::find(m_fileSystemHandlers.begin(), m_fileSystemHandlers.end(), h) ==
            m_fileSystemHandlers.end())
            delete wxFileSystem::RemoveHandler(h);
}

void AppTest::menu(int id)
{
    ASSERT_NE(app().mpFrame, nullptr);
    app().mpFrame->ProcessCommand(id);
}

void AppTest::book(const wxString& title, int firstPage, int lastPage)
{
    app().mpTextTitle->SetValue(title);
    app().mpSpinStart->SetValue(firstPage);
    app().mpSpinEnd->SetValue(lastPage);
}

void AppTest::period(const wxDateTime& start, const wxDateTime& finish)
{
    plan::setDay(app().mpPickStart, start);
    plan::setDay(app().mpPickFinish, finish);
}

void AppTest::period(const wxDateTime& start, int days)
{
    period(start, start + wxDateSpan::Days(days - 1));
}

void AppTest::daysOff(const std::vector<wxDateTime>& days)
{
    // What New leaves in the list.
    app().mvecDaysOff = {0, 0};
    for (const wxDateTime& d : days)
        dayOff(d);
}

void AppTest::dayOff(const wxDateTime& day)
{
    app().mvecDaysOff.push_back(dayKey(day));
}

bool AppTest::showPlan()
{
    menu(ID_PAGE_PLAN);
    return app().mpNotebook->GetSelection() == 4;
}

int AppTest::rows() const
{
    return app().mpGrid->GetNumberRows();
}

wxString AppTest::cell(int row, int column) const
{
    return app().mpGrid->GetCellValue(row, column);
}

void AppTest::closeAllWindows()
{
    for (wxWindow* w : wxTopLevelWindows)
        w->Destroy();
    // Deleted, not only taken off the list: the last one stays on screen
    // until then, and until the X server has taken it down.
    gui::waitUntil([] { return wxTopLevelWindows.empty() && wxPendingDelete.IsEmpty(); }, 5000);
    gui::syncWithServer();
}
