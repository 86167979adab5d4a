// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"
#include "results/resultcolumns.h"

#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace twh {

// The result list's sort keys. A column's order is given as a dense rank per row: rows whose
// texts are equal as the list compares them share a rank, and rank order is text order.

// The comparison key of a shown text: its case-folded UTF-8. Two texts compare as the list
// compares them exactly when their keys compare as bytes (code point order, letter case
// ignored).
std::string textSortKey(QStringView text);
// The same for UTF-8 bytes (a name or folder as the file system holds it): invalid bytes count
// as U+FFFD, as they are shown. ASCII needs no decoding.
std::string textSortKey(std::string_view utf8);

// Dense ranks of `keys` in byte order of the keys, one per key. O(n log n) comparisons, most
// of them decided by the first 8 bytes.
std::vector<std::uint32_t> denseTextRanks(const std::vector<std::string>& keys);

// The rank of every row of `set` (by index into set.rows) for sorting by `column`.
// "TempSize", "TempDate" and "TempGrpNo" rank by the numbers their digits spell (an empty text
// first); "Path" ranks each folder once; the other columns rank by their shown text.
std::vector<std::uint32_t> columnRanks(const ResultSet& set, int column);

// Reorders `order` (indices into the ranked rows) by rank, ascending or descending, keeping
// the relative order of rows of equal rank. A counting sort: O(n + number of ranks).
void stableSortByRank(std::vector<std::uint32_t>& order, const std::vector<std::uint32_t>& rank,
                      bool descending);

} // namespace twh
