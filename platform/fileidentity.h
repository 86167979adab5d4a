#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace twh {

// What makes a file or folder the same object however it is reached: the device and the inode.
// Two paths with one identity are one object (a bind mount, an overlapping location).
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity& id) const noexcept
    {
        // Inodes are dense per device; mixing the device in with a large odd factor keeps the
        // buckets of two devices apart.
        return std::hash<std::uint64_t>{}(id.inode ^ (id.device * 0x9E3779B97F4A7C15ull));
    }
};

} // namespace twh
