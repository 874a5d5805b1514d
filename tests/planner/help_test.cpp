#include "tests/harness/app_fixture.h"
#include "tests/harness/plan_helpers.h"

#include "report/vork_print.h"
#include "support/product.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/htmlcell.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kPageHelp[] = {"VORKBook.htm", "VORKStar.htm", "VORKStop.htm", "VORKOff.htm",
                                 "VORKPlan.htm"};

// Every run of blanks and line ends made one blank.
std::string oneBlank(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c));
        if (!blank)
            out += c;
        else if (out.empty() || out.back() != ' ')
            out += ' ';
    }
    return out;
}

// Without blanks and line ends at either end.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// A help page's text as a reader sees it: no tags, entities read, every run
// of blanks and line ends one blank.
std::string plainText(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<')
            inTag = true;
        else if (c == '>' && inTag) {
            inTag = false;
            text += ' ';
        } else if (!inTag)
            text += c;
    }
    const std::pair<const char*, const char*> entities[] = {
        {"&middot;", "-"}, {"&nbsp;", " "}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"},
        {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        replaceAll(text, entity, plain);
    return oneBlank(text);
}

// The part of a page that a link with this anchor lands on: from the anchor
// to the next one (the whole page without an anchor); empty when the page
// has no such anchor.
std::string sectionText(const std::string& html, const std::string& anchor)
{
    if (anchor.empty())
        return plainText(html);
    const std::string mark = "<a name=\"" + anchor + "\">";
    const auto begin = html.find(mark);
    if (begin == std::string::npos)
        return "";
    const auto end = html.find("<a name=", begin + mark.size());
    return plainText(html.substr(begin, end == std::string::npos ? end : end - begin));
}

// Lower case, with quotes and punctuation between words read as blanks.
std::string words(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        const bool keep = std::isalnum(u) || c == '.' || c == '/' || c == '\\' || c == '-' ||
                          c == '\'' || u >= 0x80;
        out += keep ? static_cast<char>(std::tolower(u)) : ' ';
    }
    return trimmed(oneBlank(out));
}

// Whether text holds the words of phrase, in order, as whole words.
bool holdsWords(const std::string& text, const std::string& phrase)
{
    const std::string hay = " " + words(text) + " ";
    const std::string needle = words(phrase);
    return hay.find(" " + needle + " ") != std::string::npos ||
           hay.find(" " + needle + ". ") != std::string::npos;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// "page.htm#anchor" split in two.
std::pair<std::string, std::string> splitLink(const std::string& link)
{
    const auto hash = link.find('#');
    if (hash == std::string::npos)
        return {link, ""};
    return {link.substr(0, hash), link.substr(hash + 1)};
}

// Every text that stands between prefix (which ends in a quote) and the
// next quote: the values of one attribute.
std::vector<std::string> valuesAfter(const std::string& text, const std::string& prefix)
{
    std::vector<std::string> values;
    for (auto at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        at += prefix.size();
        const auto end = text.find('"', at);
        if (end == std::string::npos)
            break;
        values.push_back(text.substr(at, end - at));
    }
    return values;
}

// Where a window shows on a screenshot of its top-level window.
wxRect onShotOf(wxWindow* top, wxWindow* w)
{
    return wxRect(w->GetScreenPosition() - top->GetScreenPosition(), w->GetSize());
}

// Ink of the help pages' heading colour, #B03000, in r of the picture.
int headingInk(const wxImage& shot, const wxRect& r)
{
    return gui::countPixels(shot, r, [](unsigned char red, unsigned char green, unsigned char blue) {
        return red > 140 && green < 90 && blue < 60;
    });
}

int darkInk(const wxImage& shot, const wxRect& r)
{
    return gui::countPixels(shot, r, [](unsigned char red, unsigned char green, unsigned char blue) {
        return red < 100 && green < 100 && blue < 100;
    });
}

class HelpTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        startApp();
    }
    wxHtmlWindow* helpPage() const { return app().mpHelp->GetHelpWindow()->GetHtmlWindow(); }
    // The help frame's picture, once the page's heading is drawn at its top.
    wxImage helpShot(const wxString& name)
    {
        wxWindow* frame = app().mpHelp->GetFrame();
        const auto headingDrawn = [&](const wxImage& shot) {
            return headingInk(shot, topOfPage(frame)) > 500;
        };
        return gui::screenshotWhen(frame, name, headingDrawn);
    }
    // The top band of the help window's page on a picture of the frame.
    wxRect topOfPage(wxWindow* frame) const
    {
        const wxRect page = onShotOf(frame, helpPage());
        return wxRect(page.GetPosition(), wxSize(page.width, 60));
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
            gui::redrawn(d);
            gui::focusTopLevel(d);
            seen = true;
            check(d);
            act(d);
            // A box that act failed to end would hold the test for ever.
            if (!gui::waitUntil([&] { return !d->IsShown(); })) {
                ADD_FAILURE() << "the About box stayed up";
                d->EndModal(wxID_CANCEL);
            }
        });
        menu(ID_ABOUT);
        return seen && aboutBox() == nullptr;
    }
};

} // namespace

