// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A file with everything a copy can lose besides its bytes: another owner, set-user-ID, an
// access control list, a file capability and a user attribute; and what a file has of them, to
// compare. Capabilities are set with setcap (libcap2-bin), the list as its raw attribute.

#include "tests/platform/scratchfilesystem.h"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace twh::testing {

// The file's extended attributes, by name.
inline std::map<std::string, std::string> attributesOf(const std::string& path)
{
    std::map<std::string, std::string> found;
    std::string names(4096, '\0');
    const ssize_t n = ::llistxattr(path.c_str(), names.data(), names.size());
    for (ssize_t at = 0; at < n; at += static_cast<ssize_t>(std::strlen(names.c_str() + at)) + 1) {
        std::string value(4096, '\0');
        const ssize_t size = ::lgetxattr(path.c_str(), names.c_str() + at, value.data(), value.size());
        if (size >= 0)
            found[names.c_str() + at] = value.substr(0, static_cast<std::size_t>(size));
    }
    return found;
}

// Gives `path` owner 1234:2345, mode 04750, an access control list that lets user 4321 read,
// the capability cap_net_raw+ep and user.twinhound.test. Empty when done, else why not (not
// root, no setcap, a file system without them).
inline std::string giveEveryAttribute(const std::string& path)
{
    if (::geteuid() != 0)
        return "not root: another owner and a capability cannot be given";
    const std::string setcap = findTool("setcap");
    if (setcap.empty())
        return "setcap (libcap2-bin) is not installed";
    if (::chown(path.c_str(), 1234, 2345) != 0 || ::chmod(path.c_str(), 04750) != 0)
        return "cannot give the owner and mode";
    // version 2, then (tag, permissions, id) a entry: owner rwx, user 4321 r, group r-x, mask r-x,
    // others none.
    const auto entry = [](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        std::string e(8, '\0');
        std::memcpy(e.data(), &tag, 2);
        std::memcpy(e.data() + 2, &perm, 2);
        std::memcpy(e.data() + 4, &id, 4);
        return e;
    };
    std::string acl(4, '\0');
    const std::uint32_t version = 2;
    std::memcpy(acl.data(), &version, 4);
    acl += entry(0x01, 7, UINT32_MAX) + entry(0x02, 4, 4321) + entry(0x04, 5, UINT32_MAX) +
           entry(0x10, 5, UINT32_MAX) + entry(0x20, 0, UINT32_MAX);
    if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        return "the file system holds no access control lists";
    if (runQuietly({setcap, "cap_net_raw+ep", path}) != 0)
        return "setcap failed";
    if (::setxattr(path.c_str(), "user.twinhound.test", "tag", 3, 0) != 0)
        return "the file system holds no user attributes";
    return {};
}

} // namespace twh::testing
