// The test main's scratch folder and shot folder, seen from outside: this
// binary runs itself again with one of the child tests below, in a temp
// folder of the test's own, and the test looks at what it left.

#include "tests/harness/child_process.h"
#include "tests/harness/gui_test.h"
#include "tests/harness/scratch_folder.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

namespace {

const wxColour kShotColour(200, 30, 40);

// This binary again, with the child test given, from folder dir.
Ran runChild(const char* test, const wxString& dir, const std::map<std::string, std::string>& env)
{
    ChildOptions o;
    o.argv = {std::filesystem::read_symlink("/proc/self/exe").string(),
              "--gtest_also_run_disabled_tests",
              std::string("--gtest_filter=ScratchFolderChild.DISABLED_") + test};
    o.dir = dir.utf8_string();
    o.env.insert(env.begin(), env.end());
    return runProgram(o);
}

std::vector<wxString> namesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DEFAULT); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// Every pixel of the picture is the child's window colour.
bool showsTheChildsWindow(const wxString& png)
{
    if (!wxFileExists(png))
        return false;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage image(png, wxBITMAP_TYPE_PNG);
    if (!image.IsOk() || image.GetWidth() < 40 || image.GetHeight() < 30)
        return false;
    const wxRect all(0, 0, image.GetWidth(), image.GetHeight());
    return gui::countPixels(image, all, [](unsigned char r, unsigned char g, unsigned char b) {
               return r == kShotColour.Red() && g == kShotColour.Green() && b == kShotColour.Blue();
           }) == all.width * all.height;
}

} // namespace

// A test run leaves nothing in the temp folder, whatever its tests do and
// however LUMORA_KEEP_TEST_ROOT is set; 1 keeps the folder and says where.
// A relative LUMORA_SHOT_DIR is taken from where the binary was started.
TEST(ScratchFolderTest, ARunLeavesNothingButWhatItIsToldToKeep)
{
    const struct {
        const char* name;
        const char* childTest;
        std::map<std::string, std::string> env;
        bool kept;
        const char* shots; // where the shot is, under the folder started from
    } cases[] = {
        {"a plain run", "TakesAShot", {{"LUMORA_KEEP_TEST_ROOT", ""}}, false, "shots"},
        {"asked to keep", "TakesAShot", {{"LUMORA_KEEP_TEST_ROOT", "1"}}, true, "shots"},
        {"asked not to keep", "TakesAShot", {{"LUMORA_KEEP_TEST_ROOT", "0"}}, false, "shots"},
        {"a death test's child that calls exit",
         "EndsInADeathTest",
         {{"LUMORA_KEEP_TEST_ROOT", ""}},
         false,
         nullptr},
        {"a relative shot folder",
         "TakesAShot",
         {{"LUMORA_KEEP_TEST_ROOT", ""}, {"LUMORA_SHOT_DIR", "my shots"}},
         false,
         "my shots"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString base = wxString::Format("%s/scratch-folder-test/%d", gui::testRoot(), n++);
        const wxString temp = base + "/temp";
        ASSERT_TRUE(wxFileName::Mkdir(temp, 0700, wxPATH_MKDIR_FULL));
        std::map<std::string, std::string> env = c.env;
        env["TMPDIR"] = temp.utf8_string();
        env.emplace("LUMORA_SHOT_DIR", (base + "/shots").utf8_string());
        const Ran run = runChild(c.childTest, base, env);
        ASSERT_EQ(run.status, 0) << run.told();
        EXPECT_NE(run.output.find("[  PASSED  ] 1 test."), std::string::npos) << run.told();
        const std::vector<wxString> left = namesIn(temp);
        if (c.kept) {
            ASSERT_EQ(left.size(), 1u);
            EXPECT_TRUE(left[0].StartsWith("lumora-tests-")) << left[0];
            EXPECT_NE(run.errors.find("test folder kept: " + (temp + "/" + left[0]).utf8_string()),
                      std::string::npos)
                << run.told();
            std::filesystem::remove_all((temp + "/" + left[0]).utf8_string());
        } else {
            EXPECT_TRUE(left.empty()) << left.size() << " left, the first " << left[0];
        }
        if (c.shots) {
            const wxString shot = base + "/" + c.shots + "/scratch-child.png";
            EXPECT_TRUE(showsTheChildsWindow(shot)) << shot;
        }
    }
}

// The tests' copy of Data/ is the repository's, whatever a session of the
// program left in the checkout.
TEST(ScratchFolderTest, TheCopyOfDataLeavesOutWhatTheProgramWrote)
{
    const wxString checkout = gui::testRoot() + "/copy-test/Data";
    for (const char* folder : {"Books", "Help", "icons"})
        ASSERT_TRUE(wxFileName::Mkdir(checkout + "/" + folder, 0755, wxPATH_MKDIR_FULL));
    for (const char* file : {"Books/.gitkeep", "Books/My Book.vrk", "Books/.vrk-save-3f2a",
                             "Help/VORK0101.hhp", "Help/VORK0101.hhp.cached", "icons/book.png"})
        gui::writeBytes(checkout + "/" + file, file);
    const std::filesystem::path made = scratch::makeProgramFolder(
        "copy", checkout.utf8_string(), (gui::testRoot() + "/copy-test").utf8_string());
    ASSERT_FALSE(made.empty());
    const wxString copy = wxString::FromUTF8((made / "Data").string());
    EXPECT_EQ(namesIn(copy), (std::vector<wxString>{"Books", "Help", "icons"}));
    EXPECT_EQ(namesIn(copy + "/Books"), std::vector<wxString>{".gitkeep"});
    EXPECT_EQ(namesIn(copy + "/Help"), std::vector<wxString>{"VORK0101.hhp"});
    EXPECT_EQ(gui::readBytes(copy + "/icons/book.png"), "icons/book.png");
}

// What the first test runs as a child.
TEST(ScratchFolderChild, DISABLED_TakesAShot)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Scratch child", wxPoint(0, 0), wxSize(80, 60));
    frame->SetBackgroundColour(kShotColour);
    ASSERT_TRUE(gui::showAndWait(frame));
    EXPECT_TRUE(gui::screenshot(frame, "scratch-child").IsOk());
    frame->Destroy();
    gui::waitUntil([] { return wxTopLevelWindows.empty(); });
}

// A death test whose child ends the process by exit(), as File > Exit does:
// that child ran this binary's main again and made a scratch folder.
TEST(ScratchFolderChild, DISABLED_EndsInADeathTest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(0), ::testing::ExitedWithCode(0), "");
}
