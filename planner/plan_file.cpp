#include "planner/plan_file.h"

#include <wx/log.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace {

// Code points of cp1252's bytes 0x80..0x9F. The five bytes that Windows
// leaves undefined stand for the C1 controls of the same value.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t cp1252ToCodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kCp1252High[byte - 0x80];
    return byte;
}

// The cp1252 byte of a code point, or -1 when it has none.
int cp1252FromCodePoint(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes one UTF-8 sequence at bytes[i]; answers its length, or 0 when
// the bytes there are not well-formed UTF-8 (overlong forms, surrogates
// and code points above U+10FFFF included).
std::size_t utf8Sequence(const std::string& bytes, std::size_t i, char32_t& cp)
{
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b0 = at(i);
    std::size_t len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - i < len)
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char b = at(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// Valid UTF-8 with at least one byte above 0x7F: such a line cannot be
// plain ASCII, and an old cp1252 title seldom forms it by chance.
bool isUtf8WithNonAscii(const std::string& bytes)
{
    bool nonAscii = false;
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp;
        const std::size_t len = utf8Sequence(bytes, i, cp);
        if (len == 0)
            return false;
        nonAscii = nonAscii || len > 1;
        i += len;
    }
    return nonAscii;
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD; // cannot come from typed text, and UTF-8 has no form for it
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A line cannot hold its own ends: they stand as blanks in the title line.
char32_t titleChar(wxUniChar ch)
{
    const char32_t cp = ch.GetValue();
    return cp == '\r' || cp == '\n' ? U' ' : cp;
}

std::string formatInt(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return buf;
}

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const std::string kUtf8Bom = "\xEF\xBB\xBF";

bool startsWithBom(const std::string& bytes)
{
    return bytes.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0;
}

std::size_t utf8Length(char32_t cp)
{
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Whole days further out than this are held to it: no calendar reaches
// them, and doubles still hold every whole number up to it.
constexpr long long kSerialDayLimit = 1000000000000000LL;
constexpr int kLimitDigits = 16;

} // namespace

wxString planFilePath(const wxString& name)
{
    return wxString(kPlanFolder) + name + ".vrk";
}

PlanName checkPlanName(const wxString& name)
{
    if (name.empty())
        return PlanName::Empty;
    if (name.find_first_of("/\\") != wxString::npos)
        return PlanName::Separator;
    if (name.StartsWith("."))
        return PlanName::Hidden;
    return PlanName::Ok;
}

std::string encodeTitle(const wxString& title)
{
    std::string cp1252;
    bool fits = true;
    for (wxUniChar ch : title) {
        const int byte = cp1252FromCodePoint(titleChar(ch));
        if (byte < 0) {
            fits = false;
            break;
        }
        cp1252 += static_cast<char>(byte);
    }
    // A title that starts like a byte-order mark goes in UTF-8 too.
    if (fits && !isUtf8WithNonAscii(cp1252) && !startsWithBom(cp1252))
        return cp1252;

    std::string utf8;
    for (wxUniChar ch : title)
        appendUtf8(utf8, titleChar(ch));
    // A title that starts with U+FEFF keeps it behind a mark of its own.
    if (startsWithBom(utf8))
        utf8.insert(0, kUtf8Bom);
    return utf8;
}

wxString decodeTitle(const std::string& line)
{
    // Editors put a byte-order mark before the first line of a UTF-8 file.
    const std::string bytes = startsWithBom(line) ? line.substr(kUtf8Bom.size()) : line;
    wxString title;
    if (isUtf8WithNonAscii(bytes)) {
        for (std::size_t i = 0; i < bytes.size();) {
            char32_t cp;
            i += utf8Sequence(bytes, i, cp);
            title += wxUniChar(static_cast<wxUint32>(cp));
        }
    } else {
        for (char c : bytes)
            title += wxUniChar(static_cast<wxUint32>(cp1252ToCodePoint(static_cast<unsigned char>(c))));
    }
    return title;
}

bool titleFitsControl(const wxString& title)
{
    std::size_t bytes = 0;
    for (wxUniChar ch : title) {
        if (ch.GetValue() == 0)
            return false;
        bytes += utf8Length(ch.GetValue());
    }
    return bytes <= kTitleMaxUtf8Bytes;
}

std::string formatSerial(double serial)
{
    // Unlike printf, to_chars never looks at the C locale.
    char buf[400];
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, serial, std::chars_format::fixed, 1);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0.0");
}

std::vector<std::string> planFileLines(const PlanFileData& plan)
{
    std::vector<std::string> lines;
    lines.push_back(encodeTitle(plan.title));
    lines.push_back(formatInt(plan.startPage));
    lines.push_back(formatInt(plan.endPage));
    lines.push_back(formatSerial(plan.startSerial));
    lines.push_back(formatSerial(plan.finishSerial));
    // Slot 0 is always 0, and unmarked days hold 0: neither is written.
    for (std::size_t i = 1; i < plan.daysOff.size(); ++i)
        if (plan.daysOff[i] > 0)
            lines.push_back(formatInt(plan.daysOff[i]));
    return lines;
}

std::string planFileBytes(const PlanFileData& plan)
{
    std::string out;
    for (const std::string& line : planFileLines(plan)) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> splitPlanLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes, start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes, start, std::string::npos);
    return lines;
}

