#include "planner/page_notebook.h"

PageNotebook::PageNotebook(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
    : wxNotebook(parent, id, pos, size, style, name)
{
    // Seen before the control with the focus sees the key: the plan table
    // would take Tab for its cells.
    Bind(wxEVT_CHAR_HOOK, &PageNotebook::onCharHook, this);
}

void PageNotebook::onCharHook(wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    if (event.GetKeyCode() != WXK_TAB ||
        (modifiers != wxMOD_CONTROL && modifiers != (wxMOD_CONTROL | wxMOD_SHIFT))) {
        event.Skip();
        return;
    }
    AdvanceSelection(!event.ShiftDown());
}

bool PageNotebook::changeWithEvents(int oldPage, int newPage)
{
    wxBookCtrlEvent changing(wxEVT_NOTEBOOK_PAGE_CHANGING, GetId(), newPage, oldPage);
    changing.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changing);
    if (!changing.IsAllowed())
        return false;

    if (GetSelection() != newPage)
        ChangeSelection(static_cast<size_t>(newPage));

    wxBookCtrlEvent changed(wxEVT_NOTEBOOK_PAGE_CHANGED, GetId(), newPage, oldPage);
    changed.SetEventObject(this);
    GetEventHandler()->ProcessEvent(changed);
    return true;
}

int PageNotebook::SetSelection(size_t page)
{
    const int old = GetSelection();
    if (page >= GetPageCount() || static_cast<int>(page) == old)
        return old;
    changeWithEvents(old, static_cast<int>(page));
    return old;
}

bool PageNotebook::InsertPage(size_t position, wxWindow* page, const wxString& text,
                              bool select, int imageId)
{
    const bool first = GetPageCount() == 0;
    // Insert unselected, then select through the events, so the first page
    // is announced like every other change.
    if (!wxNotebook::InsertPage(position, page, text, select && !first, imageId))
        return false;
    if (select && first)
        changeWithEvents(wxNOT_FOUND, 0);
    return true;
}
