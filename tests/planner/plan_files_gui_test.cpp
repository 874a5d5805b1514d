#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <cstdlib>

using plan::date;

namespace {

class PlanFilesTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
    }
    wxString books() const { return data->dataDir() + "/Books/"; }
    void fill(const wxString& title, int s, int e, const wxDateTime& start, const wxDateTime& finish,
              std::vector<int> daysOff)
    {
        app().mpTextTitle->SetValue(title);
        app().mpSpinStart->SetValue(s);
        app().mpSpinEnd->SetValue(e);
        plan::setDay(app().mpPickStart, start);
        plan::setDay(app().mpPickFinish, finish);
        app().mvecDaysOff = std::move(daysOff);
    }
    void save(const wxString& expectedPath)
    {
        gui::MessageBoxSeen seen;
        wxTEST_DIALOG(menu(ID_SAVE), gui::ExpectMessageBox(&seen));
        EXPECT_EQ(seen.message, "saved " + expectedPath);
        EXPECT_EQ(seen.caption, "");
        EXPECT_TRUE(seen.style & wxICON_INFORMATION);
    }
    void open(const wxString& path)
    {
        gui::FileDialogSeen seen;
        wxTEST_DIALOG(menu(ID_OPEN), gui::ExpectFileDialog(path, wxID_OK, &seen));
        EXPECT_EQ(seen.title, "Open book plan");
        EXPECT_EQ(seen.wildcard, "*.vrk");
        EXPECT_EQ(wxFileName::DirName(seen.directory).GetFullPath(),
                  wxFileName::DirName(books()).GetFullPath());
    }
};

const std::string kExample = "Moon Over Harbour\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n992\r\n993\r\n";

} // namespace

TEST_F(PlanFilesTest, NewClearsEveryField)
{
    fill("Old", 5, 50, date(plan::nextYear(), 3, 1), date(plan::nextYear(), 3, 9), {0, 0, 44});
    app().mpNotebook->ChangeSelection(3);
    menu(ID_NEW);
    EXPECT_EQ(app().mpTextTitle->GetValue(), "");
    EXPECT_EQ(app().mstrTitle, "");
    EXPECT_EQ(app().mpSpinStart->GetValue(), 1);
    EXPECT_EQ(app().mpSpinEnd->GetValue(), 2);
    EXPECT_EQ(app().mpPickStart->getDate(), wxDateTime::Today());
    EXPECT_EQ(app().mpPickFinish->getDate(), wxDateTime::Today());
    EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0}));
    EXPECT_EQ(app().mpNotebook->GetSelection(), 0);
}

TEST_F(PlanFilesTest, SaveWritesTheExampleByteForByte)
{
    fill("Moon Over Harbour", 1, 240, date(2004, 9, 14), date(2004, 10, 14), {0, 0, 992, 0, 993});
    save("../Data/Books/Moon Over Harbour.vrk");
    EXPECT_EQ(gui::readBytes(books() + "Moon Over Harbour.vrk"), kExample);
}

TEST_F(PlanFilesTest, SaveGoesBesideTheStartUpDirectoryWhereverTheCurrentOneIs)
{
    fill("Elsewhere", 1, 10, wxDateTime::Today(), wxDateTime::Today(), {0, 0});
    wxSetWorkingDirectory(data->dataDir());
    save("../Data/Books/Elsewhere.vrk");
    EXPECT_TRUE(wxFileExists(books() + "Elsewhere.vrk"));
}

TEST_F(PlanFilesTest, SaveRefusals)
{
    gui::MessageBoxSeen seen;
    wxTEST_DIALOG(menu(ID_SAVE), gui::ExpectMessageBox(&seen));
    EXPECT_EQ(seen.message, "can not save till we have a book title");
    EXPECT_EQ(seen.caption, "");
    EXPECT_TRUE(seen.style & wxICON_INFORMATION);

    for (const char* title : {"../escape", "a\\b"}) {
        app().mpTextTitle->SetValue(title);
        gui::MessageBoxSeen refused;
        wxTEST_DIALOG(menu(ID_SAVE), gui::ExpectMessageBox(&refused));
        EXPECT_EQ(refused.message, "can not save under a name that holds / or \\") << title;
    }
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(data->dataDir(), &files, "*.vrk"), 0u);
}

TEST_F(PlanFilesTest, TitleOfBlanksIsSavedUnderItsBlanks)
{
    fill("   ", 1, 2, wxDateTime::Today(), wxDateTime::Today(), {0, 0});
    save("../Data/Books/   .vrk");
    EXPECT_TRUE(wxFileExists(books() + "   .vrk"));
}

