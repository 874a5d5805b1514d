#pragma once

// Where the program's data lives: one folder Data/ beside the working
// directory (the one recorded at start-up, which the program keeps
// current). The program names its files as they were named for a file
// system that tells no letter cases apart, the help folder as "../Data/Help/"
// and as "../data/help/"; dataPath finds what such a name leads to on disk.

#include <wx/string.h>

#include <array>

namespace data_path {

inline constexpr char kHelpFolder[] = "../Data/Help/"; // the help book and its cache
inline constexpr char kHelpBook[] = "../Data/Help/VORK0101.hhp";
inline constexpr char kSplashPage[] = "../data/help/VORK01_flash.htm";
inline constexpr char kAboutPage[] = "../data/help/VORK01_about.htm";
inline constexpr char kPlanFolder[] = "../Data/Books/";
// The notebook's tab pictures, in the order of its pages.
inline constexpr std::array<const char*, 5> kTabPictures = {
    "../Data/icons/Book.bmp", "../Data/icons/Start.bmp", "../Data/icons/Finish.bmp",
    "../Data/icons/Off.bmp", "../Data/icons/Plan.bmp"};
// The printed page header's pictures.
inline constexpr char kReadingPicture[] = "../Data/icons/Reading.jpg";
inline constexpr char kRulerPicture[] = "../Data/icons/ruler.jpg";

} // namespace data_path

// The path on disk, relative to the working directory as the name is, of a
// file or folder named "../Data/" + parts. Each part, the data folder's own
// name included, is matched without regard to case against what its folder
// holds: the entry of exactly that name if there is one, else the first of
// the others in sorted order. A part that matches nothing, and every part
// after it, stays as written (a file yet to be made, or one that is
// missing). A name that does not lie in the data folder (another start, a
// "." or ".." part) answers "", which names no file.
wxString dataPath(const wxString& named);
