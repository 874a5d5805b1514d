#pragma once

// Shared GUI test harness. The test main starts wx once (a C01 is the
// application object); these helpers pump events, catch log records and
// answer the dialogs that a test expects. Any other dialog, wx assertion or
// log message fails the running test.

#include <gtest/gtest.h>

#define wxTEST_DIALOG_HOOK_CLASS TestModalHook
#include <wx/testing.h>

#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/string.h>
#include <wx/textdlg.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

class wxUIActionSimulator;
class wxWindow;
typedef struct _GtkWidget GtkWidget;

// Geometry as a failed comparison shows it: (x, y), w x h, (x, y) w x h.
void PrintTo(const wxPoint& p, std::ostream* os);
void PrintTo(const wxSize& s, std::ostream* os);
void PrintTo(const wxRect& r, std::ostream* os);

// wxTEST_DIALOG's hook, reporting its failures as test failures.
class TestModalHook : public wxTestingModalHook {
public:
    explicit TestModalHook(const char* file = nullptr, int line = 0, const char* func = nullptr)
        : wxTestingModalHook(file, line, func), m_file(file ? file : __FILE__), m_line(line)
    {
    }

protected:
    void ReportFailure(const wxString& msg) override
    {
        ADD_FAILURE_AT(m_file, m_line) << msg.utf8_string();
    }

private:
    const char* m_file;
    int m_line;
};

namespace gui {

// What a message box showed.
struct MessageBoxSeen {
    wxString message;
    wxString caption;
    long style = 0;
    int count = 0;
};

// Expects one wxMessageBox, records it and answers it with id.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog> {
public:
    explicit ExpectMessageBox(MessageBoxSeen* seen, int id = wxID_OK) : m_seen(seen), m_id(id) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override;

private:
    MessageBoxSeen* m_seen;
    int m_id;
};

// Expects wxGetTextFromUser's dialog and answers it with value (or Cancel).
class ExpectTextEntry : public wxExpectModalBase<wxTextEntryDialog> {
public:
    explicit ExpectTextEntry(const wxString& value, int id = wxID_OK, wxString* message = nullptr,
                             wxString* caption = nullptr)
        : m_value(value), m_id(id), m_message(message), m_caption(caption)
    {
    }

protected:
    int OnInvoked(wxTextEntryDialog* dlg) const override;

private:
    wxString m_value;
    int m_id;
    wxString* m_message;
    wxString* m_caption;
};

// Expects the print dialog (wxGTK also runs a print without a prompt
// through it) and answers it with id; seen counts it, and data gets what
// the dialog was given to show (its page range, ...).
class ExpectPrintDialog : public wxExpectModalBase<wxPrintDialogBase> {
public:
    explicit ExpectPrintDialog(int id, int* seen = nullptr, wxPrintDialogData* data = nullptr)
        : m_id(id), m_seen(seen), m_data(data)
    {
    }

protected:
    int OnInvoked(wxPrintDialogBase* dlg) const override
    {
        if (m_seen)
            ++*m_seen;
        if (m_data)
            *m_data = dlg->GetPrintDialogData();
        return m_id;
    }

private:
    int m_id;
    int* m_seen;
    wxPrintDialogData* m_data;
};

// What a file dialog was opened with.
struct FileDialogSeen {
    wxString title;
    wxString directory;
    wxString wildcard;
    int count = 0;
};

// Expects a file dialog and answers it with path (or Cancel). GTK applies
// the path asynchronously, so this waits until the dialog holds it; the
// file must exist for an open dialog.
class ExpectFileDialog : public wxExpectModalBase<wxFileDialog> {
public:
    explicit ExpectFileDialog(const wxString& path, int id = wxID_OK, FileDialogSeen* seen = nullptr)
        : m_path(path), m_id(id), m_seen(seen)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dlg) const override;

private:
    wxString m_path;
    int m_id;
    FileDialogSeen* m_seen;
};

// A file's bytes exactly as they are on disk ("" when it cannot be read),
// and a file written with exactly these bytes.
std::string readBytes(const wxString& path);
void writeBytes(const wxString& path, const std::string& bytes);

// Sets TZ for the process while alive, then puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_had;
    std::string m_old;
};

// Runs pending events for about ms milliseconds.
void pump(int ms = 50);

// Runs events until pred holds or timeoutMs passes; answers pred(). A pred
// that is costly to ask (one that starts a program) is asked every everyMs.
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000, int everyMs = 0);

// Records the events of the types given that reach a window while alive, in
// their order, and passes them on. A wait on count() is a wait for input to
// have arrived and been handled: each event is handled whole before the next.
class EventLog {
public:
    struct Kind {
        wxEventType type;
        const char* name;
    };
    EventLog(wxWindow* win, std::vector<Kind> kinds);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    int count() const { return m_count; }
    // Their names, each followed by a blank.
    const std::string& text() const { return m_text; }
    // The number the last command event carried (GetInt).
    int lastInt() const { return m_lastInt; }

private:
    void on(wxEvent& event);
    wxWindow* m_win;
    std::vector<Kind> m_kinds;
    std::string m_text;
    int m_count = 0;
    int m_lastInt = 0;
};

// Records every log record while alive and restores the previous target
// after; records of level Message and above are what the user would see.
class LogCatcher : public wxLog {
public:
    struct Record {
        wxLogLevel level;
        wxString text;
    };
    LogCatcher();
    ~LogCatcher() override;
    const std::vector<Record>& records() const { return m_records; }
    std::vector<wxString> shown() const; // the texts a person would be shown
    void clear() { m_records.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info) override;

private:
    std::vector<Record> m_records;
    wxLog* m_previous;
};

