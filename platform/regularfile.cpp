// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/regularfile.h"

#include "platform/longpath.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twh {

RegularFile::RegularFile(RegularFile&& other) noexcept
    : m_fd(other.m_fd), m_error(other.m_error), m_changed(other.m_changed), m_size(other.m_size),
      m_stamp(other.m_stamp)
{
    other.m_fd = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_error = other.m_error;
        m_changed = other.m_changed;
        m_size = other.m_size;
        m_stamp = other.m_stamp;
        other.m_fd = -1;
    }
    return *this;
}

bool RegularFile::open(const std::string& path)
{
    close();
    m_error = 0;
    m_changed = false;
    // O_NOFOLLOW refuses a symbolic link, O_NONBLOCK keeps a FIFO from blocking the open; fstat
    // then refuses everything that is not a regular file. Three system calls in all.
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0 && errno == ENAMETOOLONG) {
        const PathAnchor anchor = anchorPath(path);
        if (!anchor.ok()) {
            m_error = anchor.error;
            return false;
        }
        fd = ::openat(anchor.fd(), anchor.rest, flags);
    }
    return adopt(fd);
}

bool RegularFile::adopt(int fd)
{
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = ENOENT;
        ::close(fd);
        return false;
    }
    m_fd = fd;
    m_size = static_cast<std::uint64_t>(st.st_size);
    m_stamp = FileStamp::of(st);
    return true;
}

bool RegularFile::open(const std::string& path, const FileStamp& expected)
{
    return open(path) && check(expected);
}

bool RegularFile::openAt(int folderFd, const std::string& name, const FileStamp& expected)
{
    close();
    m_error = 0;
    m_changed = false;
    return adopt(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)) &&
           check(expected);
}

bool RegularFile::check(const FileStamp& expected)
{
    if (expected.known() && m_stamp != expected) {
        close();
        m_changed = true;
        m_error = ESTALE;
        return false;
    }
    return true;
}

bool RegularFile::unchanged() const
{
    struct stat st;
    return m_fd >= 0 && ::fstat(m_fd, &st) == 0 && FileStamp::of(st) == m_stamp;
}

std::size_t descriptorsAvailable()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1 << 20;
    std::size_t open = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                ++open;
        ::closedir(dir);
        --open; // the listing's own descriptor
    }
    const auto cap = static_cast<std::size_t>(limit.rlim_cur);
    return cap > open ? cap - open : 0;
}

bool RegularFile::outOfDescriptors() const
{
    return m_error == EMFILE || m_error == ENFILE;
}

void RegularFile::close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_size = 0;
    m_stamp = {};
}

std::int64_t RegularFile::readAt(std::uint64_t offset, void* buffer, std::size_t length) const
{
    if (m_fd < 0)
        return -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(m_fd, out + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return -1;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
        // A short read that reached the length seen at the open is the end: asking again would
        // only read nothing. (A file that grew since has a new stamp, which unchanged() sees.)
        if (done < length && offset + done >= m_size)
            break;
    }
    return static_cast<std::int64_t>(done);
}

int lstatPath(const std::string& path, struct ::stat& st)
{
    if (::lstat(path.c_str(), &st) == 0)
        return 0;
    if (errno != ENAMETOOLONG)
        return errno;
    const PathAnchor anchor = anchorPath(path);
    if (!anchor.ok())
        return anchor.error;
    return ::fstatat(anchor.fd(), anchor.rest, &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

} // namespace twh
