// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>

namespace cardeon::test {

// While it lives, the calling thread has no power to read or search past a file's permissions
// (the superuser's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH), so a file without read permission
// is refused to it as to any user. Changes nothing for a thread that never had them.
class WithoutFilePermissionOverride
{
public:
    WithoutFilePermissionOverride()
    {
        m_saved = capabilities();
        auto lowered = m_saved;
        lowered[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
        set(lowered);
    }
    ~WithoutFilePermissionOverride() { set(m_saved); }
    WithoutFilePermissionOverride(const WithoutFilePermissionOverride &) = delete;
    WithoutFilePermissionOverride &operator=(const WithoutFilePermissionOverride &) = delete;

private:
    using Sets = std::array<__user_cap_data_struct, 2>;

    static Sets capabilities()
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        Sets sets {};
        ::syscall(SYS_capget, &header, sets.data());
        return sets;
    }
    static void set(Sets sets)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        ::syscall(SYS_capset, &header, sets.data());
    }

    Sets m_saved {};
};

} // namespace cardeon::test
