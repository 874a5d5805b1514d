/*
 * Checks the plan file from end to end: how planFileBytes and planFileLines lay out a plan as
 * lines ending in CRLF, how serials, whole numbers and titles are written and read back, which
 * names and files are refused, and how writePlanFile replaces a plan. Tests built on PlanFileTest
 * get a fresh data folder and look at the result through gui::readBytes and readPlanFile. Many of
 * them also compare folderNames, so a stray file beside the plan fails them. Tests that must meet
 * file modes hold a ScopedFilePermissions and assert held() before the calls. The PlanFormat,
 * PlanNames and PlanTitle tests call the pure functions and touch no file.
 */
#include "tests/harness/gui_test.h"
#include "tests/planner/plan_file_fixture.h"
#include "tests/harness/child_process.h"
#include "tests/harness/dates.h"
#include "tests/harness/file_permissions.h"

#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/plan_file.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

using gui::kZones;
using gui::localYmd;
using gui::ScopedFilePermissions;
using gui::Ymd;
using gui::ymd;
using plan_files::folderNames;
using plan_files::kMoonBytes;
using plan_files::moonOverHarbour;
using plan_files::PlanFileTest;

// ---- The format ----

TEST_F(PlanFileTest, ExampleIsWrittenByteForByteAndReadBack)
{
    // planFilePath gives a relative path under ../Data/Books, with .vrk added to the name as it
    // stands; books() must name the same folder for the byte checks below.
    const wxString path = planFilePath("Moon Over Harbour");
    EXPECT_EQ(path, "../Data/Books/Moon Over Harbour.vrk");
    const PlanFileData plan = moonOverHarbour();
    // kMoonBytes holds the title, the two pages, the two serials with their half, and then one
    // line per day key, each line ended by CRLF; slots 0 and 1 of daysOff give no line.
    EXPECT_EQ(planFileBytes(plan), kMoonBytes);

    const PlanWriteResult result = writePlanFile(path, plan);
    EXPECT_FALSE(result.readFailed);
    EXPECT_TRUE(result.written);
    EXPECT_EQ(gui::readBytes(books() + "/Moon Over Harbour.vrk"), kMoonBytes);

    PlanFileData back;
    ASSERT_EQ(readPlanFile(path, back), PlanRead::Ok);
    EXPECT_EQ(back.title, "Moon Over Harbour");
    EXPECT_EQ(back.startPage, 1);
    EXPECT_EQ(back.endPage, 240);
    // A serial reads back as the day its number falls in, so the half is dropped: 38233.5 gives
    // 38233.
    EXPECT_EQ(back.startSerial, 38233);
    EXPECT_EQ(back.finishSerial, 38263);
    // The reader puts two zeros in front for slots 0 and 1, then adds one key per line from the
    // sixth line on, so the slots come back as they were saved.
    EXPECT_EQ(back.daysOff, (std::vector<int>{0, 0, 992, 993}));
    // dateFromSerial and then localYmd take the whole day back to the calendar date the plan was
    // made from.
    EXPECT_EQ(localYmd(dateFromSerial(back.startSerial)), (Ymd{2004, 9, 14}));
    EXPECT_EQ(localYmd(dateFromSerial(back.finishSerial)), (Ymd{2004, 10, 14}));
}

TEST_F(PlanFileTest, UnmarkedDaysAreNotWritten)
{
    PlanFileData plan = moonOverHarbour();
    // Every slot is 0, so no key line is written, and the file ends after the finish serial with
    // five lines.
    plan.daysOff = {0, 0, 0, 0, 0};
    const wxString path = planFilePath("unmarked");
    ASSERT_TRUE(writePlanFile(path, plan).written);
    const std::string bytes = gui::readBytes(path);
    EXPECT_EQ(bytes, "Moon Over Harbour\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n");

    // Slot 0 is never written, whatever it holds; negative slots neither.
    plan.daysOff = {7, 0, 995, 0, -3, 996};
    ASSERT_TRUE(writePlanFile(path, plan).written);
    EXPECT_EQ(gui::readBytes(path), "Moon Over Harbour\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n995\r\n996\r\n");
    PlanFileData back;
    ASSERT_EQ(readPlanFile(path, back), PlanRead::Ok);
    // Only the written keys come back, behind the two zeros. The 7, the zeros and the -3 are gone,
    // so such slots are not read back as saved.
    EXPECT_EQ(back.daysOff, (std::vector<int>{0, 0, 995, 996}));
}

TEST_F(PlanFileTest, ALongerFileIsReplacedWhole)
{
    const wxString path = planFilePath("Moon Over Harbour");
    // Forty-one lines, far more bytes than kMoonBytes, so any old byte left past the new end would
    // show.
    std::string old = "Old title\r\n";
    for (int i = 0; i < 40; ++i)
        old += std::to_string(1000 + i) + "\r\n";
    gui::writeBytes(path, old);

    ASSERT_TRUE(writePlanFile(path, moonOverHarbour()).written);
    EXPECT_EQ(gui::readBytes(path), kMoonBytes);
    // The file kept its place and nothing else appeared beside it.
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "Moon Over Harbour.vrk"}));
}

TEST(PlanFormat, SerialsAreWrittenWithOneDecimal)
{
    // Each case writes one serial as both dates. text is the line expected and readBack the day it
    // reads as; a negative half reads as the day below, so -0.5 reads as -1, not 0.
    const struct {
        double serial;
        const char* text;
        double readBack;
    } cases[] = {
        {38233.5, "38233.5", 38233},
        {0.5, "0.5", 0},
        {99999.5, "99999.5", 99999},
        // From 25 October 2173 on, six significant digits had no room for the half.
        {100000.5, "100000.5", 100000},
        {100001.5, "100001.5", 100001},
        // From 4638 on, "%g" wrote an exponent.
        {999999.5, "999999.5", 999999},
        {1132590.5, "1132590.5", 1132590},
        {2958454.5, "2958454.5", 2958454}, // 31 December 9999
        {2958455.5, "2958455.5", 2958455}, // 1 January 10000
        // Before 10 January 1900.
        {-0.5, "-0.5", -1},
        {-5.5, "-5.5", -6},
        {-693603.5, "-693603.5", -693604}, // 1 January 1
        {38233, "38233.0", 38233},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        PlanFileData plan;
        plan.startSerial = c.serial;
        plan.finishSerial = c.serial;
        // Five lines are expected, the two serials at indexes 3 and 4, with no key line after
        // them.
        const std::vector<std::string> lines = planFileLines(plan);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[3], c.text);
        EXPECT_EQ(lines[4], c.text);
        PlanFileData back;
        // parsePlanLines reads the lines without any file, so this checks the format alone.
        ASSERT_EQ(parsePlanLines(lines, back), PlanRead::Ok);
        EXPECT_EQ(back.startSerial, c.readBack);
        EXPECT_EQ(back.finishSerial, c.readBack);
    }
}

