// A save killed or stopped at any instant, by a child that saves plans in a
// loop: the plan holds the old content or the new one, and what the killed
// saves left goes with the next save. Hundreds of child processes: kept
// apart from the tests that run in an instant.

#include "tests/harness/child_process.h"
#include "tests/harness/gui_test.h"
#include "tests/planner/plan_file_fixture.h"

#include "planner/plan_file.h"

#include <wx/filename.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

using plan_files::folderNames;
using plan_files::kMoonBytes;
using plan_files::moonOverHarbour;
using plan_files::PlanFileTest;

namespace {

// Save number n (from 1) of the crash test: a megabyte-long title and
// thousands of days off, odd and even saves differing in every line and in
// length.
PlanFileData crashPlan(int n)
{
    const bool odd = n % 2 != 0;
    PlanFileData plan;
    plan.title = wxString(std::size_t{1} << 20, odd ? 'a' : 'b');
    plan.startPage = odd ? 1 : 2;
    plan.endPage = odd ? 5000 : 4999;
    plan.startSerial = odd ? 38233.5 : 38234.5;
    plan.finishSerial = odd ? 48233.5 : 48234.5;
    plan.daysOff = {0, 0};
    for (int key = 1; key <= (odd ? 3000 : 4000); ++key)
        plan.daysOff.push_back(odd ? key : key + 10000);
    return plan;
}

// The crash test's child, saving the bytes of two files over a plan by
// turns until it is killed; its stdout comes back through a pipe.
class SavingChild : public ChildProcess {
public:
    SavingChild(const wxString& path, const wxString& first, const wxString& second)
        : ChildProcess(options(path, first, second))
    {
    }
    // Waits for the child's first byte ("r": about to save).
    bool ready()
    {
        pollfd p{output(), POLLIN, 0};
        char c = 0;
        return started() && poll(&p, 1, 20000) == 1 && read(output(), &c, 1) == 1 && c == 'r';
    }
    // Lets it go on, and answers once it has completed one more save.
    bool resumeForASave()
    {
        char buf[4096];
        pollfd p{output(), POLLIN, 0};
        while (poll(&p, 1, 0) == 1 && read(output(), buf, sizeof buf) > 0) {
        }
        char c = 0;
        return resume() && poll(&p, 1, 20000) == 1 && read(output(), &c, 1) == 1 && c == 's';
    }
    // Kills it and answers how many saves it had completed.
    long killNow()
    {
        endWith(SIGKILL);
        long saves = 0;
        char buf[4096];
        ssize_t n;
        while ((n = read(output(), buf, sizeof buf)) > 0)
            saves += std::count(buf, buf + n, 's');
        return saves;
    }

private:
    static ChildOptions options(const wxString& path, const wxString& first,
                                const wxString& second)
    {
        ChildOptions o;
        o.argv = {PLAN_SAVE_CHILD, path.utf8_string(), first.utf8_string(), second.utf8_string()};
        o.stdoutPipe = true;
        return o;
    }
};

} // namespace

