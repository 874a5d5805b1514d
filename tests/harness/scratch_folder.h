#pragma once

// The folder a test or a benchmark runs the program in, laid out as a
// person's checkout is: a copy of Data/ beside run/ (the working directory
// to start from) and home/ (for HOME). Folder names are those on disk; the
// program finds its files there through its own resolver, so no links.

#include <filesystem>
#include <string>

namespace scratch {

// The help book's cache (*.cached in the help folder) that a run leaves:
// dropped, each copy's first start reads the book itself; kept, a copy
// starts as warm as the folder it is copied from.
enum class HelpCache { Drop, Keep };

// A new folder name-XXXXXX of this process's own in parent (made if
// missing), laid out with a copy of data as its Data/ (without the plans a
// session saved there, or what a save cut short left); empty when no
// folder can be made. Throws std::filesystem::filesystem_error when the
// copy fails.
std::filesystem::path makeProgramFolder(
    const std::string& name, const std::filesystem::path& data,
    const std::filesystem::path& parent = std::filesystem::temp_directory_path(),
    HelpCache cache = HelpCache::Drop);

} // namespace scratch
