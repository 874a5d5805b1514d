#include "tests/harness/gui_test.h"

#include "calendar/date_picker.h"
#include "calendar/day_numbers.h"
#include "planner/plan_file.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every name in a folder, to see that no temporary file was left behind.
std::vector<wxString> folderNames(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

wxDateTime dateOf(int year, int month, int day)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day),
                      static_cast<wxDateTime::Month>(month - 1), year);
}

struct Ymd {
    int year, month, day;
    bool operator==(const Ymd& o) const
    {
        return year == o.year && month == o.month && day == o.day;
    }
};

std::ostream& operator<<(std::ostream& os, const Ymd& d)
{
    return os << d.year << '-' << d.month << '-' << d.day;
}

Ymd localYmd(const wxDateTime& date)
{
    const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
    return {tm.year, tm.mon + 1, tm.mday};
}


// East and west of UTC, whole and part hours, both sides of the date line,
// with and without summer time.
const char* const kZones[] = {"UTC",           "Pacific/Kiritimati", "Asia/Kolkata",
                              "America/St_Johns", "Pacific/Pago_Pago", "Europe/London",
                              "Australia/Sydney", "Europe/Dublin"};

PlanFileData moonOverHarbour()
{
    PlanFileData plan;
    plan.title = "Moon Over Harbour";
    plan.startPage = 1;
    plan.endPage = 240;
    plan.startSerial = daySerial(dateOf(2004, 9, 14));
    plan.finishSerial = daySerial(dateOf(2004, 10, 14));
    plan.daysOff = {0, 0, dayKey(dateOf(2004, 9, 18)), dayKey(dateOf(2004, 9, 19))};
    return plan;
}

const std::string kMoonBytes =
    "Moon Over Harbour\r\n1\r\n240\r\n38233.5\r\n38263.5\r\n992\r\n993\r\n";

class PlanFileTest : public ::testing::Test {
protected:
    gui::ScopedDataDir dir;
    wxString books() const { return dir.dataDir() + "/Books"; }
};

} // namespace

// ---- Day serials and keys ----

TEST(DayNumbers, SerialsAndKeysOfKnownDatesInEveryZone)
{
    struct Case {
        int y, m, d;
        double serial;
        int key;
    };
    const Case cases[] = {
        {1900, 1, 10, 0.5, -37245},    {2001, 12, 30, 37244.5, -1},   {2001, 12, 31, 37245.5, 0},
        {2002, 1, 1, 37246.5, 1},      {2002, 12, 31, 37610.5, 365},  {2003, 1, 1, 37611.5, 366},
        {2004, 1, 1, 37976.5, 731},    {2004, 9, 14, 38233.5, 988},   {2004, 12, 31, 38341.5, 1096},
        {2005, 1, 1, 38342.5, 1096},   {2005, 12, 31, 38706.5, 1460}, {2006, 1, 1, 38707.5, 1462},
        {2008, 12, 31, 39802.5, 2557}, {2009, 1, 1, 39803.5, 2557},
    };
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << zone << " " << (Ymd{c.y, c.m, c.d}));
            const wxDateTime date = dateOf(c.y, c.m, c.d);
            EXPECT_EQ(daySerial(date), c.serial);
            EXPECT_EQ(dayKey(date), c.key);
            EXPECT_EQ(localYmd(dateFromSerial(c.serial)), (Ymd{c.y, c.m, c.d}));
            EXPECT_EQ(localYmd(dateFromSerial(c.serial - 0.5)), (Ymd{c.y, c.m, c.d}));
        }
        // A serial names the day of its whole part, taken downwards.
        EXPECT_EQ(localYmd(dateFromSerial(38233)), (Ymd{2004, 9, 14}));
        EXPECT_EQ(localYmd(dateFromSerial(38233.99)), (Ymd{2004, 9, 14}));
        EXPECT_EQ(localYmd(dateFromSerial(-0.5)), (Ymd{1900, 1, 9}));
        EXPECT_EQ(localYmd(dateFromSerial(-5.5)), (Ymd{1900, 1, 4}));
    }
}

