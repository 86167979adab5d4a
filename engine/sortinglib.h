// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/searchoptions.h"

#include <cstddef>
#include <vector>

namespace twh {

// The order of the file records: (size, name, folder path) for the content and zero-size
// methods, (name, size, folder path) for "Same Name Files". Names and folder paths compare as
// bytes, so upper-case letters sort before lower-case ones and a name sorts before every longer
// name it begins.
enum class RecordOrder { SizeFirst, NameFirst };

RecordOrder recordOrderFor(Method method);

// A thread of a sort gets at least this many records: below that, on a busy machine, waking
// it for each phase costs about as much as it saves (bench/sort.md). So fewer than
// ParallelSortFrom records are sorted on the caller's thread alone.
constexpr std::size_t SortRecordsPerThread = 50000;
constexpr std::size_t ParallelSortFrom = 2 * SortRecordsPerThread;

// The most threads a sort uses.
constexpr unsigned MaxSortThreads = 16;

// The threads MergeSort uses for n records: one per SortRecordsPerThread records, at most the
// usable cores and MaxSortThreads, at least 1.
unsigned sortThreadsFor(std::size_t n);

// Sorts the records ascending, exactly as their text records would sort: a stable merge sort
// (equal records keep their walk order) on sortThreadsFor(records.size()) threads, the
// caller's among them. O(n log n) comparisons; most are decided by the size and an 8-byte name
// prefix held in a 24-byte key per record, so the records themselves are touched only to break
// ties and to be moved into place (in place, cycle by cycle of the permutation, on the
// caller's thread). Extra memory: two key arrays (48 bytes a record) and the folders' ranks,
// then one key array while the records are moved.
// No cancel test: a caller that must stay responsive runs it on a thread of its own.
void MergeSort(std::vector<FileRecord>& records, const FolderTable& folders, RecordOrder order);

// The same sort on `threads` threads (at most MaxSortThreads, and no more than records),
// whatever the size; the order is the same for every thread count. With one thread it is a
// top-down merge sort; with t threads, t pieces of the walk order are each sorted that way on
// a thread of a pool, then merged pairwise (ties to the earlier piece) in ceil(log2 t) passes,
// each pass cut into t equal parts of the output.
void MergeSort(std::vector<FileRecord>& records, const FolderTable& folders, RecordOrder order,
               unsigned threads);

} // namespace twh
