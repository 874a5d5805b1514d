#include "support/dbg.h"

#include "support/text_codec.h"
#include "support/utc_clock.h"

#include <wx/file.h>
#include <wx/textfile.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

const char* const kDebugFile = "Debug.txt";

// The longest message kept, in bytes, and how far past it the formatting
// looks so that a cut can tell a character running over the limit from
// bytes that are no UTF-8 (the longest UTF-8 character is four bytes).
constexpr size_t kMessageMax = DBG_MESSAGE_BUFFER - 1;
constexpr size_t kLookAhead = 3;

// Where to cut text to at most kMessageMax bytes: before a UTF-8 character
// that the limit would split; bytes that are no UTF-8 count one by one.
size_t messageCut(const std::string& text)
{
    if (text.size() <= kMessageMax)
        return text.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t lead = kMessageMax;
    while (lead > 0 && kMessageMax - lead < kLookAhead && isUtf8Continuation(bytes[lead]))
        --lead;
    if (lead == kMessageMax)
        return kMessageMax;
    const size_t len = utf8CharLength(bytes + lead, text.size() - lead);
    return lead + len > kMessageMax ? lead : kMessageMax;
}

// Formats the message and cuts it to what the message buffer holds.
std::string formatMessage(const char* format, va_list args)
{
    if (!format)
        return {};
    char buffer[DBG_MESSAGE_BUFFER + kLookAhead];
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0)
        return {};
    std::string text(buffer, std::min(static_cast<size_t>(n), sizeof buffer - 1));
    text.resize(messageCut(text));
    return text;
}

// The first step of opening a text file: an empty one when there is none.
void createIfMissing(const wxString& name)
{
    if (wxFile::Exists(name))
        return;
    wxFile created;
    created.Create(name, false,
                   wxS_IRUSR | wxS_IWUSR | wxS_IRGRP | wxS_IWGRP | wxS_IROTH | wxS_IWOTH);
    created.Close();
}

// Whether a line added after the file's last byte starts a line of its own:
// the file is empty, holds only a byte-order mark, or ends with a line end.
bool endsOnLineStart(wxFile& file)
{
    const wxFileOffset size = file.Length();
    if (size <= 0)
        return true;
    char tail[3];
    const size_t tailSize = size < 3 ? size_t(size) : 3;
    if (file.Seek(size - wxFileOffset(tailSize)) == wxInvalidOffset ||
        file.Read(tail, tailSize) != ssize_t(tailSize))
        return true; // nothing to join onto that can be seen
    if (size == 3 && std::string(tail, 3) == "\xEF\xBB\xBF")
        return true;
    return tail[tailSize - 1] == '\n' || tail[tailSize - 1] == '\r';
}

// Adds one line with CR LF after the bytes already in the file, which stay
// exactly as they were (their encoding, byte-order mark and line ends).
void appendToDebugFile(const std::string& line)
{
    createIfMissing(kDebugFile);
    wxFile file;
    if (!file.Open(kDebugFile, wxFile::read_write))
        return;
    std::string bytes = endsOnLineStart(file) ? "" : "\r\n";
    bytes += line;
    bytes += "\r\n";
    file.Seek(0, wxFromEnd);
    file.Write(bytes.data(), bytes.size());
    file.Close();
}

void writeMessage(const char* tag, int target, const std::string& message)
{
    const UtcTimeOfDay t = utcTimeOfDayNow();
    const char* safeTag = tag ? tag : "";

    if (target == 1 || target == 3) {
        std::printf("%.0f:%.0f:%.0f.%.0f ", double(t.hour), double(t.minute),
                    double(t.second), double(t.millisecond));
        std::fputs(safeTag, stdout);
        std::fputs(" ", stdout);
        std::fwrite(message.data(), 1, message.size(), stdout);
        std::fflush(stdout);
    }

    if (target == 2 || target == 3) {
        // Tag and message go in as the bytes they are, like on the console.
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%g:%g:%g.%g ", double(t.hour), double(t.minute),
                      double(t.second), double(t.millisecond));
        appendToDebugFile(std::string(stamp) + safeTag + " " + message);
    }
}

} // namespace

void DBG_trace(const char*, const char*, ...)
{
}

std::unique_ptr<wxTextFile> DBG_openFile(const wxString& name, bool keep)
{
    createIfMissing(name);
    auto file = std::make_unique<wxTextFile>();
    if (!file->Open(name))
        return nullptr;
    if (!keep) {
        for (size_t i = file->GetLineCount(); i > 0; --i)
            file->RemoveLine(i - 1);
    }
    return file;
}

void DBG_start()
{
    DBG_openFile(kDebugFile, false);
}

// The message is formatted once into its buffer and then written as it is.
#define DBG_FORMAT_AND_WRITE(tag, target, format)                                                  \
    do {                                                                                           \
        va_list args;                                                                              \
        va_start(args, format);                                                                    \
        const std::string message = formatMessage(format, args);                                   \
        va_end(args);                                                                              \
        writeMessage(tag, target, message);                                                        \
    } while (false)

void DBG_write(const char* tag, int target, const char* format, ...)
{
    DBG_FORMAT_AND_WRITE(tag, target, format);
}

void DBG_writeBoth(const char* tag, const char* format, ...)
{
    DBG_FORMAT_AND_WRITE(tag, 3, format);
}

void DBG_writeTo(const char* tag, int target, const char* format, ...)
{
    DBG_FORMAT_AND_WRITE(tag, target, format);
}