// Thirty-one days on from dates across summer time changes and the years
// that the library works out without the C library (before 1970, from
// 2038) and their edges, in every zone, even after the zone changed while
// the program ran.
TEST(DayNumbers, SerialPlusThirtyOneIsThirtyOneDaysOn)
{
    const struct {
        Ymd day, later;
    } cases[] = {
        {{2004, 9, 14}, {2004, 10, 15}},  {{2005, 1, 15}, {2005, 2, 15}},
        {{2005, 3, 27}, {2005, 4, 27}},   {{2005, 7, 1}, {2005, 8, 1}},
        {{2005, 10, 30}, {2005, 11, 30}}, {{2000, 2, 29}, {2000, 3, 31}},
        {{1969, 12, 15}, {1970, 1, 15}},  {{1969, 12, 31}, {1970, 1, 31}},
        {{1970, 1, 1}, {1970, 2, 1}},     {{1955, 6, 1}, {1955, 7, 2}},
        {{2037, 12, 20}, {2038, 1, 20}},  {{2038, 1, 19}, {2038, 2, 19}},
        {{2040, 7, 1}, {2040, 8, 1}},     {{2173, 10, 25}, {2173, 11, 25}},
        {{1, 1, 1}, {1, 2, 1}},           {{9999, 11, 30}, {9999, 12, 31}},
    };
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << zone << " " << c.day);
            const double serial = daySerialOf(c.day.year, c.day.month, c.day.day);
            for (const auto& [s, expected] : {std::pair{serial, c.day}, {serial + 31, c.later}}) {
                const wxDateTime date = dateFromSerial(s);
                EXPECT_EQ(localYmd(date), expected);
                EXPECT_EQ(daySerial(date), s);
                // Outside the C library's years the library cannot always
                // show a midnight on its day (1 January 1970 east of UTC).
                const wxDateTime::Tm tm = date.GetTm(wxDateTime::Local);
                if (expected.year > 1970 && expected.year < 2038) {
                    EXPECT_EQ(tm.hour * 3600 + tm.min * 60 + tm.sec, 0) << "not a midnight";
                }
            }
        }
    }
}

// The library's own midnights, in the years it leaves to the C library.
TEST(DayNumbers, SerialsOfTheLibrarysDatesInEveryZone)
{
    const Ymd dates[] = {{1971, 1, 1}, {2004, 9, 14}, {2005, 3, 27}, {2005, 7, 1}, {2037, 12, 31}};
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const Ymd& d : dates) {
            SCOPED_TRACE(::testing::Message() << zone << " " << d);
            const wxDateTime date = dateOf(d.year, d.month, d.day);
            EXPECT_EQ(daySerial(date), daySerialOf(d.year, d.month, d.day));
            EXPECT_EQ(dateFromSerial(daySerial(date)), date);
        }
    }
}

TEST(DayNumbers, SerialsOutsideTheCalendarAreHeldToYearsOneToNineThousand)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double serial;
        Ymd day;
    } cases[] = {
        {INT_MIN, {1, 1, 1}},     {-1e300, {1, 1, 1}},  {-inf, {1, 1, 1}}, {nan, {1, 1, 1}},
        {INT_MAX, {9999, 12, 31}}, {1e300, {9999, 12, 31}}, {inf, {9999, 12, 31}},
        {-693604, {1, 1, 1}},     {2958454.5, {9999, 12, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(localYmd(dateFromSerial(c.serial)), c.day);
    }
}

// ---- The format ----

TEST_F(PlanFileTest, ExampleIsWrittenByteForByteAndReadBack)
{
    const wxString path = planFilePath("Moon Over Harbour");
    EXPECT_EQ(path, "../Data/Books/Moon Over Harbour.vrk");
    const PlanFileData plan = moonOverHarbour();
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
    EXPECT_EQ(back.startSerial, 38233);
    EXPECT_EQ(back.finishSerial, 38263);
    EXPECT_EQ(back.daysOff, (std::vector<int>{0, 0, 992, 993}));
    EXPECT_EQ(localYmd(dateFromSerial(back.startSerial)), (Ymd{2004, 9, 14}));
    EXPECT_EQ(localYmd(dateFromSerial(back.finishSerial)), (Ymd{2004, 10, 14}));
}

TEST_F(PlanFileTest, UnmarkedDaysAreNotWritten)
{
    PlanFileData plan = moonOverHarbour();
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
    EXPECT_EQ(back.daysOff, (std::vector<int>{0, 0, 995, 996}));
}

TEST_F(PlanFileTest, ALongerFileIsReplacedWhole)
{
    const wxString path = planFilePath("Moon Over Harbour");
    std::string old = "Old title\r\n";
    for (int i = 0; i < 40; ++i)
        old += std::to_string(1000 + i) + "\r\n";
    gui::writeBytes(path, old);

    ASSERT_TRUE(writePlanFile(path, moonOverHarbour()).written);
    EXPECT_EQ(gui::readBytes(path), kMoonBytes);
    // The file kept its place and nothing else appeared beside it.
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "Moon Over Harbour.vrk"}));
}

