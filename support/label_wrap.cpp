/*
 * Turns on word wrapping in the GTK label behind a static text; other widget kinds are left alone.
 */
#include "support/label_wrap.h"

#include <wx/stattext.h>

#include <gtk/gtk.h>

void wrapInBox(wxStaticText* text)
{
    GtkWidget* widget = static_cast<GtkWidget*>(text->GetHandle());
    if (!widget || !GTK_IS_LABEL(widget))
        return;
    gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
    gtk_label_set_line_wrap_mode(GTK_LABEL(widget), PANGO_WRAP_WORD);
}
