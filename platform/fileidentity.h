// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include <sys/stat.h>

namespace twh {

// What makes a file or folder the same object however it is reached: the device and the inode.
// Two paths with one identity are one object (a bind mount, an overlapping location).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;

    static FileIdentity of(const struct ::stat& st)
    {
        return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    }
};

// Whether two stats are of one object.
inline bool sameObject(const struct ::stat& a, const struct ::stat& b)
{
    return FileIdentity::of(a) == FileIdentity::of(b);
}

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& id) const noexcept
    {
        // Inodes are dense per device; mixing the device in with a large odd factor keeps the
        // buckets of two devices apart.
        return std::hash<std::uint64_t>{}(id.inode ^ (id.device * 0x9E3779B97F4A7C15ull));
    }
};

// What the scan saw of a file: its identity, size and nanosecond modification and change
// times, taken from the walk's stat. A later open compares the fstat of what it opened with
// this, so it acts only on the file the scan saw, unchanged (a rewrite that restores the
// modification time still moves the change time). A default stamp (all zero) is unknown.
struct FileStamp {
    FileIdentity identity;
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;

    bool known() const { return identity.device != 0 || identity.inode != 0; }
    // The whole second the modification time lies in, also before 1970.
    std::int64_t mtimeSeconds() const { return mtimeNs / 1000000000 - (mtimeNs % 1000000000 < 0 ? 1 : 0); }
    friend bool operator==(const FileStamp&, const FileStamp&) = default;

    static FileStamp of(const struct ::stat& st)
    {
        FileStamp s;
        s.identity = FileIdentity::of(st);
        s.size = static_cast<std::uint64_t>(st.st_size);
        s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        return s;
    }
};

} // namespace twh
