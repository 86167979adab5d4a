// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fileidentity.h"

#include <QString>

#include <cerrno>
#include <functional>
#include <string>

namespace twh {

// Replacing a duplicate by a hard link to, or a copy-on-write clone of, the copy that is kept,
// so that the two names share one file's space (a link) or its blocks (a clone).
//
// The replacement is made under a fresh hidden temporary name in the marked file's folder and
// then swapped with the marked file in one atomic rename, so the marked path always holds
// either the old file or the new one, never nothing and never a half-made file. Both files are
// checked against what the scan saw of them (FileStamp: identity, size, nanosecond modification
// and change times) before anything is made and again right before the swap; a file that does
// not match is refused and the temporary is removed. Whether the two files hold the same bytes
// is the caller's check: this layer only makes sure they are still the files it was told about
// (and refuses two stamps of different sizes, which can only mean other files were compared).
//
// A clone is a new file: it is given the marked file's owner and group (where the system allows
// it; set-user-ID and set-group-ID bits are dropped with an owner that could not be kept),
// permission bits, then its extended attributes (access control lists, capabilities, which
// fchown would clear), then its access and modification times to the nanosecond
// (platform/fileattributes.h). A clone that cannot take the permissions or times is refused;
// whatever else it could not keep is named in the reason of a replacement that went ahead. A
// hard link is the kept file itself under a second name, so it has the kept file's mode, owner
// and times.
//
// Each call costs a few system calls and no reading of the data; it returns at once with a
// reason and never throws.

enum class LinkKind { HardLink, Clone };

enum class LinkOutcome {
    Replaced,        // the marked path now names the link or the clone
    AlreadySameFile, // the marked path is the kept file already (a hard link); nothing was done
    Refused,         // nothing was changed; `reason` says why
};

struct LinkReplaceResult {
    LinkOutcome outcome = LinkOutcome::Refused;
    // Unless Replaced: why, for the command's report ("changed since the scan"); when Replaced,
    // empty or a warning (what the clone could not keep, an old file left behind).
    QString reason;
    int error = 0; // errno of the failure, or 0 for our own refusals
    // Refused because the file system cannot make clones at all, as it refuses every file on it.
    bool cloneUnsupported = false;

    bool replaced() const { return outcome == LinkOutcome::Replaced; }
    // Refused by the system rather than by a check: the link or clone could not be made
    // (permission, I/O, another file system, no clones there). A file that is gone is a check's.
    bool operationFailed() const
    {
        return outcome == LinkOutcome::Refused && error != 0 && error != ENOENT && error != ENOTDIR;
    }
};

// Called once the temporary is made, right before the last check of both files and the swap.
// Tests use it to change a file at exactly that moment; the commands pass nothing.
using BeforeSwapHook = std::function<void()>;

// Replaces the regular file `markedPath` by a hard link to `keptPath`. Both stamps must be the
// ones the scan recorded (an unknown stamp refuses the step). Refused across file systems
// ("on another file system than its kept copy"), and wherever the kernel refuses the link.
LinkReplaceResult replaceWithHardLink(const std::string& markedPath, const FileStamp& markedStamp,
                                      const std::string& keptPath, const FileStamp& keptStamp,
                                      const BeforeSwapHook& beforeSwap = {});

// Either of the two, by `kind`.
LinkReplaceResult replaceWithLink(LinkKind kind, const std::string& markedPath, const FileStamp& markedStamp,
                                  const std::string& keptPath, const FileStamp& keptStamp,
                                  const BeforeSwapHook& beforeSwap = {});

} // namespace twh
