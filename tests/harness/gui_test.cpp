/*
 * Helpers for tests that drive the program's windows under GTK on an X display. Dialog hooks
 * answer modal dialogs in place of a person and record what the dialogs showed. pump and waitUntil
 * turn the event loop while a test waits, and redrawn, showAndWait and focusTopLevel get a window
 * drawn and focused before it is clicked or pictured. Screen pictures come from X's own copy of
 * the screen and are kept as PNG files; readSpinLook finds a spin control's buttons and number in
 * one. rerunTests runs chosen tests again in a child process of this same program, with a mark in
 * its environment.
 */
#include "tests/harness/gui_test.h"

#include "tests/harness/child_process.h"
#include "tests/harness/scratch_folder.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/thread.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <map>

// GoogleTest looks these up to print wx geometry in failure messages.
void PrintTo(const wxPoint& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

void PrintTo(const wxSize& s, std::ostream* os)
{
    *os << s.x << " x " << s.y;
}

void PrintTo(const wxRect& r, std::ostream* os)
{
    PrintTo(r.GetPosition(), os);
    *os << " ";
    PrintTo(r.GetSize(), os);
}

namespace gui {

// Counts each call and keeps the last dialog's message, caption and style; the answer is the fixed
// id, as if that button had been pressed.
int ExpectMessageBox::OnInvoked(wxMessageDialog* dlg) const
{
    if (m_seen) {
        m_seen->message = dlg->GetMessage();
        m_seen->caption = dlg->GetTitle();
        m_seen->style = dlg->GetMessageDialogStyle();
        ++m_seen->count;
    }
    return m_id;
}

int ExpectTextEntry::OnInvoked(wxTextEntryDialog* dlg) const
{
    if (m_message) {
        // The dialog keeps its message only in its static texts.
        m_message->clear();
        for (wxWindow* child : dlg->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                *m_message += text->GetLabelText();
    }
    if (m_caption)
        *m_caption = dlg->GetTitle();
    // The value is set whatever id is answered.
    dlg->SetValue(m_value);
    return m_id;
}

int ExpectFileDialog::OnInvoked(wxFileDialog* dlg) const
{
    if (m_seen) {
        m_seen->title = dlg->GetMessage();
        m_seen->directory = dlg->GetDirectory();
        m_seen->wildcard = dlg->GetWildcard();
        ++m_seen->count;
    }
    // Only an OK answer picks a file; any other id leaves the dialog's path as it was.
    if (m_id != wxID_OK)
        return m_id;
    // A relative m_path is made absolute against the current working directory.
    const wxString full = wxFileName(m_path).GetAbsolutePath();
    dlg->SetPath(full);
    // The path set may not show at once, so the dialog is asked again until it reports the full
    // path, for at most 3 s.
    waitUntil([&] { return dlg->GetPath() == full; }, 3000);
    return m_id;
}

std::string readBytes(const wxString& path)
{
    // A file that cannot be opened gives an empty string, the same as an empty file.
    wxFFile f(path, "rb");
    std::string out;
    if (!f.IsOpened())
        return out;
    char buf[4096];
    size_t n;
    while ((n = f.Read(buf, sizeof buf)) > 0)
        out.append(buf, n);
    return out;
}

void writeBytes(const wxString& path, const std::string& bytes)
{
    wxFFile f(path, "wb");
    // A file that cannot be made fails the test, and nothing is written.
    ASSERT_TRUE(f.IsOpened()) << path.utf8_string();
    f.Write(bytes.data(), bytes.size());
}

ScopedTimeZone::ScopedTimeZone(const char* zone)
{
    // Whether TZ was set at all is kept apart from its value, so the destructor can unset it
    // rather than set it empty.
    const char* old = std::getenv("TZ");
    m_had = old != nullptr;
    if (old)
        m_old = old;
    setenv("TZ", zone, 1);
    // tzset makes the C library read TZ again, so the local-time conversions that follow use the
    // new zone.
    tzset();
}

ScopedTimeZone::~ScopedTimeZone()
{
    if (m_had)
        setenv("TZ", m_old.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

void pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // At least one round of Yield even when ms is 0; idle handlers run once at the end.
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    } while (std::chrono::steady_clock::now() < end);
    wxTheApp->ProcessIdle();
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs, int everyMs)
{
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (auto next = Clock::now();;) {
        const auto now = Clock::now();
        // pred is asked at once, then every everyMs, and a last time at the deadline, while events
        // keep flowing in 2 ms steps; with a timeoutMs of 0 it is asked exactly once.
        if (now >= next || now >= end) {
            if (pred())
                return true;
            if (now >= end)
                return false;
            next = now + std::chrono::milliseconds(everyMs);
        }
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
}

EventLog::EventLog(wxWindow* win, std::vector<Kind> kinds) : m_win(win), m_kinds(std::move(kinds))
{
    // Every listed kind is bound to the same handler and unbound in the destructor, so the window
    // must outlive the log.
    for (const Kind& k : m_kinds)
        m_win->Bind(wxEventTypeTag<wxEvent>(k.type), &EventLog::on, this);
}

EventLog::~EventLog()
{
    for (const Kind& k : m_kinds)
        m_win->Unbind(wxEventTypeTag<wxEvent>(k.type), &EventLog::on, this);
}

void EventLog::on(wxEvent& event)
{
    // Names pile up in the order the events came, each followed by a blank.
    for (const Kind& k : m_kinds)
        if (k.type == event.GetEventType())
            m_text += std::string(k.name) + " ";
    if (auto* command = dynamic_cast<wxCommandEvent*>(&event))
        m_lastInt = command->GetInt();
    ++m_count;
    // Skip lets the window's own handlers still see the event.
    event.Skip();
}

// Becomes the active log target at once and puts back the one it replaced when it goes, so nested
// catchers must end in reverse order.
LogCatcher::LogCatcher() : m_previous(wxLog::SetActiveTarget(this))
{
}

LogCatcher::~LogCatcher()
{
    wxLog::SetActiveTarget(m_previous);
}

std::vector<wxString> LogCatcher::shown() const
{
    std::vector<wxString> out;
    // wxLOG_Message and the more serious levels below it (fatal, error, warning) are kept; status,
    // info and the chattier levels are left out.
    for (const Record& r : m_records)
        if (r.level <= wxLOG_Message)
            out.push_back(r.text);
    return out;
}

void LogCatcher::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    m_records.push_back({level, msg});
}

wxString testRoot()
{
    const char* root = std::getenv("LUMORA_TEST_ROOT");
    return root ? wxString::FromUTF8(root) : wxString();
}

ScopedDataDir::ScopedDataDir(const std::function<void(const wxString&)>& prepare)
    : m_previous(wxGetCwd())
{
    // makeProgramFolder is given the root's Data and scratch folders; an empty answer fails the
    // test but lets it go on.
    const std::filesystem::path root = testRoot().utf8_string();
    m_root = wxString::FromUTF8(
        scratch::makeProgramFolder("d", root / "Data", root / "scratch").string());
    if (m_root.empty())
        ADD_FAILURE() << "cannot make a scratch folder in " << root;
    // prepare runs before the working directory moves, and is given the data folder to change.
    if (prepare)
        prepare(dataDir());
    // The directory before this one was kept in m_previous, and the destructor goes back to it.
    wxSetWorkingDirectory(runDir());
}

ScopedDataDir::~ScopedDataDir()
{
    wxSetWorkingDirectory(m_previous);
}

wxModalDialogHook*& unexpectedDialogHook()
{
    // Held here so AllowRealDialogs can take the hook off while it is alive and put it back after;
    // null means none is set.
    static wxModalDialogHook* hook = nullptr;
    return hook;
}

AllowRealDialogs::AllowRealDialogs()
{
    if (unexpectedDialogHook())
        unexpectedDialogHook()->Unregister();
}

AllowRealDialogs::~AllowRealDialogs()
{
    if (unexpectedDialogHook())
        unexpectedDialogHook()->Register();
}

void focusTopLevel(wxWindow* win)
{
    wxWindow* top = wxGetTopLevelParent(win);
    // If there is no top-level parent, no GDK window yet or no X11 window, nothing is done.
    GtkWidget* widget = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow))
        return;
    // No window manager runs under the test display: give the focus ourselves.
    Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(gdkWindow));
    // The flush sends the focus request at once rather than with the next one.
    XSetInputFocus(dpy, GDK_WINDOW_XID(gdkWindow), RevertToParent, CurrentTime);
    XFlush(dpy);
    // Waits up to 2 s for GTK to see the focus, only for a GTK window; the result is not checked.
    if (GTK_IS_WINDOW(widget))
        waitUntil([widget] { return gtk_window_has_toplevel_focus(GTK_WINDOW(widget)) != 0; },
                  2000);
}

