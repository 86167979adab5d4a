// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace twh {

// The status texts the window shows when a scan ends.

// Panel 1: "Search Completed." or, after a cancel, "Search Terminated.".
QString finalStatusText(bool cancelled);
// Panels 3, 4 and 2: "Files : 1520", "Folders : 12", "Duplicates : 3".
QString filesText(std::int64_t filesFound);
QString foldersText(std::int64_t foldersFound);
QString duplicatesText(std::int64_t duplicateCount);

// "1 file or folder could not be searched or compared", "3 files or folders ...".
QString problemCountText(std::size_t count);
// Panel 1 after a scan that left problems: the final text, the count, and where to see them
// ("Search Completed. 2 problems (Action, Scan Problems...)").
QString finalStatusText(bool cancelled, std::size_t problemCount);
// The message about locations that lie wholly inside a protected system folder.
QString protectedLocationsText(const std::vector<std::string>& locations);

} // namespace twh
