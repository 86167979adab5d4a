// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/dirwalk.h"

#include "platform/longpath.h"
#include "platform/regularfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace twh {

namespace {

EntryKind kindOfMode(mode_t mode)
{
    if (S_ISDIR(mode))
        return EntryKind::Directory;
    if (S_ISREG(mode))
        return EntryKind::Regular;
    if (S_ISLNK(mode))
        return EntryKind::Symlink;
    return EntryKind::Other;
}

EntryKind kindOfDirentType(unsigned char type)
{
    switch (type) {
    case DT_DIR:
        return EntryKind::Directory;
    case DT_REG:
        return EntryKind::Regular;
    case DT_LNK:
        return EntryKind::Symlink;
    case DT_UNKNOWN:
        return EntryKind::Unknown;
    default:
        return EntryKind::Other;
    }
}

void fill(const struct stat& st, EntryStat& out)
{
    out.kind = kindOfMode(st.st_mode);
    out.size = static_cast<std::uint64_t>(st.st_size);
    out.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    out.id = FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    out.stamp = FileStamp::of(st);
}

// O_NONBLOCK: should a race put something else than a folder under the name, open() must not
// wait on it; O_DIRECTORY then refuses it anyway.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Superblock magic numbers of the kernel's virtual file systems (linux/magic.h).
constexpr unsigned long virtualFileSystems[] = {
    0x9fa0,     // proc
    0x62656572, // sysfs
    0x27e0eb,   // cgroup
    0x63677270, // cgroup2
    0x1cd1,     // devpts
    0x64626720, // debugfs
    0x74726163, // tracefs
    0x73636673, // securityfs
    0x6165676c, // pstore
    0xcafe4a11, // bpf
    0x62656570, // configfs
    0x65735543, // fusectl
    0x19800202, // mqueue
    0x958458f6, // hugetlbfs
    0x0187,     // autofs
    0xf97cff8c, // selinuxfs
    0x43415d53, // smackfs
    0xde5e81e4, // efivarfs
    0x42494e4d, // binfmt_misc
    0x6e736673, // nsfs
    0x67596969, // rpc_pipefs
};

} // namespace

UniqueFd openFolder(const std::string& path)
{
    int fd;
    do
        fd = ::open(path.c_str(), folderFlags);
    while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != ENAMETOOLONG)
        return UniqueFd(fd);
    int error = 0;
    {
        const PathAnchor anchor = anchorPath(path);
        if (anchor.ok()) {
            do
                fd = ::openat(anchor.fd(), anchor.rest, folderFlags);
            while (fd < 0 && errno == EINTR);
        }
        error = anchor.ok() ? errno : anchor.error;
    }
    if (fd < 0)
        errno = error; // the caller reports why
    return UniqueFd(fd);
}

UniqueFd openSubFolder(int parentFd, const char* name)
{
    int fd;
    do
        fd = ::openat(parentFd, name, folderFlags | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    return UniqueFd(fd);
}

bool readFolder(int fd, DirListing& out)
{
    out.clear();
    // getdents64 straight into a buffer: one system call per 32 KiB of entries, no DIR stream,
    // and the descriptor stays ours for the *at() calls.
    alignas(8) char buffer[32768];
    for (;;) {
        const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        for (ssize_t pos = 0; pos < n;) {
            const auto* d = reinterpret_cast<const struct dirent64*>(buffer + pos);
            pos += d->d_reclen;
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            out.add(std::string_view(name, std::strlen(name)), kindOfDirentType(d->d_type));
        }
    }
}

bool statAt(int dirFd, const char* name, EntryStat& out)
{
    struct stat st;
    if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    fill(st, out);
    return true;
}

bool statFd(int fd, EntryStat& out)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    fill(st, out);
    return true;
}

bool statPath(const std::string& path, EntryStat& out)
{
    struct stat st;
    if (lstatPath(path, st) != 0)
        return false;
    fill(st, out);
    return true;
}

bool isVirtualFileSystem(int fd)
{
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    for (const unsigned long magic : virtualFileSystems)
        if (type == magic)
            return true;
    return false;
}

} // namespace twh