bool pointAt(wxUIActionSimulator& sim, const wxPoint& screen)
{
    sim.MouseMove(screen);
    // Answers whether the pointer reached the point within 3 s.
    return waitUntil([&] { return wxGetMousePosition() == screen; }, 3000);
}

bool closeBox(const wxString& title)
{
    ChildOptions options;
    // A separate helper program is given the window's title; success is its exit with 0 within 10
    // s.
    options.argv = {XCLOSE_BINARY, title.utf8_string()};
    return runProgram(options, 10000).ok();
}

int doubleClickMs()
{
    gint ms = 0;
    // The setting is read at each call, so a changed GTK setting is picked up.
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &ms, nullptr);
    return ms;
}

void waitOutDoubleClick()
{
    // GDK compares the X server's times of the presses, which lie no
    // further apart than ours; the margin covers its whole milliseconds.
    pump(doubleClickMs() + 20);
}

int countPixels(const wxImage& img, const wxRect& r,
                const std::function<bool(unsigned char, unsigned char, unsigned char)>& pred)
{
    // Only the part of r inside the image is counted; a rectangle wholly outside gives 0.
    const wxRect inside = r.Intersect(wxRect(0, 0, img.GetWidth(), img.GetHeight()));
    int n = 0;
    for (int y = inside.y; y <= inside.GetBottom(); ++y)
        for (int x = inside.x; x <= inside.GetRight(); ++x)
            n += pred(img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)) ? 1 : 0;
    return n;
}