TEST_F(HelpTest, HelpShowsThePageOfThePageShown)
{
    book("Moon", 1, 100);
    menu(ID_HELP);
    EXPECT_EQ(helpShows(), "VORKBook.htm");
    for (int page : {3, 1, 2, 4}) {
        menu(ID_PAGE_BOOK + page);
        menu(ID_HELP);
        EXPECT_EQ(helpShows(), kPageHelp[page]) << page;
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
    // Its heading in the heading colour at the top of the page.
    wxFrame* frame = app().mpHelp->GetFrame();
    EXPECT_GT(headingInk(helpShot("help-book"), topOfPage(frame)), 500);
    menu(ID_PAGE_BOOK);
    app().mpTextTitle->SetValue("Moon");
    menu(ID_PAGE_OFF);
    menu(ID_HELP);
    ASSERT_EQ(helpShows(), "VORKOff.htm");
    EXPECT_GT(headingInk(helpShot("help-days-off"), topOfPage(frame)), 500);
}

TEST_F(HelpTest, EveryLinkOfTheHelpLeadsToAPlaceThatExists)
{
    const wxString dir = data->dataDir() + "/Help/";
    // Whether a link made in a file of the help folder reaches a file, and
    // an anchor in it when it names one.
    auto reaches = [&](const std::string& from, const std::string& link) {
        const auto [file, anchor] = splitLink(link);
        const wxString path = file.empty() ? dir + from : dir + wxString::FromUTF8(file);
        if (!wxFileExists(path)) {
            ADD_FAILURE() << from << ": no file for " << link;
            return;
        }
        if (!anchor.empty()) {
            EXPECT_TRUE(contains(gui::readBytes(path), "<a name=\"" + anchor + "\">"))
                << from << ": no anchor for " << link;
        }
    };

    const std::string book = gui::readBytes(dir + "VORK0101.hhp");
    for (const char* key : {"Contents file=", "Index file=", "Default topic="}) {
        const auto at = book.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        const auto start = at + std::strlen(key);
        reaches("VORK0101.hhp", book.substr(start, book.find_first_of("\r\n", start) - start));
    }
    std::vector<std::string> listed;
    std::istringstream files(book.substr(book.find("[FILES]") + 7));
    for (std::string line; std::getline(files, line);)
        if (!trimmed(line).empty())
            listed.push_back(trimmed(line));
    EXPECT_EQ(listed.size(), 6u) << "the start page and the five pages' help";
    for (const std::string& file : listed)
        reaches("VORK0101.hhp", file);

    for (const char* sitemap : {"VORK0101.hhc", "VORK0101.hhk"}) {
        const auto locals =
            valuesAfter(gui::readBytes(dir + sitemap), "name=\"Local\" value=\"");
        EXPECT_FALSE(locals.empty()) << sitemap << " was read";
        for (const std::string& local : locals)
            reaches(sitemap, local);
    }

    wxArrayString pages;
    wxDir::GetAllFiles(dir, &pages, "*.htm", wxDIR_FILES);
    ASSERT_GE(pages.size(), 8u);
    for (const wxString& page : pages) {
        const std::string from = wxFileName(page).GetFullName().utf8_string();
        const std::string html = gui::readBytes(page);
        auto targets = valuesAfter(html, "href=\"");
        for (const std::string& picture : valuesAfter(html, "src=\""))
            targets.push_back(picture);
        EXPECT_FALSE(targets.empty()) << from << ": every page links to pages or shows pictures";
        for (const std::string& target : targets)
            reaches(from, target);
    }
}

TEST_F(HelpTest, EveryContentsAndIndexEntryLandsWhereItsWordsAre)
{
    const wxString dir = data->dataDir() + "/Help/";
    wxHtmlHelpData* help = app().mpHelp->GetHelpData();
    auto check = [&](const wxHtmlHelpDataItems& items, const char* sitemap) {
        // Every entry of the file was read, none dropped by a slip in it.
        const auto written = valuesAfter(gui::readBytes(dir + sitemap), "name=\"Name\" value=\"");
        // Level 0 is the book itself, which the library names after its title.
        std::multiset<std::string> read;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i].level > 0)
                read.insert(items[i].name.utf8_string());
        EXPECT_EQ(read, std::multiset<std::string>(written.begin(), written.end())) << sitemap;

        for (size_t i = 0; i < items.size(); ++i) {
            const wxHtmlHelpDataItem& item = items[i];
            const auto [file, anchor] = splitLink(item.page.utf8_string());
            const std::string section = sectionText(gui::readBytes(dir + file), anchor);
            EXPECT_TRUE(holdsWords(section, item.name.utf8_string()))
                << sitemap << ": \"" << item.name << "\" leads to " << item.page
                << ", which does not say it:\n" << section;
        }
    };
    check(help->GetContentsArray(), "VORK0101.hhc");
    check(help->GetIndexArray(), "VORK0101.hhk");
}

