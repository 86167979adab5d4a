// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>

namespace twh {

// The status texts the window shows when a scan ends.

// Panel 1: "Search Completed." or, after a cancel, "Search Terminated.".
QString finalStatusText(bool cancelled);
// Panels 3, 4 and 2: "Files : 1520", "Folders : 12", "Duplicates : 3".
QString filesText(std::int64_t filesFound);
QString foldersText(std::int64_t foldersFound);
QString duplicatesText(std::int64_t duplicateCount);

} // namespace twh
