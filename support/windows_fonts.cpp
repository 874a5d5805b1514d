#include "support/windows_fonts.h"

wxFont romanFont(int points, wxFontWeight weight)
{
    return wxFont(points, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, weight, false, "Liberation Serif");
}

wxFont controlFont()
{
    return wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                  "Liberation Sans");
}
