#pragma once

#include "engine/filetable.h"
#include "engine/resulttable.h"
#include "engine/resultrows.h"
#include "engine/scanhost.h"
#include "engine/searchoptions.h"

#include <cstdint>

namespace twh {

// Counters shared by the stages of one scan.
struct StageCounters {
    std::int64_t duplicateCount = 0;  // every member of a group but its first
    std::int16_t groupShade = 0;      // toggles 1, 2, 1, ... as groups start
};

// The content stage of "Byte to Byte" and "Cyclic Redundancy Check (CRC32)": the groups of
// identical files among the runs of equal size in `files`, in the order the pairwise
// comparison of each run would find them.
ResultTable SearchDuplicates(const FileTable& files, Method method, ScanHost& host, StageCounters& counters);

// The stage of "Same Name Files": runs of neighbouring equal names (trimmed, case-insensitive).
ResultTable SearchSameNames(const FileTable& files, ScanHost& host, StageCounters& counters);

// Turns the groups into result rows with group numbers and the row-shade table. Files that are
// no longer regular files get no row.
ResultSet LoadResults(const ResultTable& table, ScanHost& host);

} // namespace twh
