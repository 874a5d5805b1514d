#include "planner/plan_file.h"

#include "support/atomic_file.h"
#include "support/data_folder.h"

#include <wx/log.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

wxString planFilePath(const wxString& name)
{
    return dataPath(data_path::kPlanFolder) + name + ".vrk";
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

namespace {

// The path in the file system's bytes; empty when it cannot be one (a
// NUL would end it early, or it has no form in the file name encoding).
std::string systemPath(const wxString& path)
{
    if (path.find(wxUniChar(0)) != wxString::npos)
        return {};
    const wxCharBuffer buf = path.fn_str();
    return buf.data() ? std::string(buf.data()) : std::string();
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

    // The plan keeps its permissions, as a file written in place would.
    const int mode = exists && S_ISREG(old.st_mode) ? static_cast<int>(old.st_mode & 0777) : -1;
    const AtomicWrite write = writeFileAtomically(target, bytes, kPlanTempPrefix, mode);
    if (write.error != 0)
        return fail(write.error, write.making);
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
