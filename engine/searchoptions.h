// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string>
#include <vector>

namespace twh {

// The four search methods, numbered after their option buttons.
enum class Method { ByteToByte = 1, Crc32 = 2, SameName = 3, ZeroSize = 4 };

// Small-icon numbers of a location row: the mark that tells an exclusion from a search location.
inline constexpr int LocationIconSearched = 15;
inline constexpr int LocationIconExcluded = 16;

// One row of the location list.
struct SearchLocation {
    std::string folder;             // the folder as the file system's bytes
    QString subFolder = "Yes";      // "Yes" or "No"
    QString fileTypes = "*.*";      // "*.*" or extensions joined by ";", e.g. ".mp3;.jpg"
    int icon = LocationIconSearched;

    bool isExclusion() const { return icon == LocationIconExcluded; }
};

struct SearchOptions {
    Method method = Method::ByteToByte;
    bool protect = true;         // "Protect Windows Folders": keep out the system folders
    bool includeHidden = false;  // "Include Hidden Folders and Files"
};

struct SearchRequest {
    std::vector<SearchLocation> locations;
    SearchOptions options;
};

} // namespace twh
