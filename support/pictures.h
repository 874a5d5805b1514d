#pragma once

// Pictures read from disk and decoded once a run. The splash page shows the
// same pictures as the notebook's tabs; both take them from here.

#include <wx/bitmap.h>
#include <wx/string.h>

#include <map>
#include <string>

class wxHtmlWindow;

class PictureCache {
public:
    // The picture in the file at path, decoded on the first call for that
    // file (however the path names it); an invalid bitmap when the file
    // is missing or cannot be decoded.
    const wxBitmap& bitmap(const wxString& path);

    // How many files were read and decoded so far.
    int decoded() const { return m_decoded; }

private:
    std::map<std::string, wxBitmap> m_bitmaps; // by the file's canonical path
    int m_decoded = 0;
};

// Has the window's <img> tags take their pictures from the cache instead of
// decoding the files again. The cache must outlive the window's pages.
void showCachedPictures(wxHtmlWindow* window, PictureCache& cache);