// Files of dates from 1626 to 24 October 2173 (serials of less than
// 100,000 either way) keep the bytes they always had.
TEST(PlanFormat, BelowOneHundredThousandTheLinesAreThoseOfPercentG)
{
    char old[64];
    // The loop covers 200,000 whole days, from -100000 through 99999, each with its half. "%g"
    // keeps six significant digits, which is just room for five digits and the half.
    for (double day = -100000; day < 100000; ++day) {
        std::snprintf(old, sizeof old, "%g", day + 0.5);
        ASSERT_EQ(formatSerial(day + 0.5), old) << day;
    }
}

// Every day that a calendar can hold, from 4300 BC to the year 10000,
// comes back from its line as the same day.
TEST(PlanFormat, EveryDayOfTheCalendarsComesBackFromItsLine)
{
    // Both ends sit 0.5 below daySerialOf's values, so day + 0.5 in the loop meets those values at
    // the ends and tries every whole day between them.
    const double first = daySerialOf(-4300, 1, 1) - 0.5;
    const double last = daySerialOf(10000, 12, 31) - 0.5;
    for (double day = first; day <= last; ++day)
        ASSERT_EQ(serialDay(formatSerial(day + 0.5)), day);
}

TEST(PlanFormat, SerialLinesReadAsTheDayTheirNumberFallsIn)
{
    // A line whose number lies beyond ±1e15 reads as the limit. 999999999999999.5 stays below it
    // and reads as 999999999999999, while its negative falls to the day -1e15, which is the limit.
    const double limit = 1e15;
    // serialDay takes the leading decimal number after blanks and drops what follows, including an
    // exponent with no digits, so "1.5e+x" reads as 1.5 and then as day 1. The day is found
    // exactly, not through a rounded double; hex, inf and nan give 0.
    const struct {
        const char* line;
        double day;
    } cases[] = {
        // As the program and its forerunner wrote them.
        {"38233.5", 38233},
        {"0.5", 0},
        {"-0.5", -1},
        {"-5.5", -6},
        {"-693603.5", -693604},
        {"100000", 100000},
        {"1.13259e+06", 1132590},
        {"2.95845e+06", 2958450},
        {"1e+06", 1000000},
        {"1132590.5", 1132590},
        // Other decimal forms.
        {"38233", 38233},
        {"  +38233.5 start", 38233},
        {"\t-7.9", -8},
        {"-7", -7},
        {"-0", 0},
        {"-0.0", 0},
        {"-0.000001", -1},
        {"007.5", 7},
        {".5", 0},
        {"-.5", -1},
        {"5.", 5},
        {"1.5E3", 1500},
        {"15e-1", 1},
        {"-15e-1", -2},
        {"1e", 1},
        {"1e+", 1},
        {"2e-", 2},
        {"1.5e+x", 1},
        {"0e999999999999999999999", 0},
        {"1e-99999999999999999999", 0},
        {"-1e-99999999999999999999", -1},
        // Exactly, where a double would round across a day.
        {"38233.99999999999999999999", 38233},
        {"-38233.000000000000000000001", -38234},
        {"38233000000000000000000000e-21", 38233},
        {"0.00038233e8", 38233},
        // Far beyond every calendar: held.
        {"1e400", limit},
        {"-1e400", -limit},
        {"99999999999999999999", limit},
        {"1000000000000000", limit},
        {"999999999999999.5", 999999999999999},
        {"-999999999999999.5", -limit},
        // No number: 0, as ever.
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+.e5", 0},
        {"e5", 0},
        {"inf", 0},
        {"-infinity", 0},
        {"nan", 0},
        {"0x1A", 0},
        {"0x1p3", 0},
        {"\xA0" "5", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(serialDay(c.line), c.day) << '"' << c.line << '"';
}

TEST(PlanFormat, LeadingWholeNumber)
{
    // leadingWholeNumber cuts at the first non-digit, so "-5.5" gives -5, where serialDay would
    // give the day -6. A sign must touch its digits, and values beyond int are held at INT_MAX or
    // INT_MIN.
    const struct {
        const char* line;
        int value;
    } cases[] = {
        {"42", 42},
        {"  42", 42},
        {"\t\v\f 7", 7},
        {"+7", 7},
        {"-3", -3},
        {"38233.5", 38233},
        {"-5.5", -5},
        {"12abc", 12},
        {"007", 7},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"0x1A", 0},
        {"1e+06", 1},
        {"\xA0" "5", 0},          // a no-break space is no blank
        {"\xD9\xA3", 0},          // nor is an Arabic-Indic digit a digit
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leadingWholeNumber(c.line), c.value) << '"' << c.line << '"';
}

TEST_F(PlanFileTest, OddLinesReadAsTheirLeadingNumbers)
{
    // Empty lines from line 5 on add a 0 each; words read as 0; keys are
    // appended whatever their value; LF alone ends a line as well; a serial
    // is the day its number falls in.
    const std::string bytes = "Some book\r\npage one\r\n\r\n  +38233.5 start\r\n-7.9\r\n"
                              "\r\n992\r\nxyz\r\n-4\n\r\n0\r\n992";
    gui::writeBytes(planFilePath("odd"), bytes);
    PlanFileData back;
    ASSERT_EQ(readPlanFile(planFilePath("odd"), back), PlanRead::Ok);
    EXPECT_EQ(back.title, "Some book");
    // "page one" and the empty third line have no leading number, so both pages read as 0.
    EXPECT_EQ(back.startPage, 0);
    EXPECT_EQ(back.endPage, 0);
    EXPECT_EQ(back.startSerial, 38233);
    EXPECT_EQ(back.finishSerial, -8); // the day -7.9 falls in
    // The seven lines after the serials give 0 for the empty line, then 992, 0 for xyz, -4, 0 for
    // the empty line that LF and CRLF close in turn, 0, and 992, all behind the two zeros put in
    // front.
    EXPECT_EQ(back.daysOff, (std::vector<int>{0, 0, 0, 992, 0, -4, 0, 0, 992}));
}

TEST_F(PlanFileTest, ATitleOfBlanksIsSavedAndRead)
{
    // checkPlanName takes a name made of blanks, so a file named by three spaces and .vrk is made,
    // and its title line is those blanks.
    ASSERT_EQ(checkPlanName("   "), PlanName::Ok);
    PlanFileData plan = moonOverHarbour();
    plan.title = "   ";
    const wxString path = planFilePath(plan.title);
    EXPECT_EQ(path, "../Data/Books/   .vrk");
    ASSERT_TRUE(writePlanFile(path, plan).written);
    EXPECT_EQ(gui::readBytes(books() + "/   .vrk").substr(0, 5), "   \r\n");
    PlanFileData back;
    ASSERT_EQ(readPlanFile(path, back), PlanRead::Ok);
    EXPECT_EQ(back.title, "   ");
}

TEST_F(PlanFileTest, NamesAreUsedAsTheyAre)
{
    // wxTextFile's own writing would read "$HOME" in a relative name as
    // the variable.
    const wxString names[] = {"Cost $HOME", "${HOME}x", "%HOME%", "a.vrk", "a...", "~",
                              wxString::FromUTF8("Ωmega 東京"), " lead and trail "};
    PlanFileData plan = moonOverHarbour();
    for (const wxString& name : names) {
        SCOPED_TRACE(name.utf8_string());
        ASSERT_EQ(checkPlanName(name), PlanName::Ok);
        ASSERT_TRUE(writePlanFile(planFilePath(name), plan).written);
        // Each name is found in Books just as typed, with .vrk added, so "a.vrk" gives a.vrk.vrk
        // and "~" stays a file named ~.
        EXPECT_TRUE(wxFileExists(books() + "/" + name + ".vrk"));
        PlanFileData back;
        EXPECT_EQ(readPlanFile(planFilePath(name), back), PlanRead::Ok);
    }
    // One file for each and the folder's keeper; nothing anywhere else.
    EXPECT_EQ(folderNames(books()).size(), std::size(names) + 1);
    // The run folder stays empty, so no name was turned into a path outside Books.
    EXPECT_EQ(folderNames(dir.runDir()).size(), 0u);
}

TEST(PlanNames, SeparatorsHiddenNamesAndTheEmptyNameAreRefused)
{
    const struct {
        const char* name;
        PlanName check;
    } cases[] = {
        {"Moon Over Harbour", PlanName::Ok},
        {" ", PlanName::Ok},
        {"a.b", PlanName::Ok},
        {" .x", PlanName::Ok},
        {"x.", PlanName::Ok},
        {"", PlanName::Empty},
        {"a/b", PlanName::Separator},
        {"/", PlanName::Separator},
        {"../x", PlanName::Separator},
        {"a\\b", PlanName::Separator},
        {"\\", PlanName::Separator},
        {"x/", PlanName::Separator},
        // Their files would be hidden.
        {".", PlanName::Hidden},
        {"..", PlanName::Hidden},
        {"...", PlanName::Hidden},
        {".x", PlanName::Hidden},
        {". ", PlanName::Hidden},
        {".And Then There Were None", PlanName::Hidden},
        {".vrk-save-x", PlanName::Hidden},
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkPlanName(c.name), c.check) << '"' << c.name << '"';
}

// ---- The title's bytes ----

TEST(PlanTitle, EncodingTable)
{
    // encodeTitle writes cp1252 when every character has a cp1252 byte and those bytes would not
    // read as UTF-8. Otherwise the whole title goes out as UTF-8, Œ included in "Œuvres ſ",
    // because ſ has no cp1252 byte. decodeTitle reads valid UTF-8 as UTF-8 and anything else as
    // cp1252.
    const struct {
        wxString title;
        std::string bytes;
        // readBack stays empty where the title itself comes back unchanged.
        wxString readBack = wxString(); // when it differs from the title
    } cases[] = {
        {"Moon Over Harbour", "Moon Over Harbour"},
        {"", ""},
        {wxString::FromUTF8("Café"), "Caf\xE9"},
        {wxString::FromUTF8("€ 5"), "\x80 5"},
        {wxString::FromUTF8("naïve – “quoted”"), "na\xEFve \x96 \x93quoted\x94"},
        {wxString::FromUTF8("Œuvres ſ"), "\xC5\x92uvres \xC5\xBF"}, // ſ has no cp1252 byte
        {wxString::FromUTF8("Ωmega 東京"), "\xCE\xA9mega \xE6\x9D\xB1\xE4\xBA\xAC"},
        {wxString::FromUTF8("😀"), "\xF0\x9F\x98\x80"},
        // In cp1252 "Ã©" is C3 A9, which reads as UTF-8 é: written as UTF-8.
        {wxString::FromUTF8("Ã©"), "\xC3\x83\xC2\xA9"},
        {wxString::FromUTF8("Â»"), "\xC3\x82\xC2\xBB"},
        // C3 followed by a letter is no UTF-8: cp1252 is safe.
        {wxString::FromUTF8("Ãx"), "\xC3x"},
        // The bytes that cp1252 leaves undefined.
        {wxString(wxUniChar(0x81)) + wxUniChar(0x8D) + wxUniChar(0x8F) + wxUniChar(0x90) +
             wxUniChar(0x9D),
         "\x81\x8D\x8F\x90\x9D"},
        // U+0080 has no cp1252 byte (0x80 is the euro).
        {wxString(wxUniChar(0x80)), "\xC2\x80"},
        // A line cannot hold its own ends.
        {"two\nlines\r", "two lines ", "two lines "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.utf8_string());
        EXPECT_EQ(encodeTitle(c.title), c.bytes);
        EXPECT_EQ(decodeTitle(c.bytes), c.readBack.empty() ? c.title : c.readBack);
    }
}

TEST(PlanTitle, OldFilesReadAsCp1252)
{
    const struct {
        std::string bytes;
        wxString title;
    } cases[] = {
        {"Caf\xE9", wxString::FromUTF8("Café")},
        {"\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E",
         wxString::FromUTF8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ")},
        {"\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F",
         wxString::FromUTF8("‘’“”•–—˜™š›œžŸ")},
        {"\xA0\xBF\xC0\xFF", wxString::FromUTF8("\u00A0¿Àÿ")},
        {"\x81\x8D", wxString(wxUniChar(0x81)) + wxUniChar(0x8D)},
        // Bytes that break UTF-8 anywhere make the whole line cp1252.
        {"\xC3\xA9 \xE9", wxString::FromUTF8("Ã© é")},
        {"\xED\xA0\x80", wxString::FromUTF8("í\u00A0€")},  // a UTF-8 surrogate is no UTF-8
        {"\xC0\xAF", wxString::FromUTF8("À¯")},          // nor an overlong form
        {"\xF4\x90\x80\x80", wxString::FromUTF8("ô\u0090€€")}, // nor beyond U+10FFFF
        {std::string("a\0b", 3), wxString(wxUniChar('a')) + wxUniChar(0) + wxUniChar('b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.utf8_string());
        // "\xC3\xA9 \xE9" reads as "Ã© é". Saved again, those characters give C3 A9 20 E9, which
        // is not UTF-8, so encodeTitle keeps cp1252 and the bytes match.
        EXPECT_EQ(decodeTitle(c.bytes), c.title);
        // Saved again they give the same bytes.
        EXPECT_EQ(encodeTitle(c.title), c.bytes);
    }
}

TEST(PlanTitle, EveryShortByteStringRoundTrips)
{
    // All titles of one and two bytes as an old file may hold them: read,
    // saved and read again, the title is the same; without valid UTF-8
    // the bytes are the same too.
    for (int a = -1; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // An a of -1 stands for no first byte, so one-byte titles are tried as well.
            std::string bytes;
            if (a >= 0)
                bytes += static_cast<char>(a);
            bytes += static_cast<char>(b);
            // A title line cannot hold CR or LF, because the line splitter would end the line
            // there.
            if (bytes.find_first_of("\r\n") != std::string::npos)
                continue;
            const wxString title = decodeTitle(bytes);
            const std::string again = encodeTitle(title);
            ASSERT_EQ(decodeTitle(again), title) << a << ' ' << b;
            // A lead byte from C2 to DF followed by a continuation byte is one UTF-8 character,
            // which may be written back as a single cp1252 byte. C3 A9 reads as é and is saved as
            // E9, so only the title is compared.
            const bool utf8 = a >= 0xC2 && a <= 0xDF && (b & 0xC0) == 0x80;
            if (!utf8) {
                ASSERT_EQ(again, bytes) << a << ' ' << b;
            }
        }
}

TEST(PlanTitle, AByteOrderMarkIsNotPartOfTheTitle)
{
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        std::string bytes;
        wxString title;
    } read[] = {
        {bom + "Moon Over Harbour", "Moon Over Harbour"},
        {bom + "Caf\xC3\xA9", wxString::FromUTF8("Café")},
        {bom + "Caf\xE9", wxString::FromUTF8("Café")}, // the rest is no UTF-8
        {bom, ""},
        // Only the first mark: a second one is the title's U+FEFF.
        {bom + bom + "x", wxString(wxUniChar(0xFEFF)) + "x"},
        // Not at the start, it is a character of the title.
        {"x" + bom, wxString("x") + wxUniChar(0xFEFF)},
    };
    for (const auto& c : read) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(decodeTitle(c.bytes), c.title);
    }

    // Titles that would start with the mark's bytes keep them.
    const wxString titles[] = {
        wxString::FromUTF8("ï»¿x"),               // EF BB BF in cp1252
        wxString::FromUTF8("ï»¿Caf") + wxUniChar(0xE9),
        wxString(wxUniChar(0xFEFF)) + "x",         // EF BB BF in UTF-8
        wxString(wxUniChar(0xFEFF)),
    };
    for (const wxString& title : titles) {
        SCOPED_TRACE(title.utf8_string());
        EXPECT_EQ(decodeTitle(encodeTitle(title)), title);
    }
    // ï»¿x in cp1252 would be EF BB BF 78, which the reader would take as a mark, so the title is
    // written as UTF-8 instead.
    EXPECT_EQ(encodeTitle(wxString::FromUTF8("ï»¿x")), "\xC3\xAF\xC2\xBB\xC2\xBFx");
    // A title starting with U+FEFF gets a mark put in front; the reader drops only the first mark
    // and keeps the title's own.
    EXPECT_EQ(encodeTitle(wxString(wxUniChar(0xFEFF)) + "x"), bom + bom + "x");
}

// What the title control holds whole: no NUL, at most 65,534 bytes of UTF-8.
TEST(PlanTitle, TitlesTheControlCannotShowWhole)
{
    const auto repeat = [](std::size_t n, wxUniChar c) { return wxString(n, c); };
    // titleFitsControl counts UTF-8 bytes. 21844 three-byte characters make 65532 bytes, so two
    // more ASCII letters fit and a third does not; 16383 four-byte characters also make 65532. A
    // NUL anywhere fails.
    const struct {
        wxString title;
        bool fits;
    } cases[] = {
        {"", true},
        {"Moon Over Harbour", true},
        {repeat(65534, 'a'), true},
        {repeat(65535, 'a'), false},
        {repeat(32767, wxUniChar(0xE9)), true},   // two bytes each
        {repeat(32768, wxUniChar(0xE9)), false},
        {repeat(21844, wxUniChar(0x6771)), true}, // three
        {repeat(21844, wxUniChar(0x6771)) + "ab", true},
        {repeat(21844, wxUniChar(0x6771)) + "abc", false},
        {repeat(16383, wxUniChar(0x1F600)), true}, // four
        {repeat(16383, wxUniChar(0x1F600)) + "abc", false},
        {wxString("a") + wxUniChar(0) + "b", false},
        {wxString(wxUniChar(0)), false},
        {wxString(wxUniChar(1)) + "\t" + wxUniChar(0xFEFF), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(titleFitsControl(c.title), c.fits) << c.title.length() << " characters";
}

TEST_F(PlanFileTest, TitlesComeBackAsTypedThroughAFile)
{
    const wxString titles[] = {
        "Moon Over Harbour",
        wxString::FromUTF8("Les Misérables"),
        wxString::FromUTF8("€uro “quotes” – dash"),
        wxString::FromUTF8("Ωmega 東京"),
        wxString::FromUTF8("Ã©"),
        wxString::FromUTF8("Москва 2004 😀"),
        wxString(wxUniChar(0x81)) + "x" + wxUniChar(0x9D),
    };
    for (const wxString& title : titles) {
        SCOPED_TRACE(title.utf8_string());
        PlanFileData plan = moonOverHarbour();
        plan.title = title;
        ASSERT_TRUE(writePlanFile(planFilePath("t"), plan).written);
        PlanFileData back;
        ASSERT_EQ(readPlanFile(planFilePath("t"), back), PlanRead::Ok);
        EXPECT_EQ(back.title, title);
        // The end page still reads 240, so no title pushed the lines after it out of place.
        EXPECT_EQ(back.endPage, 240);
    }
}

// ---- Lines and files ----

TEST_F(PlanFileTest, LinesSplitAsTheTextFileClassSplitsThem)
{
    // Each input is compared with wxTextFile's split, opened as ISO-8859-1 so that each byte is
    // one character and the text turns back into the same bytes.
    const std::string inputs[] = {
        "",          "a",           "a\r\n",         "a\n",         "a\r",
        "a\r\r\nb",  "\r\n\r\n",    "a\n\rb",        "\n\n\n",      "a\r\nb\nc\rd",
        std::string("x\0y\r\n\0", 6), "\xFF\xFE\r\n\x80",
    };
    for (const std::string& bytes : inputs) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        gui::writeBytes("split.txt", bytes);
        wxTextFile file;
        ASSERT_TRUE(file.Open("split.txt", wxConvISO8859_1));
        std::vector<std::string> theirs;
        // The length is passed so that a NUL inside a line is kept rather than ending the string.
        for (size_t i = 0; i < file.GetLineCount(); ++i)
            theirs.push_back(std::string(file[i].mb_str(wxConvISO8859_1).data(),
                                         file[i].length()));
        EXPECT_EQ(splitPlanLines(bytes), theirs);
    }
}

TEST_F(PlanFileTest, FilesThatCannotBeReadChangeNothing)
{
    // tail ends a title line and adds the four lines after it, so any title put before it makes a
    // full plan.
    const std::string tail = "\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n";
    // Only four lines are here, and a plan needs a fifth, so this gives TooFewLines.
    gui::writeBytes(planFilePath("four"), "Title\r\n1\r\n2\r\n38233.5\r\n");
    gui::writeBytes(planFilePath("empty"), "");
    // A NUL in the title line gives DamagedTitle, as does a title one byte over
    // kTitleMaxUtf8Bytes.
    gui::writeBytes(planFilePath("nul"), std::string("Moon\0Over", 9) + tail);
    gui::writeBytes(planFilePath("long"), std::string(kTitleMaxUtf8Bytes + 1, 'a') + tail);
    gui::writeBytes(planFilePath("unreadable"), kMoonBytes);
    // Under the permissions held below, mode 0 keeps the file from being opened, which reads as
    // CannotRead, like a missing file.
    ASSERT_EQ(chmod(planFilePath("unreadable").fn_str(), 0), 0);
    ASSERT_TRUE(wxMkdir(books() + "/folder.vrk"));
    ASSERT_EQ(mkfifo(planFilePath("pipe").fn_str(), 0644), 0);
    // /dev/zero is a device, not a regular file, so a link to it is NotAFile, as are the folder
    // and the pipe.
    ASSERT_EQ(symlink("/dev/zero", planFilePath("zero").fn_str()), 0);
    gui::writeBytes(planFilePath("big"), kMoonBytes);
    // truncate pads the file with zero bytes up to one byte past kPlanFileMaxBytes, which gives
    // TooLarge.
    ASSERT_EQ(truncate(planFilePath("big").fn_str(), kPlanFileMaxBytes + 1), 0);

    const struct {
        const char* name;
        PlanRead status;
    } cases[] = {
        {"missing", PlanRead::CannotRead},     {"unreadable", PlanRead::CannotRead},
        {"folder", PlanRead::NotAFile},        {"pipe", PlanRead::NotAFile},
        {"zero", PlanRead::NotAFile},          {"big", PlanRead::TooLarge},
        {"four", PlanRead::TooFewLines},       {"empty", PlanRead::TooFewLines},
        {"nul", PlanRead::DamagedTitle},       {"long", PlanRead::DamagedTitle},
    };
    ScopedFilePermissions asAnyUser;
    ASSERT_TRUE(asAnyUser.held());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The plan starts full so that each failed read can be seen to leave every field as it
        // was.
        PlanFileData plan = moonOverHarbour();
        // No log record either: the caller says what went wrong.
        gui::LogCatcher log;
        EXPECT_EQ(readPlanFile(planFilePath(c.name), plan), c.status);
        EXPECT_TRUE(log.records().empty());
        EXPECT_EQ(plan.title, "Moon Over Harbour");
        EXPECT_EQ(plan.endPage, 240);
        // 38233.5 still has its half; a read that had gone through would have made it 38233.
        EXPECT_EQ(plan.startSerial, 38233.5);
        EXPECT_EQ(plan.daysOff, (std::vector<int>{0, 0, 992, 993}));
    }
}

// The bounds themselves are read.
TEST_F(PlanFileTest, AFileAtTheBoundsReads)
{
    gui::writeBytes(planFilePath("big"), kMoonBytes);
    // The padding is NUL bytes after the last CRLF, bringing the file to exactly
    // kPlanFileMaxBytes.
    ASSERT_EQ(truncate(planFilePath("big").fn_str(), kPlanFileMaxBytes), 0);
    PlanFileData plan;
    ASSERT_EQ(readPlanFile(planFilePath("big"), plan), PlanRead::Ok);
    EXPECT_EQ(plan.title, "Moon Over Harbour");
    EXPECT_EQ(plan.daysOff, (std::vector<int>{0, 0, 992, 993, 0})); // the NULs read as 0

    // kTitleMaxUtf8Bytes - 2 letters plus é in two bytes of UTF-8 make a title of exactly
    // kTitleMaxUtf8Bytes bytes.
    const std::string title(kTitleMaxUtf8Bytes - 2, 'a');
    gui::writeBytes(planFilePath("long"), title + "\xC3\xA9\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n");
    ASSERT_EQ(readPlanFile(planFilePath("long"), plan), PlanRead::Ok);
    EXPECT_EQ(plan.title, wxString(title) + wxUniChar(0xE9));
}

// Files may grow to 20 bytes only while alive: a write stops part way, as
// on a full disk.
class ScopedFileSizeLimit {
public:
    // SIGXFSZ is ignored first, so going past the limit makes the write fail with EFBIG, reported
    // as File too large, instead of ending the process.
    ScopedFileSizeLimit()
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        // Only the soft limit is lowered and the hard one is left as it was, so the destructor may
        // raise the soft limit back.
        small.rlim_cur = 20;
        // m_set tells whether the lower limit took effect; the test asserts it before relying on
        // the result.
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        // The limit comes back before the handler, so no write past 20 bytes can meet the default
        // SIGXFSZ action.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    // The handler that was in place before, put back on destruction.
    void (*m_handler)(int);
    rlimit m_old{};
    bool m_set = false;
};

TEST_F(PlanFileTest, AWriteCutShortLeavesTheOldContent)
{
    const wxString path = planFilePath("Moon Over Harbour");
    gui::writeBytes(path, kMoonBytes);
    PlanFileData plan = moonOverHarbour();
    // The new title makes the plan's bytes longer than the 20 the limit allows, so both writes
    // stop part way.
    plan.title = "A much longer title than the file can take now";
    PlanWriteResult replacing, creating;
    {
        gui::LogCatcher log;
        ScopedFileSizeLimit limit;
        ASSERT_TRUE(limit.set());
        replacing = writePlanFile(path, plan);
        creating = writePlanFile(planFilePath("new"), plan);
        EXPECT_TRUE(log.records().empty()) << "the caller reports";
    }
    EXPECT_FALSE(replacing.written);
    EXPECT_FALSE(replacing.readFailed);
    // Contains looks only for the system's message inside the error text.
    EXPECT_TRUE(replacing.error.Contains("File too large")) << replacing.error;
    // The file could be made; only its bytes did not fit.
    EXPECT_FALSE(creating.written);
    EXPECT_FALSE(creating.readFailed);
    EXPECT_EQ(gui::readBytes(path), kMoonBytes);
    // Neither a temporary file nor an empty new one is left.
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "Moon Over Harbour.vrk"}));
}

