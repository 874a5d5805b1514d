/*
 * Tests the debug log writer: starting the log file, the trace call, the write calls with their
 * numbered targets, opening a text file, and splitting epoch milliseconds into a UTC time of day.
 * Each fixture case gets a fresh working directory from gui::ScopedDataDir, so "Debug.txt" is
 * absent unless the case writes it with gui::writeBytes. Standard output is captured around each
 * call. Every line written is checked as a stamp, a blank, the tag and the message, followed by
 * CRLF only in the file; isStamp checks the stamp's shape without knowing the clock.
 */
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
    // Flushing first keeps anything printed earlier out of the capture.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    body();
    // Flushing again before reading makes sure output still buffered by the body lands in the
    // capture.
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

// "H:M:S.MS" with whole numbers and no leading zeros, each in its range.
bool isStamp(const std::string& text)
{
    // Each pass reads one run of digits into parts[i], checks it against limits[i], then expects
    // seps[i] after it; for example "12:5:30.250" gives 12, 5, 30 and 250 and passes.
    int parts[4];
    const int limits[4] = {23, 59, 59, 999};
    const char seps[4] = {':', ':', '.', '\0'};
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        size_t end = pos;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // An empty run, or a run of two or more digits that starts with '0' (such as "05"), fails.
        if (end == pos || (end - pos > 1 && text[pos] == '0'))
            return false;
        // The run holds only digits here, so stoi gets a plain number.
        parts[i] = std::stoi(text.substr(pos, end - pos));
        // Caps each part: "24:0:0.0" fails on the hour and "1:2:3.1000" fails on the milliseconds.
        if (parts[i] > limits[i])
            return false;
        // The first three parts must be followed by ':', ':' and '.' in turn; text that ends early
        // fails.
        if (i < 3 && (end >= text.size() || text[end] != seps[i]))
            return false;
        // Moves past the separator to the start of the next run.
        pos = end + 1;
        // The milliseconds must run to the very end, so "1:2:3.4x" fails.
        if (i == 3 && end != text.size())
            return false;
    }
    return true;
}

} // namespace

// In the fresh directory the file is missing, so DBG_start must create it with no bytes.
TEST_F(DebugFileTest, StartCreatesAnEmptyFileWhenMissing)
{
    ASSERT_FALSE(wxFileExists("Debug.txt"));
    DBG_start();
    ASSERT_TRUE(wxFileExists("Debug.txt"));
    EXPECT_EQ(gui::readBytes("Debug.txt"), "");
}

TEST_F(DebugFileTest, StartLeavesAnExistingFileByteForByte)
{
    // Mixed line ends and a last line with no end show that DBG_start neither rewrites nor appends
    // to an existing file.
    const std::string before = "first line\r\nsecond\nno end";
    gui::writeBytes("Debug.txt", before);
    DBG_start();
    EXPECT_EQ(gui::readBytes("Debug.txt"), before);
}

TEST_F(DebugFileTest, TraceWritesNothing)
{
    // The trace call is given a format and arguments, yet neither standard output nor the file may
    // receive anything.
    const std::string out = captureStdout([] { DBG_trace("VORK0101", "C01_OnOpen %d %s\n", 1, "x"); });
    EXPECT_EQ(out, "");
    EXPECT_FALSE(wxFileExists("Debug.txt"));
}

TEST_F(DebugFileTest, FileTargetAppendsOneCrLfLine)
{
    // The old bytes end with a bare LF, so the new line can follow directly and must not disturb
    // them.
    gui::writeBytes("Debug.txt", "old one\r\nold two\n");
    // Target 2 writes only to the file, so the console stays empty.
    const std::string out = captureStdout([] { DBG_write("VORK0101", 2, "count %d", 42); });
    EXPECT_EQ(out, "");
    const std::string after = gui::readBytes("Debug.txt");
    const std::string prefix = "old one\r\nold two\n";
    ASSERT_EQ(after.compare(0, prefix.size(), prefix), 0) << after;
    const std::string line = after.substr(prefix.size());
    // The first blank separates the stamp from the rest; what follows it must be exactly tag,
    // message and CRLF.
    const auto blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos) << line;
    EXPECT_TRUE(isStamp(line.substr(0, blank))) << line;
    EXPECT_EQ(line.substr(blank), " VORK0101 count 42\r\n");
}

