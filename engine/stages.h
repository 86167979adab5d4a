// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filesource.h"
#include "engine/filetable.h"
#include "engine/resultrows.h"
#include "engine/resulttable.h"
#include "engine/scanhost.h"
#include "engine/scanproblem.h"
#include "engine/searchoptions.h"

#include <cstdint>

namespace twh {

// Counters shared by the stages of one scan.
struct StageCounters {
    std::int64_t duplicateCount = 0; // every member of a group but its first
    ScanProblems problems;           // files the stage could not compare, in table order
};

// The content stage of "Byte to Byte" and "Cyclic Redundancy Check (CRC32)": the groups of
// identical files among the runs of equal size in `files`, in the order the pairwise
// comparison of each run would find them (a group is led by the earliest file of the run not
// yet grouped, its members in run order; its key is their size). Files that
// cannot be read join no group; hidden files are files. The host is told the step
// (ScanStatus ComparingContent, `done` of `total`) after every run and every file with no
// equal-size neighbour, at the first yield that is due after it.
// Cost: each file of a run is opened once for its first 4 KiB and read further only while it
// still has a partner (RunPartitioner); the reads run on reader threads (ReaderScheduler) while this thread
// yields. A cancel keeps the groups of the runs finished before it. Every open checks the
// record's stamp: a file replaced or changed since the walk, or unreadable, joins no group and
// is added to `counters.problems`.
// The files are read through `source` (by default the files on disk, diskFileSource()), so a
// caller can wrap it: see engine/filesource.h for what the stage promises a source.
ResultTable SearchDuplicates(const FileTable& files, Method method, ScanHost& host, StageCounters& counters);
ResultTable SearchDuplicates(const FileTable& files, Method method, ScanHost& host, StageCounters& counters,
                             FileSource& source);

// The stage of "Same Name Files": every run of two or more neighbouring equal names (trimmed,
// case-insensitive, see sameFileName) is a group, in table order, keyed by fileNameKey. The
// host is told the steps (ScanStatus ComparingNames) at yields; those where the number of
// grouped files is not a multiple of 100 as minor ones. O(n) comparisons, no file read but the
// version of executables.
ResultTable SearchSameNames(const FileTable& files, ScanHost& host, StageCounters& counters);

// Turns the groups into result rows: one row per file that is still the regular file the walk
// saw, unchanged (one lstat each, compared with the entry's stamp, also giving the time); a
// file gone or changed gets no row and is added to `problems` when given. A second name of
// the same file (device and inode: a hard link, a file bind mount) is no copy: a group left
// with fewer than two different files is dropped whole, while the second names in a group
// that stays get rows of their own; the groups kept are numbered 1, 2, 3, ... as if the
// dropped ones had never been found. The table's facts of the picture search go with their
// rows (ResultRow::picture). The host is told ScanStatus Loading first, then LoadingCount at
// every 500th entry, and the progress of both halves. No cancel test. The lstat calls
// are spread over a few threads for large tables; 1,000,000 entries take well under a second.
ResultSet LoadResults(const ResultTable& table, ScanHost& host, ScanProblems* problems = nullptr);
// As above, moving the table's names and versions into the rows instead of copying them.
ResultSet LoadResults(ResultTable&& table, ScanHost& host, ScanProblems* problems = nullptr);

} // namespace twh