TEST_F(PlanFileTest, AWriteToAReadOnlyFolderLeavesTheOldContent)
{
    const wxString path = planFilePath("Moon Over Harbour");
    gui::writeBytes(path, kMoonBytes);
    // Mode 0555 lets the folder be read and entered, but no file can be made in it.
    ASSERT_EQ(chmod(books().fn_str(), 0555), 0);
    PlanWriteResult replacing, creating;
    {
        ScopedFilePermissions asAnyUser;
        ASSERT_TRUE(asAnyUser.held());
        replacing = writePlanFile(path, moonOverHarbour());
        creating = writePlanFile(planFilePath("new"), moonOverHarbour());
    }
    // The write bit is put back once the saves are done, before any check, so the folder is
    // writable again for what follows.
    chmod(books().fn_str(), 0755);
    EXPECT_FALSE(replacing.written);
    EXPECT_FALSE(replacing.readFailed); // the old file reads
    EXPECT_TRUE(replacing.error.Contains("Permission denied")) << replacing.error;
    EXPECT_FALSE(creating.written);
    EXPECT_TRUE(creating.readFailed); // no file can be made
    EXPECT_EQ(gui::readBytes(path), kMoonBytes);
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "Moon Over Harbour.vrk"}));
}

// A plan that the user may not read or write is refused as writing it in
// place would be, and stays as it was; a pipe in its place is replaced.
TEST_F(PlanFileTest, AProtectedPlanStaysAsItIs)
{
    const struct {
        const char* name;
        mode_t mode;
    } protectedPlans[] = {{"read-only", 0444}, {"unreadable", 0}, {"write-only", 0200}};
    for (const auto& p : protectedPlans) {
        gui::writeBytes(planFilePath(p.name), "old");
        ASSERT_EQ(chmod(planFilePath(p.name).fn_str(), p.mode), 0);
    }
    ASSERT_EQ(mkfifo(planFilePath("pipe").fn_str(), 0644), 0);
    PlanWriteResult results[std::size(protectedPlans)], pipe;
    {
        ScopedFilePermissions asAnyUser;
        ASSERT_TRUE(asAnyUser.held());
        for (std::size_t i = 0; i < std::size(protectedPlans); ++i)
            results[i] = writePlanFile(planFilePath(protectedPlans[i].name), moonOverHarbour());
        pipe = writePlanFile(planFilePath("pipe"), moonOverHarbour());
    }
    for (std::size_t i = 0; i < std::size(protectedPlans); ++i) {
        const auto& p = protectedPlans[i];
        SCOPED_TRACE(p.name);
        // Each protected plan gives readFailed and is not written, whether or not it could be
        // read, with Permission denied in the error.
        EXPECT_TRUE(results[i].readFailed);
        EXPECT_FALSE(results[i].written);
        EXPECT_TRUE(results[i].error.Contains("Permission denied")) << results[i].error;
        struct stat st {};
        ASSERT_EQ(stat(planFilePath(p.name).fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, p.mode);
        // The content is read with readProtectedBytes, since the mode may forbid plain reading.
        EXPECT_EQ(gui::readProtectedBytes(planFilePath(p.name)), "old");
    }
    // The pipe cannot be read as a plan, yet it is replaced: a regular file holding kMoonBytes now
    // has its name.
    EXPECT_TRUE(pipe.readFailed);
    EXPECT_TRUE(pipe.written);
    EXPECT_EQ(gui::readBytes(planFilePath("pipe")), kMoonBytes);
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "pipe.vrk", "read-only.vrk",
                                                           "unreadable.vrk", "write-only.vrk"}));
}

