#include "support/gtk_platform.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>

namespace {

// Small arrows and thin paddings, as spin controls and combo boxes have on
// the platform the layout was made for, inside the windows that carry the
// class alone: GTK's and the library's own dialogs keep GTK's look. Only
// the entry kind of combo box is touched: that is the month chooser. Scroll
// bars everywhere get a shorter shortest thumb, as there: the help window
// lays out the lists of its hidden pages at their first, tiny sizes, too
// short for GTK's own.
#define COMPACT ".lumora-compact "
const char kCompactClass[] = "lumora-compact";
const char kCompactStyle[] =
    COMPACT "spinbutton.horizontal { min-height: 0; }"
    COMPACT "spinbutton.horizontal entry { min-height: 0; min-width: 0; padding: 0 1px 0 2px; }"
    COMPACT "spinbutton.horizontal button { min-height: 0; min-width: 0; padding: 0 1px; }"
    COMPACT "combobox entry.combo { min-height: 0; min-width: 0; padding: 0 2px; }"
    COMPACT "combobox entry.combo + button.combo { min-height: 0; min-width: 0; padding: 0 1px; }"
    "scrollbar.vertical slider { min-height: 16px; }"
    "scrollbar.horizontal slider { min-width: 16px; }";
#undef COMPACT

// Marks on GTK objects that this layer has already done its work there.
const char kStyledMark[] = "lumora-compact-style";
const char kTitleMark[] = "lumora-accelerators-first";
const char kFocusMark[] = "lumora-focus-in-text-colour";
const char kTypedMark[] = "lumora-keeps-typed-number";
// Set on a spin button while GTK takes what was typed into it in.
const char kTakingInMark[] = "lumora-taking-typed-number-in";
// The place a window made by realizeAtNormalSize is restored to.
const char kNormalPlace[] = "lumora-normal-place";

bool hasAltAccelerator(GtkWidget* toplevel, guint key)
{
    for (GSList* g = gtk_accel_groups_from_object(G_OBJECT(toplevel)); g; g = g->next) {
        guint count = 0;
        gtk_accel_group_query(GTK_ACCEL_GROUP(g->data), key, GDK_MOD1_MASK, &count);
        if (count > 0)
            return true;
    }
    return false;
}

// A title's mnemonic is about to open its menu. When Alt is held and an item
// has this Alt key as its accelerator, run the accelerator instead (a
// disabled item's runs nothing) and keep the menu shut. A bare letter typed
// while the menu bar is open still opens the title.
gboolean onTitleMnemonic(GtkWidget* title, gboolean, gpointer)
{
    GdkModifierType state;
    if (!gtk_get_current_event_state(&state) || !(state & GDK_MOD1_MASK))
        return FALSE;
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(title));
    if (!label || !GTK_IS_LABEL(label))
        return FALSE;
    const guint key = gtk_label_get_mnemonic_keyval(GTK_LABEL(label));
    GtkWidget* toplevel = gtk_widget_get_toplevel(title);
    if (key == GDK_KEY_VoidSymbol || !gtk_widget_is_toplevel(toplevel) ||
        !hasAltAccelerator(toplevel, key))
        return FALSE;
    gtk_accel_groups_activate(G_OBJECT(toplevel), key, GDK_MOD1_MASK);
    return TRUE;
}

} // namespace

void useCompactControls()
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen || g_object_get_data(G_OBJECT(screen), kStyledMark))
        return;
    GtkCssProvider* style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style, kCompactStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(style),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    // The screen keeps the style for the rest of the program's life.
    g_object_set_data_full(G_OBJECT(screen), kStyledMark, style, g_object_unref);
}

void makeChildrenCompact(wxWindow* parent)
{
    useCompactControls();
    if (parent && parent->m_widget)
        gtk_style_context_add_class(gtk_widget_get_style_context(parent->m_widget),
                                    kCompactClass);
}

void putAcceleratorsBeforeMnemonics(wxMenuBar* bar)
{
    if (!bar)
        return;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        GtkWidget* title = bar->GetMenu(i)->m_owner;
        if (!title || g_object_get_data(G_OBJECT(title), kTitleMark))
            continue;
        g_signal_connect(title, "mnemonic-activate", G_CALLBACK(onTitleMnemonic), nullptr);
        g_object_set_data(G_OBJECT(title), kTitleMark, GINT_TO_POINTER(1));
    }
}

void drawPendingNow()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display)
        return;
    // The unmapping reaches the server, and its exposures come back.
    gdk_display_sync(display);
    // Drawing and sizing only: no click or key can start another command.
    // A command run from inside a yield (as tests run them) has no loop
    // of its own: a passing one does the same.
    std::unique_ptr<wxEventLoopBase> passing;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop && wxTheApp) {
        passing.reset(wxTheApp->GetTraits()->CreateEventLoop());
        loop = passing.get();
    }
    if (loop)
        loop->YieldFor(wxEVT_CATEGORY_UI);
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            window->Update();
    gdk_display_flush(display);
}

