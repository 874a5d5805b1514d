#include "tests/harness/gui_test.h"

#include "support/data_folder.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <vector>

namespace {

struct NameCase {
    const char* named;
    const char* onDisk; // "" for a name that leads out of the data folder
};

void expectPaths(const std::vector<NameCase>& cases)
{
    for (const NameCase& c : cases)
        EXPECT_EQ(dataPath(c.named), c.onDisk) << c.named;
}

} // namespace

// The data folder as it is kept, started from run/ beside it.
TEST(DataPath, NamesInAnyCaseLeadToTheOneDataFolder)
{
    gui::ScopedDataDir dir;
    expectPaths({
        {"../Data/Help/VORK0101.hhp", "../Data/Help/VORK0101.hhp"},
        {"../data/help/VORK01_flash.htm", "../Data/Help/VORK01_flash.htm"},
        {"../data/help/VORK01_about.htm", "../Data/Help/VORK01_about.htm"},
        {"../DATA/ICONS/book.BMP", "../Data/icons/Book.bmp"},
        {"../Data/icons/Ruler.JPG", "../Data/icons/ruler.jpg"},
        {"../Data/Books/", "../Data/Books/"},
        {"../data/books", "../Data/Books"},
        {"../data/help//VORK0101.hhp", "../Data/Help/VORK0101.hhp"},
        // Missing: the folders are found, the rest stays as written.
        {"../data/help/Nothing.htm", "../Data/Help/Nothing.htm"},
        {"../data/books/New plan.vrk", "../Data/Books/New plan.vrk"},
        {"../data/Nowhere/help/x.htm", "../Data/Nowhere/help/x.htm"},
        // Not in the data folder.
        {"../Data/Help/../../run/Debug.txt", ""},
        {"../data/../Data/Help/VORK0101.hhp", ""},
        {"../Data/./Help/VORK0101.hhp", ""},
        {"../Data/Books/..", ""},
        {"../run/Debug.txt", ""},
        {"../Database/x", ""},
        {"Data/Help/VORK0101.hhp", ""},
        {"/etc/passwd", ""},
        {"..", ""},
        {"", ""},
    });
}

// A folder that tells cases apart may hold both spellings: the exact one
// is taken, else the first in sorted order; and the data folder itself may
// be spelled otherwise on disk.
TEST(DataPath, AnExactNameWinsAndTheDataFolderMayBeSpelledOtherwise)
{
    gui::ScopedDataDir dir([](const wxString& data) {
        ASSERT_TRUE(wxCopyFile(data + "/icons/Off.bmp", data + "/icons/book.bmp"));
        ASSERT_TRUE(wxRenameFile(data, data.BeforeLast('/') + "/data"));
    });
    expectPaths({
        {"../Data/icons/Book.bmp", "../data/icons/Book.bmp"},
        {"../Data/icons/book.bmp", "../data/icons/book.bmp"},
        {"../Data/icons/BOOK.bmp", "../data/icons/Book.bmp"},
        {"../data/help/VORK01_flash.htm", "../data/Help/VORK01_flash.htm"},
        {"../Data/Help/VORK0101.hhp", "../data/Help/VORK0101.hhp"},
    });
}

// With no data folder beside the working directory, names stay as written.
TEST(DataPath, WithoutADataFolderNamesStayAsWritten)
{
    gui::ScopedDataDir dir([](const wxString& data) {
        ASSERT_TRUE(wxFileName::Rmdir(data + "/Books", wxPATH_RMDIR_RECURSIVE));
    });
    expectPaths({{"../data/books/Moon.vrk", "../Data/books/Moon.vrk"}});
    wxSetWorkingDirectory(dir.dataDir() + "/Help");
    expectPaths({{"../data/help/VORK01_flash.htm", "../data/help/VORK01_flash.htm"},
                 {"../Data/Help/VORK0101.hhp", "../Data/Help/VORK0101.hhp"}});
}