wxRect screenRectOf(GtkWidget* widget)
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0, y = 0, ox = 0, oy = 0;
    // The widget's corner within its top-level window, plus where that window lies on the screen,
    // gives its screen position; the size is what GTK allocated.
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    return wxRect(ox + x, oy + y, gtk_widget_get_allocated_width(widget),
                  gtk_widget_get_allocated_height(widget));
}

namespace {

// Counts GTK's draws of a widget while alive.
class DrawCount {
public:
    // Connected after GTK's own handler, so a draw counts once the widget has drawn; a null widget
    // counts nothing.
    explicit DrawCount(GtkWidget* widget)
        : m_widget(widget),
          m_handler(widget ? g_signal_connect_after(widget, "draw", G_CALLBACK(onDraw), this) : 0)
    {
    }
    ~DrawCount()
    {
        if (m_handler)
            g_signal_handler_disconnect(m_widget, m_handler);
    }
    DrawCount(const DrawCount&) = delete;
    DrawCount& operator=(const DrawCount&) = delete;
    int draws() const { return m_draws; }

private:
    static gboolean onDraw(GtkWidget*, cairo_t*, gpointer self)
    {
        ++static_cast<DrawCount*>(self)->m_draws;
        // FALSE lets the draw go on to the other handlers.
        return FALSE;
    }
    GtkWidget* m_widget;
    gulong m_handler;
    int m_draws = 0;
};

} // namespace

void syncWithServer()
{
    GdkDisplay* display = gdk_display_get_default();
    // XSync waits until the server has handled every request sent so far; on a display that is not
    // X11 nothing is done.
    if (display && GDK_IS_X11_DISPLAY(display))
        XSync(GDK_DISPLAY_XDISPLAY(display), False);
}

bool redrawn(GtkWidget* widget, int timeoutMs)
{
    // An unmapped widget gets no draw, so waiting would only run out the time.
    if (!widget || !gtk_widget_get_mapped(widget))
        return false;
    // The counter is connected before the draw is queued, so the draw cannot be missed.
    DrawCount count(widget);
    gtk_widget_queue_draw(widget);
    const bool drawn = waitUntil([&] { return count.draws() > 0; }, timeoutMs);
    // GTK has drawn; the sync makes sure the server has the result too.
    syncWithServer();
    return drawn;
}

