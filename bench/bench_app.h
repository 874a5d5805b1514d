#pragma once

// Starts the whole program in a benchmark process: a scratch copy of Data/
// beside a run/ folder, in a folder of the run's own (two runs on a machine
// never share one), wx started without a main loop, OnInit run.

#include "bench/spread.h"
#include "planner/c01.h"
#include "tests/harness/scratch_folder.h"

#include <wx/html/helpctrl.h>
#include <wx/init.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace bench {

template <class F>
double timeMs(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

class App {
public:
    App(int argc, char** argv, const char* name)
    {
        namespace fs = std::filesystem;
        const fs::path folder =
            scratch::makeProgramFolder(name, fs::path(LUMORA_SOURCE_DIR) / "Data");
        if (folder.empty()) {
            std::perror("mkdtemp");
            return;
        }
        m_scratch = folder.string();
        fs::current_path(folder / "run");
        setenv("HOME", (folder / "home").c_str(), 1);
        m_app = new C01;
        wxApp::SetInstance(m_app);
        int one = 1;
        char* wxArgs[] = {argc > 0 ? argv[0] : nullptr, nullptr};
        m_ok = wxEntryStart(one, wxArgs);
        if (m_ok)
            m_app->OnInit();
        else
            std::fprintf(stderr, "cannot start wx (is DISPLAY set?)\n");
    }
    ~App()
    {
        if (m_ok) {
            m_app->mpHelp.reset();
            for (wxWindow* w : wxTopLevelWindows)
                w->Destroy();
            m_app->OnExit();
            wxEntryCleanup();
        }
        if (!m_scratch.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_scratch, ignored);
        }
    }
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    bool ok() const { return m_ok; }
    C01& operator*() const { return *m_app; }
    C01* operator->() const { return m_app; }

private:
    std::string m_scratch;
    C01* m_app = nullptr;
    bool m_ok = false;
};

} // namespace bench
