// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the comparison-stage tests: a builder of small file trees with their FileTable, and
// a literal pairwise implementation of the stages to check the fast ones against.

#include "engine/stages.h"
#include "tests/support/scanhost/recordinghost.h"
#include "tests/support/temptree.h"

#include <QString>

#include <string>
#include <vector>

namespace twh::stagetest {

// A temporary folder with files in it (made by path: tree.make("a/b", "bytes")), and a FileTable
// over chosen entries.
class Tree : public testing::TempTree {
public:
    // One record per path (relative to root), with the size given or, when -1, the file's size;
    // sorted like the walk's records: by (size, name, folder) for the content methods, by
    // (name, size, folder) for "Same Name Files".
    struct Entry {
        std::string relative;
        long long size = -1;
    };
    FileTable table(const std::vector<Entry>& entries, bool byName = false) const;
    FileTable tableOfAll(const std::vector<std::string>& relatives, bool byName = false) const;
};

// The pairwise algorithms, literally: the table and the run copied into arrays and shrunk by
// removal, every pair compared afresh (CRCs recomputed at every comparison, files read in blocks
// of 1000 bytes), a yield and a progress text at every step. Slow on purpose; for small trees.
ResultTable referenceSearchDuplicates(const FileTable& files, Method method, ScanHost& host,
                                      StageCounters& counters);
ResultTable referenceSearchSameNames(const FileTable& files, ScanHost& host, StageCounters& counters);
ResultSet referenceLoadResults(const ResultTable& table, ScanHost& host);
int referenceCompareFiles(const std::string& path1, const std::string& path2);

// The table or the set field by field, for readable failure messages.
std::string asText(const ResultTable& table);
std::string asText(const ResultSet& set);

// The groups as lists of paths relative to `root`, in order.
std::vector<std::vector<std::string>> groupsOf(const ResultTable& table, const std::string& root);

} // namespace twh::stagetest
