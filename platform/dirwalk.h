// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/dirlisting.h"
#include "platform/fileidentity.h"
#include "platform/uniquefd.h"

#include <cstdint>
#include <string>

namespace twh {

// The POSIX calls of the directory walk, on byte paths. Nothing here follows a symbolic link
// except openFolder() on a path the user named, and nothing opens anything but a directory, so
// a FIFO or a device in the tree can never block the walk.

// What an lstat tells about one entry.
struct EntryStat {
    EntryKind kind = EntryKind::Unknown;
    std::uint64_t size = 0; // bytes, for regular files
    std::int64_t mtime = 0; // seconds since the epoch
    FileIdentity id;
    FileStamp stamp; // identity, size and nanosecond times together
};

// Opens a folder by path (a search location: a symbolic link to a folder is followed, as the
// user named it). Invalid on failure.
UniqueFd openFolder(const std::string& path);

// Opens the sub-folder `name` of an open folder, never through a symbolic link.
UniqueFd openSubFolder(int parentFd, const char* name);

// Reads every entry of an open folder into `out` (cleared first), in the file system's order.
// Returns false when reading failed part way; `out` then holds the entries read before.
bool readFolder(int fd, DirListing& out);

// lstat of `name` in an open folder, or of an open descriptor, or of a path.
bool statAt(int dirFd, const char* name, EntryStat& out);
bool statFd(int fd, EntryStat& out);
bool statPath(const std::string& path, EntryStat& out);

// True when the open folder lies on a virtual file system (proc, sysfs, cgroup and the like),
// whose "files" are kernel interfaces: reading them can block or never end.
bool isVirtualFileSystem(int fd);

} // namespace twh