TEST_F(DebugFileTest, ConsoleTargetWritesStampTagAndMessageWithoutLineEnd)
{
    // Target 1 writes only to the console, with no line end, and creates no file.
    const std::string out = captureStdout([] { DBG_write("GS_NUMBER", 1, "value %s", "x"); });
    const auto blank = out.find(' ');
    ASSERT_NE(blank, std::string::npos) << out;
    EXPECT_TRUE(isStamp(out.substr(0, blank))) << out;
    EXPECT_EQ(out.substr(blank), " GS_NUMBER value x");
    EXPECT_FALSE(wxFileExists("Debug.txt"));
}

TEST_F(DebugFileTest, BothTargetsWriteConsoleThenFile)
{
    // The both-targets call puts the same text on the console and, with CRLF, into the file.
    const std::string out = captureStdout([] { DBG_writeBoth("VORK_PRINT", "both %d", 3); });
    EXPECT_NE(out.find("VORK_PRINT both 3"), std::string::npos) << out;
    EXPECT_NE(gui::readBytes("Debug.txt").find("VORK_PRINT both 3\r\n"), std::string::npos);
}

TEST_F(DebugFileTest, TargetsOtherThanOneToThreeWriteNothing)
{
    // Targets 1 to 3 are the only ones that write; 0, 4 and -1 must leave both the console and the
    // file untouched.
    for (int target : {0, 4, -1}) {
        const std::string out = captureStdout([&] { DBG_writeTo("VORK0101", target, "nothing"); });
        EXPECT_EQ(out, "") << target;
        EXPECT_FALSE(wxFileExists("Debug.txt")) << target;
    }
}

