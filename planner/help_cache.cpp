/*
 * Removes the help controller's cached book when the project, contents or index file is newer than
 * the cache.
 */
#include "planner/help_cache.h"

#include <wx/filename.h>
#include <wx/textfile.h>

#include <vector>

namespace {

// The book's project file and the contents and index files it names.
std::vector<wxFileName> bookFiles(const wxString& hhpPath)
{
    const wxFileName hhp(hhpPath);
    std::vector<wxFileName> files{hhp};
    wxTextFile text;
    // A missing or unreadable project file still leaves itself in the list.
    if (!wxFileExists(hhpPath) || !text.Open(hhpPath))
        return files;
    for (size_t i = 0; i < text.GetLineCount(); ++i) {
        const wxString line = text.GetLine(i);
        // Keys are matched case-blind on the lowered line, but the name is cut from the original
        // line, keeping its case, trimmed on both sides and joined to the project's folder.
        for (const wxString key : {"contents file=", "index file="}) {
            if (line.Lower().StartsWith(key)) {
                wxString name = line.Mid(key.length());
                files.emplace_back(hhp.GetPath(wxPATH_GET_SEPARATOR) + name.Trim().Trim(false));
            }
        }
    }
    return files;
}

} // namespace

bool dropStaleHelpCache(const wxString& hhpPath, const wxString& cacheDir)
{
    const wxFileName cache(cacheDir, wxFileName(hhpPath).GetFullName() + ".cached");
    if (!cache.FileExists())
        return false;
    const wxDateTime cached = cache.GetModificationTime();
    for (const wxFileName& file : bookFiles(hhpPath)) {
        // Files that are gone are skipped, and the answer is the removal's own result, so a failed
        // removal answers false.
        if (file.FileExists() && file.GetModificationTime() > cached)
            return wxRemoveFile(cache.GetFullPath());
    }
    return false;
}
