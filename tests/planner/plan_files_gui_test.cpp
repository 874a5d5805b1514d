#include "tests/harness/app_fixture.h"
#include "tests/harness/file_permissions.h"
#include "tests/harness/plan_helpers.h"

#include "planner/messages.h"
#include "planner/plan_file.h"
#include "support/text_fit.h"

#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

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
        book(title, s, e);
        period(start, finish);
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

// The pages are saved as the fields show them, a number typed below the end
// field's range too; opened again, the field brings it into its range.
TEST_F(PlanFilesTest, SaveWritesThePagesAsTheFieldsShowThem)
{
    fill("Typed", 3, 240, date(2004, 9, 14), date(2004, 10, 14), {0, 0});
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    wxSpinCtrl* end = app().mpSpinEnd;
    end->SetFocus();
    ASSERT_TRUE(gui::waitUntil([end] { return wxWindow::FindFocus() == end; }));
    wxUIActionSimulator sim;
    sim.Char('a', wxMOD_CONTROL);
    sim.Text("1");
    sim.Char(WXK_TAB); // GTK takes what was typed in as the field is left
    ASSERT_TRUE(gui::waitUntil([end] { return wxWindow::FindFocus() != end; }));
    ASSERT_EQ(end->GetTextValue(), wxString("1"));
    save("../Data/Books/Typed.vrk");
    EXPECT_EQ(gui::readBytes(books() + "Typed.vrk"), "Typed\r\n3\r\n1\r\n38233.5\r\n38263.5\r\n");

    open(books() + "Typed.vrk");
    EXPECT_EQ(app().mpSpinStart->GetValue(), 3);
    EXPECT_EQ(app().mpSpinEnd->GetValue(), 2);
    EXPECT_EQ(end->GetTextValue(), wxString("2"));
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

    const char* const separator = "can not save under a name that holds / or \\";
    const struct {
        const char* name;
        const char* title; // what Save says of the title
        const char* typed; // what Save As says of the typed name
    } refusals[] = {
        {"../escape", separator, separator},
        {"a\\b", separator, separator},
        // Their files would be hidden, and Open would not list them.
        {".", kPlanTitleIsHidden, kPlanNameIsHidden},
        {"..", kPlanTitleIsHidden, kPlanNameIsHidden},
        {"...", kPlanTitleIsHidden, kPlanNameIsHidden},
        {". ", kPlanTitleIsHidden, kPlanNameIsHidden},
        {".And Then There Were None", kPlanTitleIsHidden, kPlanNameIsHidden},
    };
    EXPECT_STREQ(kPlanTitleIsHidden,
                 "can not save under a title that begins with . (the plan would be a hidden "
                 "file): change the title, or use Save As and type a name that does not begin "
                 "with .");
    EXPECT_STREQ(kPlanNameIsHidden,
                 "can not save under a name that begins with . (the plan would be a hidden "
                 "file): type a name that does not begin with .");
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        app().mpTextTitle->SetValue(r.name);
        gui::MessageBoxSeen refused;
        wxTEST_DIALOG(menu(ID_SAVE), gui::ExpectMessageBox(&refused));
        EXPECT_EQ(refused.message, r.title);
        EXPECT_TRUE(refused.style & wxICON_EXCLAMATION);
        // Save As refuses the same names, whatever the title.
        app().mpTextTitle->SetValue("Fine");
        gui::MessageBoxSeen refusedAs;
        wxTEST_DIALOG(menu(ID_SAVE_AS), gui::ExpectTextEntry(r.name),
                      gui::ExpectMessageBox(&refusedAs));
        EXPECT_EQ(refusedAs.message, r.typed);
        EXPECT_TRUE(refusedAs.style & wxICON_EXCLAMATION);
    }
    // Not a file anywhere, hidden ones included.
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(data->dataDir(), &files, "*.vrk",
                                 wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN),
              0u);
    EXPECT_EQ(wxDir::GetAllFiles(books(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u)
        << "only the folder's keeper";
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
    EXPECT_TRUE(seen.caption.StartsWith("../Data/Books/xxx")) << seen.caption;
    EXPECT_TRUE(seen.caption.EndsWith("xxx.vrk")) << seen.caption;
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

// The file list of a GTK file chooser: the tree view whose rows hold files.
GtkTreeView* fileList(GtkWidget* widget)
{
    if (GTK_IS_TREE_VIEW(widget) && fileColumn(gtk_tree_view_get_model(GTK_TREE_VIEW(widget))) >= 0)
        return GTK_TREE_VIEW(widget);
    GtkTreeView* found = nullptr;
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(
            GTK_CONTAINER(widget),
            [](GtkWidget* child, gpointer data) {
                auto* list = static_cast<GtkTreeView**>(data);
                if (!*list)
                    *list = fileList(child);
            },
            &found);
    return found;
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

// What the Open dialog listed and showed.
struct Listing {
    std::vector<wxString> names;
    wxImage shot;
    wxRect rows;     // the file list's rows on the picture
    wxRect firstRow; // its first row there
};

// Shows the Open dialog on screen until it lists `waitFor`, records what
// it lists and a screenshot once its list is drawn, then cancels it.
class ListingFileDialog : public wxExpectModalBase<wxFileDialog> {
public:
    ListingFileDialog(const wxString& waitFor, Listing* seen) : m_waitFor(waitFor), m_seen(seen) {}

protected:
    int OnInvoked(wxFileDialog* dlg) const override
    {
        auto* widget = static_cast<GtkWidget*>(dlg->GetHandle());
        gtk_widget_show_all(widget);
        gui::waitUntil([&] {
            m_seen->names.clear();
            collectListedNames(widget, &m_seen->names);
            return std::find(m_seen->names.begin(), m_seen->names.end(), m_waitFor) !=
                   m_seen->names.end();
        });
        GtkTreeView* list = fileList(widget);
        if (!list || !gui::redrawn(GTK_WIDGET(list)))
            ADD_FAILURE() << "the file list was not drawn";
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
        if (list) {
            GdkWindow* bin = gtk_tree_view_get_bin_window(list);
            int bx = 0, by = 0;
            gdk_window_get_origin(bin, &bx, &by);
            m_seen->rows = wxRect(bx - x, by - y, gdk_window_get_width(bin),
                                  gdk_window_get_height(bin));
            GtkTreePath* first = gtk_tree_path_new_first();
            GdkRectangle row;
            gtk_tree_view_get_background_area(list, first, nullptr, &row);
            gtk_tree_path_free(first);
            m_seen->firstRow = wxRect(m_seen->rows.x + row.x, m_seen->rows.y + row.y,
                                      m_seen->rows.width, row.height);
        }
        m_seen->shot = gui::screenshot(wxRect(x, y, gtk_widget_get_allocated_width(widget),
                                              gtk_widget_get_allocated_height(widget)),
                                       "open_dialog_with_left_over_temporary_file");
        gtk_widget_hide(widget);
        return wxID_CANCEL;
    }

private:
    wxString m_waitFor;
    Listing* m_seen;
};

} // namespace

// A temporary file that a killed save left beside the plans is not offered.
TEST_F(PlanFilesTest, TheOpenDialogListsNoLeftOverTemporaryFile)
{
    gui::writeBytes(books() + "Moon Over Harbour.vrk", kExample);
    gui::writeBytes(books() + kPlanTempPrefix + "AbCdEfGhIj", kExample.substr(0, 20));
    Listing seen;
    wxTEST_DIALOG(menu(ID_OPEN), ListingFileDialog("Moon Over Harbour.vrk", &seen));
    EXPECT_EQ(seen.names, (std::vector<wxString>{"Moon Over Harbour.vrk"}));
    // The picture shows the one plan's row and nothing under it.
    ASSERT_TRUE(seen.shot.IsOk());
    ASSERT_FALSE(seen.firstRow.IsEmpty());
    const auto notWhite = [](unsigned char r, unsigned char g, unsigned char b) {
        return r < 200 || g < 200 || b < 200;
    };
    EXPECT_GT(gui::countPixels(seen.shot, seen.firstRow, notWhite), 100) << "the plan's row";
    const wxRect below(seen.firstRow.x, seen.firstRow.GetBottom() + 1, seen.rows.width,
                       seen.rows.GetBottom() - seen.firstRow.GetBottom());
    EXPECT_GT(below.height, seen.firstRow.height) << "room for another row";
    EXPECT_EQ(gui::countPixels(seen.shot, below, notWhite), 0) << "another row";
    EXPECT_EQ(app().mstrTitle, "");
}

// A plan that the user may not read or write is refused as writing it in
// place would be: "can not open", then the reason; the file stays as it was.
TEST_F(PlanFilesTest, AProtectedPlanIsNotReplaced)
{
    fill("Kept safe", 1, 10, wxDateTime::Today(), wxDateTime::Today(), {0, 0});
    const wxString file = books() + "Kept safe.vrk";
    for (const mode_t mode : {0444, 0000}) {
        SCOPED_TRACE(mode);
        gui::writeBytes(file, kExample);
        ASSERT_EQ(chmod(file.fn_str(), mode), 0);
        gui::LogCatcher log;
        gui::MessageBoxSeen seen;
        std::size_t recordsBefore = 99;
        {
            gui::ScopedFilePermissions asAnyUser;
            ASSERT_TRUE(asAnyUser.held());
            wxTEST_DIALOG(menu(ID_SAVE), BoxAfterLog(&seen, log, &recordsBefore));
        }
        EXPECT_EQ(seen.message, "can not open");
        EXPECT_EQ(seen.caption, "../Data/Books/Kept safe.vrk");
        EXPECT_EQ(recordsBefore, 0u);
        ASSERT_EQ(log.shown().size(), 1u);
        EXPECT_EQ(log.shown()[0],
                  "The plan was not saved to \"../Data/Books/Kept safe.vrk\": Permission denied.");
        struct stat st {};
        ASSERT_EQ(stat(file.fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode);
        EXPECT_EQ(gui::readProtectedBytes(file), kExample);
        wxArrayString files;
        EXPECT_EQ(wxDir::GetAllFiles(books(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN),
                  2u);
        chmod(file.fn_str(), 0644); // the next round writes it again
    }
}

// A plan that is a link to a plan elsewhere is saved there; the link stays.
TEST_F(PlanFilesTest, SaveGoesThroughALinkAndKeepsIt)
{
    const wxString elsewhere = data->runDir() + "/../elsewhere";
    ASSERT_TRUE(wxMkdir(elsewhere));
    const wxString target = wxFileName(elsewhere + "/plan.vrk").GetAbsolutePath();
    gui::writeBytes(target, "old");
    const wxString link = books() + "Moon Over Harbour.vrk";
    ASSERT_EQ(symlink(target.fn_str(), link.fn_str()), 0);
    fill("Moon Over Harbour", 1, 240, date(2004, 9, 14), date(2004, 10, 14), {0, 0, 992, 993});
    save("../Data/Books/Moon Over Harbour.vrk");
    EXPECT_EQ(gui::readBytes(target), kExample);
    struct stat st {};
    ASSERT_EQ(lstat(link.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    char to[4096];
    const ssize_t n = readlink(link.fn_str(), to, sizeof to);
    EXPECT_EQ(wxString::FromUTF8(to, n > 0 ? static_cast<std::size_t>(n) : 0), target);
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(elsewhere, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u);
}

// Open names the reason when it cannot read a file at all.
TEST_F(PlanFilesTest, OpenSaysWhyItCannotOpen)
{
    ASSERT_EQ(symlink("nowhere.vrk", (books() + "dangling.vrk").fn_str()), 0);
    gui::writeBytes(books() + "locked.vrk", kExample);
    ASSERT_EQ(chmod((books() + "locked.vrk").fn_str(), 0), 0);
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"dangling.vrk", "can not open: No such file or directory"},
        {"locked.vrk", "can not open: Permission denied"},
    };
    fill("Kept", 3, 30, wxDateTime::Today(), wxDateTime::Today(), {0, 0, 7});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gui::MessageBoxSeen seen;
        {
            gui::ScopedFilePermissions asAnyUser;
            ASSERT_TRUE(asAnyUser.held());
            wxTEST_DIALOG(menu(ID_OPEN), gui::ExpectFileDialog(books() + c.name),
                          gui::ExpectMessageBox(&seen));
        }
        EXPECT_EQ(seen.message, c.message);
        EXPECT_TRUE(seen.caption.EndsWith(c.name)) << seen.caption;
        EXPECT_TRUE(seen.style & wxICON_EXCLAMATION);
        EXPECT_EQ(app().mstrTitle, "Kept");
        EXPECT_EQ(app().mpSpinEnd->GetValue(), 30);
    }
}

namespace {

// Where a real message box stood on the screen, and its picture.
struct BoxLook {
    bool shown = false;
    wxRect box;
    wxRect ok;       // its OK button, on the screen
    wxRect text;     // its message, on the picture
    int lines = 0;   // the lines GTK laid the message out in
    wxImage shot;
};

// The lines of text that a picture shows in r: runs of rows with dark ink.
int textLinesIn(const wxImage& shot, const wxRect& r)
{
    int lines = 0;
    bool inLine = false;
    for (int y = r.y; y <= r.GetBottom(); ++y) {
        const bool ink = gui::countPixels(shot, wxRect(r.x, y, r.width, 1), [](auto red, auto g, auto b) {
                             return red < 120 && g < 120 && b < 120;
                         }) > 0;
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

// Shows a message box for real (as wxMessageBox does) until it is drawn,
// records it, and answers it with OK. GTK runs the box's loop itself, so
// the box is looked for from a GLib timeout.
BoxLook showRealBox(wxWindow* parent, const wxString& message, const wxString& caption,
                    const wxString& shotName)
{
    struct State {
        BoxLook look;
        wxString name;
        int ticks = 0;
        GtkWidget* box = nullptr;
        gulong drawHandler = 0;
        int draws = 0;
        bool done = false;
    } state;
    state.name = shotName;
    const auto look = [](gpointer data) -> gboolean {
        auto* st = static_cast<State*>(data);
        GtkWidget* box = nullptr;
        GList* tops = gtk_window_list_toplevels();
        for (GList* l = tops; l; l = l->next)
            if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data)))
                box = GTK_WIDGET(l->data);
        g_list_free(tops);
        if (box && !st->box) {
            // Drawn afresh once it is mapped: then the X server holds its picture.
            st->box = box;
            st->drawHandler = g_signal_connect_after(
                box, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer data) -> gboolean {
                    ++static_cast<State*>(data)->draws;
                    return FALSE;
                }),
                st);
            gtk_widget_queue_draw(box);
        }
        if (!box || st->draws == 0) {
            st->done = ++st->ticks > 400;
            return st->done ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
        }
        g_signal_handler_disconnect(box, st->drawHandler);
        int x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(box), &x, &y);
        st->look.box = wxRect(x, y, gtk_widget_get_allocated_width(box),
                              gtk_widget_get_allocated_height(box));
        if (GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), GTK_RESPONSE_OK)) {
            int ox = 0, oy = 0;
            gtk_widget_translate_coordinates(ok, box, 0, 0, &ox, &oy);
            st->look.ok = wxRect(x + ox, y + oy, gtk_widget_get_allocated_width(ok),
                                 gtk_widget_get_allocated_height(ok));
        }
        GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(box));
        GList* labels = gtk_container_get_children(GTK_CONTAINER(area));
        if (labels && GTK_IS_LABEL(labels->data)) {
            GtkWidget* label = GTK_WIDGET(labels->data);
            int lx = 0, ly = 0;
            gtk_widget_translate_coordinates(label, box, 0, 0, &lx, &ly);
            st->look.text = wxRect(lx, ly, gtk_widget_get_allocated_width(label),
                                   gtk_widget_get_allocated_height(label));
            st->look.lines = pango_layout_get_line_count(gtk_label_get_layout(GTK_LABEL(label)));
        }
        g_list_free(labels);
        st->look.shot = gui::screenshot(st->look.box, st->name);
        st->look.shown = true;
        st->done = true;
        gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        return G_SOURCE_REMOVE;
    };
    gui::AllowRealDialogs allow;
    const guint source = g_timeout_add(50, look, &state);
    wxMessageDialog(parent, message, caption, wxOK | wxICON_EXCLAMATION).ShowModal();
    if (!state.done)
        g_source_remove(source);
    return state.look;
}

} // namespace