bool redrawn(wxWindow* win, int timeoutMs)
{
    return redrawn(static_cast<GtkWidget*>(win->GetHandle()), timeoutMs);
}

bool showAndWait(wxWindow* win)
{
    win->Show(true);
    win->Raise();
    // Waits up to 5 s; a window shown later is still drawn and focused, and false tells the test.
    const bool shown = waitUntil([win] { return win->IsShownOnScreen(); }, 5000);
    // Laid out and painted once, so clicks land where the test measured.
    redrawn(wxGetTopLevelParent(win));
    focusTopLevel(win);
    return shown;
}

wxImage screenshot(wxWindow* win, const wxString& name)
{
    // Any picture counts as ready, so this only waits for two equal pictures in a row.
    return screenshotWhen(win, name, [](const wxImage&) { return true; });
}

wxString shotFolder()
{
    const char* dir = std::getenv("LUMORA_SHOT_DIR");
    // Without a folder of its own in the environment, pictures go into shots under the test root,
    // made with any missing parents.
    const wxString folder = dir ? wxString::FromUTF8(dir) : testRoot() + "/shots";
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    return folder;
}

namespace {

// Keeps the picture as shots/<name>.png; a picture that could not be taken
// or kept fails the test.
wxImage kept(const wxImage& picture, const wxString& name)
{
    // The PNG handler is added the first time a picture is kept.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString path = shotFolder() + "/" + name + ".png";
    if (!picture.IsOk() || !picture.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        ADD_FAILURE() << "screenshot failed: " << path.utf8_string();
        return wxImage();
    }
    return picture;
}

} // namespace

// No redraw is waited for: the screen is read as it is.
wxImage screenshot(const wxRect& r, const wxString& name)
{
    return kept(screenImage(r), name);
}

wxSize labelNeeds(wxWindow* label)
{
    auto* widget = static_cast<GtkWidget*>(label->GetHandle());
    // Only GTK labels are measured; anything else gives an empty size.
    if (!widget || !GTK_IS_LABEL(widget))
        return wxSize();
    int width = 0, natural = 0, height = 0;
    gtk_widget_get_preferred_width(widget, &width, &natural);
    GtkAllocation has;
    gtk_widget_get_allocation(widget, &has);
    // The height is taken for the width the label has now, so wrapped lines count as they are laid
    // out.
    gtk_widget_get_preferred_height_for_width(widget, has.width, &height, &natural);
    // Line breaks at the end of a text make lines with nothing to show: the
    // text is whole without them.
    PangoLayoutIter* line = pango_layout_get_iter(gtk_label_get_layout(GTK_LABEL(widget)));
    int blankBelow = 0;
    // blankBelow sums the heights of the empty lines after the last line with text and restarts at
    // each line with text: two trailing lines of 17408 Pango units each give 34816, which is 34
    // pixels taken off.
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(line, nullptr, &logical);
        if (pango_layout_iter_get_line_readonly(line)->length > 0)
            blankBelow = 0;
        else
            blankBelow += logical.height;
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
    return wxSize(width, height - PANGO_PIXELS(blankBelow));
}

namespace {

// Only whether it is set counts, not its value.
const char kRerunMark[] = "LUMORA_RERUN";

} // namespace

bool isRerun()
{
    return std::getenv(kRerunMark) != nullptr;
}

std::string textScale()
{
    const char* scale = std::getenv("GDK_DPI_SCALE");
    // An unset or empty scale counts as 1.
    return scale && *scale ? scale : "1";
}

std::string currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test, the name is empty.
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

std::string Rerun::complaints() const
{
    std::string found;
    std::size_t at = 0;
    // Line by line, the last one perhaps without a newline; a line with any of the marks is kept
    // whole, once even if it has several.
    while (at < errors.size()) {
        std::size_t end = errors.find('\n', at);
        end = end == std::string::npos ? errors.size() : end + 1;
        const std::string line = errors.substr(at, end - at);
        for (const char* mark : {"Gtk-", "-CRITICAL **", "-WARNING **"})
            if (line.find(mark) != std::string::npos) {
                found += line;
                break;
            }
        at = end;
    }
    return found;
}