// The start-up reads the book again when only its index changed since the
// help controller cached it; it keeps the cache while nothing changed.
TEST_F(HelpTest, AChangedIndexIsReadAtTheNextStart)
{
    const wxString help = data->dataDir() + "/Help/";
    const wxFileName cache(help + "VORK0101.hhp.cached");
    ASSERT_TRUE(cache.FileExists()) << "the first start cached the book";
    const wxString entry = "reading aloud";
    auto indexHolds = [&] {
        const wxHtmlHelpDataItems& index = app().mpHelp->GetHelpData()->GetIndexArray();
        for (size_t i = 0; i < index.size(); ++i)
            if (index[i].name == entry)
                return true;
        return false;
    };
    EXPECT_FALSE(indexHolds());

    // Nothing changed: the second start reads the cache it wrote.
    const wxDateTime written = cache.GetModificationTime();
    stopApp();
    startApp();
    EXPECT_EQ(wxFileName(cache).GetModificationTime(), written);

    std::string hhk = gui::readBytes(help + "VORK0101.hhk");
    const std::string last = "</UL></BODY></HTML>";
    const auto at = hhk.rfind(last);
    ASSERT_NE(at, std::string::npos);
    hhk.insert(at, "\t<LI> <OBJECT type=\"text/sitemap\">\n"
                   "\t\t<param name=\"Name\" value=\"reading aloud\">\n"
                   "\t\t<param name=\"Local\" value=\"VORKBook.htm#title\">\n"
                   "\t\t</OBJECT>\n");
    gui::writeBytes(help + "VORK0101.hhk", hhk);
    // Written after the cache, as a checkout's update is (the file system
    // may keep whole seconds only).
    wxDateTime later = written + wxTimeSpan::Seconds(5);
    ASSERT_TRUE(wxFileName(help + "VORK0101.hhk").SetTimes(&later, &later, nullptr));

    stopApp();
    startApp();
    EXPECT_TRUE(indexHolds());
    ASSERT_TRUE(app().mpHelp->Display(entry)) << "found in the index";
    EXPECT_EQ(helpShows(), "VORKBook.htm#title");
}