// A long name is shortened in the middle, so that every message with it fits
// on the screen and its reason shows: from 252 bytes the file system takes
// no such name; 65,534 characters are the most a title holds.
TEST_F(PlanFilesTest, LongNamesAreShortenedSoTheReasonFits)
{
    const int limit = messageLineLimit();
    const int screen = wxGetDisplaySize().x;
    ASSERT_GT(limit, 0);
    ASSERT_LT(limit, screen);
    wxString wide;
    for (int i = 0; i < 90; ++i)
        wide += wxUniChar(0x6771); // 270 bytes
    const struct {
        wxString title;
        const char* shot; // a picture of the report's box, or none
    } cases[] = {
        {wxString(252, 'x'), "box_of_a_252_character_title"},
        {wide, nullptr},
        {wxString(65534, 'y'), "box_of_a_65534_character_title"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.length());
        const wxString path = "../Data/Books/" + c.title + ".vrk";
        ASSERT_GT(messageTextWidth(path), limit) << "nothing to shorten";
        fill(c.title, 1, 10, wxDateTime::Today(), wxDateTime::Today(), {0, 0});
        gui::LogCatcher log;
        gui::MessageBoxSeen seen;
        wxTEST_DIALOG(menu(ID_SAVE), gui::ExpectMessageBox(&seen));
        EXPECT_EQ(seen.message, "can not open");
        const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
        EXPECT_TRUE(seen.caption.StartsWith("../Data/Books/" + c.title.Left(3))) << seen.caption;
        EXPECT_TRUE(seen.caption.EndsWith(c.title.Right(3) + ".vrk")) << seen.caption;
        EXPECT_TRUE(seen.caption.Contains(ellipsis));
        EXPECT_LE(messageTextWidth(seen.caption), limit);
        // No more shortened than needed: one more character would not fit.
        EXPECT_GT(messageTextWidth(seen.caption), limit - 2 * messageTextWidth(c.title.Left(1)));

        ASSERT_EQ(log.shown().size(), 1u);
        const wxString report = log.shown()[0];
        EXPECT_TRUE(report.StartsWith("The plan was not saved to \"../Data/Books/" +
                                      c.title.Left(3)))
            << report;
        EXPECT_TRUE(report.EndsWith(c.title.Right(3) + ".vrk\": File name too long.")) << report;
        EXPECT_TRUE(report.Contains(ellipsis));
        EXPECT_LE(messageTextWidth(report), limit);

        if (c.shot) {
            const BoxLook box = showRealBox(app().mpFrame, report, "Lumora Error", c.shot);
            ASSERT_TRUE(box.shown);
            EXPECT_GE(box.box.x, 0);
            EXPECT_LE(box.box.GetRight(), screen - 1) << "the box fits the screen";
            EXPECT_FALSE(box.ok.IsEmpty());
            EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(box.ok)) << "its OK button shows";
            const wxImage& shot = box.shot;
            ASSERT_TRUE(shot.IsOk());
            EXPECT_EQ(shot.GetWidth(), box.box.width);
            // Every line of the message shows, and OK's label.
            EXPECT_GT(box.lines, 1);
            EXPECT_EQ(textLinesIn(shot, box.text), box.lines);
            const wxRect ok(box.ok.GetPosition() - box.box.GetPosition(), box.ok.GetSize());
            EXPECT_EQ(textLinesIn(shot, ok), 1) << "OK";
        }
    }

    // A long name that the file system takes: "saved " shows it shortened.
    const wxString longest(250, 'z'); // 254 bytes with ".vrk"
    fill(longest, 1, 10, wxDateTime::Today(), wxDateTime::Today(), {0, 0});
    gui::MessageBoxSeen saved;
    wxTEST_DIALOG(menu(ID_SAVE), gui::ExpectMessageBox(&saved));
    EXPECT_TRUE(saved.message.StartsWith("saved ../Data/Books/zzz")) << saved.message;
    EXPECT_TRUE(saved.message.EndsWith("zzz.vrk")) << saved.message;
    EXPECT_LE(messageTextWidth(saved.message), limit);
    EXPECT_TRUE(wxFileExists(books() + longest + ".vrk"));
}