namespace {

// The frame and the place it was given, for its first restore.
struct NormalPlace {
    wxTopLevelWindow* window;
    wxRect rect;
};

// The first time the window leaves the maximised state, it takes the place
// it was given, borders included: only the window manager knows the border
// sizes, and only once the window is shown.
gboolean onWindowState(GtkWidget* widget, GdkEventWindowState* event, gpointer data)
{
    if (!(event->changed_mask & GDK_WINDOW_STATE_MAXIMIZED) ||
        (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED))
        return FALSE;
    auto* place = static_cast<NormalPlace*>(data);
    wxTopLevelWindow* window = place->window;
    const wxRect rect = place->rect;
    g_object_set_data(G_OBJECT(widget), kNormalPlace, nullptr);
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(onWindowState), data);
    window->CallAfter([window, rect] { window->SetSize(rect); });
    return FALSE;
}

} // namespace

void realizeAtNormalSize(wxTopLevelWindow* window)
{
    if (!window || window->IsShown())
        return;
    GtkWidget* widget = window->m_widget;
    if (!widget || gtk_widget_get_realized(widget))
        return;
    // Realised at GTK's "not laid out yet" allocation, the window is first
    // laid out at the size it was given (GTK's default size for it).
    gtk_widget_realize(widget);
    auto* place = new NormalPlace{window, window->GetRect()};
    g_object_set_data(G_OBJECT(widget), kNormalPlace, place);
    g_signal_connect_data(widget, "window-state-event", G_CALLBACK(onWindowState), place,
                          [](gpointer data, GClosure*) { delete static_cast<NormalPlace*>(data); },
                          GConnectFlags(0));
}

void showFocusInTextColour(wxWindow* button)
{
    GtkWidget* widget = button ? static_cast<GtkWidget*>(button->GetHandle()) : nullptr;
    if (!widget || !GTK_IS_BUTTON(widget) || g_object_get_data(G_OBJECT(widget), kFocusMark))
        return;
    const wxString css = wxString::Format(
        "button:focus { outline-color: %s; }",
        button->GetForegroundColour().GetAsString(wxC2S_HTML_SYNTAX));
    GtkCssProvider* style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style, css.utf8_str(), -1, nullptr);
    // Beside the library's own style for the button's colours, which says
    // nothing of the focus line; the button keeps the style.
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                   GTK_STYLE_PROVIDER(style),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(style);
    g_object_set_data(G_OBJECT(widget), kFocusMark, GINT_TO_POINTER(1));
}

void pasteFirstLineOnly(wxWindow* entry)
{
    GtkWidget* widget = entry ? static_cast<GtkWidget*>(entry->GetHandle()) : nullptr;
    if (widget && GTK_IS_ENTRY(widget))
        g_object_set(widget, "truncate-multiline", TRUE, nullptr);
}

namespace {

// The whole number that text is, blanks around it allowed.
bool wholeNumber(const char* text, long* number)
{
    char* end = nullptr;
    *number = std::strtol(text, &end, 10);
    if (end == text)
        return false;
    while (*end == ' ')
        ++end;
    return *end == '\0';
}

// GTK takes the typed text in when the field is left or Return is pressed
// in it: the mark is set from before its own handler to after it.
void onTakeTypedIn(GtkWidget* spin, gpointer = nullptr)
{
    g_object_set_data(G_OBJECT(spin), kTakingInMark, GINT_TO_POINTER(1));
}

void onTakenIn(GtkWidget* spin, gpointer = nullptr)
{
    g_object_set_data(G_OBJECT(spin), kTakingInMark, nullptr);
}

gboolean onFocusOut(GtkWidget* spin, GdkEvent*, gpointer)
{
    onTakeTypedIn(spin);
    return FALSE;
}

gboolean onFocusOutDone(GtkWidget* spin, GdkEvent*, gpointer)
{
    onTakenIn(spin);
    return FALSE;
}

// GTK writes the value as text. While it takes a typed number below the
// range in, the text stays as typed; every other time GTK writes it.
gboolean onSpinOutput(GtkSpinButton* spin, gpointer)
{
    long typed = 0;
    return g_object_get_data(G_OBJECT(spin), kTakingInMark) &&
           wholeNumber(gtk_entry_get_text(GTK_ENTRY(spin)), &typed) &&
           typed < gtk_adjustment_get_lower(gtk_spin_button_get_adjustment(spin));
}

} // namespace

void keepTypedNumberBelowRange(wxSpinCtrl* spin)
{
    GtkWidget* widget = spin ? static_cast<GtkWidget*>(spin->GetHandle()) : nullptr;
    if (!widget || !GTK_IS_SPIN_BUTTON(widget) || g_object_get_data(G_OBJECT(widget), kTypedMark))
        return;
    g_signal_connect(widget, "focus-out-event", G_CALLBACK(onFocusOut), nullptr);
    g_signal_connect_after(widget, "focus-out-event", G_CALLBACK(onFocusOutDone), nullptr);
    g_signal_connect(widget, "activate", G_CALLBACK(onTakeTypedIn), nullptr);
    g_signal_connect_after(widget, "activate", G_CALLBACK(onTakenIn), nullptr);
    g_signal_connect(widget, "output", G_CALLBACK(onSpinOutput), nullptr);
    g_object_set_data(G_OBJECT(widget), kTypedMark, GINT_TO_POINTER(1));
}

