#include "tests/harness/gui_test.h"
#include "tests/harness/scratch_folder.h"

#include "tests/harness/child_process.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/stattext.h>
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
    if (m_id != wxID_OK)
        return m_id;
    const wxString full = wxFileName(m_path).GetAbsolutePath();
    dlg->SetPath(full);
    waitUntil([&] { return dlg->GetPath() == full; }, 3000);
    return m_id;
}

std::string readBytes(const wxString& path)
{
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
    ASSERT_TRUE(f.IsOpened()) << path.utf8_string();
    f.Write(bytes.data(), bytes.size());
}

ScopedTimeZone::ScopedTimeZone(const char* zone)
{
    const char* old = std::getenv("TZ");
    m_had = old != nullptr;
    if (old)
        m_old = old;
    setenv("TZ", zone, 1);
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
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    } while (std::chrono::steady_clock::now() < end);
    wxTheApp->ProcessIdle();
}

bool waitUntil(const std::function<bool()>& pred, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end)
            return pred();
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}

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
    const std::filesystem::path root = testRoot().utf8_string();
    m_root = wxString::FromUTF8(
        scratch::makeProgramFolder("d", root / "Data", root / "scratch").string());
    if (m_root.empty())
        ADD_FAILURE() << "cannot make a scratch folder in " << root;
    if (prepare)
        prepare(dataDir());
    wxSetWorkingDirectory(runDir());
}

ScopedDataDir::~ScopedDataDir()
{
    wxSetWorkingDirectory(m_previous);
}

wxModalDialogHook*& unexpectedDialogHook()
{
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
    GtkWidget* widget = top ? static_cast<GtkWidget*>(top->GetHandle()) : nullptr;
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow))
        return;
    // No window manager runs under the test display: give the focus ourselves.
    Display* dpy = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(gdkWindow));
    XSetInputFocus(dpy, GDK_WINDOW_XID(gdkWindow), RevertToParent, CurrentTime);
    XFlush(dpy);
    pump(50);
}

int countPixels(const wxImage& img, const wxRect& r,
                const std::function<bool(unsigned char, unsigned char, unsigned char)>& pred)
{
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
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    return wxRect(ox + x, oy + y, gtk_widget_get_allocated_width(widget),
                  gtk_widget_get_allocated_height(widget));
}

bool showAndWait(wxWindow* win)
{
    win->Show(true);
    win->Raise();
    const bool shown = waitUntil([win] { return win->IsShownOnScreen(); }, 5000);
    pump(150);
    focusTopLevel(win);
    return shown;
}

wxString screenshot(wxWindow* win, const wxString& name)
{
    win->Raise();
    win->Update();
    pump(200);
    return screenshot(win->GetScreenRect(), name);
}

wxString shellWord(const wxString& text)
{
    wxString inner = text;
    inner.Replace("'", "'\\''");
    return "'" + inner + "'";
}

wxString shellWord(const char* utf8)
{
    return shellWord(wxString::FromUTF8(utf8));
}

wxString shotFolder()
{
    const char* dir = std::getenv("LUMORA_SHOT_DIR");
    const wxString folder = dir ? wxString::FromUTF8(dir) : testRoot() + "/shots";
    wxFileName::Mkdir(folder, 0777, wxPATH_MKDIR_FULL);
    return folder;
}

namespace {

// The pictures are read back as PNG, also in a test that has not started
// the program (which registers every handler).
void ensurePngHandler()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
}

// wxScreenDC on GTK 3 hands back what it read the first time from a place
// of the screen, not what is there now; X's own copy of the screen is what
// a person sees.
wxString importCommand(const wxRect& r, const wxString& file)
{
    return wxString::Format("import -window root -crop %dx%d+%d+%d +repage %s", r.width, r.height,
                            r.x, r.y, shellWord("png:" + file));
}

} // namespace

wxString screenshot(const wxRect& r, const wxString& name)
{
    ensurePngHandler();
    const wxString path = shotFolder() + "/" + name + ".png";
    const wxString cmd = importCommand(r, path);
    if (std::system(cmd.utf8_str()) != 0) {
        ADD_FAILURE() << "screenshot failed: " << cmd.utf8_string();
        return wxString();
    }
    return path;
}

