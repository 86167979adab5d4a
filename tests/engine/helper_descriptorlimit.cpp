// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "descriptorlimit.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include <fcntl.h>

namespace twh::test {

DescriptorLimit::DescriptorLimit(int free)
{
    std::set<int> listed;
    {
        std::error_code error;
        for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", error))
            listed.insert(std::stoi(e.path().filename().string()));
    }
    std::set<int> open; // without the listing's own descriptor, closed again by now
    for (int fd : listed)
        if (::fcntl(fd, F_GETFD) != -1)
            open.insert(fd);
    rlim_t limit = 0;
    for (int found = 0; found < free; ++limit)
        if (!open.contains(static_cast<int>(limit)))
            ++found;
    if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
        return;
    rlimit tight = m_saved;
    tight.rlim_cur = limit;
    m_active = ::setrlimit(RLIMIT_NOFILE, &tight) == 0;
}

DescriptorLimit::~DescriptorLimit()
{
    if (m_active)
        ::setrlimit(RLIMIT_NOFILE, &m_saved);
}

} // namespace twh::test
