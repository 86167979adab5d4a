// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wholefile.h"

#include "platform/uniquefd.h"
#include "platform/writeall.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>

namespace twh {

QString systemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {

// Keeps SIGPIPE from ending the program while it writes to a FIFO whose reader has gone: the
// write then fails with EPIPE, and the signal it raised is taken back before the mask is restored.
class PipeSignalBlock {
public:
    PipeSignalBlock()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~PipeSignalBlock()
    {
        if (m_broken && !sigismember(&m_old, SIGPIPE)) {
            sigset_t pending;
            sigpending(&pending);
            if (sigismember(&pending, SIGPIPE)) {
                const timespec zero{};
                sigtimedwait(&m_pipe, nullptr, &zero);
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;
    void noteBroken() { m_broken = true; }

private:
    sigset_t m_pipe{};
    sigset_t m_old{};
    bool m_broken = false;
};

// Writes every byte of every piece; the errno of the write that failed, or 0.
int writePieces(int fd, std::initializer_list<std::string_view> pieces)
{
    for (std::string_view piece : pieces)
        if (const int error = writeAll(fd, piece))
            return error;
    return 0;
}

std::optional<QString> writeThrough(const std::string& path, bool fifo, bool append,
                                    std::initializer_list<std::string_view> pieces)
{
    // Non-blocking open: a FIFO without a reader fails with ENXIO instead of waiting for one.
    UniqueFd fd(::open(path.c_str(),
                       O_WRONLY | O_NOCTTY | O_CLOEXEC | (fifo ? O_NONBLOCK : 0) | (append ? O_APPEND : 0)));
    if (!fd.valid()) {
        if (errno == ENXIO && fifo)
            return QCoreApplication::translate("twh::WholeFile",
                                               "It is a FIFO that no program is reading from.");
        return systemErrorText(errno);
    }
    if (fifo) {
        const int flags = ::fcntl(fd.get(), F_GETFL);
        if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) < 0)
            return systemErrorText(errno);
    }
    PipeSignalBlock block;
    if (const int error = writePieces(fd.get(), pieces)) {
        if (error == EPIPE)
            block.noteBroken();
        return systemErrorText(error);
    }
    if (::close(fd.release()) != 0)
        return systemErrorText(errno);
    return std::nullopt;
}

// A fresh name beside `target` for the new content. The target's own name is cut so that the
// temporary name still fits in a folder entry.
std::string temporaryName(const std::string& target, std::mt19937_64& random)
{
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.size() > 200)
        name.resize(200);
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, 'x');
    for (char& c : suffix)
        c = letters[random() % (sizeof letters - 1)];
    return folder + "." + name + "." + suffix;
}

std::optional<QString> replaceWhole(const std::string& target, const struct stat* old,
                                    std::initializer_list<std::string_view> pieces)
{
    std::mt19937_64 random(std::random_device{}());
    std::string temporary;
    UniqueFd fd;
    for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
        temporary = temporaryName(target, random);
        fd.reset(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
        if (!fd.valid() && errno != EEXIST)
            return systemErrorText(errno);
    }
    if (!fd.valid())
        return systemErrorText(EEXIST);

    const auto fail = [&](int error) -> std::optional<QString> {
        fd.reset();
        ::unlink(temporary.c_str());
        return systemErrorText(error);
    };
    if (old && ::fchmod(fd.get(), old->st_mode & 07777) != 0)
        return fail(errno);
    if (const int error = writePieces(fd.get(), pieces))
        return fail(error);
    // A full disk may only show when the data reaches it: at fsync or close, not at write.
    if (::fsync(fd.get()) != 0)
        return fail(errno);
    if (::close(fd.release()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return systemErrorText(error);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return systemErrorText(error);
    }
    return std::nullopt;
}

bool namesOpenDescriptor(std::string_view path)
{
    for (const std::string_view prefix : {"/dev/stdout", "/dev/stderr", "/dev/fd/", "/proc/self/fd/"})
        if (path.starts_with(prefix))
            return true;
    return false;
}

} // namespace

std::optional<QString> writeWholeFile(const std::string& path, std::initializer_list<std::string_view> pieces)
{
    if (path.empty())
        return QCoreApplication::translate("twh::WholeFile", "No file name was given.");
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0) {
        if (errno != ENOENT)
            return systemErrorText(errno);
        return replaceWhole(path, nullptr, pieces);
    }
    struct stat st = link;
    std::string target = path;
    if (S_ISLNK(link.st_mode)) {
        if (::stat(path.c_str(), &st) != 0)
            return errno == ENOENT ? QCoreApplication::translate("twh::WholeFile",
                                                                 "It is a symbolic link that leads nowhere.")
                                   : systemErrorText(errno);
        // /dev/stdout and its kin name a descriptor the program already has: a regular file
        // behind it (a shell's "> out.txt") gets the bytes after what was written to it, in
        // the same file, not a new file in its place.
        if (S_ISREG(st.st_mode) && namesOpenDescriptor(path))
            return writeThrough(path, false, true, pieces);
        if (S_ISREG(st.st_mode)) {
            char* resolved = ::realpath(path.c_str(), nullptr);
            if (!resolved)
                return systemErrorText(errno);
            target = resolved;
            std::free(resolved);
        }
    }
    if (S_ISREG(st.st_mode))
        return replaceWhole(target, &st, pieces);
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
        return writeThrough(path, S_ISFIFO(st.st_mode), false, pieces);
    if (S_ISDIR(st.st_mode))
        return QCoreApplication::translate("twh::WholeFile", "It is a folder.");
    return QCoreApplication::translate("twh::WholeFile", "It is not a regular file.");
}

SmallFile readSmallFile(const std::string& path, std::size_t maxBytes)
{
    SmallFile out;
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) {
        if (errno == ENOENT || errno == ENOTDIR)
            return out;
        out.status = SmallFile::Failed;
        out.reason = systemErrorText(errno);
        return out;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        out.status = SmallFile::Failed;
        out.reason = systemErrorText(errno);
        return out;
    }
    if (!S_ISREG(st.st_mode)) {
        out.status = SmallFile::NotRegular;
        return out;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        out.status = SmallFile::TooLarge;
        return out;
    }
    // The size may change while we read: read to the end, never more than one byte past the bound.
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t used = 0;
    while (true) {
        if (used == bytes.size()) {
            if (bytes.size() > maxBytes)
                break;
            bytes.resize(std::min(bytes.size() * 2 + 4096, maxBytes + 1));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            out.status = SmallFile::Failed;
            out.reason = systemErrorText(errno);
            return out;
        }
        if (got == 0)
            break;
        used += static_cast<std::size_t>(got);
    }
    if (used > maxBytes) {
        out.status = SmallFile::TooLarge;
        return out;
    }
    bytes.resize(used);
    out.status = SmallFile::Read;
    out.bytes = std::move(bytes);
    return out;
}

} // namespace twh
