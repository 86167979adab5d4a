// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/writercheck.h"

#include "platform/uniquefd.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twh {

WriterCheck otherWriters(const std::string& path, const FileStamp& expected)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid()) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            return {WriterState::None, 0};
        return {WriterState::Unknown, errno};
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return {WriterState::Unknown, errno};
    if (!S_ISREG(st.st_mode) || (expected.known() && FileIdentity::of(st) != expected.identity))
        return {WriterState::None, 0};
    if (::fcntl(fd.get(), F_SETSIG, SIGURG) != 0)
        return {WriterState::Unknown, errno};
    if (::fcntl(fd.get(), F_SETLEASE, F_RDLCK) != 0) {
        if (errno == EAGAIN)
            return {WriterState::Writing, 0};
        return {WriterState::Unknown, errno};
    }
    // Closing the descriptor gives the lease back too; this says so first.
    (void)::fcntl(fd.get(), F_SETLEASE, F_UNLCK);
    return {WriterState::None, 0};
}

} // namespace twh
