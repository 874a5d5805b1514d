// File > Print through a real print server: the test run's own CUPS server
// (tests/print_server.sh) whose default printer "PDF" keeps every job as the
// PDF that GTK made. What came out is read back from that file: its words
// with their places (pdftotext -bbox) and its pages as pictures (pdftoppm).

#include "tests/harness/app_fixture.h"
#include "tests/harness/child_process.h"
#include "tests/harness/plan_helpers.h"
#include "tests/report/report_support.h"

#include "report/printer_access.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>
#include <wx/uiaction.h>

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

using plan::date;

namespace {

using rpt::dark;
using rpt::horizontalLines;
using rpt::kRule;
using rpt::kTableLine;
using rpt::Line;
using rpt::linesOf;
using rpt::whiteArea;

const char* const kPrintProblem =
    "There was a problem printing.\nPerhaps your current printer is not set correctly?";

// The plan printed: 93 days, the first page holding 44 of them, the second
// 48 and the third the last one; a day off every week.
constexpr int kDays = 93;
constexpr int kFirstPageDays = 44;
constexpr int kLaterPageDays = 48;
constexpr int kPages = 3;
constexpr int kFirstDayOff = 5;
constexpr int kEndPage = 480;

int expectedPage(int day)
{
    return day < kFirstPageDays ? 1 : 2 + (day - kFirstPageDays) / kLaterPageDays;
}

bool isDayOff(int day)
{
    return day >= kFirstDayOff && (day - kFirstDayOff) % 7 == 0;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The print server's folder, given by print_server.sh run.
wxString serverDir()
{
    const char* dir = std::getenv("LUMORA_PRINT_SERVER_DIR");
    return dir ? wxString::FromUTF8(dir) : wxString();
}

// Where "PDF" keeps the last job: in the server's own folder, named in run.
wxString printedFile()
{
    wxTextFile named(serverDir() + "/run");
    if (!named.Open() || named.GetLineCount() == 0)
        return wxString();
    return named.GetFirstLine() + "/out/PDF.pdf";
}

int printServer(const char* command)
{
    ChildOptions options;
    options.argv = {LUMORA_SOURCE_DIR "/tests/print_server.sh", command, serverDir().utf8_string()};
    const Ran ran = runProgram(options);
    EXPECT_TRUE(ran.ok()) << "print_server.sh " << command << ": " << ran.told();
    return ran.status;
}

// Ends the test binary when the guarded call has not come back in time: a
// print that waits for ever must fail the run rather than hold it.
class HangGuard {
public:
    HangGuard(int seconds, const char* what)
        : m_thread([this, seconds, what] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_over; })) {
                  std::fprintf(stderr, "%s did not come back within %d s\n", what, seconds);
                  std::_Exit(3);
              }
          })
    {
    }
    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_over = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_over = false;
    std::thread m_thread; // last: starts once the rest is made
};

// While alive, GTK's print operation (a print dialog to the library, even
// when it asks nothing) goes through as it does for a user, and a message
// box is recorded and answered; any other dialog fails the test.
class RealPrinting : public wxModalDialogHook {
public:
    RealPrinting() { Register(); }
    ~RealPrinting() override { Unregister(); }

    int printOperations = 0;
    gui::MessageBoxSeen box;
    // While the library makes a job; read from other threads.
    std::atomic<bool> printing{false};

protected:
    int Enter(wxDialog* dlg) override
    {
        if (dynamic_cast<wxPrintDialogBase*>(dlg)) {
            ++printOperations;
            printing = true;
            return wxID_NONE;
        }
        if (auto* message = dynamic_cast<wxMessageDialog*>(dlg)) {
            box.message = message->GetMessage();
            box.caption = message->GetTitle();
            box.style = message->GetMessageDialogStyle();
            ++box.count;
            return wxID_OK;
        }
        ADD_FAILURE() << "unexpected dialog: " << dlg->GetTitle().utf8_string();
        return wxID_CANCEL;
    }
    void Exit(wxDialog* dlg) override
    {
        if (dynamic_cast<wxPrintDialogBase*>(dlg))
            printing = false;
    }

private:
    gui::AllowRealDialogs m_real; // the harness's own hook would fail the print
};

// The test printer's jobs by id.
std::map<int, ipp_jstate_t> jobs()
{
    cups_job_t* list = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, "PDF", 0, CUPS_WHICHJOBS_ALL);
    std::map<int, ipp_jstate_t> out;
    for (int i = 0; i < n; ++i)
        out[list[i].id] = list[i].state;
    cupsFreeJobs(n, list);
    return out;
}

int lastJob()
{
    const auto all = jobs();
    return all.empty() ? 0 : all.rbegin()->first;
}