TEST_F(HelpTest, AnIndexEntryOpensItsSectionInTheHelpWindow)
{
    ASSERT_TRUE(app().mpHelp->Display("opening a plan")) << "found in the index";
    ASSERT_EQ(helpShows(), "VORK0101.htm#open");
    wxHtmlWindow* html = app().mpHelp->GetHelpWindow()->GetHtmlWindow();
    EXPECT_EQ(html->GetOpenedAnchor(), "open");
    // The section's heading stands inside the part of the page shown.
    const wxString name = "open";
    const wxHtmlCell* heading =
        html->GetInternalRepresentation()->Find(wxHTML_COND_ISANCHOR, &name);
    ASSERT_NE(heading, nullptr);
    int unit = 0;
    html->GetScrollPixelsPerUnit(nullptr, &unit);
    gui::waitUntil([html] { return html->GetViewStart().y > 0; }, 3000);
    const int top = html->GetViewStart().y * unit;
    EXPECT_GT(top, 0) << "scrolled down to the section";
    EXPECT_GE(heading->GetAbsPos().y, top);
    EXPECT_LT(heading->GetAbsPos().y, top + html->GetClientSize().y / 4) << "near the top";
    // The heading's bold words where the page stands in the window.
    wxFrame* frame = app().mpHelp->GetFrame();
    const wxRect page = onShotOf(frame, html);
    const wxRect line(page.x, page.y + heading->GetAbsPos().y - top, page.width, 30);
    const wxImage shot = gui::screenshotWhen(frame, "help-opening-a-plan", [&](const wxImage& s) {
        return darkInk(s, line) > 200;
    });
    EXPECT_GT(darkInk(shot, line), 200);
}

// The help of a page names its controls in the words the page shows them
// with: every line of its labels, and its buttons and table columns in
// quotes; the welcome page names every File command with its shortcut.
TEST_F(HelpTest, EachPageHelpUsesThePagesOwnWords)
{
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(kPageHelp[page]);
        const std::string help =
            plainText(gui::readBytes(data->dataDir() + "/Help/" + kPageHelp[page]));
        size_t named = 0;
        for (wxWindow* child : app().mpNotebook->GetPage(page)->GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && text != app().mpTextPlan) {
                for (wxString line : wxSplit(text->GetLabel(), '\n', '\0')) {
                    line.Trim().Trim(false);
                    if (line.empty())
                        continue;
                    line.Replace("  ", " ");
                    ++named;
                    EXPECT_TRUE(contains(help, line.utf8_string())) << line;
                }
            } else if (auto* button = dynamic_cast<wxButton*>(child)) {
                ++named;
                EXPECT_TRUE(contains(help, "\"" + button->GetLabel().utf8_string() + "\""))
                    << button->GetLabel();
            } else if (auto* grid = dynamic_cast<wxGrid*>(child)) {
                for (int col = 0; col < grid->GetNumberCols(); ++col) {
                    wxString label = grid->GetColLabelValue(col);
                    label.Replace("\n", " ");
                    ++named;
                    EXPECT_TRUE(contains(help, "\"" + label.utf8_string() + "\"")) << label;
                }
            }
        }
        EXPECT_GE(named, 2u) << "the page's controls were found";
    }

    const std::string start = plainText(gui::readBytes(data->dataDir() + "/Help/VORK0101.htm"));
    size_t commands = 0;
    for (wxMenuItem* item : app().mpMenuFile->GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        ++commands;
        const wxString shortcut = item->GetItemLabel().AfterFirst('\t');
        const wxString named =
            wxString::Format("File | %s (%s)", item->GetItemLabelText(), shortcut);
        EXPECT_TRUE(contains(start, named.utf8_string())) << named;
    }
    EXPECT_EQ(commands, 7u);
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
        // The sizer's borders, grown with the text.
        const LayoutScale& px = app().mLayoutScale;
        const int right = d->GetClientSize().x;
        EXPECT_EQ(okay->GetRect().GetRight() + 1 + px(5), right) << "Okay stands at the right edge";
        EXPECT_EQ(version->GetRect().GetRight() + 1 + px(5), right);
        EXPECT_EQ(line->GetPosition().x, px(10));
        EXPECT_EQ(line->GetSize().x, right - 2 * px(10));
        for (wxStaticText* text : {notice, version}) {
            const wxSize needs = gui::labelNeeds(text);
            EXPECT_LE(needs.x, text->GetSize().x) << text->GetLabel();
            EXPECT_LE(needs.y, text->GetSize().y) << text->GetLabel();
        }
        // What a person sees: the version's text at the box's right edge,
        // below Okay, not at the left of a wide empty label.
        const std::string scale = gui::textScale();
        const wxImage shot = gui::screenshot(d, scale == "1" ? "about" : "about-" + scale);
        ASSERT_TRUE(shot.IsOk());
        // Its words as a person sees them: the name in the heading colour,
        // the notice, Okay and the version.
        EXPECT_GT(headingInk(shot, onShotOf(d, html)), 150) << "the name";
        EXPECT_GT(darkInk(shot, onShotOf(d, notice)), 500) << "the notice";
        EXPECT_GT(darkInk(shot, onShotOf(d, okay)), 30) << "Okay";
        EXPECT_GT(darkInk(shot, onShotOf(d, version)), 60) << "the version";
        const wxPoint client = d->ClientToScreen(wxPoint(0, 0)) - d->GetScreenRect().GetPosition();
        const wxRect below(client.x, client.y + okay->GetRect().GetBottom() + 1, right,
                           d->GetClientSize().y - okay->GetRect().GetBottom() - 1);
        int inkLeft = right, inkRight = -1;
        for (int y = below.y; y <= below.GetBottom() && y < shot.GetHeight(); ++y)
            for (int x = below.x; x < below.x + right && x < shot.GetWidth(); ++x)
                if (shot.GetRed(x, y) < 100 && shot.GetGreen(x, y) < 100 && shot.GetBlue(x, y) < 100) {
                    inkLeft = std::min(inkLeft, x - client.x);
                    inkRight = std::max(inkRight, x - client.x);
                }
        ASSERT_GE(inkRight, 0) << "no version text below Okay";
        EXPECT_GE(inkRight, right - px(5) - px(4)) << "the version stands at the right edge";
        EXPECT_GT(inkLeft, right / 2) << "the version stands at the right edge";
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
        ASSERT_TRUE(gui::closeBox("About"));
    }));
}

