// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/trash.h"

#include "platform/uniquename.h"
#include "platform/writeall.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace twh {

namespace {

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The parent of an absolute folder path without trailing slash ("/a/b" -> "/a", "/a" -> "/").
std::string parentOf(const std::string& folder)
{
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return "/";
    return folder.substr(0, slash);
}

// Creates `folder` and its missing parents, new ones with `mode`. Returns 0 or errno.
int makeFolders(const std::string& folder, mode_t mode)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const std::string parent = parentOf(withoutTrailingSlash(folder));
    if (parent != folder)
        if (const int error = makeFolders(parent, mode))
            return error;
    if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// A trash folder (or its files/ or info/) that we may use: a real folder, not a link, ours.
// Creates it with mode 0700 when it is missing. Returns an empty text or the reason.
QString useFolder(const std::string& folder, uid_t uid)
{
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT)
            return errorText(errno);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return errorText(errno);
        if (::lstat(folder.c_str(), &st) != 0)
            return errorText(errno);
    }
    if (S_ISLNK(st.st_mode) || !S_ISDIR(st.st_mode))
        return QCoreApplication::translate("twh::Trash", "is not a folder");
    if (st.st_uid != uid)
        return QCoreApplication::translate("twh::Trash", "belongs to another user");
    return QString();
}

// The device of `path`, or of its nearest existing ancestor.
bool deviceOf(std::string path, dev_t& device)
{
    for (;;) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            device = st.st_dev;
            return true;
        }
        if (path == "/")
            return false;
        path = parentOf(withoutTrailingSlash(path));
    }
}

std::string deletionDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
    return text;
}

// The mount id of `path` (its own, not a link's target), where the kernel tells it.
bool mountIdOf(const std::string& path, std::uint64_t& id)
{
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MNT_ID, &sx) != 0)
        return false;
    if ((sx.stx_mask & STATX_MNT_ID) == 0)
        return false;
    id = sx.stx_mnt_id;
    return true;
}

// The nearest existing folder at or above `path`.
std::string existingAncestor(std::string path)
{
    for (;;) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 || path == "/")
            return path;
        path = parentOf(withoutTrailingSlash(path));
    }
}

// mountinfo writes space, tab, line feed and backslash in a mount point as \ooo.
std::string unescapeMountField(const std::string& field)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string digits = field.substr(i + 1, 3);
            if (digits.size() == 3 && digits.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::strtol(digits.c_str(), nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// The mount point (field 5) of the mount with id `id` (field 1) in /proc/self/mountinfo.
std::string mountPointOfId(std::uint64_t id)
{
    std::ifstream in("/proc/self/mountinfo");
    std::string line;
    const std::string wanted = std::to_string(id);
    while (std::getline(in, line)) {
        std::size_t start = 0;
        std::string fields[5];
        for (int f = 0; f < 5; ++f) {
            const std::size_t end = line.find(' ', start);
            fields[f] = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        if (fields[0] == wanted)
            return unescapeMountField(fields[4]);
    }
    return std::string();
}

// The real folder of `path` (links resolved) and the file's name.
bool realLocation(const std::string& path, std::string& folder, std::string& name)
{
    const std::string given = folderPart(path);
    char resolved[PATH_MAX];
    if (::realpath(given.empty() ? "." : given.c_str(), resolved) == nullptr)
        return false;
    folder = resolved;
    name = namePart(path);
    return true;
}

} // namespace

Trash::Trash(std::string dataHome, uid_t uid)
    : m_dataHome(withoutTrailingSlash(std::move(dataHome))), m_uid(uid)
{
}

std::string Trash::defaultDataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] != '\0')
        home = env;
    else if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir)
        home = pw->pw_dir;
    return withoutTrailingSlash(home) + "/.local/share";
}

