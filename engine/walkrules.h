// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace twh {

// What a search location leaves out beyond its file types and its sub-folder switch: entries
// by name or path pattern, folders below a depth, folders on other file systems. Empty rules
// leave out nothing.
struct WalkRules {
    // Shell patterns (fnmatch: "*", "?", "[...]"), as the file system's bytes, matched against
    // the name of every file and sub-folder ("*.tmp", "node_modules").
    std::vector<std::string> excludeNames;
    // Shell patterns matched against the full path of every file and sub-folder (a folder
    // without its trailing "/"); "*" matches "/" too, as find -path reads it
    // ("*/node_modules", "/home/*/.cache").
    std::vector<std::string> excludePaths;
    // The levels of sub-folders entered below the location: 0 only its own files; -1 all.
    int maxDepth = -1;
    // Sub-folders on another device than the location's are not entered.
    bool oneFileSystem = false;
    // When not empty, only the files of these names count (sorted; the files a list of paths
    // names in the location's folder).
    std::vector<std::string> onlyNames;

    // Whether a pattern leaves out the entry `name` of the folder `folderPath` (ending in "/").
    bool excludes(std::string_view folderPath, std::string_view name) const;
    // Whether the file `name` of the folder `folderPath` counts by the names and patterns.
    bool takesFile(std::string_view folderPath, std::string_view name) const;
    // Whether a sub-folder `depth` levels below the location (1 for its own) is entered.
    bool entersDepth(std::size_t depth) const
    {
        return maxDepth < 0 || depth <= static_cast<std::size_t>(maxDepth);
    }
    // Whether the rules may leave some sub-folders of an entered folder unwalked.
    bool limitsFolders() const { return maxDepth >= 0 || oneFileSystem; }
    bool samePatterns(const WalkRules& other) const
    {
        return excludeNames == other.excludeNames && excludePaths == other.excludePaths &&
               onlyNames == other.onlyNames;
    }
};

} // namespace twh
