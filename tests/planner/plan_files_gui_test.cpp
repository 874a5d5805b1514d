#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include "planner/messages.h"
#include "planner/plan_file.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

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

    const struct {
        const char* name;
        const char* message;
    } refusals[] = {
        {"../escape", "can not save under a name that holds / or \\"},
        {"a\\b", "can not save under a name that holds / or \\"},
        // They would make the hidden files "..vrk" and "...vrk".
        {".", "can not save under the name . or .."},
        {"..", "can not save under the name . or .."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        app().mpTextTitle->SetValue(r.name);
        gui::MessageBoxSeen refused;
        wxTEST_DIALOG(menu(ID_SAVE), gui::ExpectMessageBox(&refused));
        EXPECT_EQ(refused.message, r.message);
        EXPECT_TRUE(refused.style & wxICON_EXCLAMATION);
        // Save As refuses the same names, whatever the title.
        app().mpTextTitle->SetValue("Fine");
        gui::MessageBoxSeen refusedAs;
        wxTEST_DIALOG(menu(ID_SAVE_AS), gui::ExpectTextEntry(r.name),
                      gui::ExpectMessageBox(&refusedAs));
        EXPECT_EQ(refusedAs.message, r.message);
    }
    // Not a file anywhere, hidden ones included.
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(data->dataDir(), &files, "*.vrk",
                                 wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN),
              0u);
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

namespace {

// A message box seen, with how many log records came before it.
class BoxAfterLog : public gui::ExpectMessageBox {
public:
    BoxAfterLog(gui::MessageBoxSeen* seen, const gui::LogCatcher& log, std::size_t* recordsBefore)
        : ExpectMessageBox(seen), m_log(log), m_recordsBefore(recordsBefore)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        *m_recordsBefore = m_log.records().size();
        return ExpectMessageBox::OnInvoked(dlg);
    }

private:
    const gui::LogCatcher& m_log;
    std::size_t* m_recordsBefore;
};

} // namespace