TEST_F(PlanFilesTest, SaveAsAsksForANameAndKeepsTheTitle)
{
    fill("Moon Over Harbour", 1, 240, date(2004, 9, 14), date(2004, 10, 14), {0, 0, 992, 993});
    // An older, longer plan under that name loses all its old lines.
    gui::writeBytes(books() + "mine.vrk", kExample + "1000\r\n1001\r\n1002\r\n");
    app().mvecDaysOff = {0, 0, 0, 0};
    wxString message, caption;
    gui::MessageBoxSeen saved;
    wxTEST_DIALOG(menu(ID_SAVE_AS), gui::ExpectTextEntry("mine", wxID_OK, &message, &caption),
                  gui::ExpectMessageBox(&saved));
    EXPECT_EQ(message, "please enter a file name");
    EXPECT_EQ(caption, "Save as");
    EXPECT_EQ(saved.message, "saved ../Data/Books/mine.vrk");
    EXPECT_EQ(gui::readBytes(books() + "mine.vrk"),
              "Moon Over Harbour\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n");
    EXPECT_EQ(app().mstrTitle, "Moon Over Harbour");

    // Cancel or an empty name writes nothing.
    wxTEST_DIALOG(menu(ID_SAVE_AS), gui::ExpectTextEntry("other", wxID_CANCEL));
    wxTEST_DIALOG(menu(ID_SAVE_AS), gui::ExpectTextEntry("", wxID_OK));
    EXPECT_FALSE(wxFileExists(books() + "other.vrk"));

    // A name with its own extension gets a second one.
    wxTEST_DIALOG(menu(ID_SAVE_AS), gui::ExpectTextEntry("x.vrk"), gui::ExpectMessageBox(nullptr));
    EXPECT_TRUE(wxFileExists(books() + "x.vrk.vrk"));

    gui::MessageBoxSeen refused;
    wxTEST_DIALOG(menu(ID_SAVE_AS), gui::ExpectTextEntry("sub/name"),
                  gui::ExpectMessageBox(&refused));
    EXPECT_EQ(refused.message, "can not save under a name that holds / or \\");
}

TEST_F(PlanFilesTest, OpenLoadsEveryFieldAndGoesToTheBookPage)
{
    gui::writeBytes(books() + "example.vrk", kExample);
    app().mpNotebook->ChangeSelection(3);
    open(books() + "example.vrk");
    EXPECT_EQ(app().mpTextTitle->GetValue(), "Moon Over Harbour");
    EXPECT_EQ(app().mstrTitle, "Moon Over Harbour");
    EXPECT_EQ(app().mpSpinStart->GetValue(), 1);
    EXPECT_EQ(app().mpSpinEnd->GetValue(), 240);
    EXPECT_EQ(app().mpPickStart->getDate(), date(2004, 9, 14));
    EXPECT_EQ(app().mpPickFinish->getDate(), date(2004, 10, 14));
    EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0, 992, 993}));
    EXPECT_EQ(app().mpNotebook->GetSelection(), 0);
}

TEST_F(PlanFilesTest, OpenOfAShortFileChangesNothing)
{
    gui::writeBytes(books() + "short.vrk", "Title only\r\n12\r\n");
    fill("Kept", 3, 30, wxDateTime::Today(), wxDateTime::Today(), {0, 0, 7});
    gui::MessageBoxSeen seen;
    wxTEST_DIALOG(menu(ID_OPEN), gui::ExpectFileDialog(books() + "short.vrk"),
                  gui::ExpectMessageBox(&seen));
    EXPECT_TRUE(seen.message.StartsWith("can not open"));
    EXPECT_TRUE(seen.caption.EndsWith("short.vrk"));
    EXPECT_EQ(app().mstrTitle, "Kept");
    EXPECT_EQ(app().mpSpinEnd->GetValue(), 30);
    EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0, 7}));

    wxTEST_DIALOG(menu(ID_OPEN), gui::ExpectFileDialog("", wxID_CANCEL));
    EXPECT_EQ(app().mstrTitle, "Kept");
}

TEST_F(PlanFilesTest, SaveAndOpenGiveTheSamePlanInEveryZone)
{
    const char* zones[] = {"Pacific/Kiritimati", "Asia/Kolkata", "Europe/London",
                           "America/St_Johns", "Pacific/Pago_Pago"};
    const int y = plan::nextYear();
    for (const char* zone : zones) {
        gui::ScopedTimeZone tz(zone);
        for (const wxDateTime& start : {date(y, 1, 20), date(y, 7, 3)}) {
            const wxDateTime finish = start + wxDateSpan::Days(40);
            const int off1 = dayKey(start + wxDateSpan::Days(3));
            const int off2 = dayKey(start + wxDateSpan::Days(1));
            fill("Zone trip", 7, 321, start, finish, {0, 0, off1, 0, off2});
            save("../Data/Books/Zone trip.vrk");
            menu(ID_NEW);
            open(books() + "Zone trip.vrk");
            EXPECT_EQ(app().mstrTitle, "Zone trip") << zone;
            EXPECT_EQ(app().mpSpinStart->GetValue(), 7) << zone;
            EXPECT_EQ(app().mpSpinEnd->GetValue(), 321) << zone;
            EXPECT_EQ(app().mpPickStart->getDate(), start) << zone;
            EXPECT_EQ(app().mpPickFinish->getDate(), finish) << zone;
            EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0, off1, off2})) << zone;
        }
    }
}
