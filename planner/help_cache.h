#pragma once

#include <wx/string.h>

// The help controller keeps the book it has read in "<book>.cached" in its
// cache folder and reads that again as long as the .hhp is not newer: a
// changed contents (.hhc) or index (.hhk) file alone left the old ones in
// the help window. Removes the cache when any file of the book is newer
// than it, so that adding the book reads it afresh. Answers whether it did.
bool dropStaleHelpCache(const wxString& hhpPath, const wxString& cacheDir);
