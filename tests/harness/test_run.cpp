#include "tests/harness/test_run.h"

#include "tests/harness/scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace gui {

namespace {

// The scratch folder's name holds the process that made it: a forked child
// that exits does not take its parent's folder.
std::string rootName()
{
    return "lumora-tests-" + std::to_string(getpid());
}

} // namespace

std::string makeTestRoot()
{
    namespace fs = std::filesystem;
    // No help cache from the source tree: each run builds its own.
    const fs::path root =
        scratch::makeProgramFolder(rootName(), fs::path(LUMORA_SOURCE_DIR) / "Data");
    if (root.empty())
        return {};
    fs::create_directories(root / "shots");
    setenv("LUMORA_TEST_ROOT", root.c_str(), 1);
    // The same whether ctest or a person starts the binary: pictures where
    // a person looks for them (unless told elsewhere), and no printer of the
    // machine's own, only the test run's print server when one is given.
    // A relative shot folder is taken from where the binary was started.
    const char* shots = std::getenv("LUMORA_SHOT_DIR");
    setenv("LUMORA_SHOT_DIR", shots && *shots ? fs::absolute(shots).c_str() : LUMORA_SHOT_DIR_DEFAULT,
           1);
    if (!std::getenv("LUMORA_PRINT_SERVER_DIR"))
        setenv("CUPS_SERVER", LUMORA_NO_PRINT_SERVER, 1);
    setenv("HOME", (root / "home").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root / "home" / ".config").c_str(), 1);
    // GTK keeps what its dialogs store (the file chooser's, on closing) in
    // memory, instead of asking for a D-Bus session that tests do not have.
    setenv("GSETTINGS_BACKEND", "memory", 1);
    fs::current_path(root / "run");
    return root.string();
}

void removeTestRoot()
{
    namespace fs = std::filesystem;
    const char* root = std::getenv("LUMORA_TEST_ROOT");
    if (!root || fs::path(root).filename().string().rfind(rootName() + "-", 0) != 0)
        return;
    const char* keep = std::getenv("LUMORA_KEEP_TEST_ROOT");
    if (keep && std::strcmp(keep, "1") == 0) {
        std::fprintf(stderr, "test folder kept: %s\n", root);
        return;
    }
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

void StrictLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&)
{
    if (level <= wxLOG_Message)
        ADD_FAILURE() << "unexpected log message: " << msg.utf8_string();
}

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line)
        << "wx assertion " << cond.utf8_string() << " in " << func.utf8_string() << ": "
        << msg.utf8_string();
}

} // namespace gui
