/*
 * Shows a window before the event loop runs: showSoon flushes the map request, and paintNow waits
 * for the map and then paints.
 */
#include "support/show_now.h"

#include <wx/app.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include <chrono>

void showSoon(wxWindow* window)
{
    window->Show(true);
    gdk_display_flush(gdk_display_get_default());
}

void paintNow(wxWindow* window)
{
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // The wait lasts half a second at most, and a null handle skips it.
    while (widget && !gtk_widget_get_mapped(widget) && std::chrono::steady_clock::now() < until) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
    window->Update();
    wxTheApp->Yield(true);
}