// A title pasted with the line break that text copied from a web page ends
// in: the box keeps its first line, so the title shown, the file's name and
// the file's first line agree, and the plan opened again is saved back into
// the same file.
TEST_F(PlanFilesTest, APastedTitleStaysOneLine)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    fill("", 1, 240, wxDateTime::Today(), wxDateTime::Today(), {0, 0});
    {
        wxClipboardLocker clipboard;
        ASSERT_TRUE(!!clipboard);
        ASSERT_TRUE(wxTheClipboard->SetData(new wxTextDataObject("Pasted Title\n")));
    }
    wxTextCtrl* title = app().mpTextTitle;
    title->SetFocus();
    ASSERT_TRUE(gui::waitUntil([title] { return wxWindow::FindFocus() == title; }));
    wxUIActionSimulator sim;
    sim.Char('v', wxMOD_CONTROL);
    ASSERT_TRUE(gui::waitUntil([title] { return !title->GetValue().empty(); }));
    EXPECT_EQ(title->GetValue(), "Pasted Title");
    EXPECT_EQ(app().mstrTitle, "Pasted Title");

    save("../Data/Books/Pasted Title.vrk");
    const wxString file = books() + "Pasted Title.vrk";
    open(file);
    EXPECT_EQ(title->GetValue(), "Pasted Title");
    app().mpSpinEnd->SetValue(120);
    save("../Data/Books/Pasted Title.vrk");

    wxArrayString plans;
    wxDir::GetAllFiles(books(), &plans, "*.vrk");
    EXPECT_EQ(plans, wxArrayString(1, &file)) << "one plan file";
    const std::string bytes = gui::readBytes(file);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "Pasted Title");
    EXPECT_NE(bytes.find("\r\n120\r\n"), std::string::npos) << "the file was updated:\n" << bytes;
}
