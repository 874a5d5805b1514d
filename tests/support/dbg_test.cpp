#include "tests/harness/gui_test.h"

#include "support/dbg.h"
#include "support/utc_clock.h"

#include <wx/filefn.h>
#include <wx/textfile.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Each case runs in a fresh working directory.
class DebugFileTest : public ::testing::Test {
protected:
    gui::ScopedDataDir dir;
};

// Captures what the log writer prints on standard output.
std::string captureStdout(const std::function<void()>& body)
{
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    body();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// "H:M:S.MS" with whole numbers and no leading zeros, each in its range.
bool isStamp(const std::string& text)
{
    int parts[4];
    const int limits[4] = {23, 59, 59, 999};
    const char seps[4] = {':', ':', '.', '\0'};
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        size_t end = pos;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (end == pos || (end - pos > 1 && text[pos] == '0'))
            return false;
        parts[i] = std::stoi(text.substr(pos, end - pos));
        if (parts[i] > limits[i])
            return false;
        if (i < 3 && (end >= text.size() || text[end] != seps[i]))
            return false;
        pos = end + 1;
        if (i == 3 && end != text.size())
            return false;
    }
    return true;
}

} // namespace

TEST_F(DebugFileTest, StartCreatesAnEmptyFileWhenMissing)
{
    ASSERT_FALSE(wxFileExists("Debug.txt"));
    DBG_start();
    ASSERT_TRUE(wxFileExists("Debug.txt"));
    EXPECT_EQ(gui::readBytes("Debug.txt"), "");
}

TEST_F(DebugFileTest, StartLeavesAnExistingFileByteForByte)
{
    const std::string before = "first line\r\nsecond\nno end";
    gui::writeBytes("Debug.txt", before);
    DBG_start();
    EXPECT_EQ(gui::readBytes("Debug.txt"), before);
}

TEST_F(DebugFileTest, TraceWritesNothing)
{
    const std::string out = captureStdout([] { DBG_trace("VORK0101", "C01_OnOpen %d %s\n", 1, "x"); });
    EXPECT_EQ(out, "");
    EXPECT_FALSE(wxFileExists("Debug.txt"));
}

TEST_F(DebugFileTest, FileTargetAppendsOneCrLfLine)
{
    gui::writeBytes("Debug.txt", "old one\r\nold two\n");
    const std::string out = captureStdout([] { DBG_write("VORK0101", 2, "count %d", 42); });
    EXPECT_EQ(out, "");
    const std::string after = gui::readBytes("Debug.txt");
    const std::string prefix = "old one\r\nold two\n";
    ASSERT_EQ(after.compare(0, prefix.size(), prefix), 0) << after;
    const std::string line = after.substr(prefix.size());
    const auto blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos) << line;
    EXPECT_TRUE(isStamp(line.substr(0, blank))) << line;
    EXPECT_EQ(line.substr(blank), " VORK0101 count 42\r\n");
}

TEST_F(DebugFileTest, ConsoleTargetWritesStampTagAndMessageWithoutLineEnd)
{
    const std::string out = captureStdout([] { DBG_write("GS_NUMBER", 1, "value %s", "x"); });
    const auto blank = out.find(' ');
    ASSERT_NE(blank, std::string::npos) << out;
    EXPECT_TRUE(isStamp(out.substr(0, blank))) << out;
    EXPECT_EQ(out.substr(blank), " GS_NUMBER value x");
    EXPECT_FALSE(wxFileExists("Debug.txt"));
}

TEST_F(DebugFileTest, BothTargetsWriteConsoleThenFile)
{
    const std::string out = captureStdout([] { DBG_writeBoth("VORK_PRINT", "both %d", 3); });
    EXPECT_NE(out.find("VORK_PRINT both 3"), std::string::npos) << out;
    EXPECT_NE(gui::readBytes("Debug.txt").find("VORK_PRINT both 3\r\n"), std::string::npos);
}

TEST_F(DebugFileTest, TargetsOtherThanOneToThreeWriteNothing)
{
    for (int target : {0, 4, -1}) {
        const std::string out = captureStdout([&] { DBG_writeTo("VORK0101", target, "nothing"); });
        EXPECT_EQ(out, "") << target;
        EXPECT_FALSE(wxFileExists("Debug.txt")) << target;
    }
}

TEST_F(DebugFileTest, PercentInMessageOrTagIsKept)
{
    const std::string out = captureStdout([] {
        DBG_writeTo("TAG%d", 3, "%s", "100% sure %d");
        DBG_writeBoth("T%s", "%s", "50%");
        DBG_write("X%", 1, "ok %%");
    });
    EXPECT_NE(out.find("TAG%d 100% sure %d"), std::string::npos) << out;
    EXPECT_NE(out.find("T%s 50%"), std::string::npos) << out;
    EXPECT_NE(out.find("X% ok %"), std::string::npos) << out;
    const std::string file = gui::readBytes("Debug.txt");
    EXPECT_NE(file.find("TAG%d 100% sure %d\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("T%s 50%\r\n"), std::string::npos) << file;
}

TEST_F(DebugFileTest, LongMessageIsCutToTheBuffer)
{
    const std::string longText(1000, 'a');
    const std::string out = captureStdout([&] { DBG_writeTo("T", 1, "%s%s", longText.c_str(), "END"); });
    const auto blank = out.find(" T ");
    ASSERT_NE(blank, std::string::npos);
    EXPECT_EQ(out.substr(blank + 3), std::string(DBG_MESSAGE_BUFFER - 1, 'a'));
}

TEST_F(DebugFileTest, OpenFileWithoutKeepEmptiesMemoryOnly)
{
    const std::string five = "1\r\n2\r\n3\r\n4\r\n5\r\n";
    gui::writeBytes("five.txt", five);
    wxTextFile* slot = nullptr;
    ASSERT_TRUE(DBG_openFile(&slot, "five.txt", false));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->GetLineCount(), 0u);
    EXPECT_EQ(gui::readBytes("five.txt"), five);

    // A second call replaces the object in the slot.
    ASSERT_TRUE(DBG_openFile(&slot, "five.txt", true));
    EXPECT_EQ(slot->GetLineCount(), 5u);
    delete slot;
}

TEST(UtcClock, SplitsMillisecondsOfTheDay)
{
    struct Case {
        long long ms;
        int h, m, s, milli;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {((9 * 60 + 5) * 60 + 3) * 1000LL + 7, 9, 5, 3, 7},
        {((9 * 60 + 5) * 60 + 3) * 1000LL + 700, 9, 5, 3, 700},
        {86400000LL * 365 + 86399999, 23, 59, 59, 999},
        {-1, 23, 59, 59, 999},
    };
    for (const Case& c : cases) {
        const UtcTimeOfDay t = utcTimeOfDayFromEpochMs(c.ms);
        EXPECT_EQ(t.hour, c.h) << c.ms;
        EXPECT_EQ(t.minute, c.m) << c.ms;
        EXPECT_EQ(t.second, c.s) << c.ms;
        EXPECT_EQ(t.millisecond, c.milli) << c.ms;
    }
}