TEST(PlanFormat, SerialsAreWrittenByPercentG)
{
    const struct {
        double serial;
        const char* text;
        int readBack;
    } cases[] = {
        {38233.5, "38233.5", 38233},
        {0.5, "0.5", 0},
        {99999.5, "99999.5", 99999},
        // From 25 October 2173 six significant digits leave no room for the half.
        {100000.5, "100000", 100000},
        {100001.5, "100002", 100002},
        {123456.5, "123456", 123456},
        {-5.5, "-5.5", -5},
        {-0.5, "-0.5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        PlanFileData plan;
        plan.startSerial = c.serial;
        plan.finishSerial = c.serial;
        const std::vector<std::string> lines = planFileLines(plan);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[3], c.text);
        EXPECT_EQ(lines[4], c.text);
        PlanFileData back;
        ASSERT_EQ(parsePlanLines(lines, back), PlanRead::Ok);
        EXPECT_EQ(back.startSerial, c.readBack);
    }
}

TEST(PlanFormat, ANegativeSerialComesBackOneDayLater)
{
    // 1 January 1900 lies before day 0; its whole part read back is cut
    // toward zero.
    PlanFileData plan;
    plan.startSerial = daySerial(dateOf(1900, 1, 1));
    EXPECT_EQ(plan.startSerial, -8.5);
    PlanFileData back;
    ASSERT_EQ(parsePlanLines(planFileLines(plan), back), PlanRead::Ok);
    EXPECT_EQ(back.startSerial, -8);
    EXPECT_EQ(localYmd(dateFromSerial(back.startSerial)), (Ymd{1900, 1, 2}));
}

TEST(PlanFormat, LeadingWholeNumber)
{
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
    // appended whatever their value; LF alone ends a line as well.
    const std::string bytes = "Some book\r\npage one\r\n\r\n  +38233.5 start\r\n-7.9\r\n"
                              "\r\n992\r\nxyz\r\n-4\n\r\n0\r\n992";
    gui::writeBytes(planFilePath("odd"), bytes);
    PlanFileData back;
    ASSERT_EQ(readPlanFile(planFilePath("odd"), back), PlanRead::Ok);
    EXPECT_EQ(back.title, "Some book");
    EXPECT_EQ(back.startPage, 0);
    EXPECT_EQ(back.endPage, 0);
    EXPECT_EQ(back.startSerial, 38233);
    EXPECT_EQ(back.finishSerial, -7);
    EXPECT_EQ(back.daysOff, (std::vector<int>{0, 0, 0, 992, 0, -4, 0, 0, 992}));
}

TEST_F(PlanFileTest, ATitleOfBlanksIsSavedAndRead)
{
    ASSERT_TRUE(isAcceptablePlanName("   "));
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
    const wxString names[] = {"Cost $HOME", "${HOME}x", "%HOME%", "a.vrk", "..", "~",
                              wxString::FromUTF8("Ωmega 東京"), " lead and trail "};
    PlanFileData plan = moonOverHarbour();
    for (const wxString& name : names) {
        SCOPED_TRACE(name.utf8_string());
        ASSERT_TRUE(isAcceptablePlanName(name));
        ASSERT_TRUE(writePlanFile(planFilePath(name), plan).written);
        EXPECT_TRUE(wxFileExists(books() + "/" + name + ".vrk"));
        PlanFileData back;
        EXPECT_EQ(readPlanFile(planFilePath(name), back), PlanRead::Ok);
    }
    // One file for each and the folder's keeper; nothing anywhere else.
    EXPECT_EQ(folderNames(books()).size(), std::size(names) + 1);
    EXPECT_EQ(folderNames(dir.runDir()).size(), 0u);
}