TEST_F(DebugFileTest, PercentInMessageOrTagIsKept)
{
    const std::string out = captureStdout([] {
        // The tag and the formatted result are written as data: "%d" and "%s" inside them are not
        // expanded again, while "%%" in a format still becomes "%" through the formatting step.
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
    // 1000 'a' plus "END" overflows the message buffer, so only DBG_MESSAGE_BUFFER - 1 'a' remain
    // and "END" is lost.
    const std::string longText(1000, 'a');
    const std::string out = captureStdout([&] { DBG_writeTo("T", 1, "%s%s", longText.c_str(), "END"); });
    const auto blank = out.find(" T ");
    ASSERT_NE(blank, std::string::npos);
    EXPECT_EQ(out.substr(blank + 3), std::string(DBG_MESSAGE_BUFFER - 1, 'a'));
}

// What lands in "Debug.txt" for a file that may already hold bytes and a
// message that may not be plain ASCII: every older byte stays as it was,
// the new line starts on a line of its own, and a message cut at its limit
// loses no more than the character the limit would split.
TEST_F(DebugFileTest, NewLineKeepsOlderBytesAndWholeCharacters)
{
    // These lengths sit around a 199-byte message limit: for example, 197 'a' plus a two-byte
    // sequence is 199 bytes and fits, while 198 'a' plus the same sequence would end one byte past
    // the limit, so the whole sequence is dropped.
    const std::string a198(198, 'a'), a197(197, 'a'), a196(196, 'a'), a195(195, 'a');
    const std::string eAcute = "\xC3\xA9", euro = "\xE2\x82\xAC", face = "\xF0\x9F\x98\x80";
    const std::string bom = "\xEF\xBB\xBF";
    struct Case {
        const char* what;
        bool fileThere;
        std::string before;  // the file's bytes before the call
        std::string message; // what the format makes
        std::string kept;    // the file's bytes before the new line, after the call
        std::string written; // the message as the new line holds it
    } cases[] = {
        {"two-byte character split by the limit", false, "", a198 + eAcute, "", a198},
        {"two-byte character that just fits", false, "", a197 + eAcute, "", a197 + eAcute},
        {"three-byte character split after one byte", false, "", a198 + euro, "", a198},
        {"three-byte character split after two bytes", false, "", a197 + euro, "", a197},
        {"three-byte character that just fits", false, "", a196 + euro, "", a196 + euro},
        {"four-byte character split", false, "", a196 + face, "", a196},
        {"four-byte character that just fits", false, "", a195 + face, "", a195 + face},
        {"Latin-1 bytes are kept as they are", false, "", "caf\xE9 cr\xE8me", "",
         "caf\xE9 cr\xE8me"},
        {"a Latin-1 byte at the limit is no split character", false, "", a198 + "\xE9x", "",
         a198 + "\xE9"},
        {"a stray continuation byte at the limit", false, "", a198 + eAcute.substr(1) + "b", "",
         a198 + eAcute.substr(1)},
        {"last line without a line end", true, "old\r\nno end", "next", "old\r\nno end\r\n",
         "next"},
        {"last line ends with LF", true, "one\ntwo\n", "next", "one\ntwo\n", "next"},
        {"last line ends with a lone CR", true, "one\rtwo\r", "next", "one\rtwo\r", "next"},
        {"an empty file", true, "", "next", "", "next"},
        {"Latin-1 and mixed line ends stay", true, "caf\xE9\r\nna\xEFve\nend", "x",
         "caf\xE9\r\nna\xEFve\nend\r\n", "x"},
        {"a byte-order mark stays", true, bom + "first\r\n", "x", bom + "first\r\n", "x"},
        {"a file of a byte-order mark only", true, bom, "x", bom, "x"},
        {"a UTF-8 line stays", true, "\xE2\x82\xAC 5\r\n", "x", "\xE2\x82\xAC 5\r\n", "x"},
    };
    // SCOPED_TRACE labels every failure with the case's description.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Either writes the file's earlier bytes or removes any file left by the previous case, so
        // each case starts from its own state.
        if (c.fileThere)
            gui::writeBytes("Debug.txt", c.before);
        else if (wxFileExists("Debug.txt"))
            wxRemoveFile("Debug.txt");
        // Target 3 writes the same cut message to both the console and the file.
        const std::string out =
            captureStdout([&] { DBG_writeTo("VORK0101", 3, "%s", c.message.c_str()); });
        // The console text from the first blank on must match the file line without its CRLF.
        EXPECT_EQ(out.substr(out.find(' ')), " VORK0101 " + c.written) << "the console, cut alike";

        const std::string after = gui::readBytes("Debug.txt");
        // Guards the substr calls below against a file shorter than the bytes that should have
        // been kept.
        ASSERT_GE(after.size(), c.kept.size());
        EXPECT_EQ(after.substr(0, c.kept.size()), c.kept);
        const std::string line = after.substr(c.kept.size());
        const auto blank = line.find(' ');
        ASSERT_NE(blank, std::string::npos) << line;
        EXPECT_TRUE(isStamp(line.substr(0, blank))) << line;
        EXPECT_EQ(line.substr(blank), " VORK0101 " + c.written + "\r\n");
    }
}

TEST_F(DebugFileTest, OpenFileWithoutKeepEmptiesMemoryOnly)
{
    const std::string five = "1\r\n2\r\n3\r\n4\r\n5\r\n";
    gui::writeBytes("five.txt", five);
    // Ownership of the wxTextFile passes to the caller through unique_ptr; a null pointer would
    // mean the open failed.
    const std::unique_ptr<wxTextFile> emptied = DBG_openFile("five.txt", false);
    ASSERT_NE(emptied, nullptr);
    // Without keep, the loaded lines are cleared in memory only, and the bytes on disk stay the
    // same.
    EXPECT_EQ(emptied->GetLineCount(), 0u);
    EXPECT_EQ(gui::readBytes("five.txt"), five);

    // With keep the lines stay loaded.
    const std::unique_ptr<wxTextFile> kept = DBG_openFile("five.txt", true);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetLineCount(), 5u);
}

TEST(UtcClock, SplitsMillisecondsOfTheDay)
{
    struct Case {
        // Milliseconds since the epoch; each day is 86400000 of them.
        long long ms;
        int h, m, s, milli;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {((9 * 60 + 5) * 60 + 3) * 1000LL + 7, 9, 5, 3, 7},
        {((9 * 60 + 5) * 60 + 3) * 1000LL + 700, 9, 5, 3, 700},
        {86400000LL * 365 + 86399999, 23, 59, 59, 999},
        {-1, 23, 59, 59, 999},
    };
    // The cases cover zero, a plain time of day, a value a whole number of days plus the last
    // millisecond of a day, and -1, which falls back to the last millisecond of the day before.
    for (const Case& c : cases) {
        const UtcTimeOfDay t = utcTimeOfDayFromEpochMs(c.ms);
        EXPECT_EQ(t.hour, c.h) << c.ms;
        EXPECT_EQ(t.minute, c.m) << c.ms;
        EXPECT_EQ(t.second, c.s) << c.ms;
        EXPECT_EQ(t.millisecond, c.milli) << c.ms;
    }
}
