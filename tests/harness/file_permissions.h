#pragma once

#include "tests/harness/gui_test.h"

#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace gui {

// While alive, this thread is held to file permissions as any user is,
// the super-user too (CI runs as root): without the capabilities that
// override them.
class ScopedFilePermissions {
public:
    ScopedFilePermissions()
    {
        if (syscall(SYS_capget, &m_header, m_old) != 0)
            return;
        __user_cap_data_struct held[2] = {m_old[0], m_old[1]};
        held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_held = syscall(SYS_capset, &m_header, held) == 0;
    }
    ~ScopedFilePermissions()
    {
        if (m_held)
            syscall(SYS_capset, &m_header, m_old);
    }
    ScopedFilePermissions(const ScopedFilePermissions&) = delete;
    ScopedFilePermissions& operator=(const ScopedFilePermissions&) = delete;
    bool held() const { return m_held; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_old[2]{};
    bool m_held = false;
};

// The bytes of a file that a test took the read right from, for any user:
// its owner may give it back for the read, and then takes it again.
inline std::string readProtectedBytes(const wxString& path)
{
    struct stat st {};
    if (stat(path.fn_str(), &st) != 0)
        return {};
    chmod(path.fn_str(), st.st_mode | S_IRUSR);
    std::string bytes = readBytes(path);
    chmod(path.fn_str(), st.st_mode & 07777);
    return bytes;
}

} // namespace gui