TEST(PlanNames, SeparatorsAndTheEmptyNameAreRefused)
{
    const struct {
        const char* name;
        bool ok;
    } cases[] = {
        {"Moon Over Harbour", true}, {" ", true},       {"a.b", true},   {"..", true},
        {"", false},                {"a/b", false},    {"/", false},    {"../x", false},
        {"a\\b", false},            {"\\", false},     {"x/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAcceptablePlanName(c.name), c.ok) << '"' << c.name << '"';
}

// ---- The title's bytes ----

TEST(PlanTitle, EncodingTable)
{
    const struct {
        wxString title;
        std::string bytes;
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
            std::string bytes;
            if (a >= 0)
                bytes += static_cast<char>(a);
            bytes += static_cast<char>(b);
            if (bytes.find_first_of("\r\n") != std::string::npos)
                continue;
            const wxString title = decodeTitle(bytes);
            const std::string again = encodeTitle(title);
            ASSERT_EQ(decodeTitle(again), title) << a << ' ' << b;
            const bool utf8 = a >= 0xC2 && a <= 0xDF && (b & 0xC0) == 0x80;
            if (!utf8) {
                ASSERT_EQ(again, bytes) << a << ' ' << b;
            }
        }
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
        EXPECT_EQ(back.endPage, 240);
    }
}

// ---- Lines and files ----

TEST_F(PlanFileTest, LinesSplitAsTheTextFileClassSplitsThem)
{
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
        for (size_t i = 0; i < file.GetLineCount(); ++i)
            theirs.push_back(std::string(file[i].mb_str(wxConvISO8859_1).data(),
                                         file[i].length()));
        EXPECT_EQ(splitPlanLines(bytes), theirs);
    }
}

TEST_F(PlanFileTest, FilesThatCannotBeReadChangeNothing)
{
    gui::writeBytes(planFilePath("four"), "Title\r\n1\r\n2\r\n38233.5\r\n");
    gui::writeBytes(planFilePath("empty"), "");
    wxMkdir(books() + "/folder.vrk");

    const struct {
        wxString path;
        PlanRead status;
    } cases[] = {
        {planFilePath("missing"), PlanRead::CannotRead},
        {planFilePath("folder"), PlanRead::CannotRead},
        {planFilePath("four"), PlanRead::TooFewLines},
        {planFilePath("empty"), PlanRead::TooFewLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.utf8_string());
        PlanFileData plan = moonOverHarbour();
        // No log record either: the caller says what went wrong.
        gui::LogCatcher log;
        EXPECT_EQ(readPlanFile(c.path, plan), c.status);
        EXPECT_TRUE(log.records().empty());
        EXPECT_EQ(plan.title, "Moon Over Harbour");
        EXPECT_EQ(plan.endPage, 240);
        EXPECT_EQ(plan.startSerial, 38233.5);
        EXPECT_EQ(plan.daysOff, (std::vector<int>{0, 0, 992, 993}));
    }
}

// Files may grow to 20 bytes only while alive: a write stops part way, as
// on a full disk.
class ScopedFileSizeLimit {
public:
    ScopedFileSizeLimit()
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit small = m_old;
        small.rlim_cur = 20;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    bool set() const { return m_set; }

private:
    void (*m_handler)(int);
    rlimit m_old{};
    bool m_set = false;
};

