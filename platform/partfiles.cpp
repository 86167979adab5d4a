// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/partfiles.h"

#include "platform/uniquefd.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twh {

namespace {
constexpr std::string_view Prefix = ".twh-";
constexpr std::string_view Suffix = ".part";
constexpr std::size_t Digits = 16;
} // namespace

std::string newPartName()
{
    // From the kernel's randomness: a generator seeded once would give a forked child the
    // parent's names.
    char text[32];
    std::snprintf(text, sizeof text, ".twh-%016llx.part",
                  static_cast<unsigned long long>(QRandomGenerator::system()->generate64()));
    return text;
}

bool isPartName(std::string_view name)
{
    if (name.size() != Prefix.size() + Digits + Suffix.size() || !name.starts_with(Prefix) ||
        !name.ends_with(Suffix))
        return false;
    for (const char c : name.substr(Prefix.size(), Digits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

void markPartInUse(int fd)
{
    (void)::flock(fd, LOCK_SH | LOCK_NB);
}

PartRemovalResult removeStalePart(const std::string& path)
{
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid())
        return {errno == ENOENT ? PartRemoval::InUse : PartRemoval::Failed,
                errno}; // ENOENT: its command ended
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return {PartRemoval::Failed, errno != 0 ? errno : EINVAL};
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? PartRemovalResult{PartRemoval::InUse, 0}
                                    : PartRemovalResult{PartRemoval::Failed, errno};
    // Still the file that was found unheld under that name.
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0 || now.st_dev != opened.st_dev || now.st_ino != opened.st_ino)
        return {PartRemoval::InUse, 0};
    if (::unlink(path.c_str()) != 0)
        return {PartRemoval::Failed, errno};
    return {PartRemoval::Removed, 0};
}

std::vector<RemovedPart> removeStaleParts(const std::string& folder)
{
    std::vector<RemovedPart> removed;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return removed;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir))
        if (isPartName(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : names) {
        const PartRemovalResult result = removeStalePart(base + name);
        if (result.outcome != PartRemoval::InUse)
            removed.push_back({base + name, result.outcome == PartRemoval::Removed ? 0 : result.error});
    }
    return removed;
}

} // namespace twh
