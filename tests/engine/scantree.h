// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/getfileslib.h"
#include "engine/scanhost.h"
#include "engine/searchoptions.h"
#include "tests/support/scanhost/recordinghost.h"
#include "tests/support/temptree.h"

#include <QStringList>

#include <ctime>
#include <set>
#include <string>
#include <vector>

namespace twh::test {

// What walking some locations gave: the records (as full paths, in walk order) and the counts.
struct WalkResult {
    std::vector<std::string> paths;
    WalkCounts counts;

    std::multiset<std::string> pathSet() const { return {paths.begin(), paths.end()}; }
};

// A searched location: with its sub-folders or not, of every type or of `types` alone.
SearchLocation searchIn(std::string folder, bool subFolders = true, QStringList types = {});

// Walks the locations in order with one GetFilesLib, as one scan does.
WalkResult walk(const std::vector<SearchLocation>& locations, const SearchOptions& options,
                const std::vector<std::string>& exclusions, ScanHost& host);
WalkResult walk(const std::vector<SearchLocation>& locations, const SearchOptions& options,
                const std::vector<std::string>& exclusions = {});

// Options that search everything the tests make: protection off, since a temporary folder may
// lie below /var or /run on some machines.
SearchOptions openOptions(Method method = Method::ByteToByte);

// Sets the file's access and modification times to `mtime`.
void setMtime(const std::string& path, const timespec& mtime);

// A scan of `locations` with openOptions(method).
SearchRequest request(Method method, std::vector<SearchLocation> locations);

} // namespace twh::test