TEST_F(PlanFileTest, AWriteCutShortLeavesTheOldContent)
{
    const wxString path = planFilePath("Moon Over Harbour");
    gui::writeBytes(path, kMoonBytes);
    PlanFileData plan = moonOverHarbour();
    plan.title = "A much longer title than the file can take now";
    PlanWriteResult replacing, creating;
    {
        gui::LogCatcher log;
        ScopedFileSizeLimit limit;
        ASSERT_TRUE(limit.set());
        replacing = writePlanFile(path, plan);
        creating = writePlanFile(planFilePath("new"), plan);
        EXPECT_EQ(log.shown().size(), 2u) << "one report for each";
    }
    EXPECT_FALSE(replacing.written);
    EXPECT_FALSE(replacing.readFailed);
    EXPECT_FALSE(creating.written);
    EXPECT_EQ(gui::readBytes(path), kMoonBytes);
    // Neither a temporary file nor an empty new one is left.
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "Moon Over Harbour.vrk"}));
}

TEST_F(PlanFileTest, AWriteToAReadOnlyFolderLeavesTheOldContent)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the super-user writes into read-only folders";
    const wxString path = planFilePath("Moon Over Harbour");
    gui::writeBytes(path, kMoonBytes);
    ASSERT_EQ(chmod(books().fn_str(), 0555), 0);
    PlanWriteResult result;
    {
        gui::LogCatcher log;
        result = writePlanFile(path, moonOverHarbour());
        EXPECT_FALSE(log.shown().empty());
    }
    chmod(books().fn_str(), 0755);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(gui::readBytes(path), kMoonBytes);
}

TEST_F(PlanFileTest, AFolderInThePlacesOfTheFileIsLeftAlone)
{
    const wxString folder = books() + "/Moon Over Harbour.vrk";
    ASSERT_TRUE(wxMkdir(folder));
    gui::writeBytes(folder + "/inside", "keep");
    PlanWriteResult result;
    {
        gui::LogCatcher log;
        result = writePlanFile(planFilePath("Moon Over Harbour"), moonOverHarbour());
        EXPECT_FALSE(log.shown().empty());
    }
    EXPECT_TRUE(result.readFailed);
    EXPECT_FALSE(result.written);
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_EQ(gui::readBytes(folder + "/inside"), "keep");
    EXPECT_EQ(folderNames(books()), (std::vector<wxString>{".gitkeep", "Moon Over Harbour.vrk"}));
}

TEST_F(PlanFileTest, AMissingFolderFailsTheWrite)
{
    PlanWriteResult result;
    {
        gui::LogCatcher log;
        result = writePlanFile("../Data/Nowhere/x.vrk", moonOverHarbour());
        EXPECT_FALSE(log.shown().empty());
    }
    EXPECT_TRUE(result.readFailed);
    EXPECT_FALSE(result.written);
    EXPECT_FALSE(wxDirExists(dir.dataDir() + "/Nowhere"));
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
    };
    for (const char* zone : kZones) {
        gui::ScopedTimeZone tz(zone);
        for (const auto& p : plans) {
            SCOPED_TRACE(::testing::Message() << zone << " " << p.start);
            PlanFileData plan;
            plan.title = "Zones";
            plan.startPage = 3;
            plan.endPage = 333;
            plan.startSerial = daySerial(dateOf(p.start.year, p.start.month, p.start.day));
            plan.finishSerial = daySerial(dateOf(p.finish.year, p.finish.month, p.finish.day));
            std::vector<int> keys;
            for (const Ymd& d : p.off)
                keys.push_back(dayKey(dateOf(d.year, d.month, d.day)));
            plan.daysOff = {0, 0};
            plan.daysOff.insert(plan.daysOff.end(), keys.begin(), keys.end());
            plan.daysOff.insert(plan.daysOff.begin() + 3, 0); // one unmarked slot

            ASSERT_TRUE(writePlanFile(planFilePath("zones"), plan).written);
            PlanFileData back;
            ASSERT_EQ(readPlanFile(planFilePath("zones"), back), PlanRead::Ok);
            EXPECT_EQ(back.title, "Zones");
            EXPECT_EQ(back.startPage, 3);
            EXPECT_EQ(back.endPage, 333);
            EXPECT_EQ(localYmd(dateFromSerial(back.startSerial)), p.start);
            EXPECT_EQ(localYmd(dateFromSerial(back.finishSerial)), p.finish);
            std::vector<int> expected{0, 0};
            expected.insert(expected.end(), keys.begin(), keys.end());
            EXPECT_EQ(back.daysOff, expected);
        }
    }
}