namespace {

std::string linkTarget(const wxString& link)
{
    char buf[4096];
    // readlink does not end its text with a NUL, so the count it returns gives the length; on
    // error the target is empty.
    const ssize_t n = readlink(link.fn_str(), buf, sizeof buf);
    return n < 0 ? std::string() : std::string(buf, static_cast<std::size_t>(n));
}

} // namespace

// A plan that is a link is saved where the link leads; the link stays.
TEST_F(PlanFileTest, APlanThatIsALinkIsSavedWhereItLeads)
{
    const wxString elsewhere = dir.runDir() + "/elsewhere";
    ASSERT_TRUE(wxMkdir(elsewhere));
    gui::writeBytes(elsewhere + "/plan.vrk", "old");
    // Mode 0640 is set so the test can see that the save keeps the mode of the file the link leads
    // to.
    ASSERT_EQ(chmod((elsewhere + "/plan.vrk").fn_str(), 0640), 0);
    // The relative target is resolved from Books, the link's own folder, and the third link leads
    // on through absolute.vrk.
    const struct {
        const char* name;
        std::string to;
    } links[] = {
        {"absolute", (elsewhere + "/plan.vrk").utf8_string()},
        {"relative", "../../run/elsewhere/plan.vrk"},
        {"link to a link", "absolute.vrk"},
    };
    for (const auto& l : links)
        ASSERT_EQ(symlink(l.to.c_str(), planFilePath(l.name).fn_str()), 0);
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        // Each round starts again from "old", so each save is seen on its own.
        gui::writeBytes(elsewhere + "/plan.vrk", "old");
        PlanFileData plan = moonOverHarbour();
        plan.title = l.name;
        const PlanWriteResult result = writePlanFile(planFilePath(l.name), plan);
        EXPECT_TRUE(result.written) << result.error;
        EXPECT_FALSE(result.readFailed);
        EXPECT_EQ(gui::readBytes(elsewhere + "/plan.vrk"), planFileBytes(plan));
        // The link still leads where it did; the save went through it and did not replace it.
        EXPECT_EQ(linkTarget(planFilePath(l.name)), l.to);
        struct stat st {};
        ASSERT_EQ(stat((elsewhere + "/plan.vrk").fn_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
    // Nothing else was made beside the target, no temporary file included.
    EXPECT_EQ(folderNames(elsewhere), (std::vector<wxString>{"plan.vrk"}));
    // Books holds the three links and .gitkeep, and no file was made there.
    EXPECT_EQ(folderNames(books()).size(), std::size(links) + 1);
}

// Links that lead to no plan file are left as they are, and nothing is made.
TEST_F(PlanFileTest, ALinkThatLeadsToNoFileIsRefused)
{
    const wxString elsewhere = dir.runDir() + "/elsewhere";
    ASSERT_TRUE(wxMkdir(elsewhere));
    ASSERT_EQ(mkfifo((elsewhere + "/pipe").fn_str(), 0644), 0);
    gui::writeBytes(elsewhere + "/read-only", "old");
    ASSERT_EQ(chmod((elsewhere + "/read-only").fn_str(), 0444), 0);
    // Each link carries the error text it must give: a missing target, a link to itself, a pipe,
    // and a file of mode 0444.
    const struct {
        const char* name;
        std::string to;
        const char* why;
    } links[] = {
        {"dangling", (elsewhere + "/missing").utf8_string(), "No such file or directory"},
        {"loop", "loop.vrk", "Too many levels of symbolic links"},
        {"pipe", (elsewhere + "/pipe").utf8_string(), "is a link to something that is not a file"},
        {"read-only", (elsewhere + "/read-only").utf8_string(), "Permission denied"},
    };
    for (const auto& l : links)
        ASSERT_EQ(symlink(l.to.c_str(), planFilePath(l.name).fn_str()), 0);
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        PlanWriteResult result;
        {
            ScopedFilePermissions asAnyUser;
            ASSERT_TRUE(asAnyUser.held());
            result = writePlanFile(planFilePath(l.name), moonOverHarbour());
        }
        EXPECT_TRUE(result.readFailed);
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.error.Contains(l.why)) << result.error;
        // Each refused link still leads where it did.
        EXPECT_EQ(linkTarget(planFilePath(l.name)), l.to);
    }
    EXPECT_EQ(gui::readBytes(elsewhere + "/read-only"), "old");
    // The pipe and the read-only file stay, and no file was made beside them.
    EXPECT_EQ(folderNames(elsewhere), (std::vector<wxString>{"pipe", "read-only"}));
    EXPECT_EQ(folderNames(books()).size(), std::size(links) + 1);
}

