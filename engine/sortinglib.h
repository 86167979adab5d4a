// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/searchoptions.h"

#include <vector>

namespace twh {

// The order of the file records: (size, name, folder path) for the content and zero-size
// methods, (name, size, folder path) for "Same Name Files". Names and folder paths compare as
// bytes, so upper-case letters sort before lower-case ones and a name sorts before every longer
// name it begins.
enum class RecordOrder { SizeFirst, NameFirst };

RecordOrder recordOrderFor(Method method);

// Sorts the records ascending, exactly as their text records would sort: a top-down, stable
// merge sort (equal records keep their walk order). O(n log n) comparisons; most are decided
// by the size and an 8-byte name prefix held in a 24-byte key per record, so the records
// themselves are touched only to break ties and, once, to be moved into place. Extra memory:
// two key arrays (48 bytes a record) and the folders' ranks.
void MergeSort(std::vector<FileRecord>& records, const FolderTable& folders, RecordOrder order);

} // namespace twh
