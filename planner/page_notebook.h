#pragma once

#include <wx/notebook.h>

// A notebook whose page changes all go through the changing and changed
// events the way the pages' checks expect: a veto of the changing event
// keeps the old page (also for a change made by the program), and adding
// the first page announces its selection. GTK's own notebook does neither.
// Ctrl+Tab and Ctrl+Shift+Tab turn to the next and the previous page from
// any control of a page, as Ctrl+PgDn and Ctrl+PgUp do: GTK's notebook only
// moved the focus between its tabs and the page with them.
class PageNotebook : public wxNotebook {
public:
    PageNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 long style, const wxString& name);

    int SetSelection(size_t page) override;
    bool InsertPage(size_t position, wxWindow* page, const wxString& text, bool select,
                    int imageId) override;

private:
    void onCharHook(wxKeyEvent& event);

    // Sends changing; when allowed, shows the page and sends changed.
    // Answers whether the page was changed.
    bool changeWithEvents(int oldPage, int newPage);
};