// The folder that holds the test run's data: Data/ (a copy of the
// program's), run/ (the working directory, so "../Data" is the copy),
// home/ (HOME) and shots/ (screenshots).
wxString testRoot();


// A fresh copy of Data/ beside a new run/ folder, made current while
// alive; prepare may change the copy before (remove a picture, ...).
class ScopedDataDir {
public:
    explicit ScopedDataDir(const std::function<void(const wxString& dataDir)>& prepare = {});
    ~ScopedDataDir();
    wxString dataDir() const { return m_root + "/Data"; }
    wxString runDir() const { return m_root + "/run"; }

private:
    wxString m_root;
    wxString m_previous;
};

// While alive, modal dialogs that no wxTEST_DIALOG expects are really shown
// (for tests that drive a dialog with real input) instead of failing.
class AllowRealDialogs {
public:
    AllowRealDialogs();
    ~AllowRealDialogs();
};

// The harness's hook that fails unexpected dialogs (set up by the test main).
wxModalDialogHook*& unexpectedDialogHook();


// The folder screenshots go to: LUMORA_SHOT_DIR, else shots/ of testRoot();
// made if missing.
wxString shotFolder();

// Saves what the window shows on screen to shots/<name>.png, read back
// through the X server once GTK has drawn it afresh and it has settled;
// answers the picture, or an empty one (and a failure of the test) when it
// could not be taken. A test checks what the picture shows.
wxImage screenshot(wxWindow* win, const wxString& name);
// The same for a rectangle of the screen (a native dialog's, say), as it is now.
wxImage screenshot(const wxRect& screenRect, const wxString& name);
// Whether two pictures are both there and alike pixel for pixel.
bool samePicture(const wxImage& a, const wxImage& b);

// Saves the window's picture as screenshot does, taken again until it passes
// ready and has stopped changing (what is still being drawn does not), or
// timeoutMs is over; answers the last picture taken.
wxImage screenshotWhen(wxWindow* win, const wxString& name,
                       const std::function<bool(const wxImage&)>& ready, int timeoutMs = 5000);

// What a rectangle of the screen shows now (the part of it on the screen),
// read back through the X server; an empty image when it cannot be read.
// Any thread may ask.
wxImage screenImage(const wxRect& r);

// Waits until the X server has carried out every request that GTK made:
// our drawing, and windows shown or taken down, as other programs see them.
void syncWithServer();

// Has GTK draw the window (or a native dialog's widget) afresh and waits
// until it has and the X server holds the drawing; false when it is not on
// screen or was not drawn in time.
bool redrawn(wxWindow* win, int timeoutMs = 5000);
bool redrawn(GtkWidget* widget, int timeoutMs = 5000);

// What a person sees of a spin control in its picture: the "-" and "+" of
// its two buttons at the right, and the number left of them. Points and
// columns are the picture's.
struct SpinLook {
    bool minusSeen = false;
    bool plusSeen = false;
    bool numberSeen = false;
    wxPoint minus; // centre of the "-"
    wxPoint plus;  // centre of the "+"
    int numberLeft = 0; // first and last column of the number's ink
    int numberRight = 0;
};
SpinLook readSpinLook(const wxImage& picture);

// How many pixels of img inside r (clipped to the image) satisfy pred.
int countPixels(const wxImage& img, const wxRect& r,
                const std::function<bool(unsigned char red, unsigned char green, unsigned char blue)>& pred);

// What GTK needs to show a label's text whole: the narrowest width the
// label can take (its longest word when it wraps, else its longest line),
// and the height its text takes at the width the label has, empty lines at
// its end left out.
wxSize labelNeeds(wxWindow* label);

// What a run of tests of this binary in a child process did.
struct Rerun {
    int status = -1;       // its exit status; -1 when it did not end in time
    std::string output;    // GoogleTest's report
    std::string errors;    // what it wrote on standard error
    bool allPassed = false; // each test named ran in it and passed

    // The lines of GTK's and GLib's complaints (Gtk-CRITICAL, Gtk-WARNING,
    // any other library's CRITICAL or WARNING) on its standard error.
    std::string complaints() const;
};

// Runs the named tests of this very binary again in a child process, with
// env set over our own environment (GDK_DPI_SCALE, say): how a test sees
// the program as a user with other settings has it, standard error
// included. The child knows itself by isRerun().
Rerun rerunTests(const std::vector<std::string>& tests,
                 const std::map<std::string, std::string>& env, int timeoutMs = 120000);
bool isRerun();
// The text size the test runs at, as GDK_DPI_SCALE gives it: "1" when unset.
std::string textScale();
// The full name (Suite.Name) of the test that is running.
std::string currentTestName();

// A GTK widget's rectangle on the screen (a menu item, a tool bar's tool:
// parts that are no window of the library's own).
wxRect screenRectOf(GtkWidget* widget);

// Shows win, waits until it is on screen and drawn, and gives its
// top-level window the keyboard focus.
bool showAndWait(wxWindow* win);
void focusTopLevel(wxWindow* win);

// Moves the pointer to a point of the screen with real X input and waits
// until the X server has it there.
bool pointAt(wxUIActionSimulator& sim, const wxPoint& screen);

// Closes the visible windows of that title as a window manager's close box
// does (another process sends it, through the X server); answers whether
// there was one.
bool closeBox(const wxString& title);

// GTK's double-click time (gtk-double-click-time): two presses further apart
// are two clicks.
int doubleClickMs();
// Lets that time go by, events running: the next press starts a click of its
// own. Real time is the point of this wait.
void waitOutDoubleClick();

} // namespace gui