// Waits until a job newer than `after` has ended; answers its state, or 0
// when none ended in time.
int waitForJobAfter(int after)
{
    int state = 0;
    gui::waitUntil(
        [&] {
            for (const auto& [id, jobState] : jobs())
                if (id > after && jobState >= IPP_JSTATE_CANCELED)
                    state = jobState;
            return state != 0;
        },
        60000);
    return state;
}

// One word of the printed text and its box, in points from the page's top left.
struct Word {
    wxString text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct PaperPage {
    double width = 0, height = 0;
    std::vector<Word> words;
};

wxString unescapeXml(wxString s)
{
    s.Replace("&apos;", "'");
    s.Replace("&quot;", "\"");
    s.Replace("&lt;", "<");
    s.Replace("&gt;", ">");
    s.Replace("&amp;", "&");
    return s;
}

// The pages of a PDF with their words, as pdftotext finds them.
std::vector<PaperPage> readPaper(const wxString& pdf, const wxString& folder)
{
    const wxString html = folder + "/paper.html";
    std::vector<PaperPage> pages;
    const Ran ran = runProgram({"pdftotext", "-bbox", pdf.utf8_string(), html.utf8_string()});
    if (!ran.ok()) {
        ADD_FAILURE() << "pdftotext: " << ran.told();
        return pages;
    }
    wxTextFile file;
    if (!file.Open(html))
        return pages;
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine()) {
        line.Trim(false);
        const wxScopedCharBuffer utf8 = line.utf8_str();
        PaperPage page;
        Word w;
        int textAt = 0;
        if (std::sscanf(utf8.data(), "<page width=\"%lf\" height=\"%lf\"", &page.width,
                        &page.height) == 2) {
            pages.push_back(page);
        } else if (!pages.empty() &&
                   std::sscanf(utf8.data(), "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" "
                                            "yMax=\"%lf\">%n",
                               &w.x0, &w.y0, &w.x1, &w.y1, &textAt) == 4 &&
                   textAt > 0) {
            w.text = unescapeXml(line.Mid(textAt).BeforeFirst('<'));
            pages.back().words.push_back(w);
        }
    }
    return pages;
}

// A day row of the printed table: the words on the line of a weekday name in
// the table's first column, in the body font, left to right.
struct PaperRow {
    int page = 0;
    std::vector<wxString> cells;
    double top = 0, bottom = 0, right = 0;
    wxString day() const { return cells.size() >= 3 ? cells[0] + " " + cells[1] + " " + cells[2] : ""; }
    wxString rest() const
    {
        wxString out;
        for (size_t i = 3; i < cells.size(); ++i)
            out += (i > 3 ? " " : "") + cells[i];
        return out;
    }
};

bool isWeekday(const wxString& word)
{
    for (int d = 0; d < 7; ++d)
        if (word == wxDateTime::GetWeekDayName(static_cast<wxDateTime::WeekDay>(d)))
            return true;
    return false;
}

