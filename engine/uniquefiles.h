// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"
#include "engine/scanproblem.h"
#include "engine/searchoptions.h"

#include <cstdint>
#include <string>
#include <vector>

namespace twh {

// What a search for the files missing from the reference locations found.
struct UniqueOutcome {
    std::int64_t filesFound = 0;
    std::int64_t foldersFound = 0;
    bool cancelled = false;
    // The searched files that have no byte-equal copy in any reference location, by path.
    std::vector<std::string> paths;
    ScanProblems problems; // what could not be walked or compared (not in `paths`)
    std::vector<std::string> protectedLocations;
};

// Walks the request's locations as a scan does, then compares by "Byte to Byte" (whatever the
// request's method): a searched file is missing from the reference when no reference file has
// its bytes. Empty files are left out, as by every content scan; another name of a reference
// file (a hard link) is a copy. A file that could not be compared is a problem, not missing.
// The digest cache is not used. Progress and cancel through `host`.
UniqueOutcome findFilesMissingFromReference(const SearchRequest& request, ScanHost& host);

} // namespace twh