Rerun rerunTests(const std::vector<std::string>& tests,
                 const std::map<std::string, std::string>& env, int timeoutMs)
{
    std::string filter;
    // Names joined with colons make one filter: "A.b" and "C.d" give "A.b:C.d".
    for (const std::string& test : tests)
        filter += (filter.empty() ? "" : ":") + test;
    ChildOptions options;
    // /proc/self/exe names this very test program, so the child runs the same build.
    options.argv = {std::filesystem::read_symlink("/proc/self/exe").string(),
                    "--gtest_filter=" + filter};
    options.env.insert(env.begin(), env.end());
    // Set after the caller's variables, so they cannot drop or replace the mark; isRerun sees it
    // in the child.
    options.env[kRerunMark] = "1";
    const Ran ran = runProgram(options, timeoutMs);
    Rerun run;
    run.status = ran.status;
    run.output = ran.output;
    run.errors = ran.errors;
    // All passed only if the run exited with 0 and every test has its OK line in the output; an
    // empty list never counts as passed.
    run.allPassed = run.status == 0 && !tests.empty();
    for (const std::string& test : tests)
        run.allPassed = run.allPassed && run.output.find("[       OK ] " + test + " (") != std::string::npos;
    return run;
}

bool samePicture(const wxImage& a, const wxImage& b)
{
    // Three bytes a pixel, as wxImage keeps RGB; alpha is not compared.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

wxImage screenshotWhen(wxWindow* win, const wxString& name,
                       const std::function<bool(const wxImage&)>& ready, int timeoutMs)
{
    win->Raise();
    redrawn(win);
    // Ready, and the same as the picture before it: a repaint still due
    // (a window drawn where it stood a moment ago) shows as a change.
    wxImage shot, before;
    waitUntil(
        [&] {
            // Each round compares the new picture with the one before; the first has none before
            // it, so at least two rounds are needed.
            before = shot;
            shot = screenImage(win->GetScreenRect());
            return shot.IsOk() && ready(shot) && samePicture(before, shot);
        },
        timeoutMs);
    // If the wait ran out, the last picture taken is kept all the same.
    return kept(shot, name);
}

// wxScreenDC on GTK 3 hands back what it read the first time from a place
// of the screen, not what is there now; X's own copy of the screen is what
// a person sees. It is read on a connection of its own, so that any thread
// may ask.
wxImage screenImage(const wxRect& r)
{
    // GTK's connection is flushed only from the main thread; other threads read without it.
    if (wxThread::IsMain())
        syncWithServer();
    Display* dpy = XOpenDisplay(nullptr);
    // No display gives an empty image.
    if (!dpy)
        return wxImage();
    const int screen = DefaultScreen(dpy);
    // Clipped to the screen; a rectangle wholly off it gives an empty image without asking the
    // server.
    const wxRect on =
        r.Intersect(wxRect(0, 0, DisplayWidth(dpy, screen), DisplayHeight(dpy, screen)));
    wxImage picture;
    XImage* image = on.IsEmpty() ? nullptr
                                 : XGetImage(dpy, RootWindow(dpy, screen), on.x, on.y,
                                             unsigned(on.width), unsigned(on.height), AllPlanes,
                                             ZPixmap);
    if (image) {
        // Each colour by its mask: how far up the pixel it lies, and its top value.
        const auto channel = [](unsigned long mask) {
            // A mask of 0xff0000 gives shift 16 and top value 255; a mask of 0xf800 gives shift 11
            // and top value 31, which level scales up so that 31 becomes 255.
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return std::make_pair(shift, mask);
        };
        const auto [redShift, redMax] = channel(image->red_mask);
        const auto [greenShift, greenMax] = channel(image->green_mask);
        const auto [blueShift, blueMax] = channel(image->blue_mask);
        const auto level = [](unsigned long pixel, int shift, unsigned long max) {
            // A zero mask gives 0 for that colour.
            return static_cast<unsigned char>(max ? ((pixel >> shift) & max) * 255 / max : 0);
        };
        // No clearing is needed: every pixel is written below.
        picture.Create(on.width, on.height, false);
        unsigned char* out = picture.GetData();
        for (int y = 0; y < on.height; ++y)
            for (int x = 0; x < on.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                *out++ = level(pixel, redShift, redMax);
                *out++ = level(pixel, greenShift, greenMax);
                *out++ = level(pixel, blueShift, blueMax);
            }
        XDestroyImage(image);
    }
    XCloseDisplay(dpy);
    return picture;
}

namespace {

// The columns of a picture's ink, grouped into the shapes they draw, left
// to right. Ink is what stands out from the colour most of the inside has;
// the outer frame (border, rounded corners, focus ring) is left out.
struct Shape {
    int x0, x1, y0, y1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

std::vector<Shape> inkShapes(const wxImage& img)
{
    // Three pixels all round are skipped as frame.
    const int frame = 3;
    std::map<unsigned long, int> counts;
    for (int y = frame; y < img.GetHeight() - frame; ++y)
        for (int x = frame; x < img.GetWidth() - frame; ++x)
            ++counts[(img.GetRed(x, y) << 16) | (img.GetGreen(x, y) << 8) | img.GetBlue(x, y)];
    unsigned long back = 0;
    int most = 0;
    // The colour most inside pixels have is the background; on a tie the lower packed colour wins.
    for (const auto& [colour, n] : counts)
        if (n > most) {
            most = n;
            back = colour;
        }
    const int br = (back >> 16) & 0xff, bg = (back >> 8) & 0xff, bb = back & 0xff;
    std::vector<Shape> shapes;
    for (int x = frame; x < img.GetWidth() - frame; ++x) {
        int y0 = -1, y1 = -1;
        for (int y = frame; y < img.GetHeight() - frame; ++y) {
            const int d = std::abs(img.GetRed(x, y) - br) + std::abs(img.GetGreen(x, y) - bg) +
                          std::abs(img.GetBlue(x, y) - bb);
            // Ink differs from the background by more than 200 summed over red, green and blue; a
            // column's ink reaches from its top inked pixel to its bottom one.
            if (d > 200) {
                y0 = y0 < 0 ? y : y0;
                y1 = y;
            }
        }
        if (y0 < 0)
            continue;
        // A column with ink right after the last shape's last column widens that shape; a column
        // without ink between them starts a new shape.
        if (!shapes.empty() && shapes.back().x1 == x - 1) {
            Shape& s = shapes.back();
            s.x1 = x;
            s.y0 = std::min(s.y0, y0);
            s.y1 = std::max(s.y1, y1);
        } else {
            shapes.push_back({x, x, y0, y1});
        }
    }
    return shapes;
}

wxPoint centreOf(const Shape& s)
{
    return wxPoint((s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2);
}

} // namespace

SpinLook readSpinLook(const wxImage& picture)
{
    // A failed check answers with what was found so far; flags not yet reached stay false.
    SpinLook look;
    if (!picture.IsOk())
        return look;
    std::vector<Shape> shapes = inkShapes(picture);
    if (shapes.empty())
        return look;
    // The rightmost shape counts as the plus only if it is at least 5 by 5 with sides within 3 of
    // each other; the next must be at least 5 wide and at most 3 high to be the minus; all shapes
    // left, from the leftmost column to the rightmost, are the number.
    const Shape plus = shapes.back();
    if (plus.width() < 5 || plus.height() < 5 || std::abs(plus.width() - plus.height()) > 3)
        return look;
    look.plusSeen = true;
    look.plus = centreOf(plus);
    shapes.pop_back();
    if (shapes.empty())
        return look;
    const Shape minus = shapes.back();
    if (minus.width() < 5 || minus.height() > 3)
        return look;
    look.minusSeen = true;
    look.minus = centreOf(minus);
    shapes.pop_back();
    if (shapes.empty())
        return look;
    look.numberSeen = true;
    look.numberLeft = shapes.front().x0;
    look.numberRight = shapes.back().x1;
    return look;
}

} // namespace gui
