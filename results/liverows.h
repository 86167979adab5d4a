// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which rows of a result set still stand for a file: the marking rules choose the file a group
// keeps among these only, so a copy deleted since the scan is never the one that is kept.

#include "engine/resultrows.h"

#include <vector>

namespace twh {

// Per row of set.rows: not gone[r] (gone may be empty), and a regular file at its path that is
// the file the scan saw (its device and inode; a row without a stamp was not seen by a scan
// and is taken as it is). One lstat a row: O(n) system calls, a few hundred milliseconds for a million rows
// whose folders are in the kernel's cache.
std::vector<bool> liveRows(const ResultSet& set, const std::vector<bool>& gone = {});

} // namespace twh
