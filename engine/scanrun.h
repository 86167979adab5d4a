// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filesource.h"
#include "engine/filetable.h"
#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "engine/scanproblem.h"
#include "engine/searchoptions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace twh {

class DigestCacheHandle;

// What one scan found: the counts of the status bar and the rows of the result list.
struct ScanOutcome {
    std::int64_t filesFound = 0;
    std::int64_t foldersFound = 0;
    std::int64_t duplicateCount = 0;
    bool cancelled = false; // the cancel flag was set when the run ended
    bool stageRan = false;  // the method's stage ran (only then do the marking menus change)
    ResultSet results;
    // What could not be taken into account: walk, comparison and loading, in that order.
    ScanProblems problems;
    // Locations that lie wholly inside a protected system folder, as given: nothing in them
    // was searched.
    std::vector<std::string> protectedLocations;
    // What the digest cache has to say (switched off, a damaged file moved aside), once per
    // cache; empty mostly. The scan ran all the same.
    QString cacheNote;
};

// The engine's part of the Scan command: builds the exclusion list, walks every search
// location, sorts the records into the FileTable, runs the stage of the chosen method and loads
// its groups (or lists the zero-size files). The window does the rest: scan mode, the status
// panels, the marking menus. Progress goes through `host`, which also carries the cancel flag.
// The run clears the host's cancel flag when it starts and leaves it as the run ended.
// "Duplicates : " counts every loaded row but the first of its group, so files gone before the
// loading and the groups dropped with them are not counted.
// With options.useDigestCache the content methods consult and fill `cache` (opened beside the
// walk when it is not open yet); without it, or with no cache given, none is used or opened.
ScanOutcome runScan(const SearchRequest& request, ScanHost& host, DigestCacheHandle* cache = nullptr);
// runScan with `beforeStage` run between the walk and the comparison: a test's way to change
// the files in that gap deterministically. `source` null: the files on disk; `cache` null: none.
ScanOutcome runScanWithHook(const SearchRequest& request, ScanHost& host,
                            const std::function<void(const FileTable&)>& beforeStage,
                            FileSource* source = nullptr, DigestCacheHandle* cache = nullptr);

// The files of a scan, walked, sorted and in their FileTable, before any stage ran.
struct CollectedFiles {
    std::int64_t filesFound = 0;
    std::int64_t foldersFound = 0;
    bool cancelled = false;
    FileTable files; // sorted; empty when nothing was found or the walk was cancelled
    ScanProblems problems;
    std::vector<std::string> protectedLocations;
};

// The first half of runScan: the exclusion list, the walk of every search location (a yield
// per location, leaving the loop on cancel), the sort and the FileTable, with the step Sorting
// told the host before the sort. Does not touch the cancel flag.
// `recorded`, when given, counts the records as the walk makes them.
CollectedFiles collectFiles(const SearchRequest& request, ScanHost& host,
                            std::atomic<std::uint64_t>* recorded = nullptr);

} // namespace twh