int shownNumber(wxSpinCtrl* spin)
{
    wxString text = spin->GetTextValue();
    long shown = 0;
    // Text that is no whole number is read as the library reads it.
    return text.Trim().Trim(false).ToLong(&shown) ? static_cast<int>(shown) : spin->GetValue();
}

void showSetValue(wxSpinCtrl* spin)
{
    GtkWidget* widget = spin ? static_cast<GtkWidget*>(spin->GetHandle()) : nullptr;
    if (!widget || !GTK_IS_SPIN_BUTTON(widget))
        return;
    // Setting the value it has makes GTK write it as text.
    GtkSpinButton* button = GTK_SPIN_BUTTON(widget);
    gtk_spin_button_set_value(button, gtk_adjustment_get_value(gtk_spin_button_get_adjustment(button)));
}

void setMinimumClientSize(wxFrame* frame, const wxSize& client)
{
    if (!frame || !frame->m_widget)
        return;
    // The frame's window holds the menu bar and the status bar around the
    // client area, as tall as GTK makes them (not laid out yet, the library
    // does not know).
    wxSize least = client;
    for (wxWindow* bar : {static_cast<wxWindow*>(frame->GetMenuBar()),
                          static_cast<wxWindow*>(frame->GetStatusBar())})
        if (bar && bar->m_widget) {
            int height = 0;
            gtk_widget_get_preferred_height(bar->m_widget, nullptr, &height);
            least.y += height;
        }
    GdkGeometry hints{};
    hints.min_width = least.x;
    hints.min_height = least.y;
    gtk_window_set_geometry_hints(GTK_WINDOW(frame->m_widget), nullptr, &hints, GDK_HINT_MIN_SIZE);

    const wxRect normal = frame->GetRect();
    if (normal.width >= least.x && normal.height >= least.y)
        return;
    wxSize size = normal.GetSize();
    size.IncTo(least);
    const wxRect grown(normal.GetPosition() + (normal.GetSize() - size) / 2, size);
    frame->SetSize(grown);
    // The first restore's place, while the window has not been restored.
    if (auto* place = static_cast<NormalPlace*>(g_object_get_data(G_OBJECT(frame->m_widget), kNormalPlace)))
        place->rect = grown;
}

namespace {

// The size a window was given, until the window manager tells its borders.
struct GivenSize {
    wxTopLevelWindow* window;
    wxSize size;
};

gboolean onFrameExtents(GtkWidget* widget, GdkEventProperty* event, gpointer data)
{
    if (event->atom != gdk_atom_intern_static_string("_NET_FRAME_EXTENTS") ||
        event->state != GDK_PROPERTY_NEW_VALUE)
        return FALSE;
    auto* given = static_cast<GivenSize*>(data);
    wxTopLevelWindow* window = given->window;
    const wxSize size = given->size;
    g_signal_handlers_disconnect_by_func(widget, reinterpret_cast<gpointer>(onFrameExtents), data);
    // The library reads the borders in its own handler of this event, which
    // may run after this one, and grows the window by them. Only that growth
    // is taken back: a size the user or the window manager gave the window
    // meanwhile stays.
    window->CallAfter([window, size] {
        const auto& borders = window->m_decorSize;
        const wxSize grown =
            size + wxSize(borders.left + borders.right, borders.top + borders.bottom);
        if (!window->IsMaximized() && !window->IsIconized() && window->GetSize() == grown &&
            grown != size)
            window->SetSize(size);
    });
    return FALSE;
}

} // namespace

void keepOuterSize(wxTopLevelWindow* window)
{
    if (!window || window->IsShown() || !window->m_widget)
        return;
    const auto& borders = window->m_decorSize;
    if (borders.left || borders.right || borders.top || borders.bottom)
        return;
    gtk_widget_add_events(window->m_widget, GDK_PROPERTY_CHANGE_MASK);
    g_signal_connect_data(window->m_widget, "property-notify-event", G_CALLBACK(onFrameExtents),
                          new GivenSize{window, window->GetSize()},
                          [](gpointer data, GClosure*) { delete static_cast<GivenSize*>(data); },
                          GConnectFlags(0));
}

void tellWindowManagerModal(wxTopLevelWindow* window)
{
    if (window && window->m_widget && GTK_IS_WINDOW(window->m_widget))
        gtk_window_set_modal(GTK_WINDOW(window->m_widget), TRUE);
}

wxRect frameOnScreen(const wxTopLevelWindow* window)
{
    if (!window)
        return wxRect();
    GdkWindow* gdkWindow = window->m_widget ? gtk_widget_get_window(window->m_widget) : nullptr;
    if (!gdkWindow || !window->IsShown())
        return window->GetRect();
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdkWindow, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}
