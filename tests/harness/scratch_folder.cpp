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
    if (cache == HelpCache::Drop && fs::is_directory(root / "Data" / "Help"))
        for (const auto& entry : fs::directory_iterator(root / "Data" / "Help"))
            if (entry.path().extension() == ".cached")
                fs::remove(entry.path());
    fs::create_directory(root / "run");
    fs::create_directory(root / "home");
    return root;
}

} // namespace scratch
