// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/linkreplace.h"

#include "platform/fileattributes.h"
#include "platform/partfiles.h"

#include "platform/uniquefd.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace twh {

namespace {

QString systemText(int error)
{
    char buffer[256];
    return QString::fromLocal8Bit(::strerror_r(error, buffer, sizeof buffer)); // the GNU variant
}

LinkReplaceResult refused(const QString& reason, int error = 0)
{
    return {LinkOutcome::Refused, reason, error};
}

// A refusal for the system call that just failed, its errno read before anything can change it.
LinkReplaceResult callFailed(const QString& what = QString())
{
    const int error = errno;
    return refused(what + systemText(error), error);
}

QString notRegular()
{
    return QCoreApplication::translate(
        "twh::LinkReplace", "not a regular file (links, folders and special files are never touched)");
}
QString markedChanged()
{
    return QCoreApplication::translate("twh::LinkReplace", "changed since the scan");
}
QString keptChanged()
{
    return QCoreApplication::translate("twh::LinkReplace", "its kept copy changed since the scan");
}
QString otherFileSystem()
{
    return QCoreApplication::translate("twh::LinkReplace", "on another file system than its kept copy");
}
QString noClones()
{
    return QCoreApplication::translate("twh::LinkReplace", "its file system does not support clones");
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool sameFile(const struct stat& st, const FileStamp& stamp)
{
    return FileStamp::of(st).identity == stamp.identity;
}

// The stamp without the change time: our own link, clone or rename moves the change time of
// the file it touches, so after that step only the rest can still be compared with the scan.
bool sameData(const struct stat& st, const FileStamp& stamp)
{
    const FileStamp now = FileStamp::of(st);
    return now.identity == stamp.identity && now.size == stamp.size && now.mtimeNs == stamp.mtimeNs;
}

bool sameTimes(const struct stat& a, const struct stat& b)
{
    return FileStamp::of(a) == FileStamp::of(b);
}

// A hidden name in `dir` that nothing holds yet, claimed by `claim` (which fails with EEXIST on
// a taken name). The name is unlinked again when this goes, unless it was released.
class Temporary {
public:
    explicit Temporary(int dir) : m_dir(dir) {}
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary()
    {
        if (!m_name.empty())
            ::unlinkat(m_dir, m_name.c_str(), 0);
    }

    // Returns 0 once a name is claimed, else the errno of the attempt that gave up.
    template <typename Claim> int claim(Claim&& attempt)
    {
        for (int round = 0; round < 100; ++round) {
            const std::string text = newPartName();
            if (attempt(text.c_str()) == 0) {
                m_name = text;
                return 0;
            }
            if (errno != EEXIST)
                return errno;
        }
        return EEXIST;
    }

    const char* name() const { return m_name.c_str(); }
    void release() { m_name.clear(); }

private:
    int m_dir;
    std::string m_name;
};

// Links the open file `kept` under a fresh name in `dir`. Linking through /proc/self/fd names
// the very file that was opened and checked, whatever happened to its path since; without
// /proc the path is linked, and the caller's identity check of the temporary catches a swap.
int makeHardLink(Temporary& temporary, int dir, int kept, const std::string& keptPath)
{
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", kept);
    bool viaProc = true;
    return temporary.claim([&](const char* name) {
        if (viaProc) {
            if (::linkat(AT_FDCWD, procPath, dir, name, AT_SYMLINK_FOLLOW) == 0)
                return 0;
            if (errno != ENOENT)
                return -1;
            viaProc = false;
        }
        return ::linkat(AT_FDCWD, keptPath.c_str(), dir, name, 0);
    });
}

LinkReplaceResult linkFailure(LinkKind kind, int error)
{
    if (error == EXDEV)
        return refused(otherFileSystem(), error);
    if (kind == LinkKind::Clone &&
        (error == EOPNOTSUPP || error == ENOTTY || error == EINVAL || error == ENOSYS)) {
        LinkReplaceResult result = refused(noClones(), error);
        result.cloneUnsupported = true;
        return result;
    }
    return refused((kind == LinkKind::Clone
                        ? QCoreApplication::translate("twh::LinkReplace", "cannot make the clone: ")
                        : QCoreApplication::translate("twh::LinkReplace", "cannot make the hard link: ")) +
                       systemText(error),
                   error);
}

// What the report says a clone could not keep of the marked file ("owner, user.tag").
QString lostText(const LostAttributes& lost)
{
    QString text;
    for (const std::string& what : lost) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += QString::fromLocal8Bit(what.c_str());
    }
    return text;
}

} // namespace

