// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace twh {

// A file or folder that a scan could not take into account, and why. The walk, the content
// stage and the result loading keep these instead of skipping in silence; the window lists
// them on request and the command-line program writes them to stderr.
struct ScanProblem {
    enum class Kind : std::uint8_t {
        Unreadable,       // could not be opened or read; `error` tells why
        Vanished,         // gone between the walk and a later look at it
        Changed,          // another file under its path, or written since the walk saw it
        OutOfDescriptors, // no file descriptor to be had, even after waiting for one
        // A file command's temporary file (platform/partfiles.h) that no command holds: left by
        // one that was interrupted. Removed, or left where `error` says why (0: in a reference
        // location, which is never changed). Never a result.
        PartFileRemoved,
        PartFileLeft,
        NotAPicture, // the picture search could not decode it
    };

    std::string path; // the file system's bytes; a folder's path ends in "/"
    Kind kind = Kind::Unreadable;
    int error = 0; // the errno value, for Unreadable

    // "Permission denied", "vanished during the scan", ...
    QString reason() const;
    // The path and the reason on one line, as the list's Copy and the command line give them.
    QString text() const;

    friend bool operator==(const ScanProblem&, const ScanProblem&) = default;
};

using ScanProblems = std::vector<ScanProblem>;

// The problem an open or lstat that failed with `error` stands for.
ScanProblem problemFromError(std::string path, int error);

} // namespace twh
