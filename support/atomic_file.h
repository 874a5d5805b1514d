#pragma once

#include <string>

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd();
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
    bool close();

private:
    int m_fd;
};

struct AtomicWrite {
    int error = 0;       // 0 when the new content replaced the file
    bool making = false; // the failure was in making or renaming the new file, not in writing it
};

// Writes bytes to a new temporary file in target's folder, flushes it to
// the disk and renames it over target in one step, then flushes the
// folder: at every instant target holds either its old content or the new
// one. On any failure target is left as it was and the temporary file is
// removed. mode, when not -1, gives the new file those permissions.
//
// Not wxTempFile: its Commit removes the old file before the rename, so a
// crash between the two leaves no file at all.
//
// Temporary file names start with tempPrefix and a random part. Each file
// is locked (flock) while its write lives; every write removes the files
// with that prefix in its folder that nobody holds, those of writes that
// were killed. They are made with open(O_CREAT | O_EXCL), as mkostemp
// makes its files, but with the permissions a file written in place would
// get (mkostemp's are 0600 whatever the umask).
AtomicWrite writeFileAtomically(const std::string& target, const std::string& bytes,
                                const char* tempPrefix, int mode);
