// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fileops.h"

#include "platform/fileattributes.h"
#include "platform/partfiles.h"

#include "platform/bytecompare.h"

#include "platform/uniquefd.h"
#include "platform/uniquename.h"
#include "platform/writeall.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace twh {

namespace {

constexpr std::size_t BufferSize = 1 << 20;

// The copy buffer, kept for the thread's lifetime: a fresh megabyte per file costs more in page
// faults than a small file costs to copy.
std::vector<char>& copyBuffer()
{
    thread_local std::vector<char> b;
    if (b.empty())
        b.resize(BufferSize);
    return b;
}

int openFolderFd(const std::string& folder)
{
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int openRegular(const std::string& path, struct stat& st, FileOpResult& failure,
                const std::optional<FileStamp>& expected = std::nullopt)
{
    QString reason;
    int error = 0;
    const int fd = openUnchanged(path, expected, st, reason, error);
    if (fd < 0)
        failure = error == 0 || error == ENOENT || error == ENOTDIR ? FileOpResult::refusal(reason, error)
                                                                    : FileOpResult::failure(reason, error);
    return fd;
}

QString checkState(const struct stat& st, const std::optional<FileStamp>& expected)
{
    return refuseUnlessSame(st, expected);
}

// Copies from the current offset of `in` to its end. copy_file_range lets the kernel (or the
// file system, by sharing extents) do the work; read/write takes over where it is refused.
int copyData(int in, int out)
{
    bool kernelCopy = true;
    for (;;) {
        if (kernelCopy) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, BufferSize * 64, 0);
            if (n > 0)
                continue;
            if (n == 0)
                return 0;
            if (errno == EINTR)
                continue;
            if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                errno == EPERM || errno == EBADF) {
                kernelCopy = false;
                continue;
            }
            return errno;
        }
        std::vector<char>& data = copyBuffer();
        const ssize_t n = ::read(in, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        if (const int error = writeAll(out, std::string_view(data.data(), static_cast<std::size_t>(n))))
            return error;
    }
}