std::vector<PaperRow> dayRows(const std::vector<PaperPage>& pages)
{
    std::vector<PaperRow> rows;
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<Word>& words = pages[p].words;
        for (const Word& first : words) {
            if (!isWeekday(first.text))
                continue;
            std::vector<Word> line;
            for (const Word& w : words)
                if (std::fabs(w.y0 - first.y0) < 1 &&
                    std::fabs((w.y1 - w.y0) - (first.y1 - first.y0)) < 0.5 && w.x0 >= first.x0)
                    line.push_back(w);
            std::sort(line.begin(), line.end(),
                      [](const Word& a, const Word& b) { return a.x0 < b.x0; });
            PaperRow row;
            row.page = static_cast<int>(p) + 1;
            row.top = first.y0;
            for (const Word& w : line) {
                row.cells.push_back(w.text);
                row.bottom = std::max(row.bottom, w.y1);
                row.right = std::max(row.right, w.x1);
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The footer "page N  of  M" of a page: its four words, left to right, or
// none.
std::vector<Word> footerOf(const PaperPage& page, int n)
{
    for (const Word& w : page.words) {
        if (w.text != "page")
            continue;
        std::vector<Word> line;
        for (const Word& v : page.words)
            if (std::fabs(v.y0 - w.y0) < 0.5 && std::fabs(v.y1 - w.y1) < 0.5 && v.x0 >= w.x0)
                line.push_back(v);
        std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
        if (line.size() >= 4 && line[1].text == wxString::Format("%d", n) && line[2].text == "of")
            return {line.begin(), line.begin() + 4};
    }
    return {};
}

// Page p of a PDF as a picture, 96 pixels an inch or scaled to size.
wxImage paperPicture(const wxString& pdf, int p, const wxString& png, wxSize size = wxDefaultSize)
{
    std::vector<std::string> argv = {"pdftoppm"};
    if (size.IsFullySpecified())
        argv.insert(argv.end(), {"-scale-to-x", std::to_string(size.x), "-scale-to-y",
                                 std::to_string(size.y)});
    else
        argv.insert(argv.end(), {"-r", "96"});
    argv.insert(argv.end(), {"-f", std::to_string(p), "-l", std::to_string(p), "-singlefile",
                             "-png", pdf.utf8_string(), png.BeforeLast('.').utf8_string()});
    const Ran ran = runProgram(argv);
    if (!ran.ok()) {
        ADD_FAILURE() << "pdftoppm: " << ran.told();
        return wxImage();
    }
    return wxImage(png, wxBITMAP_TYPE_PNG);
}

// Above this share of a band's dark pixels without a match, two pictures
// of a page differ: the preview and the paper of one page stay below 0.25
// (the long summary line drifts most), a day's text left out reaches 0.95.
constexpr double kUnlike = 0.45;

// The dark pixels of a picture, row by row.
std::vector<char> darkMask(const wxImage& img)
{
    std::vector<char> mask(size_t(img.GetWidth()) * img.GetHeight());
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            mask[size_t(y) * img.GetWidth() + x] = dark(img, x, y);
    return mask;
}

// Every pixel within reach of a set pixel, across or up and down.
std::vector<char> spread(const std::vector<char>& mask, int w, int h, int reach, bool upDown)
{
    std::vector<char> out(mask.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int at = upDown ? y : x, end = upDown ? h : w;
            for (int i = std::max(0, at - reach); i <= std::min(end - 1, at + reach); ++i)
                if (mask[upDown ? size_t(i) * w + x : size_t(y) * w + i]) {
                    out[size_t(y) * w + x] = 1;
                    break;
                }
        }
    return out;
}

// Every pixel within dx across and dy up or down of a set pixel.
std::vector<char> grown(const std::vector<char>& mask, int w, int h, int dx, int dy)
{
    return spread(spread(mask, w, h, dx, false), w, h, dy, true);
}

// How unlike two pictures of one size are, band by band down the page: of
// the dark pixels of a band 12 pixels high, the largest share, in either
// picture, that has no dark pixel of the other within 3 pixels across and
// 2 up or down. A glyph drawn a pixel or two apart counts for nothing; a
// line of text that is missing, moved or another counts nearly whole.
double worstBand(const wxImage& a, const wxImage& b, int* band = nullptr)
{
    constexpr int kBand = 12;
    const int w = a.GetWidth(), h = a.GetHeight();
    const std::vector<char> darkA = darkMask(a), darkB = darkMask(b);
    const std::vector<char> nearA = grown(darkA, w, h, 3, 2), nearB = grown(darkB, w, h, 3, 2);
    double worst = 0;
    for (int top = 0; top < h; top += kBand) {
        for (const auto& [mine, theirs] : {std::pair(&darkA, &nearB), std::pair(&darkB, &nearA)}) {
            int count = 0, alone = 0;
            for (size_t i = size_t(top) * w; i < size_t(std::min(h, top + kBand)) * w; ++i)
                if ((*mine)[i]) {
                    ++count;
                    alone += !(*theirs)[i];
                }
            if (count >= 20 && double(alone) / count > worst) {
                worst = double(alone) / count;
                if (band)
                    *band = top;
            }
        }
    }
    return worst;
}

// The x of the dark vertical lines that cross the whole band of rows from
// top to bottom of a picture: the column lines of a table row. A line two
// pixels thick counts once.
std::vector<int> verticalLines(const wxImage& img, int top, int bottom)
{
    std::vector<int> out;
    for (int x = 0; x < img.GetWidth(); ++x) {
        bool whole = top < bottom;
        for (int y = top; y <= bottom && whole; ++y)
            whole = dark(img, x, y);
        if (whole && (out.empty() || x > out.back() + 1))
            out.push_back(x);
        else if (whole)
            out.back() = x;
    }
    return out;
}

// The words on the line of `first` (same top, within a point), left to right.
std::vector<Word> wordsOnLineOf(const PaperPage& page, const Word& first)
{
    std::vector<Word> line;
    for (const Word& w : page.words)
        if (std::fabs(w.y0 - first.y0) < 1 && std::fabs(w.y1 - first.y1) < 1)
            line.push_back(w);
    std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.x0 < b.x0; });
    return line;
}

// Which words of a table row stand in which column, by the row's words
// left to right: the header's by their texts, a day's by their order.
std::vector<int> columnsOfRow(const std::vector<Word>& row, bool header)
{
    std::vector<int> out;
    int numbers = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        const wxString& t = row[i].text;
        if (header) {
            const bool first = t == "Day" || t == "of" || t == "the" || t == "week";
            out.push_back(first ? 0 : t == "Date" ? 1 : t == "To" || (t == "page" && i > 0 && row[i - 1].text == "To") ? 3
                                 : t == "Done" ? 4 : 2);
        } else if (i == 0) {
            out.push_back(0); // the weekday
        } else if (i <= 2) {
            out.push_back(1); // the month and the day
        } else if (t == "my" || t == "day" || t == "off") {
            out.push_back(2);
        } else {
            out.push_back(2 + numbers++);
        }
    }
    return out;
}

