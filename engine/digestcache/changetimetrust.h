// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace twh {

// Which devices keep a change time the digest cache may key on. On ext4, XFS, btrfs, tmpfs and
// the other local kernel file systems the kernel sets the change time at every change and
// nothing outside it can set it back. FAT and exFAT keep no change time of their own (Linux
// shows the modification time, or the creation time, in its place), so a rewrite that restores
// the modification time looks unchanged there; FUSE file systems show whatever their program
// says; network file systems show attributes the client may have cached for up to a minute.
// Devices on those, and devices the mount table does not list (a btrfs subvolume that is not
// mounted by itself), are never trusted: the cache neither answers nor stores for them.
//
// The mount table comes from /proc/self/mountinfo and is read again only when the kernel says
// it changed (poll(2) on the open file), looked at no more than once in 20 ms, so refresh() costs
// at most one system call and mostly none.
class ChangeTimeTrust {
public:
    explicit ChangeTimeTrust(std::string mountInfoPath = "/proc/self/mountinfo");
    ~ChangeTimeTrust();
    ChangeTimeTrust(const ChangeTimeTrust&) = delete;
    ChangeTimeTrust& operator=(const ChangeTimeTrust&) = delete;

    // Reads the mount table again if it changed since the last call.
    void refresh();
    // Whether files on `device` (a st_dev) keep a trustworthy change time. O(1).
    bool trusts(std::uint64_t device) const;

    static bool keepsChangeTime(std::string_view fileSystemType);
    // The file system type of each device in a mountinfo text (see proc(5)).
    static std::unordered_map<std::uint64_t, std::string> deviceTypes(std::string_view mountInfo);

private:
    void read();

    std::string m_path;
    int m_fd = -1;
    std::mutex m_readMutex;            // one refresh() at a time reads the file
    mutable std::shared_mutex m_mutex; // readers of m_trusted share it
    std::atomic<std::int64_t> m_lastPollNs{0};
    std::unordered_map<std::uint64_t, bool> m_trusted;
};

} // namespace twh
