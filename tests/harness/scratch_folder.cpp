#include "tests/harness/scratch_folder.h"

#include <stdlib.h>

namespace fs = std::filesystem;

namespace scratch {

fs::path makeProgramFolder(const std::string& name, const fs::path& data, const fs::path& parent,
                           HelpCache cache)
{
    std::error_code failed;
    fs::create_directories(parent, failed);
    std::string pattern = (parent / name).string() + "-XXXXXX";
    if (failed || !mkdtemp(pattern.data()))
        return {};
    const fs::path root(pattern);
    fs::copy(data, root / "Data", fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    // What the program writes into its data folder is no part of the copy:
    // plans a session saved in the checkout, a save cut short, the help cache.
    const auto written = [cache](const fs::path& file) {
        const std::string name = file.filename().string();
        return (cache == HelpCache::Drop && file.extension() == ".cached") ||
               file.extension() == ".vrk" || name.rfind(".vrk-save-", 0) == 0;
    };
    for (const char* folder : {"Help", "Books"})
        if (fs::is_directory(root / "Data" / folder))
            for (const auto& entry : fs::directory_iterator(root / "Data" / folder))
                if (written(entry.path()))
                    fs::remove(entry.path());
    fs::create_directory(root / "run");
    fs::create_directory(root / "home");
    return root;
}

} // namespace scratch
