// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace twh {

// The temporary files of the file commands: a copy being written (Copy, a Move across file
// systems), a link or clone before it takes the marked file's place, the old file right after
// the swap. Each has a name of the one form ".twh-" + 16 hexadecimal digits + ".part" in the
// folder it is made in, and the command that made it holds a shared flock(2) on it while the
// name stands. A command killed in the middle (kill -9, a power cut) leaves the name behind
// with nothing holding it: whoever meets such a name (a scan, the next command in that folder)
// removes it and says so.

// A fresh name of that form (random, so two commands never pick the same one).
std::string newPartName();
// Whether `name` (a name, not a path) is of that form.
bool isPartName(std::string_view name);

// Takes the shared lock that marks the open file `fd` as in use by a command. Without flock
// (some network file systems) nothing is marked, and a command in another program could
// remove the file under this one: that command's own checks then fail it, nothing is lost.
void markPartInUse(int fd);

enum class PartRemoval { Removed, InUse, Failed };
struct PartRemovalResult {
    PartRemoval outcome = PartRemoval::Failed;
    int error = 0; // for Failed
};

// Removes the regular file `path`, whose name is a part name, unless a command holds it.
PartRemovalResult removeStalePart(const std::string& path);

struct RemovedPart {
    std::string path;
    int error = 0; // 0: removed; else why it could not be
};
// Every part name in `folder` (ending in "/") that no command holds, removed. One read of the
// folder's names.
std::vector<RemovedPart> removeStaleParts(const std::string& folder);

} // namespace twh
