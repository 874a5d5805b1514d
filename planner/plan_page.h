#pragma once

#include "support/layout_scale.h"

#include <wx/scrolwin.h>

class wxGrid;
class wxGridEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxStaticText;

// The Plan page: the sentence, the table and the hint on one scrolled page.
// The table is sized to hold all its rows, so it never scrolls itself: the
// page scrolls for it.
class PlanPage : public wxScrolledWindow {
public:
    // The page scrolls in units of this many pixels both ways (at the
    // standard text size), over an area of at least this many units.
    static constexpr int kScrollUnit = 20;
    static constexpr int kUnitsWide = 90;
    static constexpr int kUnitsHigh = 200;

    // Scrolled to its top, over the smallest area.
    PlanPage(wxWindow* parent, const wxSize& size, const LayoutScale& scale);

    // Places the hint at y on the page, and makes the page scroll far enough
    // to show all of it.
    void placeHint(wxStaticText* hint, int y);

    // The wheel over any part of the table (cells and labels) scrolls the
    // page, as it does over the sentence: the table's windows took it and
    // did nothing with it. A cursor moved in the table (keys, clicks)
    // scrolls the page so that its cell is in view. Page Up and Page Down
    // move the cursor by the rows that the page shows: the table, as tall as
    // all its rows, took its own height for a page and went to its end.
    // Ctrl+PgDn and Ctrl+PgUp turn the notebook's page, as they do on the
    // other pages; the table took them for its own.
    void follow(wxGrid* table);

    // The page from its top, the sentence in full view.
    void showTop();

protected:
    // The table takes the focus when the page is shown; scrolling it into
    // view moved a short plan's page by a unit and cut the sentence.
    bool ShouldScrollToChildOnFocus(wxWindow*) override { return false; }

private:
    void onWheel(wxMouseEvent& event);
    void onCursor(wxGridEvent& event);
    void onKey(wxKeyEvent& event);

    int unit() const { return m_scale(kScrollUnit); }

    LayoutScale m_scale;
    wxGrid* m_table = nullptr;
    int m_wheelRotation = 0; // what a fine-grained wheel gave short of a step
};
