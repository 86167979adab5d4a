// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resulttable.h"
#include "engine/scanhost.h"
#include "engine/scanrun.h"
#include "engine/searchoptions.h"

namespace twh {

// A request's files walked and grouped by "Byte to Byte", whatever its method, without the
// digest cache: what the searches that look at whole groups of copies (duplicate folders, the
// files missing from the reference) start from.
struct ByteGroups {
    // The walk: its counts, its protected locations and the sorted files; `problems` also holds
    // the comparison's, and `cancelled` says whether Cancel was pressed at any point.
    CollectedFiles walk;
    ResultTable table;            // the groups; empty when nothing was found or on cancel
    ScanProblems compareProblems; // the files that could not be compared, told to the host
};

ByteGroups groupFilesByBytes(const SearchRequest& request, ScanHost& host, bool keepEmptyFiles);

// Copies the walk's counts, problems and protected locations into a search's outcome.
template <typename Outcome> void takeWalk(Outcome& out, ByteGroups& groups)
{
    out.filesFound = groups.walk.filesFound;
    out.foldersFound = groups.walk.foldersFound;
    out.cancelled = groups.walk.cancelled;
    out.problems = std::move(groups.walk.problems);
    out.protectedLocations = std::move(groups.walk.protectedLocations);
}

} // namespace twh
