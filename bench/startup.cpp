// Start-up benchmark: time from spawning a program to the mapping of its
// main window, and its peak memory, for the real program and for a minimal
// wx program showing one frame, run alternately on the same X display.
//
// usage: bench_startup [runs]   (DISPLAY must be set; run from anywhere)

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Result {
    double ms = -1;
    long rssKb = 0;
};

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

Result runOnce(Display* dpy, const std::string& program, const std::string& dir, const char* title)
{
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, True);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);

    Result r;
    Window main = 0;
    const auto deadline = start + std::chrono::seconds(30);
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
            usleep(500);
    }
    usleep(300 * 1000); // let it settle before it is closed
    if (main)
        sendClose(dpy, main);
    int status = 0;
    rusage usage{};
    for (int i = 0; i < 200 && wait4(pid, &status, WNOHANG, &usage) == 0; ++i)
        usleep(20 * 1000);
    if (wait4(pid, &status, WNOHANG, &usage) == 0) {
        kill(pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    r.rssKb = usage.ru_maxrss;
    XSelectInput(dpy, root, NoEventMask);
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path self = fs::canonical("/proc/self/exe").parent_path();
    const std::string baseline = (self / "bench_minimal_frame").string();
    const std::string program = std::string(LUMORA_PROGRAM);
    // A scratch home so the help controller's settings stay out of the user's.
    const std::string home = (fs::temp_directory_path() / "lumora-bench-home").string();
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    const std::string runDir = fs::path(LUMORA_PROGRAM).parent_path().string();

    std::vector<double> msProgram, msBaseline, rssProgram, rssBaseline;
    for (int i = 0; i < runs; ++i) {
        const Result b = runOnce(dpy, baseline, runDir, "Baseline");
        const Result p = runOnce(dpy, program, runDir, "Morvane    Lumora");
        msBaseline.push_back(b.ms);
        rssBaseline.push_back(b.rssKb / 1024.0);
        msProgram.push_back(p.ms);
        rssProgram.push_back(p.rssKb / 1024.0);
    }
    const double mp = median(msProgram), mb = median(msBaseline);
    const double rp = median(rssProgram), rb = median(rssBaseline);
    std::printf("runs: %d each, alternately\n", runs);
    std::printf("start-up to main window mapped: lumora %.1f ms, minimal %.1f ms, ratio %.2f\n",
                mp, mb, mp / mb);
    std::printf("peak memory: lumora %.1f MB, minimal %.1f MB, ratio %.2f\n", rp, rb, rp / rb);
    XCloseDisplay(dpy);
    return 0;
}