LinkReplaceResult replaceWithLink(LinkKind kind, const std::string& markedPath, const FileStamp& markedStamp,
                                  const std::string& keptPath, const FileStamp& keptStamp,
                                  const BeforeSwapHook& beforeSwap)
{
    if (!markedStamp.known() || !keptStamp.known())
        return refused(QCoreApplication::translate("twh::LinkReplace", "not seen by the scan"));
    // The caller compared the bytes; two sizes that differ mean it compared other files.
    if (markedStamp.size != keptStamp.size)
        return refused(QCoreApplication::translate("twh::LinkReplace", "not the same size as its kept copy"));

    const std::string name = nameOf(markedPath);
    const UniqueFd dir(::open(folderOf(markedPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid())
        return callFailed();
    struct stat marked {};
    if (::fstatat(dir.get(), name.c_str(), &marked, AT_SYMLINK_NOFOLLOW) != 0)
        return callFailed();
    if (!S_ISREG(marked.st_mode))
        return refused(notRegular());

    // The kept copy is lstat-ed before it is opened, so that a FIFO or device that took its
    // place is never opened, and the opened file must be the one that was lstat-ed.
    struct stat keptSeen {};
    if (::lstat(keptPath.c_str(), &keptSeen) != 0)
        return callFailed(QCoreApplication::translate("twh::LinkReplace", "cannot open its kept copy: "));
    if (sameObject(marked, keptSeen))
        return {LinkOutcome::AlreadySameFile,
                QCoreApplication::translate("twh::LinkReplace", "already the same file as its kept copy"), 0};
    if (FileStamp::of(marked) != markedStamp)
        return refused(markedChanged());
    if (!S_ISREG(keptSeen.st_mode) || FileStamp::of(keptSeen) != keptStamp)
        return refused(keptChanged());
    const UniqueFd kept(::open(keptPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!kept.valid())
        return callFailed(QCoreApplication::translate("twh::LinkReplace", "cannot open its kept copy: "));
    struct stat keptOpened {};
    if (::fstat(kept.get(), &keptOpened) != 0 || !sameTimes(keptOpened, keptSeen))
        return refused(keptChanged());

    // The temporary name holds the kept file (a link) or the clone, and after the swap the old
    // file: all three are marked in use while this runs, so that nobody takes the name for one
    // left by a command that was killed (platform/partfiles.h).
    markPartInUse(kept.get());
    const UniqueFd markedFile(
        ::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat markedOpened {};
    if (!markedFile.valid())
        return callFailed(QCoreApplication::translate("twh::LinkReplace", "cannot open the file: "));
    if (::fstat(markedFile.get(), &markedOpened) != 0 || !sameObject(markedOpened, marked))
        return refused(markedChanged());
    markPartInUse(markedFile.get());

    Temporary temporary(dir.get());
    UniqueFd clone;
    int error = 0;
    if (kind == LinkKind::HardLink) {
        error = makeHardLink(temporary, dir.get(), kept.get(), keptPath);
    } else {
        error = temporary.claim([&](const char* candidate) {
            clone.reset(
                ::openat(dir.get(), candidate, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (clone.valid())
                markPartInUse(clone.get());
            return clone.valid() ? 0 : -1;
        });
        if (error != 0)
            return refused(QCoreApplication::translate("twh::LinkReplace", "cannot create the clone: ") +
                               systemText(error),
                           error);
        if (::ioctl(clone.get(), FICLONE, kept.get()) != 0)
            error = errno;
    }
    if (error != 0)
        return linkFailure(kind, error);

    QString warning;
    if (kind == LinkKind::Clone) {
        // The marked file's attributes are read from the file itself, opened above (never a FIFO
        // or device that took its name: O_NONBLOCK, and it must be the file lstat-ed).
        const LostAttributes lost = takeAttributes(markedFile.get(), marked, clone.get());
        // Without the file's permissions or times the clone would not stand for it; an owner,
        // an attribute the system keeps for itself or one the file system cannot hold is named.
        for (const std::string& what : lost)
            if (what == "permissions" || what == "times")
                return refused(
                    QCoreApplication::translate("twh::LinkReplace", "cannot give the clone the file's ") +
                    QString::fromStdString(what));
        if (!lost.empty())
            warning = QCoreApplication::translate("twh::LinkReplace", "the clone could not keep: ") +
                      lostText(lost);
        // The rename below must never put an empty file in the marked file's place after a
        // crash, so the clone is on the disk first. It is most of a clone's cost (8 ms on
        // btrfs, 1.4 ms on XFS), but not every file system that clones orders its writes.
        if (::fsync(clone.get()) != 0)
            return callFailed(
                QCoreApplication::translate("twh::LinkReplace", "cannot write the clone to the disk: "));
    }
    struct stat made {};
    if (::fstatat(dir.get(), temporary.name(), &made, AT_SYMLINK_NOFOLLOW) != 0)
        return callFailed();
    if (kind == LinkKind::HardLink ? !sameObject(made, keptOpened)
                                   : static_cast<std::uint64_t>(made.st_size) != keptStamp.size)
        return refused(keptChanged());
    // Making the link (or the clone, on some file systems) moves the kept file's change time;
    // from here on it is compared with what it is after that step.
    struct stat keptAfter {};
    if (::fstat(kept.get(), &keptAfter) != 0 || !sameData(keptAfter, keptStamp))
        return refused(keptChanged());

    if (beforeSwap)
        beforeSwap();

    // The last look at both files, as close to the swap as it can be.
    struct stat markedNow {};
    if (::fstatat(dir.get(), name.c_str(), &markedNow, AT_SYMLINK_NOFOLLOW) != 0)
        return callFailed();
    if (!S_ISREG(markedNow.st_mode) || FileStamp::of(markedNow) != markedStamp)
        return refused(markedChanged());
    struct stat keptNow {};
    struct stat keptPathNow {};
    if (::fstat(kept.get(), &keptNow) != 0 || !sameTimes(keptNow, keptAfter) ||
        ::lstat(keptPath.c_str(), &keptPathNow) != 0 || !S_ISREG(keptPathNow.st_mode) ||
        !sameFile(keptPathNow, keptStamp))
        return refused(keptChanged());
    struct stat madeNow {};
    if (::fstatat(dir.get(), temporary.name(), &madeNow, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameObject(madeNow, made))
        return refused(QCoreApplication::translate(
            "twh::LinkReplace", "its replacement was changed before it could take its place"));

    // The swap leaves the old file under the temporary name, so it can be checked once more
    // (nothing can have taken its place in between now) and put back if it is not the file the
    // scan saw. Where the file system cannot exchange, a plain rename replaces it.
    if (::renameat2(dir.get(), temporary.name(), dir.get(), name.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return callFailed(
                QCoreApplication::translate("twh::LinkReplace", "cannot put the replacement in its place: "));
        if (::renameat(dir.get(), temporary.name(), dir.get(), name.c_str()) != 0)
            return callFailed(
                QCoreApplication::translate("twh::LinkReplace", "cannot put the replacement in its place: "));
        temporary.release();
    } else {
        struct stat old {};
        if (::fstatat(dir.get(), temporary.name(), &old, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(old.st_mode) ||
            !sameData(old, markedStamp)) {
            if (::renameat2(dir.get(), temporary.name(), dir.get(), name.c_str(), RENAME_EXCHANGE) != 0) {
                const int swapError = errno;
                const QString left = QString::fromLocal8Bit(temporary.name());
                temporary.release();
                return refused(QCoreApplication::translate(
                                   "twh::LinkReplace",
                                   "changed while it was replaced; the changed file is left as %1 (%2)")
                                   .arg(left, systemText(swapError)),
                               swapError);
            }
            return refused(markedChanged());
        }
        if (::unlinkat(dir.get(), temporary.name(), 0) != 0) {
            const int unlinkError = errno;
            const QString left = QString::fromLocal8Bit(temporary.name());
            temporary.release();
            return {LinkOutcome::Replaced,
                    QCoreApplication::translate("twh::LinkReplace",
                                                "replaced, but the old file is left as %1 (%2)")
                        .arg(left, systemText(unlinkError)),
                    unlinkError};
        }
        temporary.release();
    }
    // The folder is not flushed: after a crash its name holds the old file or the new one, and
    // either is whole. Flushing it cost 12 ms a file on btrfs (60 times the rest of the step).
    return {LinkOutcome::Replaced, warning, 0};
}

LinkReplaceResult replaceWithHardLink(const std::string& markedPath, const FileStamp& markedStamp,
                                      const std::string& keptPath, const FileStamp& keptStamp,
                                      const BeforeSwapHook& beforeSwap)
{
    return replaceWithLink(LinkKind::HardLink, markedPath, markedStamp, keptPath, keptStamp, beforeSwap);
}

} // namespace twh
