// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file system that is nearly full: a tmpfs of a few pages mounted on a temporary folder. Only
// root can mount one; tests that need it skip themselves, saying why, when it cannot be had.

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace twh::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes = 64 * 1024)
    {
        char folder[] = "/tmp/twh-smalldisk-XXXXXX";
        if (!::mkdtemp(folder)) {
            m_why = std::strerror(errno);
            return;
        }
        m_root = folder;
        const std::string size = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0) {
            m_why = std::string("cannot mount a small tmpfs (needs root): ") + std::strerror(errno);
            ::rmdir(folder);
            m_root.clear();
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_root.c_str(), MNT_DETACH);
        if (!m_root.empty())
            ::rmdir(m_root.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return m_mounted; }
    const std::string& whyNot() const { return m_why; }
    std::string path(const std::string& name) const { return m_root + "/" + name; }
    const std::string& root() const { return m_root; }

private:
    std::string m_root;
    std::string m_why;
    bool m_mounted = false;
};

} // namespace twh::testing

#define TWH_NEED_SMALL_DISK(disk)                                                                            \
    do {                                                                                                     \
        if (!(disk).ready())                                                                                 \
            GTEST_SKIP() << (disk).whyNot();                                                                 \
    } while (false)
