// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The check that makes a destructive command (Delete, Trash, Move) safe: a marked file is
// removed from its place only while another member of its group, which the command leaves
// where it is, still vouches for it.

#include "platform/fileidentity.h"

#include <QString>

#include <cstdint>

#include <functional>
#include <string>
#include <vector>

namespace twh {

// A file as the scan saw it (`row`: its index into ResultSet::rows, where it came from a list).
struct SeenFile {
    std::string path;
    FileStamp seen;
    std::uint32_t row = 0;
    bool reference = false; // in a reference location
};

struct KeptCopyVerdicts {
    // Parallel to the marked files: empty when a kept file vouches for the file, else why not.
    std::vector<QString> refusals;
    // Parallel too: the index into the kept files of the one that vouched (kept.size(): none).
    std::vector<std::size_t> vouchers;
    bool cancelled = false; // `keepGoing` said no; the refusals are then incomplete
};

// Checks the marked members of one group against its kept (unmarked) members. A kept file
// vouches for a marked one when it is still there, unchanged since the scan (stamp), a
// different file (device and inode), and byte for byte equal to the marked file, which must be
// unchanged since the scan too. The kept files are tried in turn until every marked file is
// vouched for; each kept file is opened at most once and compared with all the marked files
// still open in one pass (platform's compareWithEach), so it is read once per group of up to
// MarkedPerPass marked files (beyond that, once per MarkedPerPass, to bound open descriptors).
// `keepGoing` is asked between files and between the chunks of a comparison. `comparedByScan`
// false: the scan never compared the group's bytes (CRC-32), so a file that differs was never
// equal, and its reason says so.
KeptCopyVerdicts checkKeptCopies(const std::vector<SeenFile>& marked, const std::vector<SeenFile>& kept,
                                 const std::function<bool()>& keepGoing, bool comparedByScan = true);

inline constexpr std::size_t MarkedPerPass = 256;

// The refusal of a marked file that is the very file its kept copy is (a hard link, or one file
// reached through a bind mount): removing it would free nothing and could lose the only copy.
QString sameFileRefusal();

} // namespace twh