// Checks that every word of the page's header row and day rows lies
// between its column's lines on the paper's picture; answers the rows seen.
int checkColumns(const PaperPage& page, const wxImage& picture, const wxString& where)
{
    const double pxPerPoint = picture.GetHeight() / page.height;
    int rows = 0;
    for (const Word& first : page.words) {
        const bool header = first.text == "Day" && first.x0 < page.width / 2;
        if (!header && !isWeekday(first.text))
            continue;
        const std::vector<Word> row = wordsOnLineOf(page, first);
        if (row.empty() || row.front().x0 < first.x0)
            continue;
        const int top = static_cast<int>(first.y0 * pxPerPoint) + 2;
        const int bottom = static_cast<int>(first.y1 * pxPerPoint) - 2;
        const std::vector<int> lines = verticalLines(picture, top, bottom);
        // The table's two sides and the lines between: six in the header,
        // five in a day off's row, which has none between its page cells.
        EXPECT_GE(lines.size(), 5u) << where << ", the row of " << first.text.utf8_string();
        if (lines.size() < 5)
            continue;
        const std::vector<int> columns = columnsOfRow(row, header);
        const bool dayOff = lines.size() == 5;
        for (size_t i = 0; i < row.size(); ++i) {
            size_t c = static_cast<size_t>(columns[i]);
            if (dayOff && c >= 3)
                --c;
            if (c + 1 >= lines.size())
                continue;
            const double left = row[i].x0 * pxPerPoint, right = row[i].x1 * pxPerPoint;
            EXPECT_GT(left, lines[c] + 0.5) << where << ": \"" << row[i].text.utf8_string()
                                            << "\" begins at " << left << " px, its column at "
                                            << lines[c];
            EXPECT_LT(right, lines[c + 1] - 0.5) << where << ": \"" << row[i].text.utf8_string()
                                                 << "\" ends at " << right
                                                 << " px, its column at " << lines[c + 1];
        }
        ++rows;
    }
    return rows;
}

class RealPrinterTest : public AppTest {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(serverDir().empty()) << "run through tests/print_server.sh run DIR ...";
        // The printer as a user has it: enabled, taking jobs, the default.
        ASSERT_EQ(printServer("printer"), 0);
        AppTest::SetUp();
        rpt::ensureImageHandlers();
        startApp();
        start = date(plan::nextYear(), 1, 1);
        book("A Long Book", 1, kEndPage);
        period(start, dayOf(kDays - 1));
        for (int i = 0; i < kDays; ++i)
            if (isDayOff(i))
                dayOff(dayOf(i));
        app().C01_setPlan(); // as on the Plan page, which enables the command
        ASSERT_TRUE(gui::showAndWait(app().mpFrame));
    }

    wxDateTime dayOf(int i) const { return start + wxDateSpan::Days(i); }

    struct PrintRun {
        double seconds = 0;
        int printOperations = 0;
        gui::MessageBoxSeen box;
    };

    // Print (id 6007) from a menu, as a click on its item sends it.
    PrintRun print(wxMenu* from)
    {
        RealPrinting dialogs;
        return print(from, dialogs);
    }
    PrintRun print(wxMenu* from, RealPrinting& dialogs)
    {
        HangGuard guard(120, "File > Print");
        const auto begin = std::chrono::steady_clock::now();
        wxCommandEvent ev(wxEVT_MENU, ID_PRINT);
        ev.SetEventObject(from);
        from->ProcessEvent(ev);
        return {secondsSince(begin), dialogs.printOperations, dialogs.box};
    }

    // Prints from the menu and waits for the job; answers the printed file.
    wxString printAndWait(wxMenu* from, const wxString& keepAs)
    {
        if (wxFileExists(printedFile()))
            wxRemoveFile(printedFile());
        const int before = lastJob();
        const PrintRun run = print(from);
        EXPECT_EQ(run.box.count, 0) << run.box.message.utf8_string();
        EXPECT_EQ(run.printOperations, 1);
        EXPECT_EQ(app().mpReport, nullptr) << "the report was freed";
        EXPECT_EQ(waitForJobAfter(before), IPP_JSTATE_COMPLETED);
        const wxString kept = data->runDir() + "/" + keepAs;
        if (!wxFileExists(printedFile()) || !wxCopyFile(printedFile(), kept))
            return wxString();
        return kept;
    }

    wxDateTime start;
};

} // namespace

