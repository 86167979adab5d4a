// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fileattributes.h"

#include <cerrno>

#include <sys/xattr.h>
#include <unistd.h>

namespace twh {

LostAttributes takeOwnerAndMode(int to, const struct ::stat& from)
{
    LostAttributes lost;
    const bool ownerKept = ::fchown(to, from.st_uid, from.st_gid) == 0;
    bool groupKept = ownerKept;
    if (!ownerKept) {
        lost.emplace_back("owner");
        groupKept = ::fchown(to, static_cast<uid_t>(-1), from.st_gid) == 0;
        if (!groupKept)
            lost.emplace_back("group");
    }
    mode_t mode = from.st_mode & 07777;
    if (!ownerKept && (mode & S_ISUID)) {
        mode &= ~static_cast<mode_t>(S_ISUID);
        lost.emplace_back("set-user-ID bit");
    }
    if (!groupKept && (mode & S_ISGID)) {
        mode &= ~static_cast<mode_t>(S_ISGID);
        lost.emplace_back("set-group-ID bit");
    }
    if (::fchmod(to, mode) != 0)
        lost.emplace_back("permissions");
    return lost;
}

LostAttributes copyExtendedAttributes(int from, int to)
{
    LostAttributes lost;
    std::string names;
    for (;;) {
        const ssize_t size = ::flistxattr(from, nullptr, 0);
        if (size <= 0)
            return lost; // none, or a file system without them: nothing to keep
        names.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(from, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) // another name came in between: ask again
            return lost;
    }
    std::string value;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const char* name = names.c_str() + at;
        if (*name == '\0')
            break;
        ssize_t read = -1;
        for (int attempt = 0; attempt < 3 && read < 0; ++attempt) {
            const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
            if (size < 0)
                break;
            value.resize(static_cast<std::size_t>(size));
            read = ::fgetxattr(from, name, value.data(), value.size());
            if (read < 0 && errno != ERANGE)
                break;
        }
        if (read < 0) {
            if (errno != ENODATA) // removed in between: nothing to keep
                lost.emplace_back(name);
            continue;
        }
        if (::fsetxattr(to, name, value.data(), static_cast<std::size_t>(read), 0) != 0)
            lost.emplace_back(name);
    }
    return lost;
}

LostAttributes takeTimes(int to, const struct ::stat& from)
{
    const struct timespec times[2] = {from.st_atim, from.st_mtim};
    if (::futimens(to, times) != 0)
        return {"times"};
    return {};
}

LostAttributes takeAttributes(int from, const struct ::stat& fromStat, int to)
{
    LostAttributes lost = takeOwnerAndMode(to, fromStat);
    for (LostAttributes more : {copyExtendedAttributes(from, to), takeTimes(to, fromStat)})
        lost.insert(lost.end(), more.begin(), more.end());
    return lost;
}

} // namespace twh