int leadingWholeNumber(const std::string& line)
{
    std::size_t i = 0;
    while (i < line.size() && isCSpace(line[i]))
        ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so INT_MIN has room.
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 - (line[i] - '0');
        if (value < INT_MIN) {
            value = INT_MIN - 1LL; // stays out of range while digits follow
        }
    }
    if (negative)
        return value < INT_MIN ? INT_MIN : static_cast<int>(value);
    if (value < -static_cast<long long>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(-value);
}

double serialDay(const std::string& line)
{
    const std::size_t n = line.size();
    std::size_t i = 0;
    while (i < n && isCSpace(line[i]))
        ++i;
    bool negative = false;
    if (i < n && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }

    // The mantissa as 0.DIGITS times 10^point: leading zeros dropped, the
    // first kLimitDigits + 1 digits kept and whether any later one is not 0.
    std::string digits;
    bool nonZeroTail = false;
    long long point = 0;
    bool any = false;
    const auto take = [&](char c, bool beforePoint) {
        any = true;
        if (digits.empty() && c == '0') {
            if (!beforePoint)
                --point;
            return;
        }
        if (beforePoint)
            ++point;
        if (digits.size() <= kLimitDigits)
            digits += c;
        else
            nonZeroTail = nonZeroTail || c != '0';
    };
    for (; i < n && isDigit(line[i]); ++i)
        take(line[i], true);
    if (i < n && line[i] == '.')
        for (++i; i < n && isDigit(line[i]); ++i)
            take(line[i], false);
    if (!any)
        return leadingWholeNumber(line);

    long long exponent = 0;
    if (i < n && (line[i] == 'e' || line[i] == 'E')) {
        std::size_t j = i + 1;
        bool down = false;
        if (j < n && (line[j] == '+' || line[j] == '-')) {
            down = line[j] == '-';
            ++j;
        }
        for (; j < n && isDigit(line[j]); ++j)
            if (exponent < 1000000000)
                exponent = exponent * 10 + (line[j] - '0');
        if (down)
            exponent = -exponent;
    }

    if (digits.empty())
        return 0;
    const long long wholeDigits = point + exponent;
    if (wholeDigits > kLimitDigits)
        return static_cast<double>(negative ? -kSerialDayLimit : kSerialDayLimit);
    long long whole = 0;
    bool fraction = nonZeroTail;
    for (long long k = 0; k < static_cast<long long>(digits.size()) || k < wholeDigits; ++k) {
        const int d = k < static_cast<long long>(digits.size()) ? digits[k] - '0' : 0;
        if (k < wholeDigits)
            whole = whole * 10 + d;
        else
            fraction = fraction || d != 0;
    }
    // Downwards: -5.5 lies in day -6.
    if (negative)
        whole = -whole - (fraction ? 1 : 0);
    whole = std::clamp(whole, -kSerialDayLimit, kSerialDayLimit);
    return static_cast<double>(whole);
}

