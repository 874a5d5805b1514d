// Start-up benchmark: time from spawning a program to the mapping of its
// main window, and its peak memory, for three programs run in turns on the
// same X display: the real program, the window floor (the same window tree
// from stock wxWidgets calls alone) and a minimal wx program showing one
// frame. Each run starts in a scratch folder of its own (a copy of Data/
// beside run/, and its own HOME), so runs sharing a machine never collide.
// The first round is a warm-up and is not counted: the first program on a
// fresh X server loads the GL library, and it makes the help book's cache.
//
// usage: bench_startup [--callgrind] [runs] [program]   (DISPLAY must be set)
//   program: another build of the real program to measure (default: this build's)
//   --callgrind: run each program under callgrind and count the instructions
//     it runs until its main window is mapped (for a machine too busy for
//     times); the program is stopped there, so no memory figures.

#include "bench/spread.h"
#include "support/product.h"
#include "tests/harness/child_process.h"
#include "tests/harness/scratch_folder.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bench::Spread;
using bench::spread;

struct Result {
    double ms = -1;
    double rssMb = 0;
    double minstr = 0; // millions of instructions, with --callgrind
};

bool callgrind = false;

// The instruction count of a callgrind output file ("summary:" line).
double instructionsIn(const fs::path& file)
{
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f)
        return 0;
    char line[512];
    double total = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "summary:", 8) == 0 || std::strncmp(line, "totals:", 7) == 0)
            total = std::atof(line + (line[0] == 's' ? 8 : 7));
    std::fclose(f);
    return total;
}

// Windows come and go while we ask for their names; an error about a window
// that is gone is no reason to stop.
int xErrors = 0;
int onXError(Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}

bool titled(Display* dpy, Window w, const char* title)
{
    char* name = nullptr;
    bool match = false;
    if (XFetchName(dpy, w, &name) && name) {
        match = std::strcmp(name, title) == 0;
        XFree(name);
    }
    return match;
}

void sendClose(Display* dpy, Window w)
{
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    XFlush(dpy);
}

// A folder laid out as the program expects: Data/, run/, home/.
fs::path makeScratch(const fs::path& data, scratch::HelpCache cache)
{
    const fs::path root =
        scratch::makeProgramFolder("lumora-startup", data, fs::temp_directory_path(), cache);
    if (root.empty()) {
        std::perror("mkdtemp");
        std::exit(2);
    }
    return root;
}

Result runOnce(Display* dpy, const std::string& program, const fs::path& root, const char* title)
{
    Window rootWindow = DefaultRootWindow(dpy);
    XSelectInput(dpy, rootWindow, SubstructureNotifyMask);
    XSync(dpy, True);

    ChildOptions options;
    options.env["HOME"] = (root / "home").string();
    options.dir = (root / "run").string();
    options.stdoutFile = options.stderrFile = "/dev/null";
    if (callgrind) {
        options.argv = {"valgrind", "--tool=callgrind", "-q",
                        "--callgrind-out-file=" + (root / "callgrind.out").string()};
        options.searchPath = true;
    }
    options.argv.push_back(program);
    const auto start = std::chrono::steady_clock::now();
    ChildProcess child(options);
    Result r;
    if (!child.started()) {
        // Under callgrind it is valgrind that did not start, most likely not installed.
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n",
                     callgrind ? "valgrind (needed by --callgrind)" : program.c_str(),
                     std::strerror(child.startError()));
        std::exit(2);
    }

    Window main = 0;
    const auto deadline = start + std::chrono::seconds(callgrind ? 300 : 30);
    while (!main && std::chrono::steady_clock::now() < deadline) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && titled(dpy, ev.xmap.window, title)) {
                main = ev.xmap.window;
                r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                 start)
                           .count();
            }
        }
        if (!main)
            usleep(200);
    }
    if (callgrind && main) {
        // Stopped where the count ends; callgrind writes its file on the way out.
        child.endWith(SIGTERM);
        r.minstr = instructionsIn(root / "callgrind.out") / 1e6;
        if (r.minstr <= 0) {
            std::fprintf(stderr, "bench_startup: valgrind wrote no instruction count for %s\n",
                         program.c_str());
            r.ms = -1;
        }
        XSelectInput(dpy, rootWindow, NoEventMask);
        return r;
    }
    usleep(300 * 1000); // let it paint and settle before it is closed
    if (main)
        sendClose(dpy, main);
    if (child.waitForExit(4000) < 0)
        child.endWith(SIGKILL);
    r.rssMb = child.usage().ru_maxrss / 1024.0;
    XSelectInput(dpy, rootWindow, NoEventMask);
    return r;
}

