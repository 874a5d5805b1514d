#include "support/layout_scale.h"

#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/settings.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

namespace {

// The resolution the layout was made at.
constexpr double kStandardDpi = 96.0;

// A font's line height (ascent and descent) at a resolution, in Pango's
// units. Unhinted, so that it follows the resolution exactly: hinted
// heights are whole pixels, 17 at the standard size and 20 at 1.25.
int lineHeight(const PangoFontDescription* font, double dpi)
{
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    pango_cairo_context_set_resolution(context, dpi);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
    const int height =
        pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
    pango_font_metrics_unref(metrics);
    g_object_unref(context);
    return height;
}

} // namespace

LayoutScale::LayoutScale(double factor) : m_factor(std::isfinite(factor) ? std::max(1.0, factor) : 1.0)
{
}

LayoutScale LayoutScale::fromTextHeights(double now, double standard)
{
    return LayoutScale(standard > 0 ? now / standard : 1.0);
}

int LayoutScale::operator()(int pixels) const
{
    if (pixels == wxDefaultCoord)
        return pixels;
    return static_cast<int>(std::lround(pixels * m_factor));
}

wxPoint LayoutScale::operator()(const wxPoint& at) const
{
    return wxPoint((*this)(at.x), (*this)(at.y));
}

wxSize LayoutScale::operator()(const wxSize& size) const
{
    return wxSize((*this)(size.x), (*this)(size.y));
}

LayoutScale screenTextScale()
{
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    GdkScreen* screen = gdk_screen_get_default();
    if (!gui.IsOk() || !screen)
        return LayoutScale();
    // GTK's own resolution for text: the desktop's, times GDK_DPI_SCALE.
    double dpi = gdk_screen_get_resolution(screen);
    if (dpi <= 0)
        dpi = kStandardDpi;
    const PangoFontDescription* font = gui.GetNativeFontInfo()->description;
    return LayoutScale::fromTextHeights(lineHeight(font, dpi), lineHeight(font, kStandardDpi));
}