TEST_F(RealPrinterTest, ThePlanComesOutOnThreePagesWithEveryDayOnItsPage)
{
    ASSERT_TRUE(report::defaultPrinterKnown()) << "the test server's printer is the default";
    const wxString pdf = printAndWait(app().mpMenuFile, "file-menu.pdf");
    ASSERT_FALSE(pdf.empty()) << "nothing was printed";

    const std::vector<PaperPage> paper = readPaper(pdf, data->runDir());
    ASSERT_EQ(paper.size(), size_t(kPages));

    // The footer rule of each page, from its picture: the lowest line across
    // nearly the whole width (the ruler picture at the top is the other).
    std::vector<double> ruleAt(kPages + 1, 0); // points from the top
    for (int p = 1; p <= kPages; ++p) {
        SCOPED_TRACE(p);
        const wxImage picture =
            paperPicture(pdf, p, gui::shotFolder() + wxString::Format("/real-printer-page-%d.png", p));
        ASSERT_TRUE(picture.IsOk());
        const double pointsPerPixel = paper[p - 1].height / picture.GetHeight();
        const std::vector<Line> lines = horizontalLines(picture);
        const std::vector<int> rules = linesOf(lines, kRule);
        ASSERT_FALSE(rules.empty());
        ruleAt[p] = rules.back() * pointsPerPixel;
        EXPECT_GT(ruleAt[p], paper[p - 1].height * 0.8) << "the footer rule is at the bottom";
        // Every line of the table lies above the footer rule.
        wxString under;
        for (int y : linesOf(lines, kTableLine, kRule))
            if (y >= rules.back())
                under += wxString::Format(" %d", y);
        EXPECT_TRUE(under.empty()) << "lines of the table at pixel rows" << under
                                   << ", on or under the footer rule at " << rules.back();

        // The footer "page p  of  3", on the paper, just under the rule.
        const std::vector<Word> footer = footerOf(paper[p - 1], p);
        ASSERT_EQ(footer.size(), 4u) << "no footer \"page " << p << "  of  3\"";
        EXPECT_EQ(footer[3].text, "3");
        const double oneBlank = footer[1].x0 - footer[0].x1;
        EXPECT_GT(footer[2].x0 - footer[1].x1, 1.5 * oneBlank) << "two blanks before \"of\"";
        EXPECT_GT(footer[3].x0 - footer[2].x1, 1.5 * oneBlank) << "two blanks after \"of\"";
        EXPECT_NEAR(footer[0].y0, ruleAt[p], 3);
        EXPECT_LE(footer[0].y1, paper[p - 1].height);
    }

    // Every day of the plan once, on the page the pagination puts it on,
    // wholly on the paper and above the footer rule; the cells of reading
    // days run on from page to page, and a day off says so.
    std::map<wxString, std::vector<PaperRow>> rowsOfDay;
    for (const PaperRow& row : dayRows(paper))
        rowsOfDay[row.day()].push_back(row);
    wxString missing, twice, elsewhere, underFooter, wrongCells;
    int readingDays = 0;
    for (int i = 0; i < kDays; ++i)
        readingDays += isDayOff(i) ? 0 : 1;
    const double perDay = double(kEndPage) / readingDays;
    int from = 1, reading = 0;
    for (int i = 0; i < kDays; ++i) {
        const wxDateTime d = dayOf(i);
        const wxString day = d.Format("%A %B %d");
        wxString cells = "my day off";
        if (!isDayOff(i)) {
            ++reading;
            const int to =
                reading == readingDays ? kEndPage : static_cast<int>(reading * perDay + 1);
            cells = wxString::Format("%d %d", from, to);
            from = to + 1;
        }
        const auto found = rowsOfDay.find(day);
        if (found == rowsOfDay.end()) {
            missing += " " + d.Format("%B %d");
            continue;
        }
        const std::vector<PaperRow>& rows = found->second;
        if (rows.size() != 1)
            twice += " " + d.Format("%B %d");
        const PaperRow& row = rows.front();
        if (row.page != expectedPage(i))
            elsewhere += wxString::Format(" %s (page %d)", d.Format("%B %d"), row.page);
        if (row.bottom >= ruleAt[row.page] || row.top < 0 || row.right > paper[0].width)
            underFooter += wxString::Format(" %s (%.0f to %.0f pt, rule at %.0f)",
                                            d.Format("%B %d"), row.top, row.bottom,
                                            ruleAt[row.page]);
        if (row.rest() != cells)
            wrongCells += " " + d.Format("%B %d") + ": \"" + row.rest() + "\" not \"" + cells + "\";";
        rowsOfDay.erase(found);
    }
    EXPECT_TRUE(missing.empty()) << "days not on the paper:" << missing;
    EXPECT_TRUE(twice.empty()) << "days printed more than once:" << twice;
    EXPECT_TRUE(elsewhere.empty()) << "days on another page:" << elsewhere;
    EXPECT_TRUE(underFooter.empty()) << "rows not wholly above the footer rule:" << underFooter;
    EXPECT_TRUE(wrongCells.empty()) << "rows with other cells:" << wrongCells;
    EXPECT_TRUE(rowsOfDay.empty()) << "rows of days outside the plan, the first "
                                   << rowsOfDay.begin()->first;

    // The Print menu's item reaches the same handler: the same paper.
    const wxString again = printAndWait(app().mpMenuPrint, "print-menu.pdf");
    ASSERT_FALSE(again.empty()) << "nothing was printed from the Print menu";
    const std::vector<PaperPage> second = readPaper(again, data->runDir());
    ASSERT_EQ(second.size(), paper.size());
    for (size_t p = 0; p < paper.size(); ++p) {
        ASSERT_EQ(second[p].words.size(), paper[p].words.size()) << "page " << p + 1;
        for (size_t w = 0; w < paper[p].words.size(); ++w) {
            EXPECT_EQ(second[p].words[w].text, paper[p].words[w].text);
            EXPECT_DOUBLE_EQ(second[p].words[w].y0, paper[p].words[w].y0);
        }
    }
}

