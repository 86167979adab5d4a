// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/longpath.h"

#include <cerrno>
#include <climits>

namespace twh {

PathAnchor anchorPath(const std::string& path)
{
    PathAnchor anchor;
    std::size_t pos = 0;
    while (path.size() - pos >= PATH_MAX) {
        // The last "/" that keeps this part (the slash included) below PATH_MAX.
        const std::size_t cut = path.rfind('/', pos + PATH_MAX - 2);
        if (cut == std::string::npos || cut < pos) {
            anchor.error = ENAMETOOLONG; // one name longer than any name can be
            return anchor;
        }
        const std::string part = path.substr(pos, cut - pos + 1);
        int fd;
        do
            fd = ::openat(anchor.fd(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            anchor.error = errno;
            return anchor;
        }
        anchor.folder.reset(fd);
        pos = cut + 1;
    }
    anchor.rest = path.c_str() + pos;
    return anchor;
}

} // namespace twh