std::string Trash::encodePath(std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool keep = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                          byte == '~' || byte == '/';
        if (keep) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

bool Trash::isInsideTrash(std::string_view path, std::string_view homeTrash)
{
    if (!homeTrash.empty() && path.size() > homeTrash.size() && path.starts_with(homeTrash) &&
        path[homeTrash.size()] == '/')
        return true;
    const auto digits = [](std::string_view text) {
        return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    // The folders of the path, its last part (the file's own name) left out.
    std::vector<std::string_view> folders;
    for (std::size_t start = 0, slash = 0; (slash = path.find('/', start)) != std::string_view::npos;
         start = slash + 1)
        folders.push_back(path.substr(start, slash - start));
    constexpr std::string_view own = ".Trash-";
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (folders[i].starts_with(own) && digits(folders[i].substr(own.size())))
            return true;
        if (folders[i] == ".Trash" && i + 1 < folders.size() && digits(folders[i + 1]))
            return true;
    }
    return false;
}

std::string Trash::topdirOf(const std::string& folder)
{
    std::string current = withoutTrailingSlash(folder);
    struct stat st {};
    if (::stat(current.c_str(), &st) != 0)
        return current;
    while (current != "/") {
        const std::string parent = parentOf(current);
        struct stat up {};
        if (::stat(parent.c_str(), &up) != 0 || up.st_dev != st.st_dev)
            break;
        current = parent;
    }
    return current;
}

std::string Trash::mountPointOf(const std::string& path)
{
    std::uint64_t id = 0;
    if (!mountIdOf(path, id))
        return std::string();
    std::string point = mountPointOfId(id);
    // A mount point that now leads into another mount (mounted over since) serves nothing.
    std::uint64_t top = 0;
    if (point.empty() || !mountIdOf(point, top) || top != id)
        return std::string();
    return point;
}

FileOpResult Trash::trashFile(const std::string& path, const std::optional<FileStamp>& expected)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return statFailure(errno);
    if (const QString refusal = refuseUnlessSame(st, expected); !refusal.isEmpty())
        return FileOpResult::refusal(refusal);
    std::string folder, name;
    if (!realLocation(path, folder, name))
        return FileOpResult::failure(errorText(errno), errno);

    // A rename works only within one mount, and one device can hold several (bind mounts), so
    // the trash is chosen by the file's mount where the kernel names it.
    std::uint64_t fileMount = 0, homeMount = 0;
    if (mountIdOf(path, fileMount)) {
        if (mountIdOf(existingAncestor(homeTrash()), homeMount) && homeMount == fileMount) {
            if (const int error = makeFolders(m_dataHome, 0700))
                return FileOpResult::failure(
                    QCoreApplication::translate("twh::Trash", "cannot create the data folder: ") +
                        errorText(error),
                    error);
            return trashInto(homeTrash(), path, joinPath(folder, name), expected);
        }
        const std::string top = mountPointOf(path);
        if (top.empty())
            return FileOpResult::failure(QCoreApplication::translate(
                "twh::Trash", "no trash on this file system (its mount point cannot be found)"));
        return trashFileOnVolume(path, top, expected);
    }

    dev_t homeDevice = 0;
    if (deviceOf(homeTrash(), homeDevice) && homeDevice == st.st_dev) {
        if (const int error = makeFolders(m_dataHome, 0700))
            return FileOpResult::failure(
                QCoreApplication::translate("twh::Trash", "cannot create the data folder: ") +
                    errorText(error),
                error);
        FileOpResult result = trashInto(homeTrash(), path, joinPath(folder, name), expected);
        // Same device but another mount (a bind mount): the file's own volume trash serves it.
        if (result.ok || result.error != EXDEV)
            return result;
    }
    return trashFileOnVolume(path, topdirOf(folder), expected);
}

