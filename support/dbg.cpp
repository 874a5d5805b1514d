#include "support/dbg.h"

#include "support/utc_clock.h"

#include <wx/file.h>
#include <wx/textfile.h>

#include <cstdarg>
#include <cstdio>

namespace {

// vsnprintf cuts a long message at the buffer's end and always terminates it.
void formatInto(char (&buffer)[DBG_MESSAGE_BUFFER], const char* format, va_list args)
{
    if (!format) {
        buffer[0] = '\0';
        return;
    }
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0)
        buffer[0] = '\0';
}

void writeMessage(const char* tag, int target, const char* message)
{
    const UtcTimeOfDay t = utcTimeOfDayNow();
    const char* safeTag = tag ? tag : "";

    if (target == 1 || target == 3) {
        std::printf("%.0f:%.0f:%.0f.%.0f ", double(t.hour), double(t.minute),
                    double(t.second), double(t.millisecond));
        std::fputs(safeTag, stdout);
        std::fputs(" ", stdout);
        std::fputs(message, stdout);
        std::fflush(stdout);
    }

    if (target == 2 || target == 3) {
        wxTextFile* file = nullptr;
        if (!DBG_openFile(&file, "Debug.txt", true)) {
            delete file;
            return;
        }
        wxString line;
        line << wxString::Format("%g", double(t.hour)) << ":"
             << wxString::Format("%g", double(t.minute)) << ":"
             << wxString::Format("%g", double(t.second)) << "."
             << wxString::Format("%g", double(t.millisecond)) << " "
             << wxString::FromUTF8(safeTag) << " " << wxString::FromUTF8(message);
        file->AddLine(line, wxTextFileType_Dos);
        file->Write(wxTextFileType_None);
        file->Close();
        delete file;
    }
}

} // namespace

void DBG_trace(const char*, const char*, ...)
{
}

bool DBG_openFile(wxTextFile** slot, const wxString& name, bool keep)
{
    if (!wxFile::Exists(name)) {
        wxFile created;
        created.Create(name, false, wxS_IRUSR | wxS_IWUSR | wxS_IRGRP | wxS_IWGRP |
                                        wxS_IROTH | wxS_IWOTH);
        created.Close();
    }
    delete *slot;
    *slot = new wxTextFile();
    if (!(*slot)->Open(name))
        return false;
    if (keep)
        return true;
    for (size_t i = (*slot)->GetLineCount(); i > 0; --i)
        (*slot)->RemoveLine(i - 1);
    return true;
}

void DBG_start()
{
    wxTextFile* file = nullptr;
    DBG_openFile(&file, "Debug.txt", false);
    delete file;
}

// The message is formatted once into its buffer and then written as it is.
#define DBG_FORMAT_AND_WRITE(tag, target, format)                                                  \
    do {                                                                                           \
        char message[DBG_MESSAGE_BUFFER];                                                          \
        va_list args;                                                                              \
        va_start(args, format);                                                                    \
        formatInto(message, format, args);                                                         \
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
