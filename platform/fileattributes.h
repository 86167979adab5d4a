// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include <sys/stat.h>

namespace twh {

// Giving a new file (a clone, the copy a move leaves) what the original had besides its bytes.
// The order matters: fchown clears security.capability and the set-ID bits, and an access
// control list (system.posix_acl_access) writes the group bits of the mode, so ownership and
// mode come first, then the extended attributes, and the times last (setting an attribute moves
// only the change time).

// What a takeover could not give the new file, as the report names it: "owner", "group",
// "set-user-ID bit", "set-group-ID bit", "permissions", "times" or an attribute's name.
using LostAttributes = std::vector<std::string>;

// Gives `to` the owner, group and permission bits of `from` (its stat). Set-user-ID and
// set-group-ID go only with an owner and group that were kept: they would hand the file's power
// to someone else. Returns what could not be kept.
LostAttributes takeOwnerAndMode(int to, const struct ::stat& from);

// Copies every extended attribute of the open file `from` to the open file `to` (access control
// lists, capabilities, the desktop's tags). Returns the names that could not be set: a name the
// system keeps for itself (trusted.* without the right), or a target file system without
// extended attributes.
LostAttributes copyExtendedAttributes(int from, int to);

// Gives `to` the access and modification times of `from`, to the nanosecond.
LostAttributes takeTimes(int to, const struct ::stat& from);

// The three in their order. Returns everything that could not be kept.
LostAttributes takeAttributes(int from, const struct ::stat& fromStat, int to);

} // namespace twh
