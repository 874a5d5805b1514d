#pragma once

#include <wx/scrolwin.h>

class wxGrid;
class wxGridEvent;
class wxKeyEvent;
class wxMouseEvent;

// The Plan page: the sentence, the table and the hint on one scrolled page.
// The table is sized to hold all its rows, so it never scrolls itself: the
// page scrolls for it.
class PlanPage : public wxScrolledWindow {
public:
    PlanPage(wxWindow* parent, const wxSize& size);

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

    wxGrid* m_table = nullptr;
    int m_wheelRotation = 0; // what a fine-grained wheel gave short of a step
};