TEST_F(RealPrinterTest, PaperLooksLikeThePreview)
{
    const wxString pdf = printAndWait(app().mpMenuFile, "plan.pdf");
    ASSERT_FALSE(pdf.empty()) << "nothing was printed";

    menu(ID_PREVIEW);
    wxPreviewFrame* frame = nullptr;
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* f = dynamic_cast<wxPreviewFrame*>(w))
            frame = f;
    ASSERT_NE(frame, nullptr);
    wxPrintPreviewBase* preview = frame->GetControlBar()->GetPrintPreview();
    wxPreviewCanvas* canvas = preview->GetCanvas();
    // Tall enough to show a whole page at a zoom near its size.
    frame->SetSize(0, 0, 900, 1190);
    gui::waitUntil([&] { return canvas->GetClientSize().y > 1000; }, 3000);
    // The page's size on the screen at a zoom, as the preview scales it.
    const wxPrintout* printout = preview->GetPrintout();
    int pageW = 0, pageH = 0, ppiScreen = 0, ppiPrinter = 0, unused = 0;
    printout->GetPageSizePixels(&pageW, &pageH);
    printout->GetPPIScreen(&ppiScreen, &unused);
    printout->GetPPIPrinter(&ppiPrinter, &unused);
    ASSERT_GT(ppiPrinter, 0);
    const auto onScreen = [&](int zoom) {
        const double scale = double(ppiScreen) / ppiPrinter * zoom / 100;
        return wxSize(static_cast<int>(pageW * scale), static_cast<int>(pageH * scale));
    };
    int zoom = 100;
    while (zoom > 50 && onScreen(zoom).y + 80 > canvas->GetClientSize().y)
        zoom -= 5;
    ASSERT_GT(zoom, 50) << "the page does not fit the preview";
    preview->SetZoom(zoom);

    std::vector<wxImage> previewPages, paperPages;
    for (int p : {1, kPages}) {
        SCOPED_TRACE(p);
        ASSERT_TRUE(preview->SetCurrentPage(p));
        // The preview renders a page when idle; render and paint it now.
        preview->UpdatePageRendering();
        canvas->Refresh();
        canvas->Update();
        const wxString name = wxString::Format("real-printer-preview-page-%d", p);
        const wxImage shot = gui::screenshot(canvas, name);
        ASSERT_TRUE(shot.IsOk());
        // The paper is the white of the shot; the canvas around it is grey.
        const wxRect sheet = whiteArea(shot);
        EXPECT_NEAR(sheet.width, onScreen(zoom).x, 3);
        EXPECT_NEAR(sheet.height, onScreen(zoom).y, 3);
        previewPages.push_back(shot.GetSubImage(sheet));
        previewPages.back().SaveFile(gui::shotFolder() + "/" + name + ".png", wxBITMAP_TYPE_PNG);
        paperPages.push_back(paperPicture(
            pdf, p, gui::shotFolder() + wxString::Format("/real-printer-paper-page-%d.png", p),
            sheet.GetSize()));
        ASSERT_TRUE(paperPages.back().IsOk());

        // The same lines in the same places: the table's rows, the footer rule.
        const std::vector<int> onScreen = linesOf(horizontalLines(previewPages.back()), kTableLine);
        const std::vector<int> onPaper = linesOf(horizontalLines(paperPages.back()), kTableLine);
        ASSERT_EQ(onScreen.size(), onPaper.size());
        for (size_t i = 0; i < onScreen.size(); ++i)
            EXPECT_NEAR(onScreen[i], onPaper[i], 2) << "line " << i;
        // And the same text in the same places.
        int band = 0;
        EXPECT_LT(worstBand(previewPages.back(), paperPages.back(), &band), kUnlike)
            << "the pictures differ in the band from pixel row " << band;
    }
    // The measure sees a day's text left out of the first page.
    wxImage rowLeftOut = paperPages[0].Copy();
    const std::vector<int> lines = linesOf(horizontalLines(rowLeftOut), kTableLine, kRule);
    ASSERT_GT(lines.size(), 12u);
    for (int y = lines[10] + 2; y < lines[11] - 1; ++y)
        for (int x = 0; x < rowLeftOut.GetWidth(); ++x)
            rowLeftOut.SetRGB(x, y, 255, 255, 255);
    EXPECT_GT(worstBand(previewPages[0], rowLeftOut), kUnlike);
    frame->Close(true);
    gui::waitUntil([] { return wxTopLevelWindows.size() <= 1; });
}