// A child saves a large plan over a plan by turns; it is killed at random
// instants. Each time the plan holds the old content or the new one, byte
// for byte, and the next save works.
TEST_F(PlanFileTest, ASaveKilledAtAnyInstantLeavesTheOldOrTheNewPlan)
{
    const wxString path = planFilePath("crash");
    const std::string saves[2] = {planFileBytes(crashPlan(1)), planFileBytes(crashPlan(2))};
    // The child's contents wait outside the plans' folder.
    const wxString first = dir.runDir() + "/first", second = dir.runDir() + "/second";
    gui::writeBytes(first, saves[0]);
    gui::writeBytes(second, saves[1]);
    std::string previous = kMoonBytes;
    gui::writeBytes(path, previous);

    // Kills fall anywhere in the first two saves.
    std::vector<double> took;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(writePlanBytes(planFilePath("timing"), saves[0]).written);
        const std::chrono::duration<double, std::micro> us =
            std::chrono::steady_clock::now() - start;
        took.push_back(us.count());
    }
    wxRemoveFile(planFilePath("timing"));
    std::sort(took.begin(), took.end());
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delayUs(0, static_cast<long>(2 * took[1]));
    RecordProperty("seed", std::to_string(seed));

    int keptOld = 0, tookNew = 0, leftOver = 0;
    const int kills = 200;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE(::testing::Message() << "kill " << round << ", seed " << seed);
        SavingChild child(path, first, second);
        ASSERT_TRUE(child.ready());
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        const long done = child.killNow();

        const std::string& old = done == 0 ? previous : saves[(done - 1) % 2];
        const std::string& next = saves[done % 2];
        const std::string now = gui::readBytes(path);
        ASSERT_TRUE(now == old || now == next)
            << "after " << done << " saves the plan holds " << now.size() << " bytes";
        ++(now == old ? keptOld : tookNew);

        for (const wxString& name : folderNames(books())) {
            if (name == ".gitkeep" || name == "crash.vrk")
                continue;
            EXPECT_TRUE(name.StartsWith(kPlanTempPrefix)) << name;
            EXPECT_FALSE(name.EndsWith(".vrk")) << name;
            ++leftOver;
        }

        PlanFileData after = moonOverHarbour();
        after.title = wxString::Format("after kill %d", round);
        ASSERT_TRUE(writePlanFile(path, after).written);
        previous = planFileBytes(after);
        ASSERT_EQ(gui::readBytes(path), previous);
        // The killed save's temporary file went with this one.
        ASSERT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "crash.vrk"}));
    }
    std::printf("%d kills (a save took %.1f ms): old content %d, new %d, temporary files left %d\n",
                kills, took[1] / 1000, keptOld, tookNew, leftOver);
    // Else no kill fell inside a save, and nothing was tested.
    EXPECT_GT(leftOver, 0);
}

namespace {

std::vector<wxString> temporaryFiles(const wxString& folder)
{
    std::vector<wxString> names = folderNames(folder);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const wxString& n) { return !n.StartsWith(kPlanTempPrefix); }),
                names.end());
    return names;
}

// Stops the child inside the write of a save (a temporary file beside the
// ones known, with bytes in it, is its own); answers that file's name (""
// when no stop fell there).
wxString stopInsideASave(SavingChild& child, const wxString& folder,
                         const std::vector<wxString>& known)
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (!child.stop())
            return "";
        for (const wxString& name : temporaryFiles(folder))
            if (std::find(known.begin(), known.end(), name) == known.end() &&
                wxFileName::GetSize(folder + "/" + name) > 0)
                return name;
        child.resumeForASave();
    }
    return "";
}

} // namespace

// The next save removes what killed saves left, and not the file of a
// save that is still going on (its child stopped inside the write).
TEST_F(PlanFileTest, ASaveRemovesTheFilesOfKilledSavesOnly)
{
    const std::string saves[2] = {planFileBytes(crashPlan(1)), planFileBytes(crashPlan(2))};
    const wxString first = dir.runDir() + "/first", second = dir.runDir() + "/second";
    gui::writeBytes(first, saves[0]);
    gui::writeBytes(second, saves[1]);

    SavingChild running(planFilePath("running"), first, second);
    ASSERT_TRUE(running.ready());
    const wxString runningFile = stopInsideASave(running, books(), {});
    ASSERT_FALSE(runningFile.empty());
    const std::string partial = gui::readBytes(books() + "/" + runningFile);

    // This one's saves leave the stopped one's file too.
    SavingChild killed(planFilePath("killed"), first, second);
    ASSERT_TRUE(killed.ready());
    const wxString killedFile = stopInsideASave(killed, books(), {runningFile});
    ASSERT_FALSE(killedFile.empty());
    killed.killNow();
    ASSERT_EQ(temporaryFiles(books()).size(), 2u);

    ASSERT_TRUE(writePlanFile(planFilePath("next"), moonOverHarbour()).written);
    EXPECT_EQ(temporaryFiles(books()), (std::vector<wxString>{runningFile}));
    EXPECT_EQ(gui::readBytes(books() + "/" + runningFile), partial);

    // The stopped save goes on and ends well.
    ASSERT_TRUE(running.resumeForASave());
    running.stop();
    const std::string now = gui::readBytes(planFilePath("running"));
    EXPECT_TRUE(now == saves[0] || now == saves[1]) << now.size() << " bytes";
    EXPECT_EQ(gui::readBytes(planFilePath("next")), kMoonBytes);
}