PlanRead parsePlanLines(const std::vector<std::string>& lines, PlanFileData& plan)
{
    if (lines.size() < 5)
        return PlanRead::TooFewLines;
    PlanFileData read;
    read.title = decodeTitle(lines[0]);
    if (!titleFitsControl(read.title))
        return PlanRead::DamagedTitle;
    read.startPage = leadingWholeNumber(lines[1]);
    read.endPage = leadingWholeNumber(lines[2]);
    read.startSerial = serialDay(lines[3]);
    read.finishSerial = serialDay(lines[4]);
    read.daysOff.assign({0, 0});
    for (std::size_t i = 5; i < lines.size(); ++i)
        read.daysOff.push_back(leadingWholeNumber(lines[i]));
    plan = std::move(read);
    return PlanRead::Ok;
}


namespace {

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes now and tells whether the close went well.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The path in the file system's bytes; empty when it cannot be one (a
// NUL would end it early, or it has no form in the file name encoding).
std::string systemPath(const wxString& path)
{
    if (path.find(wxUniChar(0)) != wxString::npos)
        return {};
    const wxCharBuffer buf = path.fn_str();
    return buf.data() ? std::string(buf.data()) : std::string();
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name still leads to the open file: another save may have
// removed the file, or given its name to a new one, since it was opened.
bool nameLeadsTo(const std::string& name, int fd)
{
    struct stat named {}, held {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 && sameFile(named, held);
}

// A new hidden file in folder with a name no other save uses, locked for as
// long as it is open, so that no other save takes it for a left-over.
// Where the file system has no locks, the file is made all the same.
int createTemporary(const std::string& folder, std::string& name)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 pick(seed());
    std::uniform_int_distribution<std::size_t> at(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + kPlanTempPrefix;
        for (int k = 0; k < 10; ++k)
            name += kChars[at(pick)];
        Fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Between the open and the lock another save may see the file
        // unlocked and remove it; that save then holds the lock, or the
        // name is gone. Either way this file is its, and another is made.
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            continue;
        if (!nameLeadsTo(name, fd.get()))
            continue;
        return fd.release();
    }
    errno = EEXIST;
    return -1;
}

// Removes the temporary files in folder that no save holds locked: those
// of saves that were killed. Only regular files are touched, and only
// those that can be locked here.
void removeAbandonedTemporaries(const std::string& folder)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    const std::size_t prefixLength = std::strlen(kPlanTempPrefix);
    while (const dirent* entry = ::readdir(dir.get())) {
        if (std::strncmp(entry->d_name, kPlanTempPrefix, prefixLength) != 0)
            continue;
        const std::string name = folder + "/" + entry->d_name;
        const Fd fd(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) // a save is writing it
            continue;
        if (nameLeadsTo(name, fd.get()))
            ::unlink(name.c_str());
    }
}

bool writeAll(int fd, const std::string& bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Why a file cannot be opened with flags (nothing is changed), or 0 when
// it can. Opening a pipe without O_NONBLOCK would wait for a writer.
int openError(const std::string& path, int flags)
{
    const Fd fd(::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    return fd.get() >= 0 ? 0 : errno;
}

// Where the bytes for path go: where a link at path leads, so that the link
// stays; path itself when it is no link. Answers the error number when a
// link leads to no file (0 otherwise).
int saveTarget(const std::string& path, std::string& target)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        target = path;
        return 0;
    }
    const std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), std::free);
    if (!real)
        return errno;
    target = real.get();
    return 0;
}

