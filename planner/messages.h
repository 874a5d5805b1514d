#pragma once

#include "support/product.h"

#include <wx/datetime.h>
#include <wx/string.h>

// Texts that more than one chapter of the application shows.
inline const char* const kStartBeforeToday =
    "You can not start reading before today.\n\nIf you have already read some of the book, "
    "change your start page on the book tab.";

inline wxString finishBeforeStartMessage(const wxDateTime& finish, const wxDateTime& start)
{
    return wxString::Format("Finish Date %s is before start date %s.",
                            finish.Format("%A %B %d, %Y"), start.Format("%A %B %d, %Y"));
}

// The maker's notice under the splash page and in the About box (UTF-8).
inline const char* const kCopyrightNotice = kScreenCopyrightNotice;

// What the plan file commands tell the user.
inline const char* const kPlanNameHoldsSeparator = "can not save under a name that holds / or \\";
// A name that begins with "." makes a hidden file, which no Open dialog lists.
inline const char* const kPlanTitleIsHidden =
    "can not save under a title that begins with . (the plan would be a hidden file): "
    "change the title, or use Save As and type a name that does not begin with .";
inline const char* const kPlanNameIsHidden =
    "can not save under a name that begins with . (the plan would be a hidden file): "
    "type a name that does not begin with .";
inline const char* const kPlanCannotOpen = "can not open";
inline const char* const kPlanNotAFile = "can not open: this is not a file";
inline const char* const kPlanTooLarge = "can not open: the file is far too large for a book plan";
inline const char* const kPlanTooFewLines = "can not open: this is not a book plan";
inline const char* const kPlanDamagedTitle = "can not open: the book title is damaged";
