// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/walkrules.h"

#include <QStringList>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace twh {

// The four search methods, numbered after their option buttons.
enum class Method { ByteToByte = 1, Crc32 = 2, SameName = 3, ZeroSize = 4 };

// What a location is for. A reference location is searched and compared like any other, but
// its files are never marked or changed, and a group wholly inside reference locations is not
// shown. Session files and the location list show the kind as an image number
// (session/locationfields.h).
enum class LocationKind { Searched, Excluded, Reference };

// One row of the location list.
struct SearchLocation {
    std::string folder;     // the folder as the file system's bytes
    bool subFolders = true; // its sub-folders are searched too
    bool allTypes = true;   // every file counts, whatever its type
    // Otherwise the files of these types count: extensions as chosen, e.g. ".mp3", ".jpg".
    QStringList fileTypes{};
    LocationKind kind = LocationKind::Searched;
    // Name and path patterns, a depth, one file system (none unless set).
    WalkRules rules{};

    bool isExclusion() const { return kind == LocationKind::Excluded; }
    bool isReference() const { return kind == LocationKind::Reference; }
};

struct SearchOptions {
    Method method = Method::ByteToByte;
    bool protect = true;        // "Protect Windows Folders": keep out the system folders
    bool includeHidden = false; // "Include Hidden Folders and Files"
    // Only files whose size lies in [minSize, maxSize] are taken by the walk (twinhound-cli's
    // --min-size and --max-size); the window takes every size.
    std::uint64_t minSize = 0;
    std::uint64_t maxSize = std::numeric_limits<std::uint64_t>::max();
    // Whether the content methods consult and fill the digest cache (engine/digestcache): the
    // window's switch and twinhound-cli's default (--no-cache turns it off). The groups are the
    // same either way; the cache only spares reads.
    bool useDigestCache = false;
    // The content methods' walk records empty files too (the duplicate-folder search, for which
    // an empty file is part of a folder's content); otherwise only "Zero Size Files" takes them.
    bool keepEmptyFiles = false;

    bool sizeInRange(std::uint64_t size) const { return size >= minSize && size <= maxSize; }
};

struct SearchRequest {
    std::vector<SearchLocation> locations;
    SearchOptions options;
};

} // namespace twh