TEST_F(PlanFilesTest, AFailedSaveSaysCanNotOpenBeforeItsReport)
{
    // No file system takes a name of ten thousand characters.
    const wxString title(10000, 'x');
    fill(title, 1, 10, wxDateTime::Today(), wxDateTime::Today(), {0, 0});
    gui::LogCatcher log;
    gui::MessageBoxSeen seen;
    std::size_t recordsBefore = 99;
    wxTEST_DIALOG(menu(ID_SAVE), BoxAfterLog(&seen, log, &recordsBefore));
    EXPECT_EQ(seen.message, "can not open");
    EXPECT_EQ(seen.caption, "../Data/Books/" + title + ".vrk");
    EXPECT_TRUE(seen.style & wxICON_EXCLAMATION);
    EXPECT_EQ(recordsBefore, 0u) << "the report came first";
    ASSERT_EQ(log.shown().size(), 1u);
    EXPECT_TRUE(log.shown()[0].Contains("File name too long")) << log.shown()[0];
    EXPECT_EQ(log.records()[0].level, static_cast<wxLogLevel>(wxLOG_Error));
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(books(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u)
        << "only the folder's keeper";
}

// Every field comes back from dates that "%g" or a cut toward zero lost:
// both halves of each pair of days, in zones east and west of UTC.
TEST_F(PlanFilesTest, SaveAndOpenKeepTheDatesOfEveryYear)
{
    const struct {
        int y, m, d;
    } days[] = {{1, 1, 1},      {1899, 12, 30}, {1900, 1, 9},    {2004, 9, 14},
                {2173, 10, 25}, {4638, 1, 1},   {5000, 12, 10}, {9999, 12, 30}};
    for (const char* zone : {"Pacific/Kiritimati", "America/St_Johns", "Asia/Kolkata"}) {
        gui::ScopedTimeZone tz(zone);
        for (const auto& day : days) {
            SCOPED_TRACE(::testing::Message()
                         << zone << " " << day.y << '-' << day.m << '-' << day.d);
            const wxDateTime start = date(day.y, day.m, day.d);
            const wxDateTime finish = date(day.y, day.m, day.d + 1);
            std::vector<int> off{0, 0};
            for (const int key : {dayKey(finish), dayKey(start)})
                if (key > 0) // days before 2002 have no key that a file keeps
                    off.push_back(key);
            const wxString title = wxString::Format("Year %d", day.y);
            fill(title, 7, 321, start, finish, off);
            save("../Data/Books/" + title + ".vrk");
            menu(ID_NEW);
            open(books() + title + ".vrk");
            EXPECT_EQ(app().mstrTitle, title);
            EXPECT_EQ(app().mpSpinStart->GetValue(), 7);
            EXPECT_EQ(app().mpSpinEnd->GetValue(), 321);
            EXPECT_EQ(daySerial(app().mpPickStart->getDate()), daySerial(start));
            EXPECT_EQ(daySerial(app().mpPickFinish->getDate()), daySerial(finish));
            EXPECT_EQ(app().mpPickFinish->getDay() - app().mpPickStart->getDay(), 1);
            EXPECT_EQ(app().mvecDaysOff, off);
        }
    }
}

// What files written before read as now, and what the calendars' years
// beyond 1 to 9999 give.
TEST_F(PlanFilesTest, OpenShowsTheDayEachSerialLineNames)
{
    const struct {
        std::string line;
        int y, m, d;
    } cases[] = {
        {"38233.5", 2004, 9, 14},
        {"-5.5", 1900, 1, 4},          // read as 5 January before
        {"-0.5", 1900, 1, 9},          // read as 10 January before
        {"100002", 2173, 10, 27},      // "%g" of 26 or 27 October 2173
        {"1.13259e+06", 5000, 12, 14}, // "%g" of 9 to 18 December 5000; 11 January 1900 before
        // The year control reaches 10000 and 0 (and before): a file keeps
        // those days, and the pickers show the nearest day they hold.
        {formatSerial(daySerialOf(10000, 1, 1)), 9999, 12, 31},
        {formatSerial(daySerialOf(0, 12, 31)), 1, 1, 1},
        {formatSerial(daySerialOf(-4300, 1, 1)), 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        gui::writeBytes(books() + "old.vrk",
                        "Old\r\n1\r\n240\r\n" + c.line + "\r\n" + c.line + "\r\n");
        open(books() + "old.vrk");
        EXPECT_EQ(app().mpPickStart->getDate(), date(c.y, c.m, c.d));
        EXPECT_EQ(app().mpPickFinish->getDate(), date(c.y, c.m, c.d));
    }
}

// Files that Open refuses before it reads them, or whose title the title
// control could not show whole: a message, and nothing changes.
TEST_F(PlanFilesTest, OpenRefusesFilesItCannotLoadWhole)
{
    const std::string tail = "\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n";
    const auto path = [&](const char* name) { return books() + name; };
    ASSERT_EQ(mkfifo(path("pipe.vrk").fn_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/zero", path("zero.vrk").fn_str()), 0);
    gui::writeBytes(path("big.vrk"), kExample);
    ASSERT_EQ(truncate(path("big.vrk").fn_str(), kPlanFileMaxBytes + 1), 0);
    gui::writeBytes(path("nul.vrk"), std::string("Moon\0Over Harbour", 17) + tail);
    gui::writeBytes(path("long.vrk"), std::string(65535, 'a') + tail);
    std::string wide;
    for (int i = 0; i < 21845; ++i)
        wide += "\xE6\x9D\xB1"; // 65,535 bytes
    gui::writeBytes(path("wide.vrk"), wide + tail);
    gui::writeBytes(path("short.vrk"), "Title only\r\n12\r\n");

    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"pipe.vrk", "can not open: this is not a file"},
        {"zero.vrk", "can not open: this is not a file"},
        {"big.vrk", "can not open: the file is far too large for a book plan"},
        {"nul.vrk", "can not open: the book title is damaged"},
        {"long.vrk", "can not open: the book title is damaged"},
        {"wide.vrk", "can not open: the book title is damaged"},
        {"short.vrk", "can not open: this is not a book plan"},
    };
    const wxDateTime start = date(plan::nextYear(), 3, 1), finish = date(plan::nextYear(), 3, 9);
    fill("Kept", 3, 30, start, finish, {0, 0, 7});
    app().mpNotebook->ChangeSelection(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gui::MessageBoxSeen seen;
        wxTEST_DIALOG(menu(ID_OPEN), gui::ExpectFileDialog(path(c.name)),
                      gui::ExpectMessageBox(&seen));
        EXPECT_EQ(seen.message, c.message);
        EXPECT_TRUE(seen.caption.EndsWith(c.name)) << seen.caption;
        EXPECT_TRUE(seen.style & wxICON_EXCLAMATION);
        EXPECT_EQ(app().mpTextTitle->GetValue(), "Kept");
        EXPECT_EQ(app().mstrTitle, "Kept");
        EXPECT_EQ(app().mpSpinStart->GetValue(), 3);
        EXPECT_EQ(app().mpSpinEnd->GetValue(), 30);
        EXPECT_EQ(app().mpPickStart->getDate(), start);
        EXPECT_EQ(app().mpPickFinish->getDate(), finish);
        EXPECT_EQ(app().mvecDaysOff, (std::vector<int>{0, 0, 7}));
        EXPECT_EQ(app().mpNotebook->GetSelection(), 2);
    }
}

TEST_F(PlanFilesTest, OpenLeavesAByteOrderMarkOutOfTheTitle)
{
    gui::writeBytes(books() + "bom.vrk", "\xEF\xBB\xBF" + kExample);
    open(books() + "bom.vrk");
    EXPECT_EQ(app().mpTextTitle->GetValue(), "Moon Over Harbour");
    EXPECT_EQ(app().mstrTitle, "Moon Over Harbour");
    EXPECT_EQ(app().mpSpinEnd->GetValue(), 240);
    // Saved again under its title, byte for byte the example.
    save("../Data/Books/Moon Over Harbour.vrk");
    EXPECT_EQ(gui::readBytes(books() + "Moon Over Harbour.vrk"), kExample);
}

// The rule Open keeps to is the title control's own.
TEST_F(PlanFilesTest, TheLongestTitleOpenShowsIsShownWhole)
{
    const wxString longest = wxString(65532, 'a') + wxUniChar(0xE9); // 65,534 bytes
    gui::writeBytes(books() + "longest.vrk",
                    std::string(65532, 'a') + "\xC3\xA9\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n");
    open(books() + "longest.vrk");
    EXPECT_TRUE(app().mpTextTitle->GetValue() == longest);
    EXPECT_TRUE(app().mstrTitle == longest);

    // One byte more, and the control cuts the text.
    app().mpTextTitle->SetValue(longest + "b");
    EXPECT_LT(app().mpTextTitle->GetValue().length(), longest.length() + 1);
}

namespace {

// The column of a tree model that holds each row's file, or -1.
int fileColumn(GtkTreeModel* model)
{
    for (int c = 0; model && c < gtk_tree_model_get_n_columns(model); ++c)
        if (gtk_tree_model_get_column_type(model, c) == G_TYPE_FILE)
            return c;
    return -1;
}

// The names that a GTK file chooser lists: the files of its file list's rows.
void collectListedNames(GtkWidget* widget, std::vector<wxString>* names)
{
    if (GTK_IS_TREE_VIEW(widget)) {
        GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
        const int column = fileColumn(model);
        GtkTreeIter iter;
        if (column >= 0 && gtk_tree_model_get_iter_first(model, &iter)) {
            do {
                GFile* file = nullptr;
                gtk_tree_model_get(model, &iter, column, &file, -1);
                if (file) {
                    gchar* base = g_file_get_basename(file);
                    names->push_back(wxString::FromUTF8(base));
                    g_free(base);
                    g_object_unref(file);
                }
            } while (gtk_tree_model_iter_next(model, &iter));
        }
    }
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                collectListedNames(child, static_cast<std::vector<wxString>*>(data));
            },
            names);
}

// Shows the Open dialog on screen until it lists `waitFor`, records what
// it lists and a screenshot, then cancels it.
class ListingFileDialog : public wxExpectModalBase<wxFileDialog> {
public:
    ListingFileDialog(const wxString& waitFor, std::vector<wxString>* names, wxString* shot)
        : m_waitFor(waitFor), m_names(names), m_shot(shot)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        auto* widget = static_cast<GtkWidget*>(dlg->GetHandle());
        gtk_widget_show_all(widget);
        gui::waitUntil([&] {
            m_names->clear();
            collectListedNames(widget, m_names);
            return std::find(m_names->begin(), m_names->end(), m_waitFor) != m_names->end();
        });
        gui::pump(300); // the list drawn
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
        *m_shot = gui::screenshot(wxRect(x, y, gtk_widget_get_allocated_width(widget),
                                         gtk_widget_get_allocated_height(widget)),
                                  "open_dialog_with_left_over_temporary_file");
        gtk_widget_hide(widget);
        return wxID_CANCEL;
    }

private:
    wxString m_waitFor;
    std::vector<wxString>* m_names;
    wxString* m_shot;
};

} // namespace

// A temporary file that a killed save left beside the plans is not offered.
TEST_F(PlanFilesTest, TheOpenDialogListsNoLeftOverTemporaryFile)
{
    gui::writeBytes(books() + "Moon Over Harbour.vrk", kExample);
    gui::writeBytes(books() + kPlanTempPrefix + "AbCdEfGhIj", kExample.substr(0, 20));
    std::vector<wxString> names;
    wxString shot;
    wxTEST_DIALOG(menu(ID_OPEN), ListingFileDialog("Moon Over Harbour.vrk", &names, &shot));
    EXPECT_EQ(names, (std::vector<wxString>{"Moon Over Harbour.vrk"}));
    EXPECT_TRUE(wxImage(shot).IsOk());
    EXPECT_EQ(app().mstrTitle, "");
}