int readFull(int fd, char* data, std::size_t size, off_t offset, std::size_t& got)
{
    got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, data + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

// Compares two open files byte for byte. Returns 0 when equal, -1 when they differ, or errno.
int compareFiles(int a, int b)
{
    return compareWithEach(a, {b}).front();
}

// A new, empty file under a hidden temporary name in `dir`.
int createTemporary(int dir, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string text = newPartName();
        const int fd = ::openat(dir, text.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            markPartInUse(fd);
            name = text;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

struct CopyJob {
    // A move: the copy takes the original's place, so it keeps its owner, every mode bit and
    // extended attribute (access control lists, capabilities) where the target can hold them.
    bool keepAttributes = false;
    bool durable = false; // fsync, drop the cached pages and compare the bytes read back
};

// Copies the open regular file `in` (whose stat is `st`) into `dir` and publishes it under the
// first free name derived from `name`. On success `published` holds that name.
FileOpResult copyOpenFile(int in, const struct stat& st, int dir, const std::string& folder,
                          const std::string& name, const CopyJob& job, std::string& published,
                          LostAttributes* lost = nullptr)
{
    std::string temporary;
    UniqueFd out(createTemporary(dir, temporary));
    if (!out.valid())
        return FileOpResult::failure(QCoreApplication::translate("twh::FileOps", "cannot create the copy: ") +
                                         errorText(errno),
                                     errno);
    // Holds the in-use lock (taken on the shared open file) until the copy has its name, after
    // `out` is closed.
    const UniqueFd inUse(::dup(out.get()));
    auto fail = [&](const QString& what, int error) {
        out.reset();
        ::unlinkat(dir, temporary.c_str(), 0);
        return FileOpResult::failure(what, error);
    };

    if (const int error = copyData(in, out.get()))
        return fail(QCoreApplication::translate("twh::FileOps", "cannot copy the data: ") + errorText(error),
                    error);
    // Permissions and times are kept where the file system can hold them (a FAT stick cannot
    // hold all of them); the data is what matters, so a refusal here fails nothing. A copy is
    // the user's new file, without set-ID bits; a move says what it could not keep.
    if (job.keepAttributes) {
        LostAttributes notKept = takeAttributes(in, st, out.get());
        if (lost)
            *lost = std::move(notKept);
    } else {
        (void)::fchmod(out.get(), st.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID));
        (void)takeTimes(out.get(), st);
    }

    struct stat copied {};
    if (::fstat(out.get(), &copied) != 0)
        return fail(errorText(errno), errno);
    struct stat now {};
    if (::fstat(in, &now) != 0)
        return fail(errorText(errno), errno);
    // The original's stamp (size, modification and change times) must not have moved while it
    // was read: a write during the copy would leave a copy of neither version.
    if (copied.st_size != st.st_size || !(FileStamp::of(now) == FileStamp::of(st)))
        return fail(QCoreApplication::translate("twh::FileOps", "the file changed while it was copied"), 0);

    if (job.durable) {
        if (::fsync(out.get()) != 0)
            return fail(QCoreApplication::translate("twh::FileOps", "cannot write the copy to the disk: ") +
                            errorText(errno),
                        errno);
        // The written pages are clean after fsync; dropping them makes the comparison read the
        // copy back from the disk rather than from memory.
        ::posix_fadvise(out.get(), 0, 0, POSIX_FADV_DONTNEED);
        const int compared = compareFiles(in, out.get());
        if (compared == -1)
            return fail(QCoreApplication::translate("twh::FileOps", "the copy differs from the original"), 0);
        if (compared != 0)
            return fail(QCoreApplication::translate("twh::FileOps", "cannot check the copy: ") +
                            errorText(compared),
                        compared);
    }
    if (const int error = out.close())
        return fail(QCoreApplication::translate("twh::FileOps", "cannot write the copy: ") + errorText(error),
                    error);

    const FreeNameResult placed = placeUnderFreeName(name, [&](const std::string& candidate) {
        return renameNoReplace(dir, temporary.c_str(), dir, candidate.c_str());
    });
    if (placed.error != 0)
        return fail(QCoreApplication::translate("twh::FileOps", "cannot give the copy its name: ") +
                        errorText(placed.error),
                    placed.error);
    if (job.durable)
        ::fsync(dir);
    published = placed.name;
    return FileOpResult::success(joinPath(folder, placed.name));
}

} // namespace

std::string folderPart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string namePart(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

QString notRegularReason()
{
    return QCoreApplication::translate(
        "twh::FileOps", "not a regular file (links, folders and special files are never touched)");
}

QString otherFileAtPathReason()
{
    return QCoreApplication::translate("twh::FileOps",
                                       "changed since the scan (another file is at its path)");
}

QString changedSinceScanReason()
{
    return QCoreApplication::translate("twh::FileOps",
                                       "changed since the scan (size, modification or change time differs)");
}

int removeEmptyFolder(const std::string& path)
{
    return ::rmdir(path.c_str()) == 0 ? 0 : errno;
}

QString errorText(int error)
{
    char buffer[256];
    const char* text = ::strerror_r(error, buffer, sizeof buffer); // the GNU variant
    return QString::fromLocal8Bit(text);
}

int renameNoReplace(int fromDir, const char* from, int toDir, const char* to)
{
    if (::renameat2(fromDir, from, toDir, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // The file system does not know RENAME_NOREPLACE. A hard link fails on an existing name.
    if (::linkat(fromDir, from, toDir, to, 0) == 0) {
        if (::unlinkat(fromDir, from, 0) == 0)
            return 0;
        const int error = errno;
        ::unlinkat(toDir, to, 0);
        return error;
    }
    if (errno == EEXIST || (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS))
        return errno;
    struct stat st {};
    if (::fstatat(toDir, to, &st, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return ::renameat(fromDir, from, toDir, to) == 0 ? 0 : errno;
}

QString refuseUnlessSame(const struct stat& st, const std::optional<FileStamp>& expected)
{
    if (!S_ISREG(st.st_mode))
        return notRegularReason();
    if (!expected || !expected->known())
        return QString();
    const FileStamp now = FileStamp::of(st);
    if (now.identity != expected->identity)
        return otherFileAtPathReason();
    if (now != *expected)
        return changedSinceScanReason();
    return QString();
}

int openUnchanged(const std::string& path, const std::optional<FileStamp>& expected, struct stat& st,
                  QString& reason, int& error)
{
    error = 0;
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0) {
        error = errno;
        reason = errorText(error);
        return -1;
    }
    if (!S_ISREG(seen.st_mode)) {
        reason = notRegularReason();
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        reason = error == ELOOP ? notRegularReason() : errorText(error);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        reason = notRegularReason();
        return -1;
    }
    if (!sameObject(st, seen)) {
        ::close(fd);
        reason = otherFileAtPathReason();
        return -1;
    }
    if (const QString refusal = refuseUnlessSame(st, expected); !refusal.isEmpty()) {
        ::close(fd);
        reason = refusal;
        return -1;
    }
    return fd;
}

namespace {

// An open descriptor as the byte comparison reads it.
class DescriptorReader final : public ByteReader {
public:
    explicit DescriptorReader(int fd) : m_fd(fd) {}
    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
    {
        std::size_t got = 0;
        m_error = readFull(m_fd, static_cast<char*>(buffer), length, static_cast<off_t>(offset), got);
        return m_error ? -1 : static_cast<std::int64_t>(got);
    }
    int lastError() const override { return m_error; }

private:
    int m_fd;
    int m_error = 0;
};

} // namespace

std::vector<int> compareWithEach(int reference, const std::vector<int>& others,
                                 const std::function<bool()>& keepGoing)
{
    std::vector<DescriptorReader> readers;
    readers.reserve(others.size() + 1);
    readers.emplace_back(reference);
    for (const int fd : others)
        readers.emplace_back(fd);
    std::vector<ByteReader*> files;
    files.reserve(readers.size());
    for (DescriptorReader& r : readers)
        files.push_back(&r);
    // The reference is read once: only the files still equal to it are read on.
    LockStepPlan plan;
    plan.budget = 2 * BufferSize;
    plan.firstChunk = 0;
    plan.maxChunk = BufferSize;
    plan.followFirst = true;
    plan.keepGoing = keepGoing;
    thread_local ChunkBuffer chunks;
    const LockStepOutcome out = compareInLockStep(files, plan, chunks);
    std::vector<int> result(others.size(), -1);
    if (!out.classes.empty())
        for (const std::uint32_t l : out.classes.front())
            if (l > 0)
                result[l - 1] = 0;
    for (const std::uint32_t l : out.failed)
        if (l > 0)
            result[l - 1] = readers[l].lastError();
    const int stopped = out.cancelled ? ECANCELED : readers[0].lastError();
    for (const std::uint32_t l : out.open)
        if (l > 0)
            result[l - 1] = stopped;
    return result;
}

FileOpResult statFailure(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return FileOpResult::refusal(errorText(error), error);
    return FileOpResult::failure(errorText(error), error);
}

QString refuseUnlessUnchanged(const std::string& path, const std::optional<FileStamp>& expected)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errorText(errno);
    return checkState(st, expected);
}

FileOpResult copyFileInto(const std::string& source, const std::string& folder,
                          const std::optional<FileStamp>& expected)
{
    struct stat st {};
    FileOpResult failure;
    UniqueFd in(openRegular(source, st, failure, expected));
    if (!in.valid())
        return failure;
    UniqueFd dir(openFolderFd(folder));
    if (!dir.valid())
        return FileOpResult::failure(
            QCoreApplication::translate("twh::FileOps", "cannot open the destination folder: ") +
                errorText(errno),
            errno);
    std::string published;
    return copyOpenFile(in.get(), st, dir.get(), folder, namePart(source), CopyJob{}, published);
}

FileOpResult moveFileByCopy(const std::string& source, const std::string& folder,
                            const std::optional<FileStamp>& expected)
{
    struct stat st {};
    FileOpResult failure;
    UniqueFd in(openRegular(source, st, failure, expected));
    if (!in.valid())
        return failure;
    UniqueFd sourceDir(openFolderFd(folderPart(source)));
    if (!sourceDir.valid())
        return FileOpResult::failure(errorText(errno), errno);
    UniqueFd dir(openFolderFd(folder));
    if (!dir.valid())
        return FileOpResult::failure(
            QCoreApplication::translate("twh::FileOps", "cannot open the destination folder: ") +
                errorText(errno),
            errno);

    std::string published;
    LostAttributes lost;
    FileOpResult result = copyOpenFile(in.get(), st, dir.get(), folder, namePart(source),
                                       CopyJob{.keepAttributes = true, .durable = true}, published, &lost);
    if (!result.ok)
        return result;
    for (const std::string& what : lost) {
        result.warning += result.warning.isEmpty()
                              ? QCoreApplication::translate("twh::FileOps", "its new place could not keep: ")
                              : QStringLiteral(", ");
        result.warning += QString::fromLocal8Bit(what.c_str());
    }

    // Remove the original only if its name still leads to the file that was copied.
    const std::string name = namePart(source);
    struct stat current {};
    int error = 0;
    if (::fstatat(sourceDir.get(), name.c_str(), &current, AT_SYMLINK_NOFOLLOW) != 0)
        error = errno;
    else if (!sameObject(current, st))
        error = ESTALE;
    else if (::unlinkat(sourceDir.get(), name.c_str(), 0) != 0)
        error = errno;
    if (error == 0)
        return result;
    ::unlinkat(dir.get(), published.c_str(), 0);
    if (error == ESTALE)
        return FileOpResult::refusal(
            QCoreApplication::translate("twh::FileOps",
                                        "cannot remove the original (%1); the copy was removed again")
                .arg(QCoreApplication::translate("twh::FileOps", "it was replaced while it was copied")));
    return FileOpResult::failure(
        QCoreApplication::translate("twh::FileOps",
                                    "cannot remove the original (%1); the copy was removed again")
            .arg(errorText(error)),
        error);
}

FileOpResult moveFileInto(const std::string& source, const std::string& folder,
                          const std::optional<FileStamp>& expected)
{
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0)
        return statFailure(errno);
    if (const QString refusal = checkState(st, expected); !refusal.isEmpty())
        return FileOpResult::refusal(refusal);
    UniqueFd sourceDir(openFolderFd(folderPart(source)));
    if (!sourceDir.valid())
        return FileOpResult::failure(errorText(errno), errno);
    UniqueFd dir(openFolderFd(folder));
    if (!dir.valid())
        return FileOpResult::failure(
            QCoreApplication::translate("twh::FileOps", "cannot open the destination folder: ") +
                errorText(errno),
            errno);
    struct stat from {
    }, to{};
    if (::fstat(sourceDir.get(), &from) == 0 && ::fstat(dir.get(), &to) == 0 && sameObject(from, to))
        return FileOpResult::success(source);

    const std::string name = namePart(source);
    const FreeNameResult placed = placeUnderFreeName(name, [&](const std::string& candidate) {
        return renameNoReplace(sourceDir.get(), name.c_str(), dir.get(), candidate.c_str());
    });
    if (placed.error == 0)
        return FileOpResult::success(joinPath(folder, placed.name));
    if (placed.error == EXDEV)
        return moveFileByCopy(source, folder, expected);
    return FileOpResult::failure(errorText(placed.error), placed.error);
}

FileOpResult renameFileNoReplace(const std::string& from, const std::string& to,
                                 const std::optional<FileStamp>& expected)
{
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0)
        return statFailure(errno);
    if (const QString refusal = checkState(st, expected); !refusal.isEmpty())
        return FileOpResult::refusal(refusal);
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0 && sameObject(existing, st)) {
        // Only the letter case differs, on a file system that ignores it.
        if (::rename(from.c_str(), to.c_str()) != 0)
            return FileOpResult::failure(errorText(errno), errno);
        return FileOpResult::success(to);
    }
    if (const int error = renameNoReplace(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str()))
        return FileOpResult::failure(
            error == EEXIST
                ? QCoreApplication::translate("twh::FileOps", "a file with that name already exists")
                : errorText(error),
            error);
    return FileOpResult::success(to);
}

FileOpResult deleteFilePermanently(const std::string& path, const std::optional<FileStamp>& expected)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return statFailure(errno);
    if (const QString refusal = checkState(st, expected); !refusal.isEmpty())
        return FileOpResult::refusal(refusal);
    if (::unlink(path.c_str()) != 0)
        return FileOpResult::failure(errorText(errno), errno);
    return FileOpResult::success(std::string());
}

} // namespace twh
