// The File menu's Alt accelerators pressed on the real keyboard: each runs
// its command, also where a menu title has the same letter, while the
// titles keep their mnemonics for the other letters.

#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/print.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using plan::date;

namespace {

class AcceleratorsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
        app().mpFrame->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
            opened.push_back(e.GetMenu());
            e.Skip();
        });
        app().mpFrame->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& e) {
            ++closed;
            e.Skip();
        });
        ASSERT_TRUE(gui::showAndWait(app().mpFrame));
        app().mpTextTitle->SetFocus();
        ASSERT_TRUE(gui::waitUntil([this] { return app().mpTextTitle->HasFocus(); }));
        released = std::make_unique<gui::EventLog>(
            app().mpTextTitle, std::vector<gui::EventLog::Kind>{{wxEVT_KEY_UP, "up"}});
    }
    void TearDown() override
    {
        released.reset();
        AppTest::TearDown();
    }

    void pressAlt(char key)
    {
        releasedBefore = released->count();
        wxUIActionSimulator sim;
        sim.Char(key, wxMOD_ALT);
    }

    // A book and a period, with the plan worked out as on the Plan page,
    // which enables Print and Preview.
    void makePlan()
    {
        book("Harbour Lights", 1, 60);
        const int y = plan::nextYear();
        period(date(y, 2, 1), date(y, 2, 10));
        app().C01_setPlan();
        ASSERT_TRUE(app().mpMenuFile->IsEnabled(ID_PRINT));
    }

    static wxPreviewFrame* previewFrame()
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* f = dynamic_cast<wxPreviewFrame*>(w))
                return f;
        return nullptr;
    }

    // Waits until the keys last pressed have come and gone (the key and
    // Alt are released where the keyboard is) or a menu opened; answers
    // whether any menu opened.
    bool anyMenuOpened()
    {
        gui::waitUntil(
            [this] { return !opened.empty() || released->count() >= releasedBefore + 2; });
        return !opened.empty();
    }

    std::vector<wxMenu*> opened;
    int closed = 0;
    std::unique_ptr<gui::EventLog> released; // key releases at the title
    int releasedBefore = 0;
};

} // namespace

TEST_F(AcceleratorsTest, AltAOpensSaveAsAndSavesUnderTheNameGiven)
{
    app().mpTextTitle->SetValue("Harbour Lights");
    wxString message, caption;
    gui::MessageBoxSeen saved;
    wxTEST_DIALOG((pressAlt('a'), gui::waitUntil([&] { return saved.count > 0; })),
                  gui::ExpectTextEntry("altsave", wxID_OK, &message, &caption),
                  gui::ExpectMessageBox(&saved));
    EXPECT_EQ(message, "please enter a file name");
    EXPECT_EQ(caption, "Save as");
    EXPECT_TRUE(saved.message.StartsWith("saved ")) << saved.message;
    EXPECT_TRUE(wxFileName::FileExists(data->dataDir() + "/Books/altsave.vrk"));
    EXPECT_TRUE(opened.empty()) << "the Action menu opened";
}

TEST_F(AcceleratorsTest, AltPPrintsWhilePrintIsEnabledAndOtherwiseDoesNothing)
{
    // Disabled: the key belongs to the item all the same, so no menu opens.
    ASSERT_FALSE(app().mpMenuFile->IsEnabled(ID_PRINT));
    pressAlt('p');
    EXPECT_FALSE(anyMenuOpened()) << "the Print menu opened";

    makePlan();
    gui::MessageBoxSeen seen;
    wxTEST_DIALOG((pressAlt('p'), gui::waitUntil([&] { return seen.count > 0; })),
                  gui::ExpectMessageBox(&seen));
    // No printer on this machine: what C01_OnPrint says then.
    EXPECT_EQ(seen.message,
              "There was a problem printing.\nPerhaps your current printer is not set correctly?");
    EXPECT_EQ(seen.caption, "Printing");
    EXPECT_FALSE(anyMenuOpened());
}

TEST_F(AcceleratorsTest, AltROpensThePreview)
{
    makePlan();
    pressAlt('r');
    ASSERT_TRUE(gui::waitUntil([] { return previewFrame() != nullptr; }));
    EXPECT_EQ(previewFrame()->GetTitle(), "Harbour Lights");
    EXPECT_TRUE(opened.empty());
    previewFrame()->Close(true);
    EXPECT_TRUE(gui::waitUntil([] { return previewFrame() == nullptr; }));
}

TEST_F(AcceleratorsTest, AltNOAndSRunTheirCommands)
{
    app().mpTextTitle->SetValue("Old Title");
    pressAlt('n');
    EXPECT_TRUE(gui::waitUntil([this] { return app().mpTextTitle->GetValue().empty(); }));

    gui::FileDialogSeen open;
    wxTEST_DIALOG((pressAlt('o'), gui::waitUntil([&] { return open.count > 0; })),
                  gui::ExpectFileDialog("", wxID_CANCEL, &open));
    EXPECT_EQ(open.title, "Open book plan");

    app().mpTextTitle->SetValue("Kept");
    gui::MessageBoxSeen saved;
    wxTEST_DIALOG((pressAlt('s'), gui::waitUntil([&] { return saved.count > 0; })),
                  gui::ExpectMessageBox(&saved));
    EXPECT_TRUE(saved.message.StartsWith("saved ")) << saved.message;
    EXPECT_TRUE(wxFileName::FileExists(data->dataDir() + "/Books/Kept.vrk"));
    EXPECT_FALSE(anyMenuOpened());
}

TEST_F(AcceleratorsTest, TitlesKeepTheirMnemonicsForTheOtherLetters)
{
    const struct {
        char key;
        size_t menu;
    } rows[] = {{'f', 0}, {'h', 2}, {'c', 4}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        opened.clear();
        const int closedBefore = closed;
        pressAlt(row.key);
        ASSERT_TRUE(gui::waitUntil([&] { return !opened.empty(); }));
        EXPECT_EQ(opened.front(), app().mpMenuBar->GetMenu(row.menu));
        const int releasedBefore = released->count();
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
        ASSERT_TRUE(gui::waitUntil([&] { return closed > closedBefore; }));
        // Escape released at the title: the keyboard is the window's again.
        ASSERT_TRUE(gui::waitUntil([&] { return released->count() > releasedBefore; }))
            << released->text();
    }
}

TEST_F(AcceleratorsTest, AltAAlsoWhenACalendarHasTheKeyboard)
{
    app().mpTextTitle->SetValue("Harbour Lights");
    app().mpNotebook->SetSelection(1);
    CalendarCtrl* cal = app().mpPickStart->calendar();
    ASSERT_TRUE(gui::waitUntil([cal] { return cal->IsShownOnScreen(); }));
    cal->SetFocus();
    ASSERT_TRUE(gui::waitUntil([cal] { return cal->HasFocus(); }));
    wxString message;
    wxTEST_DIALOG((pressAlt('a'), gui::waitUntil([&] { return !message.empty(); })),
                  gui::ExpectTextEntry("", wxID_CANCEL, &message));
    EXPECT_EQ(message, "please enter a file name");
    EXPECT_TRUE(opened.empty());
}
