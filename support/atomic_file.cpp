#include "support/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <random>

Fd::~Fd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool Fd::close()
{
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0;
}

namespace {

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

// A new file in folder, named prefix and a random part, that no other
// write uses, locked for as long as it is open, so that no other write
// takes it for a left-over.
// Where the file system has no locks, the file is made all the same.
int createTemporary(const std::string& folder, const char* prefix, std::string& name)
{
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::mt19937 pick(seed());
    std::uniform_int_distribution<std::size_t> at(0, sizeof kChars - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/" + prefix;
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
void removeAbandonedTemporaries(const std::string& folder, const char* prefix)
{
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return;
    const std::size_t prefixLength = std::strlen(prefix);
    while (const dirent* entry = ::readdir(dir.get())) {
        if (std::strncmp(entry->d_name, prefix, prefixLength) != 0)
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

} // namespace

AtomicWrite writeFileAtomically(const std::string& target, const std::string& bytes,
                                const char* tempPrefix, int mode)
{
    const auto fail = [](int err, bool making) {
        AtomicWrite result;
        result.error = err;
        result.making = making;
        return result;
    };
    const std::string folder = folderOf(target);
    std::string temp;
    Fd fd(createTemporary(folder, tempPrefix, temp));
    if (fd.get() < 0)
        return fail(errno, true);
    // Before the write: the space that left-overs take may be what it needs.
    removeAbandonedTemporaries(folder, tempPrefix);
    const bool keepsMode = mode == -1 || ::fchmod(fd.get(), static_cast<mode_t>(mode)) == 0;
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
    return {};
}
