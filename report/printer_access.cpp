#include "report/printer_access.h"

#include "support/dbg.h"

#include <wx/print.h>

#include <cups/cups.h>

#include <cstring>
#include <memory>
#include <sys/socket.h>

namespace report {

namespace {

// Long enough for a local or near print server, short enough for a person
// who pressed Print.
constexpr int kConnectWaitMs = 3000;
constexpr double kRequestWaitSeconds = 3.0;

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};

// A stopped printer keeps a job waiting, and one that refuses jobs drops
// it, with nobody told: neither is a printer to print to now.
bool takesJobs(const cups_dest_t& dest)
{
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    return !(state && std::strcmp(state, "5") == 0) && // IPP_PSTATE_STOPPED
           !(accepting && std::strcmp(accepting, "false") == 0);
}

} // namespace

bool printsToFileItself(const wxPrintData& data)
{
    return data.GetPrintMode() == wxPRINT_MODE_FILE &&
           dynamic_cast<wxNativePrintFactory*>(wxPrintFactory::GetFactory()) != nullptr;
}

bool defaultPrinterKnown()
{
    std::unique_ptr<http_t, HttpClose> http(httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectWaitMs, nullptr));
    if (!http)
        return false;
    // Without a callback a request that outlasts the wait fails.
    httpSetTimeout(http.get(), kRequestWaitSeconds, nullptr, nullptr);
    cups_dest_t* dest = cupsGetNamedDest(http.get(), nullptr, nullptr);
    if (!dest)
        return false;
    const bool ready = takesJobs(*dest);
    cupsFreeDests(1, dest);
    return ready;
}

bool outputReachable(const wxPrintData& data)
{
    return printsToFileItself(data) || defaultPrinterKnown();
}

PrintResult printOut(wxPrintDialogData& data, wxWindow* parent, wxPrintout* printout, bool prompt)
{
    return printOut(data, parent, printout, prompt,
                    prompt || outputReachable(data.GetPrintData()));
}

PrintResult printOut(wxPrintDialogData& data, wxWindow* parent, wxPrintout* printout, bool prompt,
                     bool reachable)
{
    if (!prompt && !reachable) {
        DBG_trace("VORK_PRINT", "printOut no printer\n");
        return {false, wxPRINTER_ERROR};
    }
    wxPrinter printer(&data);
    if (printer.Print(parent, printout, prompt))
        return {true, wxPRINTER_NO_ERROR};
    return {false, wxPrinter::GetLastError()};
}

} // namespace report
