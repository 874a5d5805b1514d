#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>

namespace {

class HelpTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
    }
    // The page the help window shows, as a file name.
    wxString helpShows()
    {
        wxHtmlHelpWindow* win = app().mpHelp->GetHelpWindow();
        if (!win)
            return "";
        gui::waitUntil([win] { return !win->GetHtmlWindow()->GetOpenedPage().empty(); }, 3000);
        return win->GetHtmlWindow()->GetOpenedPage().AfterLast('/');
    }
    wxDialog* aboutBox() const
    {
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<wxDialog*>(w); d && d->GetTitle() == "About")
                return d;
        return nullptr;
    }
    // Opens the About box for real and runs check, then act, while it is up;
    // answers whether the box was shown and ended.
    bool withAbout(const std::function<void(wxDialog*)>& check,
                   const std::function<void(wxDialog*)>& act)
    {
        gui::AllowRealDialogs allow;
        bool seen = false;
        wxTheApp->CallAfter([&] {
            wxDialog* d = nullptr;
            if (!gui::waitUntil([&] { return (d = aboutBox()) && d->IsShownOnScreen(); }))
                return;
            gui::pump(200);
            seen = true;
            check(d);
            act(d);
        });
        menu(ID_ABOUT);
        return seen && aboutBox() == nullptr;
    }
};

} // namespace

TEST_F(HelpTest, HelpShowsThePageOfThePageShown)
{
    app().mpTextTitle->SetValue("Moon");
    app().mpSpinEnd->SetValue(100);
    menu(ID_HELP);
    EXPECT_EQ(helpShows(), "VORKBook.htm");
    const char* pages[] = {"VORKBook.htm", "VORKStar.htm", "VORKStop.htm", "VORKOff.htm",
                           "VORKPlan.htm"};
    for (int page : {3, 1, 2, 4}) {
        menu(ID_PAGE_BOOK + page);
        menu(ID_HELP);
        EXPECT_EQ(helpShows(), pages[page]) << page;
    }
}

TEST_F(HelpTest, AfterARefusedMoveHelpShowsThePageStillShown)
{
    gui::LogCatcher log; // the empty title refuses the move
    menu(ID_PAGE_OFF);
    ASSERT_EQ(app().mpNotebook->GetSelection(), 0);
    menu(ID_HELP);
    EXPECT_EQ(helpShows(), "VORKBook.htm");
}

TEST_F(HelpTest, HelpPagesRenderAsHtml)
{
    menu(ID_HELP);
    ASSERT_EQ(helpShows(), "VORKBook.htm");
    wxHtmlWindow* html = app().mpHelp->GetHelpWindow()->GetHtmlWindow();
    const wxString text = html->ToText();
    EXPECT_TRUE(text.Contains("The Book page"));
    EXPECT_FALSE(text.Contains("<p>")) << "shown as source";
    gui::screenshot(app().mpHelp->GetFrame(), "help-book");
    menu(ID_PAGE_BOOK);
    app().mpTextTitle->SetValue("Moon");
    menu(ID_PAGE_OFF);
    menu(ID_HELP);
    ASSERT_EQ(helpShows(), "VORKOff.htm");
    gui::screenshot(app().mpHelp->GetFrame(), "help-days-off");
}

TEST_F(HelpTest, AboutBoxHoldsItsItemsInOrder)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    auto check = [&](wxDialog* d) {
        EXPECT_TRUE(d->IsModal());
        EXPECT_EQ(d->GetParent(), app().mpFrame);
        wxSizer* sizer = d->GetSizer();
        ASSERT_NE(sizer, nullptr);
        ASSERT_EQ(sizer->GetItemCount(), 5u);
        auto* html = dynamic_cast<wxHtmlWindow*>(sizer->GetItem(size_t(0))->GetWindow());
        auto* line = dynamic_cast<wxStaticLine*>(sizer->GetItem(size_t(1))->GetWindow());
        auto* notice = dynamic_cast<wxStaticText*>(sizer->GetItem(size_t(2))->GetWindow());
        auto* okay = dynamic_cast<wxButton*>(sizer->GetItem(size_t(3))->GetWindow());
        auto* version = dynamic_cast<wxStaticText*>(sizer->GetItem(size_t(4))->GetWindow());
        ASSERT_TRUE(html && line && notice && okay && version);
        EXPECT_TRUE(html->ToText().Contains("Lumora"));
        EXPECT_TRUE(notice->GetLabel().Contains("Morvane"));
        EXPECT_EQ(notice->GetFont().GetPointSize(), 10);
        EXPECT_EQ(notice->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(okay->GetLabel(), "Okay");
        EXPECT_EQ(okay->GetId(), wxID_OK);
        EXPECT_EQ(d->GetDefaultItem(), okay);
        EXPECT_EQ(version->GetLabel(), "KLT v2.02");
        EXPECT_EQ(version->GetFont().GetPointSize(), 12);
        EXPECT_EQ(version->GetFont().GetWeight(), wxFONTWEIGHT_NORMAL);
        const int right = d->GetClientSize().x;
        EXPECT_EQ(okay->GetRect().GetRight() + 1 + 5, right) << "Okay stands at the right edge";
        EXPECT_EQ(version->GetRect().GetRight() + 1 + 5, right);
        EXPECT_EQ(line->GetPosition().x, 10);
        EXPECT_EQ(line->GetSize().x, right - 20);
        gui::screenshot(d, "about");
    };
    EXPECT_TRUE(withAbout(check, [](wxDialog*) {
        wxUIActionSimulator sim;
        sim.Char(WXK_RETURN);
    })) << "Enter presses Okay";
}

TEST_F(HelpTest, EscapeAndTheCloseBoxEndTheAboutBox)
{
    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    EXPECT_TRUE(withAbout([](wxDialog*) {}, [](wxDialog*) {
        wxUIActionSimulator sim;
        sim.Char(WXK_ESCAPE);
    }));
    EXPECT_TRUE(withAbout([](wxDialog*) {}, [](wxDialog*) {
        ASSERT_EQ(std::system(XCLOSE_BINARY " About"), 0);
    }));
}

TEST_F(HelpTest, TrimmedLength)
{
    struct Case {
        const char* text;
        int length;
        int expected;
    } cases[] = {
        {"abc  ", 5, 3}, {"abc", 3, 3}, {"   ", 3, 0}, {"", 0, 0},
        {"a b ", 4, 3},  {"ab  ", 3, 2}, {"ab ", 10, 2}, // a length past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(app().C01_trimmedLength(c.text, c.length), c.expected) << c.text << c.length;
}

TEST_F(HelpTest, CloseFrameGreysPrintAndDeletesTheNotebook)
{
    app().mpMenuFile->Enable(ID_PRINT, true);
    app().C01_closeFrame();
    EXPECT_FALSE(app().mpMenuFile->IsEnabled(ID_PRINT));
    EXPECT_EQ(app().mpNotebook, nullptr);
    for (wxWindow* child : app().mpFrame->GetChildren())
        EXPECT_EQ(dynamic_cast<wxNotebook*>(child), nullptr);
    app().C01_closeFrame(); // no notebook any more: nothing to delete
}