wxSize labelNeeds(wxWindow* label)
{
    auto* widget = static_cast<GtkWidget*>(label->GetHandle());
    if (!widget || !GTK_IS_LABEL(widget))
        return wxSize();
    int width = 0, natural = 0, height = 0;
    gtk_widget_get_preferred_width(widget, &width, &natural);
    GtkAllocation has;
    gtk_widget_get_allocation(widget, &has);
    gtk_widget_get_preferred_height_for_width(widget, has.width, &height, &natural);
    // Line breaks at the end of a text make lines with nothing to show: the
    // text is whole without them.
    PangoLayoutIter* line = pango_layout_get_iter(gtk_label_get_layout(GTK_LABEL(widget)));
    int blankBelow = 0;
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

const char kRerunMark[] = "LUMORA_RERUN";

} // namespace

bool isRerun()
{
    return std::getenv(kRerunMark) != nullptr;
}

std::string textScale()
{
    const char* scale = std::getenv("GDK_DPI_SCALE");
    return scale && *scale ? scale : "1";
}

std::string currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string();
}

std::string Rerun::complaints() const
{
    std::string found;
    std::size_t at = 0;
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
    namespace fs = std::filesystem;
    std::string filter;
    for (const std::string& test : tests)
        filter += (filter.empty() ? "" : ":") + test;
    static int runs = 0;
    const std::string base = (testRoot() + wxString::Format("/rerun-%d", ++runs)).utf8_string();
    ChildOptions options;
    options.argv = {fs::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + filter};
    options.env = env;
    options.env[kRerunMark] = "1";
    options.stdoutFile = base + ".out";
    options.stderrFile = base + ".err";
    Rerun run;
    {
        ChildProcess child(options);
        run.status = child.waitForExit(timeoutMs);
    }
    run.output = readBytes(wxString::FromUTF8(options.stdoutFile));
    run.errors = readBytes(wxString::FromUTF8(options.stderrFile));
    run.allPassed = run.status == 0 && !tests.empty();
    for (const std::string& test : tests)
        run.allPassed = run.allPassed && run.output.find("[       OK ] " + test + " (") != std::string::npos;
    return run;
}

bool samePicture(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}

wxImage screenshotWhen(wxWindow* win, const wxString& name,
                       const std::function<bool(const wxImage&)>& ready, int timeoutMs)
{
    win->Raise();
    win->Update();
    // Ready, and the same as the picture before it: a repaint still due
    // (a window drawn where it stood a moment ago) shows as a change.
    wxImage shot, before;
    waitUntil(
        [&] {
            before = shot;
            shot = wxImage(screenshot(win->GetScreenRect(), name));
            return shot.IsOk() && ready(shot) && samePicture(before, shot);
        },
        timeoutMs);
    return shot;
}

wxImage screenImage(const wxRect& r)
{
    ensurePngHandler();
    const wxString file = testRoot() + "/screen.png";
    wxArrayString out, err;
    if (wxExecute(importCommand(r, file), out, err, wxEXEC_SYNC | wxEXEC_NODISABLE) != 0)
        return wxImage();
    wxImage img;
    img.LoadFile(file, wxBITMAP_TYPE_PNG);
    wxRemoveFile(file);
    return img;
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
    const int frame = 3;
    std::map<unsigned long, int> counts;
    for (int y = frame; y < img.GetHeight() - frame; ++y)
        for (int x = frame; x < img.GetWidth() - frame; ++x)
            ++counts[(img.GetRed(x, y) << 16) | (img.GetGreen(x, y) << 8) | img.GetBlue(x, y)];
    unsigned long back = 0;
    int most = 0;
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
            if (d > 200) {
                y0 = y0 < 0 ? y : y0;
                y1 = y;
            }
        }
        if (y0 < 0)
            continue;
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
    SpinLook look;
    if (!picture.IsOk())
        return look;
    std::vector<Shape> shapes = inkShapes(picture);
    if (shapes.empty())
        return look;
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