TEST_F(RealPrinterTest, APrinterThatTakesNoJobIsToldAtOnceAndFreesTheReport)
{
    struct Case {
        const char* name;
        std::vector<std::string> command;
    } cases[] = {
        {"stopped", {"cupsdisable", "PDF"}},
        {"refusing jobs", {"cupsreject", "PDF"}},
        {"removed", {"lpadmin", "-x", "PDF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(printServer("printer"), 0);
        const Ran changed = runProgram(c.command);
        ASSERT_TRUE(changed.ok()) << changed.told();
        EXPECT_FALSE(report::defaultPrinterKnown());
        const auto before = jobs();
        const PrintRun run = print(app().mpMenuFile);
        EXPECT_LT(run.seconds, 10.0) << "printing must not wait for the printer";
        EXPECT_EQ(run.box.count, 1);
        EXPECT_EQ(run.box.message, kPrintProblem);
        EXPECT_EQ(run.box.caption, "Printing");
        EXPECT_TRUE(run.box.style & wxOK);
        EXPECT_EQ(run.printOperations, 0) << "the library was not asked to print";
        EXPECT_EQ(app().mpReport, nullptr) << "the report was freed";
        EXPECT_EQ(jobs(), before) << "no job was left waiting";
    }
    // Once the printer takes jobs again, printing works as before.
    ASSERT_EQ(printServer("printer"), 0);
    EXPECT_TRUE(report::defaultPrinterKnown());
    EXPECT_FALSE(printAndWait(app().mpMenuPrint, "after.pdf").empty());
}

TEST_F(RealPrinterTest, ALongTitleAndEveryCellStayInsideTheirLinesOnPaper)
{
    // 300 characters: on the paper the title comes as two lines at the
    // body text's size, the second cut short.
    wxString title;
    while (title.length() < 300)
        title += "The Wonderful Voyage of a Very Patient Reader Across the Seas ";
    title.Truncate(300);
    app().mpTextTitle->SetValue(title);
    const wxString pdf = printAndWait(app().mpMenuFile, "long-title.pdf");
    ASSERT_FALSE(pdf.empty()) << "nothing was printed";
    const std::vector<PaperPage> paper = readPaper(pdf, data->runDir());
    ASSERT_EQ(paper.size(), size_t(kPages)) << "the pagination did not change";

    // Every day on the page it had with a short title.
    int days = 0;
    for (const PaperRow& row : dayRows(paper)) {
        ++days;
        for (int i = 0; i < kDays; ++i)
            if (row.day() == dayOf(i).Format("%A %B %d")) {
                EXPECT_EQ(row.page, expectedPage(i)) << row.day().utf8_string();
            }
    }
    EXPECT_EQ(days, kDays);

    const double margin = 14 / 25.4 * 72; // the side margins, in points
    for (int p = 1; p <= kPages; ++p) {
        SCOPED_TRACE(p);
        const PaperPage& page = paper[p - 1];
        // The title's words: below the product name, above the summary or
        // the table's header.
        double below = 0, above = page.height;
        for (const Word& w : page.words) {
            if (w.text == "Lumora")
                below = std::max(below, w.y1);
            if ((w.text == "My" || w.text == "Day") && w.x0 < page.width / 2)
                above = std::min(above, w.y0);
        }
        std::vector<double> lineTops;
        int words = 0;
        for (const Word& w : page.words) {
            if (w.y0 < below || w.y1 > above)
                continue;
            ++words;
            EXPECT_GE(w.x0, margin - 1) << w.text.utf8_string();
            EXPECT_LE(w.x1, page.width - margin + 1) << w.text.utf8_string();
            if (std::none_of(lineTops.begin(), lineTops.end(),
                             [&](double t) { return std::fabs(t - w.y0) < 1; }))
                lineTops.push_back(w.y0);
        }
        EXPECT_GT(words, 20) << "the title's words";
        EXPECT_EQ(lineTops.size(), 2u) << "two lines of title";

        const wxImage picture = paperPicture(
            pdf, p, gui::shotFolder() + wxString::Format("/real-printer-long-title-page-%d.png", p));
        ASSERT_TRUE(picture.IsOk());
        const int rows = checkColumns(page, picture, wxString::Format("page %d", p));
        EXPECT_EQ(rows, 1 + (p == 1 ? kFirstPageDays : p == kPages ? kDays - kFirstPageDays - kLaterPageDays : kLaterPageDays))
            << "the header row and every day's row";
    }
}

TEST_F(RealPrinterTest, AFinishBeforeTheStartSendsNoJob)
{
    period(dayOf(10), dayOf(3));
    const auto before = jobs();
    gui::LogCatcher log;
    const PrintRun run = print(app().mpMenuFile);
    EXPECT_EQ(log.shown(), std::vector<wxString>{wxString::Format(
                               "Finish Date %s is before start date %s.",
                               dayOf(3).Format("%A %B %d, %Y"), dayOf(10).Format("%A %B %d, %Y"))});
    EXPECT_EQ(run.printOperations, 0) << "the library was not asked to print";
    EXPECT_EQ(run.box.count, 0);
    EXPECT_EQ(jobs(), before) << "no job";
    EXPECT_EQ(app().mpReport, nullptr);
}

TEST_F(RealPrinterTest, ThePointerIsBusyWhileTheJobIsMade)
{
    // Ten years of days: 77 pages, which take the library a while.
    plan::setDay(app().mpPickFinish, dayOf(3650 - 1));
    app().C01_setPlan();
    // The pointer on the main window, where it is after a click on Print.
    const wxRect frame = app().mpFrame->GetScreenRect();
    const wxPoint middle = frame.GetPosition() + wxPoint(frame.width / 2, frame.height / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(middle);
    ASSERT_TRUE(gui::waitUntil([&] { return wxGetMousePosition() == middle; }));
    rpt::ScreenNow before;
    ASSERT_TRUE(gui::waitUntil([&] {
        before = rpt::screenNow(wxRect());
        return !before.cursor.empty();
    })) << "the X server shows no pointer";

    // The pointer as the X server shows it, asked from another thread while
    // the job is made; only pictures taken wholly inside that time count.
    RealPrinting dialogs;
    std::vector<rpt::ScreenNow> seen;
    std::atomic<bool> over{false};
    std::thread watcher([&] {
        while (!over) {
            if (dialogs.printing) {
                rpt::ScreenNow now = rpt::screenNow(wxRect());
                if (dialogs.printing)
                    seen.push_back(std::move(now));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const int lastBefore = lastJob();
    const PrintRun run = print(app().mpMenuFile, dialogs);
    over = true;
    watcher.join();

    EXPECT_EQ(run.printOperations, 1);
    EXPECT_EQ(run.box.count, 0) << run.box.message.utf8_string();
    EXPECT_EQ(waitForJobAfter(lastBefore), IPP_JSTATE_COMPLETED);
    ASSERT_GE(seen.size(), 3u) << "the job was made in " << run.seconds << " s";
    size_t arrows = 0;
    for (const rpt::ScreenNow& s : seen) {
        const bool busy = rpt::differing(s.cursor, before.cursor) > 0 ||
                          s.cursorName != before.cursorName;
        arrows += busy ? 0 : 1;
        if (busy && !s.cursorName.empty()) {
            EXPECT_EQ(s.cursorName, "watch");
        }
    }
    EXPECT_EQ(arrows, 0u) << "of " << seen.size() << " looks at the pointer while the job was made";
    EXPECT_FALSE(wxIsBusy());
    const rpt::ScreenNow after = rpt::screenNow(wxRect());
    EXPECT_EQ(rpt::differing(after.cursor, before.cursor), 0u) << "the pointer is itself again";
}