// The help window's own Print button, clicked: GTK's print dialog is told
// to print every page of the page, as long as the user picks no fewer.
TEST_F(HelpTest, TheHelpWindowsPrintButtonPrintsTheWholePage)
{
    menu(ID_HELP);
    ASSERT_EQ(helpShows(), "VORKBook.htm");
    wxFrame* frame = app().mpHelp->GetFrame();
    ASSERT_TRUE(gui::showAndWait(frame));
    wxToolBar* bar = nullptr;
    for (wxWindow* w : app().mpHelp->GetHelpWindow()->GetChildren())
        bar = bar ? bar : dynamic_cast<wxToolBar*>(w);
    ASSERT_NE(bar, nullptr);
    const int at = bar->GetToolPos(wxID_HTML_PRINT);
    ASSERT_GE(at, 0) << "the help window has no Print button";
    GtkToolItem* tool = gtk_toolbar_get_nth_item(bar->GTKGetToolbar(), at);
    ASSERT_NE(tool, nullptr);
    const wxRect button = gui::screenRectOf(GTK_WIDGET(tool));
    ASSERT_FALSE(button.IsEmpty());

    wxUIActionSimulator sim;
    ASSERT_TRUE(gui::pointAt(sim, wxPoint(button.x + button.width / 2, button.y + button.height / 2)));
    int dialogs = 0;
    wxPrintDialogData shown;
    wxTEST_DIALOG((sim.MouseClick(), gui::waitUntil([&] { return dialogs > 0; })),
                  gui::ExpectPrintDialog(wxID_CANCEL, &dialogs, &shown));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(shown.GetAllPages()) << "the dialog offers pages " << shown.GetFromPage()
                                     << " to " << shown.GetToPage() << " only";
    EXPECT_FALSE(shown.GetSelection());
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

namespace {

// What the splash showed while the program started: the page of its HTML
// window, read as that window was painted.
class SplashWatch : public wxEventFilter {
public:
    SplashWatch() { wxEvtHandler::AddFilter(this); }
    ~SplashWatch() override { wxEvtHandler::RemoveFilter(this); }
    SplashWatch(const SplashWatch&) = delete;
    SplashWatch& operator=(const SplashWatch&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT)
            if (auto* html = dynamic_cast<wxHtmlWindow*>(event.GetEventObject()))
                if (wxWindow* top = wxGetTopLevelParent(html); top && top->GetLabel() == "FLASH") {
                    page = html->GetOpenedPage();
                    text = html->ToText();
                }
        return Event_Skip;
    }

    wxString page;
    wxString text;
};

// A copy of the data folder to start in; prepare may change it.
struct DataLayout {
    const char* name;
    std::function<void(const wxString& dataDir)> prepare;
};

void PrintTo(const DataLayout& layout, std::ostream* os)
{
    *os << layout.name;
}

class DataFolderTest : public HelpTest, public ::testing::WithParamInterface<DataLayout> {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        useData(GetParam().prepare);
        startApp();
    }
    SplashWatch splash; // made before the program starts
};

