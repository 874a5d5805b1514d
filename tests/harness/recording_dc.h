#pragma once

// A device context that draws into a bitmap like a wxMemoryDC and records
// every text, line and picture in logical units, with the font and pen in
// force, so a test can check where a page puts each element.

#include <wx/dc.h>
#include <wx/image.h>

#include <vector>

struct DrawCall {
    enum Kind { Text, Line, Bitmap };
    Kind kind = Text;
    wxString text;          // Text
    int x = 0, y = 0;       // Text, Bitmap: top left; Line: start
    int x2 = 0, y2 = 0;     // Line: end
    int width = 0, height = 0; // Bitmap size; Text: its extent in the font in force
    wxString face;          // Text: face of the font in force
    int points = 0;         // Text: size of the font in force
    wxFontWeight weight = wxFONTWEIGHT_NORMAL;
    wxFont font;            // Text: the font in force
    wxColour pen;           // Line: pen colour
    int penWidth = 0;
    bool useMask = false;   // Bitmap
};

class RecordingDC : public wxDC {
public:
    explicit RecordingDC(const wxSize& devicePixels);
    const std::vector<DrawCall>& calls() const;
    void clear();
    wxImage image(); // what has been drawn so far
    double userScaleSet() const; // the last user scale set

    std::vector<DrawCall> texts() const;
    std::vector<DrawCall> lines() const;
    std::vector<DrawCall> bitmaps() const;
    // The text calls whose text equals text.
    std::vector<DrawCall> textsEqual(const wxString& text) const;
};
