// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/uniquefd.h"

#include <fcntl.h>

#include <string>

namespace twh {

// A path of PATH_MAX bytes or more cannot be handed to one system call (ENAMETOOLONG). An
// anchor opens its leading folders, each part shorter than PATH_MAX, so that what is left is
// short enough for one *at() call relative to the anchor's descriptor. A shorter path needs no
// folder opened: the anchor is the current folder and the rest is the whole path.
//
// Cost: nothing for a path shorter than PATH_MAX; otherwise one open per PATH_MAX bytes.
struct PathAnchor {
    UniqueFd folder;            // invalid: relative to the current folder
    const char* rest = nullptr; // a suffix of the path; nullptr when a leading folder failed
    int error = 0;              // errno of that failure

    int fd() const { return folder.valid() ? folder.get() : AT_FDCWD; }
    bool ok() const { return rest != nullptr; }
};

// `path` must outlive the anchor: `rest` points into it.
PathAnchor anchorPath(const std::string& path);

} // namespace twh
