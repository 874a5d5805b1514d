/*
 * Maps Windows face names to the Liberation faces of the same widths through a fixed table, and
 * builds the program's roman and control fonts on them.
 */
#include "support/windows_fonts.h"

namespace {

struct CompatibleFace {
    const char* windows;
    const char* here;
};

const CompatibleFace kCompatibleFaces[] = {
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
    {"Times New Roman", "Liberation Serif"},
};

} // namespace

wxString metricCompatibleFace(const wxString& windowsFace)
{
    for (const CompatibleFace& face : kCompatibleFaces)
        if (windowsFace.IsSameAs(face.windows, false))
            return face.here;
    // An empty face name leaves the choice of face to the font's family.
    return wxString();
}

wxFont romanFont(int points, wxFontWeight weight)
{
    return wxFont(points, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, weight, false,
                  metricCompatibleFace("Times New Roman"));
}

wxFont controlFont()
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  metricCompatibleFace("Arial"));
}