QString Trash::volumeTrash(const std::string& topdir, std::string& trashDir, bool& created) const
{
    created = false;
    const std::string uid = std::to_string(m_uid);
    const std::string shared = joinPath(topdir, ".Trash");
    struct stat st {};
    if (::lstat(shared.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const std::string own = joinPath(shared, uid);
        if (useFolder(own, m_uid).isEmpty()) {
            trashDir = own;
            return QString();
        }
    }
    const std::string own = joinPath(topdir, ".Trash-" + uid);
    created = ::lstat(own.c_str(), &st) != 0 && errno == ENOENT;
    if (const QString refusal = useFolder(own, m_uid); !refusal.isEmpty())
        return QCoreApplication::translate("twh::Trash", "no trash on this file system (%1: %2)")
            .arg(QString::fromLocal8Bit(own.c_str()), refusal);
    trashDir = own;
    return QString();
}

FileOpResult Trash::trashFileOnVolume(const std::string& path, const std::string& topdir,
                                      const std::optional<FileStamp>& expected)
{
    std::string folder, name;
    if (!realLocation(path, folder, name))
        return FileOpResult::failure(errorText(errno), errno);
    std::string trashDir;
    bool created = false;
    if (const QString refusal = volumeTrash(withoutTrailingSlash(topdir), trashDir, created);
        !refusal.isEmpty())
        return FileOpResult::failure(refusal);
    // Relative to $topdir when the file lies below it, as the file managers expect.
    std::string original = joinPath(folder, name);
    const std::string top = withoutTrailingSlash(topdir);
    if (top == "/")
        original.erase(0, 1);
    else if (original.compare(0, top.size() + 1, top + "/") == 0)
        original.erase(0, top.size() + 1);
    FileOpResult result = trashInto(trashDir, path, original, expected);
    if (!result.ok && created) {
        // A trash that served nothing is not left behind (rmdir leaves a folder that holds
        // anything, such as another program's entry made meanwhile).
        ::rmdir((trashDir + "/files").c_str());
        ::rmdir((trashDir + "/info").c_str());
        ::rmdir(trashDir.c_str());
    }
    return result;
}

FileOpResult Trash::trashInto(const std::string& trashDir, const std::string& path,
                              const std::string& infoPath, const std::optional<FileStamp>& expected)
{
    const std::string filesDir = trashDir + "/files";
    const std::string infoDir = trashDir + "/info";
    for (const std::string& folder : {trashDir, filesDir, infoDir})
        if (const QString refusal = useFolder(folder, m_uid); !refusal.isEmpty())
            return FileOpResult::failure(
                QCoreApplication::translate("twh::Trash", "cannot use the trash folder %1: %2")
                    .arg(QString::fromLocal8Bit(folder.c_str()), refusal));
    // Checked again here, just before the move, since the trash folders took some calls.
    if (const QString refusal = refuseUnlessUnchanged(path, expected); !refusal.isEmpty())
        return FileOpResult::refusal(refusal);

    const int sourceDir =
        ::open(folderPart(path).empty() ? "." : folderPart(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int files = ::open(filesDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int info = ::open(infoDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    auto closeAll = [&] {
        for (const int fd : {sourceDir, files, info})
            if (fd >= 0)
                ::close(fd);
    };
    if (sourceDir < 0 || files < 0 || info < 0) {
        const int error = errno;
        closeAll();
        return FileOpResult::failure(errorText(error), error);
    }

    const std::string name = namePart(path);
    const std::string record =
        "[Trash Info]\nPath=" + encodePath(infoPath) + "\nDeletionDate=" + deletionDate() + "\n";
    QString stepReason;
    const FreeNameResult placed = placeUnderFreeName(
        name,
        [&](const std::string& candidate) {
            const std::string infoName = candidate + ".trashinfo";
            const int fd =
                ::openat(info, infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0) {
                stepReason = QCoreApplication::translate("twh::Trash", "cannot create the trash record: ");
                return errno;
            }
            // No fsync: it would cost about a millisecond per file, and a crash right after the
            // rename can at worst leave the moved file with an empty record; the file itself is safe.
            int error = writeAll(fd, record);
            if (::close(fd) != 0 && error == 0)
                error = errno;
            if (error == 0) {
                struct stat orphan {};
                if (::fstatat(files, candidate.c_str(), &orphan, AT_SYMLINK_NOFOLLOW) == 0)
                    error = EEXIST; // a file without its record: leave it and take the next name
                else
                    error = renameNoReplace(sourceDir, name.c_str(), files, candidate.c_str());
            }
            if (error != 0) {
                ::unlinkat(info, infoName.c_str(), 0);
                stepReason =
                    error == EXDEV
                        ? QCoreApplication::translate("twh::Trash", "the trash is on another file system: ")
                        : QCoreApplication::translate("twh::Trash", "cannot move the file to the trash: ");
            }
            return error;
        },
        10000, LongestName - std::strlen(".trashinfo"));
    closeAll();
    if (placed.error != 0)
        return FileOpResult::failure(stepReason + errorText(placed.error), placed.error);
    return FileOpResult::success(filesDir + "/" + placed.name);
}

} // namespace twh
