#include "report/printer_access.h"

#include "support/dbg.h"
#include "support/gtk_platform.h"

#include <wx/print.h>
#include <wx/utils.h>

// Declarations only: the library is loaded when a printer is first asked
// for, so a start-up does not pay for it and its seventeen libraries, and a
// machine without it still starts.
#include <cups/cups.h>

#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <future>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <system_error>
#include <thread>

namespace report {

namespace {

// Long enough for a local or near print server, short enough for a person
// who pressed Print.
constexpr int kConnectWaitMs = 3000;
constexpr double kRequestWaitSeconds = 3.0;

// How long Print waits for the answer, the window drawing meanwhile; a
// question that takes longer goes on by itself and its answer is dropped.
constexpr std::chrono::milliseconds kAnswerWait{2000};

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

namespace {

// Where the print service is, as the asking thread's client settings have
// it (a program may set them for a thread of its own).
struct Server {
    std::string host;
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
};

bool defaultPrinterTakesJobs(const CupsLibrary& cups, const Server& server)
{
    const auto close = [&cups](http_t* http) { cups.close(http); };
    std::unique_ptr<http_t, decltype(close)> http(
        cups.connect(server.host.c_str(), server.port, nullptr, AF_UNSPEC, server.encryption, 1,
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

std::future<bool> answered(bool answer)
{
    std::promise<bool> promise;
    promise.set_value(answer);
    return promise.get_future();
}

// Asks the question on a thread of its own: a print server that takes the
// connection and never answers held the window still for four seconds.
// The thread may outlive the answer's future and ends by itself.
std::future<bool> askDefaultPrinter(const char* cupsLibrary)
{
    auto cups = std::make_shared<const CupsLibrary>(cupsLibrary);
    if (!cups->ok())
        return answered(false);
    // cupsServer() honours CUPS_SERVER and the client configuration.
    const Server server{cups->server(), cups->port(), cups->encryption()};
    // The thread holds all it uses, the library included (which is never
    // unmapped), so it may outlive the caller's wait and the program's end.
    auto promise = std::make_shared<std::promise<bool>>();
    std::future<bool> answer = promise->get_future();
    try {
        std::thread([cups, server, promise] {
            promise->set_value(defaultPrinterTakesJobs(*cups, server));
        }).detach();
    } catch (const std::system_error&) {
        DBG_trace("VORK_PRINT", "askDefaultPrinter no thread\n");
        promise->set_value(false);
    }
    return answer;
}

// Waits at most bound for the answer while the windows draw what they have
// to (no click or key is taken meanwhile); false when no answer came.
bool answerWhileDrawing(std::future<bool>& answer, std::chrono::milliseconds bound)
{
    const auto end = std::chrono::steady_clock::now() + bound;
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
        if (std::chrono::steady_clock::now() >= end) {
            DBG_trace("VORK_PRINT", "answerWhileDrawing no answer\n");
            return false;
        }
        drawPendingNow();
    }
    return answer.get();
}

} // namespace

bool defaultPrinterKnown()
{
    return defaultPrinterKnown(kCupsLibrary);
}

bool defaultPrinterKnown(const char* cupsLibrary)
{
    return askDefaultPrinter(cupsLibrary).get();
}

bool outputReachable(const wxPrintData& data)
{
    return printsToFileItself(data) || defaultPrinterKnown();
}

PrintResult printOut(wxPrintDialogData& data, wxWindow* parent, wxPrintout* printout, bool prompt)
{
    if (prompt)
        return printOut(data, parent, printout, prompt, true);
    // The menu that was chosen goes first; the pointer says the program is
    // busy while the printer is asked and while the job is made (seconds
    // for a long plan), and the window keeps drawing while the print
    // server is waited for.
    drawPendingNow();
    const wxBusyCursor busy;
    bool reachable = printsToFileItself(data.GetPrintData());
    if (!reachable) {
        std::future<bool> known = askDefaultPrinter(kCupsLibrary);
        reachable = answerWhileDrawing(known, kAnswerWait);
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