struct Side {
    const char* name;
    std::string program;
    const char* title;
    std::vector<double> ms, mb, minstr;
    int failed = 0;
};

} // namespace

int main(int argc, char** argv)
{
    callgrind = argc > 1 && std::strcmp(argv[1], "--callgrind") == 0;
    if (callgrind) {
        --argc;
        ++argv;
    }
    const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : callgrind ? 3 : 10);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    XSetErrorHandler(onXError);
    const fs::path self = fs::canonical("/proc/self/exe").parent_path();
    std::vector<Side> sides = {
        {"lumora", argc > 2 ? fs::absolute(argv[2]).string() : std::string(LUMORA_PROGRAM),
         kFrameTitle, {}, {}, {}},
        {"window floor", (self / "bench_window_floor").string(), kFrameTitle, {}, {}, {}},
        {"minimal frame", (self / "bench_minimal_frame").string(), "Baseline", {}, {}, {}},
    };

    // The data every run copies; the warm-up round makes its help cache.
    const fs::path base = makeScratch(fs::path(LUMORA_SOURCE_DIR) / "Data", scratch::HelpCache::Drop);
    for (Side& s : sides)
        if (runOnce(dpy, s.program, base, s.title).ms < 0) {
            std::fprintf(stderr, "bench_startup: no main window from %s\n", s.program.c_str());
            fs::remove_all(base);
            XCloseDisplay(dpy);
            return 1;
        }
    for (int i = 0; i < runs; ++i)
        for (size_t k = 0; k < sides.size(); ++k) {
            // Each round starts with another side, so no side always follows the same one.
            Side& s = sides[(i + k) % sides.size()];
            const fs::path root = makeScratch(base / "Data", scratch::HelpCache::Keep);
            const Result r = runOnce(dpy, s.program, root, s.title);
            fs::remove_all(root);
            if (r.ms < 0) {
                ++s.failed;
                continue;
            }
            s.ms.push_back(r.ms);
            s.mb.push_back(r.rssMb);
            s.minstr.push_back(r.minstr);
        }
    fs::remove_all(base);
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    int failed = 0;
    for (const Side& s : sides)
        failed += s.failed;

    if (callgrind) {
        std::printf("instructions until the main window is mapped (callgrind), millions, %d runs "
                    "each in turns after a warm-up round\n",
                    runs);
        std::vector<Spread> count;
        for (const Side& s : sides) {
            count.push_back(spread(s.minstr));
            std::printf("  %-14s %8.1f / %8.1f / %8.1f\n", s.name, count.back().min,
                        count.back().median, count.back().max);
        }
        std::printf("  lumora / minimal frame: %.2f\n", ratio(count[0].median, count[2].median));
        std::printf("  lumora / window floor:  %.2f\n", ratio(count[0].median, count[1].median));
        std::printf("  window floor / minimal frame: %.2f\n",
                    ratio(count[1].median, count[2].median));
        XCloseDisplay(dpy);
        return failed ? 1 : 0;
    }

    std::printf("start-up to main window mapped, %d runs each in turns after a warm-up round\n",
                runs);
    std::printf("  %-14s %30s %30s\n", "", "time ms (min / median / max)",
                "peak memory MB (min / med / max)");
    std::vector<Spread> time, memory;
    for (const Side& s : sides) {
        time.push_back(spread(s.ms));
        memory.push_back(spread(s.mb));
        std::printf("  %-14s %8.1f / %8.1f / %8.1f   %8.1f / %8.1f / %8.1f%s\n", s.name,
                    time.back().min, time.back().median, time.back().max, memory.back().min,
                    memory.back().median, memory.back().max,
                    s.failed ? "  (some runs showed no window)" : "");
    }
    std::printf("  lumora / minimal frame: time %.2f (at the minimum %.2f), memory %.2f\n",
                ratio(time[0].median, time[2].median), ratio(time[0].min, time[2].min),
                ratio(memory[0].median, memory[2].median));
    std::printf("  lumora / window floor:  time %.2f (at the minimum %.2f), memory %.2f\n",
                ratio(time[0].median, time[1].median), ratio(time[0].min, time[1].min),
                ratio(memory[0].median, memory[1].median));
    std::printf("  window floor / minimal frame: time %.2f, memory %.2f\n",
                ratio(time[1].median, time[2].median), ratio(memory[1].median, memory[2].median));
    if (xErrors)
        std::printf("  (%d X errors about windows that had gone, ignored)\n", xErrors);
    XCloseDisplay(dpy);
    return failed ? 1 : 0;
}