TEST_F(PlanFileTest, AFolderInThePlaceOfTheFileIsLeftAlone)
{
    // A folder with the plan's file name, holding a file, stands where the plan would go.
    const wxString folder = books() + "/Moon Over Harbour.vrk";
    ASSERT_TRUE(wxMkdir(folder));
    gui::writeBytes(folder + "/inside", "keep");
    const PlanWriteResult result =
        writePlanFile(planFilePath("Moon Over Harbour"), moonOverHarbour());
    EXPECT_TRUE(result.readFailed);
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(result.error.Contains("is a folder")) << result.error;
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_EQ(gui::readBytes(folder + "/inside"), "keep");
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "Moon Over Harbour.vrk"}));
}

TEST_F(PlanFileTest, WhereNoFileCanBeMadeNothingIsLeft)
{
    // Three paths where no file can be made: a folder that does not exist, a 300-character name,
    // and a name with a NUL, each with its system message.
    const struct {
        wxString path;
        const char* why;
    } cases[] = {
        {"../Data/Nowhere/x.vrk", "No such file or directory"},
        {planFilePath(wxString(300, 'x')), "File name too long"},
        {planFilePath(wxString("a") + wxUniChar(0) + "b"), "Invalid argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const PlanWriteResult result = writePlanFile(c.path, moonOverHarbour());
        EXPECT_TRUE(result.readFailed);
        EXPECT_FALSE(result.written);
        EXPECT_TRUE(result.error.Contains(c.why)) << result.error;
    }
    // The missing folder is not made along the way, and Books gets no file.
    EXPECT_FALSE(wxDirExists(dir.dataDir() + "/Nowhere"));
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep"}));
}

// Temporary files that a killed save left behind are hidden, never named
// like a plan, in the way of no later save, and removed by it; what is no
// regular file is left alone.
TEST_F(PlanFileTest, LeftOverTemporaryFilesAreRemovedByTheNextSave)
{
    const wxString path = planFilePath("Moon Over Harbour");
    gui::writeBytes(path, "old");
    ASSERT_EQ(chmod(path.fn_str(), 0640), 0);
    // The bare prefix and the prefix with more after it both count as left over, and both are
    // removed.
    const wxString left[] = {books() + "/" + kPlanTempPrefix,
                             books() + "/" + kPlanTempPrefix + "aaaaaaaaaa"};
    for (const wxString& name : left)
        gui::writeBytes(name, "partial");
    const wxString kept = dir.runDir() + "/kept";
    gui::writeBytes(kept, "kept");
    const wxString link = books() + "/" + kPlanTempPrefix + "link";
    // A link and a folder under the prefix are not regular files, so they stay, and the file the
    // link leads to keeps its bytes.
    ASSERT_EQ(symlink(kept.fn_str(), link.fn_str()), 0);
    const wxString folder = books() + "/" + kPlanTempPrefix + "folder";
    ASSERT_TRUE(wxMkdir(folder));

    ASSERT_TRUE(writePlanFile(path, moonOverHarbour()).written);
    EXPECT_EQ(gui::readBytes(path), kMoonBytes);
    struct stat st {};
    ASSERT_EQ(stat(path.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u) << "the plan keeps its permissions";
    EXPECT_EQ(folderNames(books()),
              (std::vector<wxString>{".gitkeep", kPlanTempPrefix + wxString("folder"),
                                     kPlanTempPrefix + wxString("link"),
                                     "Moon Over Harbour.vrk"}));
    EXPECT_EQ(gui::readBytes(kept), "kept");
    // No temporary name ends in .vrk, so none is taken for a plan, and each starts with a dot,
    // which checkPlanName refuses at the start of a plan's name.
    EXPECT_FALSE(wxString(kPlanTempPrefix).EndsWith(".vrk"));
    EXPECT_TRUE(wxString(kPlanTempPrefix).StartsWith("."));
}

// Saved and opened again in zones east and west of UTC, on summer and
// winter dates, a plan names the same days.
TEST_F(PlanFileTest, RoundTripInEveryZone)
{
    const struct {
        Ymd start, finish;
        std::vector<Ymd> off;
    } plans[] = {
        {{2004, 9, 14}, {2004, 10, 14}, {{2004, 9, 18}, {2004, 9, 19}}},
        {{2005, 6, 20}, {2005, 8, 1}, {{2005, 7, 2}, {2005, 6, 25}, {2005, 7, 31}}},
        {{2005, 12, 20}, {2006, 2, 1}, {{2005, 12, 31}, {2006, 1, 1}, {2005, 12, 25}}},
        {{2005, 3, 20}, {2005, 4, 10}, {{2005, 3, 27}}},
        {{2040, 7, 1}, {2040, 7, 30}, {{2040, 7, 14}}},
        // Both halves around the serials that "%g" and a cut toward zero
        // lost; days before 2002 have no key that a file keeps.
        {{1, 1, 1}, {1, 1, 2}, {}},
        {{1899, 12, 30}, {1899, 12, 31}, {}},
        {{1900, 1, 9}, {1900, 1, 10}, {}},
        {{2173, 10, 25}, {2173, 10, 26}, {{2173, 10, 27}, {2173, 10, 28}}},
        {{4637, 12, 6}, {4637, 12, 7}, {{4637, 12, 8}}},
        {{5000, 12, 10}, {5000, 12, 11}, {{5000, 12, 12}, {5000, 12, 13}}},
        {{9999, 12, 30}, {9999, 12, 31}, {{9999, 12, 29}}},
    };
    // Each plan is saved and read in each zone of kZones, the zone being set for the inner loop by
    // ScopedTimeZone.
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const auto& p : plans) {
            SCOPED_TRACE(::testing::Message() << zone << " " << p.start);
            PlanFileData plan;
            plan.title = "Zones";
            plan.startPage = 3;
            plan.endPage = 333;
            // daySerial and dayKey are taken in the zone that is set, so the plan is made as it
            // would be there.
            plan.startSerial = daySerial(ymd(p.start.year, p.start.month, p.start.day));
            plan.finishSerial = daySerial(ymd(p.finish.year, p.finish.month, p.finish.day));
            std::vector<int> keys;
            for (const Ymd& d : p.off)
                keys.push_back(dayKey(ymd(d.year, d.month, d.day)));
            // Slots 0 and 1 hold 0 and give no line, as in the files above.
            plan.daysOff = {0, 0};
            plan.daysOff.insert(plan.daysOff.end(), keys.begin(), keys.end());
            // One unmarked slot, after the first key if there is one.
            plan.daysOff.insert(plan.daysOff.begin() + std::min<std::size_t>(3, plan.daysOff.size()), 0);

            ASSERT_TRUE(writePlanFile(planFilePath("zones"), plan).written);
            PlanFileData back;
            ASSERT_EQ(readPlanFile(planFilePath("zones"), back), PlanRead::Ok);
            EXPECT_EQ(back.title, "Zones");
            EXPECT_EQ(back.startPage, 3);
            EXPECT_EQ(back.endPage, 333);
            EXPECT_EQ(localYmd(dateFromSerial(back.startSerial)), p.start);
            EXPECT_EQ(localYmd(dateFromSerial(back.finishSerial)), p.finish);
            // The unmarked slot is not written, so what comes back is the two zeros and then the
            // keys in the order given, which is not sorted in some plans.
            std::vector<int> expected{0, 0};
            expected.insert(expected.end(), keys.begin(), keys.end());
            EXPECT_EQ(back.daysOff, expected);
        }
    }
}
