#pragma once

// Whether a print without a dialog can reach an output, and printing
// through the library only when it can: wxGTK's printing without a dialog
// waits for ever when the system has no default printer.

#include <wx/cmndata.h>
#include <wx/prntbase.h>

class wxWindow;

namespace report {

// The library's own PostScript printer writes a file by itself.
bool printsToFileItself(const wxPrintData& data);

// The print service's client library, loaded at the first question.
constexpr const char* kCupsLibrary = "libcups.so.2";

// Whether the print service (CUPS) names a default printer that takes a
// job now (not stopped, accepting jobs). Asks with bounded waits (seconds),
// so an absent or unreachable service answers false; a machine without the
// service's library answers false at once.
bool defaultPrinterKnown();

// The same through the client library of that name.
bool defaultPrinterKnown(const char* cupsLibrary);

// Whether printing with these settings and no dialog reaches an output.
bool outputReachable(const wxPrintData& data);

struct PrintResult {
    bool printed = false;
    wxPrinterError error = wxPRINTER_NO_ERROR; // meaningful when not printed
};

// Prints through a wxPrinter made from data. With a dialog the user picks
// the output; without one, and with no output within reach, the library is
// not called and the answer is a printing error. Without a dialog the reach
// is asked after the screen has drawn what waits (a menu just chosen goes),
// for two seconds at most while the windows keep drawing, and the pointer
// is busy from then until the job is made.
PrintResult printOut(wxPrintDialogData& data, wxWindow* parent, wxPrintout* printout, bool prompt);

// The same with the reach decided by the caller.
PrintResult printOut(wxPrintDialogData& data, wxWindow* parent, wxPrintout* printout, bool prompt,
                     bool reachable);

} // namespace report
