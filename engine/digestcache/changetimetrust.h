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

// Which files keep a change time the digest cache may key on. On ext4, XFS, btrfs and the other
// local disk file systems the kernel sets the change time at every change and nothing outside
// it can set it back. FAT and exFAT keep no change time of their own (Linux shows the
// modification time, or the creation time, in its place), so a rewrite that restores the
// modification time looks unchanged there; FUSE file systems show whatever their program says;
// network file systems show attributes the client may have cached for up to a minute. tmpfs
// (and ramfs) never write a page back, so a page of a shared writable mapping stays dirty for as
// long as the mapping lasts and later writes to it move no time at all. Files on those are
// never trusted: the cache neither answers nor stores for them.
//
// A file's file system is that of its mount: statx's mount id (STATX_MNT_ID), looked up in
// /proc/self/mountinfo. The device number alone does not tell, since a btrfs subvolume has a
// device number of its own that no line of the mount table shows. learn() asks it once a device
// (from any file on it: a device is one file system), and trusts() answers from that; a device
// not learnt is looked up by the device numbers the table lists (right for every file system but
// a btrfs subvolume, which is then not trusted).
//
// The mount table is read again only when the kernel says it changed (poll(2) on the open file),
// looked at no more than once in 20 ms, so refresh() costs at most one system call and mostly
// none. A new table keeps what was learnt of a device only while the mount it was learnt from is
// still in it, as the same mount (same id, same device): another program mounting or unmounting
// something elsewhere must not make the files of a subvolume untrusted halfway through a scan,
// while a device number freed by an unmount may come back as another mount's.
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
    // Learns the trust of `device` from the file at `path` (whose st_dev it is), by the mount
    // statx names for it; nothing when it was learnt already (one look in a hash table), or the
    // file is no longer on that device.
    void learn(std::uint64_t device, const std::string& path);
    bool knows(std::uint64_t device) const;

    static bool keepsChangeTime(std::string_view fileSystemType);
    struct Mount {
        std::uint64_t device = 0; // the mount's own device number (the third field)
        std::string type;
    };
    // The mounts of a mountinfo text (see proc(5)), by mount id (the first field).
    static std::unordered_map<std::uint64_t, Mount> mounts(std::string_view mountInfo);

private:
    void read();

    std::string m_path;
    int m_fd = -1;
    std::mutex m_readMutex;            // one refresh() at a time reads the file
    mutable std::shared_mutex m_mutex; // readers of the tables share it
    std::atomic<std::int64_t> m_lastPollNs{0};
    struct MountTrust {
        std::uint64_t device = 0; // the mount's own device number
        bool trusted = false;
    };
    struct Learnt {
        std::uint64_t mountId = 0;
        MountTrust mount; // as the table showed it when learnt
    };
    std::unordered_map<std::uint64_t, MountTrust> m_trustedMounts; // by mount id
    std::unordered_map<std::uint64_t, bool> m_trustedDevices;      // by the devices the table lists
    std::unordered_map<std::uint64_t, Learnt> m_learnt;            // by st_dev, from learn()
};

} // namespace twh