wxString notSaved(const wxString& path, int err)
{
    return wxString::Format("The plan was not saved to \"%s\": %s.", path, wxSysErrorMsgStr(err));
}

} // namespace

PlanWriteResult writePlanFile(const wxString& path, const PlanFileData& plan)
{
    return writePlanBytes(path, planFileBytes(plan));
}

PlanWriteResult writePlanBytes(const wxString& path, const std::string& bytes)
{
    PlanWriteResult result;
    const std::string named = systemPath(path);
    if (named.empty()) {
        result.readFailed = true;
        result.error = notSaved(path, EINVAL);
        return result;
    }
    std::string target;
    if (const int err = saveTarget(named, target)) {
        result.readFailed = true;
        result.error = notSaved(path, err);
        return result;
    }

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode)) {
            result.readFailed = true;
            result.error = wxString::Format("The plan was not saved: \"%s\" is a folder.", path);
            return result;
        }
        if (target != named && !S_ISREG(old.st_mode)) {
            result.readFailed = true;
            result.error = wxString::Format(
                "The plan was not saved: \"%s\" is a link to something that is not a file.", path);
            return result;
        }
        // A plan the user may not read or write stays as it is: the rename
        // would replace it all the same. Other kinds of file (a pipe) are
        // replaced; their content is not needed.
        if (S_ISREG(old.st_mode)) {
            int err = openError(target, O_RDONLY);
            if (err == 0)
                err = openError(target, O_WRONLY);
            if (err != 0) {
                result.readFailed = true;
                result.error = notSaved(path, err);
                return result;
            }
        } else {
            result.readFailed = true;
        }
    }
    // When there is no file, "cannot be read" means that none can be made.
    const auto fail = [&](int err, bool making) {
        result.readFailed = result.readFailed || (!exists && making);
        result.error = notSaved(path, err);
        return result;
    };

    const std::string folder = folderOf(target);
    std::string temp;
    Fd fd(createTemporary(folder, temp));
    if (fd.get() < 0)
        return fail(errno, true);
    // Before the write: the space that left-overs take may be what it needs.
    removeAbandonedTemporaries(folder);
    // The plan keeps its permissions, as a file written in place would.
    const bool keepsMode =
        !exists || !S_ISREG(old.st_mode) || ::fchmod(fd.get(), old.st_mode & 0777) == 0;
    const bool written = keepsMode && writeAll(fd.get(), bytes) && ::fsync(fd.get()) == 0;
    const int writeError = errno;
    if (!written) {
        ::unlink(temp.c_str());
        return fail(writeError, false);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return fail(err, true);
    }
    // Closed only after the rename: until then the lock says the file is in
    // use. The bytes are on the disk already (fsync).
    fd.close();
    // The rename itself reaches the disk with the folder. The new content is
    // in place whatever this answers.
    const Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    result.written = true;
    return result;
}

PlanRead readPlanFile(const wxString& path, PlanFileData& plan, int* why)
{
    const auto cannotRead = [why](int err) {
        if (why)
            *why = err;
        return PlanRead::CannotRead;
    };
    const std::string name = systemPath(path);
    if (name.empty())
        return cannotRead(EINVAL);
    // Looked at before it is opened: opening some devices does things.
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0)
        return cannotRead(errno);
    if (!S_ISREG(st.st_mode))
        return PlanRead::NotAFile;
    if (static_cast<unsigned long long>(st.st_size) > kPlanFileMaxBytes)
        return PlanRead::TooLarge;

    const Fd fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return cannotRead(errno);
    // And looked at again: the name may lead elsewhere by now.
    if (::fstat(fd.get(), &st) != 0)
        return cannotRead(errno);
    if (!S_ISREG(st.st_mode))
        return PlanRead::NotAFile;

    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return cannotRead(errno);
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.size() > kPlanFileMaxBytes) // it grew since
            return PlanRead::TooLarge;
    }
    return parsePlanLines(splitPlanLines(bytes), plan);
}
