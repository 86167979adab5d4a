// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What twinhound-cli writes to stdout about the groups of a scan: the list of paths, the JSON
// document or the summary. Paths are the file system's own bytes.

#include "results/keeprules.h"

#include "engine/picturesearch.h"
#include "engine/resultrows.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace twh {

struct ReportOptions {
    bool zeroListing = false; // the zero-size listing: one group of every row
    bool nul = false;         // each path ends with NUL instead of a line break
    bool nulGroups = false;   // with nul: one more NUL after each group
    bool omitKept = false;    // leave out every file that the plan does not remove
    // The --keep plan, per row of the result set: whether the plan removes it (empty: no plan),
    // and why it refused a row it had planned.
    std::vector<bool> removed;
    std::map<std::uint32_t, std::string> refused;
    // The picture search's facts of each row (pixel size, format, distance), for --json.
    const std::vector<PictureInfo>* pictures = nullptr;
};

// The counts of --summary: groups, files (names) and the bytes that removing the files
// `removed` marks would free (empty: all but one file of every group), each file counted once
// however many names it has. Groups of files that only share a name free nothing.
struct ReportSummary {
    std::uint64_t groups = 0;
    std::uint64_t files = 0;
    std::uint64_t freeableBytes = 0;
};
ReportSummary summarize(const ResultSet& results, bool zeroListing, const std::vector<bool>& removed = {});

// One path a line and a blank line between groups; with `nul` each path ends with NUL and
// groups are not marked unless `nulGroups`. With omitKept a group whose files are all left out
// prints nothing.
void printList(std::FILE* out, const ResultSet& results, const ReportOptions& options);

// {"summary": {...}, "groups": [{"group": 1, "size": 6, "files": [{"path": ..., ...}]}]}. With a
// plan each file has "keep" (false: the plan removes it) and a refused one its "refused" reason.
// A path that is not valid UTF-8 is given as text with U+FFFD for the bad bytes and, exactly,
// as "path_base64". Numbers are written whole (inodes and nanoseconds need all 64 bits). With
// the picture search's facts each file has "width", "height", "format", "distance" (hash bits
// from its group's reference) and "byte_copy" (byte for byte its reference's file).
void printJson(std::FILE* out, const ResultSet& results, const ReportOptions& options);

void printSummary(std::FILE* out, const ReportSummary& summary);

} // namespace twh
