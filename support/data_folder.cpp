#include "support/data_folder.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/tokenzr.h>

#include <vector>

namespace {

// The entry of folder that part names, or "" when none does.
wxString entryNamed(const wxString& folder, const wxString& part)
{
    if (wxFileName::Exists(folder + "/" + part))
        return part;
    wxLogNull quiet; // a folder that cannot be listed holds no match
    wxDir dir(folder);
    if (!dir.IsOpened())
        return {};
    wxString best, name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DEFAULT); more;
         more = dir.GetNext(&name))
        if (name.IsSameAs(part, false) && (best.empty() || name < best))
            best = name;
    return best;
}

} // namespace

wxString dataPath(const wxString& named)
{
    wxString rest;
    if (!named.StartsWith("../", &rest))
        return {};
    std::vector<wxString> parts;
    for (wxStringTokenizer t(rest, "/", wxTOKEN_STRTOK); t.HasMoreTokens();)
        parts.push_back(t.GetNextToken());
    if (parts.empty() || !parts.front().IsSameAs("data", false))
        return {};
    for (const wxString& part : parts)
        if (part == "." || part == "..")
            return {};
    // The names the program uses are mostly spelled as on disk.
    if (!named.Contains("//") && wxFileName::Exists(named))
        return named;

    wxString path = "..";
    bool found = true;
    for (const wxString& part : parts) {
        const wxString entry = found ? entryNamed(path, part) : wxString();
        found = !entry.empty();
        path += "/" + (found ? entry : part);
    }
    if (named.EndsWith("/"))
        path += "/";
    return path;
}
