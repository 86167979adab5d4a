// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"
#include "engine/scanproblem.h"
#include "engine/searchoptions.h"
#include "platform/fileidentity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace twh {

// Folders whose whole content is the same: the same file names at the same places below them,
// each with the same bytes.
struct FolderGroup {
    std::uint64_t bytes = 0;          // what one of the folders holds
    std::vector<std::string> folders; // by path, each ending in "/"
    // The files below each folder by their path from it, sorted by bytes: the same list for
    // every folder of the group, as their content is equal.
    std::vector<std::string> files;
    // What the walk saw of folder f's file i, at f * files.size() + i.
    std::vector<FileStamp> stamps;
    // Per folder: it lies in a reference location, so nothing in it may be changed.
    std::vector<bool> reference;

    const FileStamp& stamp(std::size_t folder, std::size_t file) const
    {
        return stamps[folder * files.size() + file];
    }
};

struct FolderOutcome {
    std::int64_t filesFound = 0;
    std::int64_t foldersFound = 0;
    bool cancelled = false;
    // The largest first (then by the first folder's path); a group whose folders all lie
    // directly in folders of other groups is left out, as those say it already.
    std::vector<FolderGroup> groups;
    ScanProblems problems;
    std::vector<std::string> protectedLocations;
};

// Walks the request's searched locations as a scan does (empty files included: they are part
// of a folder's content), compares the files by "Byte to Byte" and groups the folders, the
// locations themselves included, whose content is equal. A folder's content is the files the
// walk takes below it (its types, patterns, hidden and size rules apply); folders that hold no
// file at any depth are not looked at. A file that could not be compared makes its folders
// equal to none. The digest cache is not used.
FolderOutcome findDuplicateFolders(const SearchRequest& request, ScanHost& host);

} // namespace twh