wxImage sourcePicture(const char* name)
{
    return wxImage(wxString(LUMORA_SOURCE_DIR) + "/Data/icons/" + name);
}

} // namespace

// The program names its help folder both "../Data/Help/" and "../data/help/";
// without links between the spellings it still finds every file it names.
TEST_P(DataFolderTest, EveryFileTheProgramNamesIsFound)
{
    namespace fs = std::filesystem;
    const fs::path root = data->runDir().BeforeLast('/').utf8_string();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        EXPECT_FALSE(entry.is_symlink()) << entry.path();

    EXPECT_TRUE(splash.page.EndsWith("/VORK01_flash.htm")) << splash.page;
    EXPECT_TRUE(splash.text.Contains(kProductName)) << splash.text;

    wxImageList* tabs = app().mpNotebook->GetImageList();
    ASSERT_EQ(tabs->GetImageCount(), 5);
    const char* const pictures[] = {"Book.bmp", "Start.bmp", "Finish.bmp", "Off.bmp", "Plan.bmp"};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(gui::samePicture(tabs->GetBitmap(i).ConvertToImage(), sourcePicture(pictures[i])))
            << pictures[i];

    menu(ID_HELP);
    EXPECT_EQ(helpShows(), "VORKBook.htm");
    EXPECT_TRUE(app().mpHelp->GetHelpWindow()->GetHtmlWindow()->ToText().Contains("The Book page"));
    app().mpHelp->GetFrame()->Close(true);

    ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    EXPECT_TRUE(withAbout(
        [](wxDialog* d) {
            auto* html = dynamic_cast<wxHtmlWindow*>(d->GetSizer()->GetItem(size_t(0))->GetWindow());
            ASSERT_NE(html, nullptr);
            EXPECT_TRUE(html->GetOpenedPage().EndsWith("/VORK01_about.htm")) << html->GetOpenedPage();
            EXPECT_TRUE(html->ToText().Contains(wxString("Made by ") + kProductMaker));
        },
        [](wxDialog* d) { d->EndModal(wxID_OK); }));

    VORK_PRINT report;
    ASSERT_TRUE(report.mpBmpReading->IsOk());
    ASSERT_TRUE(report.mpBmpRuler->IsOk());
    EXPECT_TRUE(gui::samePicture(report.mpBmpReading->ConvertToImage(), sourcePicture("Reading.jpg")));
    EXPECT_TRUE(gui::samePicture(report.mpBmpRuler->ConvertToImage(), sourcePicture("ruler.jpg")));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderTest,
    ::testing::Values(DataLayout{"AsKept", {}}, DataLayout{"DataFolderInLowerCase",
                                                           [](const wxString& dataDir) {
                                                               ASSERT_TRUE(wxRenameFile(
                                                                   dataDir, dataDir.BeforeLast('/') +
                                                                                "/data"));
                                                           }}),
    [](const ::testing::TestParamInfo<DataLayout>& info) { return std::string(info.param.name); });
