#include "tests/harness/app_fixture.h"

#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/toplevel.h>

void AppTest::SetUp()
{
    data = std::make_unique<gui::ScopedDataDir>();
}

void AppTest::TearDown()
{
    stopApp();
    data.reset();
}

void AppTest::stopApp()
{
    if (!started)
        return;
    started = false;
    if (app().mpHelp && app().mpHelp->GetFrame())
        app().mpHelp->GetFrame()->Destroy();
    app().mpHelp.reset();
    closeAllWindows();
    app().OnExit();
}

C01& AppTest::app() const
{
    return static_cast<C01&>(*wxTheApp);
}

void AppTest::useData(const std::function<void(const wxString&)>& prepare)
{
    data.reset();
    data = std::make_unique<gui::ScopedDataDir>(prepare);
}

void AppTest::startApp()
{
    started = true;
    ASSERT_TRUE(app().OnInit());
    gui::pump(20);
}

void AppTest::menu(int id)
{
    ASSERT_NE(app().mpFrame, nullptr);
    app().mpFrame->ProcessCommand(id);
}

void AppTest::closeAllWindows()
{
    for (wxWindow* w : wxTopLevelWindows)
        w->Destroy();
    gui::waitUntil([] { return wxTopLevelWindows.empty(); }, 5000);
    gui::pump(10);
}
