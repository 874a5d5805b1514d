#include "report/printer_access.h"

#include "support/dbg.h"
#include "support/gtk_platform.h"

#include <wx/print.h>
#include <wx/utils.h>

// Declarations only: the library is loaded when a printer is first asked
// for, so a start-up does not pay for it and its seventeen libraries, and a
// machine without it still starts.
#include <cups/cups.h>

#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <sys/socket.h>

namespace report {

namespace {

// Long enough for a local or near print server, short enough for a person
// who pressed Print.
constexpr int kConnectWaitMs = 3000;
constexpr double kRequestWaitSeconds = 3.0;

// The print service's library, opened for one question. It stays mapped
// after the last close (RTLD_NODELETE): later questions find it loaded, and
// nothing of it is unmapped while its own threads or handlers may run.
class CupsLibrary {
public:
    explicit CupsLibrary(const char* name)
        : m_handle(dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
    {
        m_ok = m_handle && resolve(connect, "httpConnect2") && resolve(close, "httpClose") &&
               resolve(setTimeout, "httpSetTimeout") && resolve(server, "cupsServer") &&
               resolve(port, "ippPort") && resolve(encryption, "cupsEncryption") &&
               resolve(namedDest, "cupsGetNamedDest") && resolve(freeDests, "cupsFreeDests") &&
               resolve(getOption, "cupsGetOption");
        if (!m_handle)
            DBG_trace("VORK_PRINT", "CupsLibrary no %s\n", name);
    }
    ~CupsLibrary()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    CupsLibrary(const CupsLibrary&) = delete;
    CupsLibrary& operator=(const CupsLibrary&) = delete;

    bool ok() const { return m_ok; }

    decltype(&httpConnect2) connect = nullptr;
    decltype(&httpClose) close = nullptr;
    decltype(&httpSetTimeout) setTimeout = nullptr;
    decltype(&cupsServer) server = nullptr;
    decltype(&ippPort) port = nullptr;
    decltype(&cupsEncryption) encryption = nullptr;
    decltype(&cupsGetNamedDest) namedDest = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;

private:
    template <class F>
    bool resolve(F*& function, const char* symbol)
    {
        function = reinterpret_cast<F*>(dlsym(m_handle, symbol));
        return function != nullptr;
    }

    void* m_handle;
    bool m_ok = false;
};

// A stopped printer keeps a job waiting, and one that refuses jobs drops
// it, with nobody told: neither is a printer to print to now.
bool takesJobs(const CupsLibrary& cups, const cups_dest_t& dest)
{
    const char* state = cups.getOption("printer-state", dest.num_options, dest.options);
    const char* accepting =
        cups.getOption("printer-is-accepting-jobs", dest.num_options, dest.options);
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
    return defaultPrinterKnown(kCupsLibrary);
}

bool defaultPrinterKnown(const char* cupsLibrary)
{
    const CupsLibrary cups(cupsLibrary);
    if (!cups.ok())
        return false;
    // The server comes from cupsServer(), which honours CUPS_SERVER and the
    // client configuration.
    const auto close = [&cups](http_t* http) { cups.close(http); };
    std::unique_ptr<http_t, decltype(close)> http(
        cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1,
                     kConnectWaitMs, nullptr),
        close);
    if (!http)
        return false;
    // Without a callback a request that outlasts the wait fails.
    cups.setTimeout(http.get(), kRequestWaitSeconds, nullptr, nullptr);
    cups_dest_t* dest = cups.namedDest(http.get(), nullptr, nullptr);
    if (!dest)
        return false;
    const bool ready = takesJobs(cups, *dest);
    cups.freeDests(1, dest);
    return ready;
}

bool outputReachable(const wxPrintData& data)
{
    return printsToFileItself(data) || defaultPrinterKnown();
}

PrintResult printOut(wxPrintDialogData& data, wxWindow* parent, wxPrintout* printout, bool prompt)
{
    bool reachable = prompt;
    if (!prompt) {
        // The question may wait seconds for the print server: the menu that
        // was chosen goes first, and the pointer says the program is busy.
        drawPendingNow();
        const wxBusyCursor busy;
        reachable = outputReachable(data.GetPrintData());
    }
    return printOut(data, parent, printout, prompt, reachable);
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
