#pragma once

#include <linux/capability.h>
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

} // namespace gui
