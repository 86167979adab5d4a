// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/searchoptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace twh {

// One row of the result list, as plain data: results/resultcolumns.h makes the texts of its
// cells when they are shown, so a million rows cost about a hundred bytes each.
struct ResultRow {
    std::string name;         // bytes
    std::uint32_t folder = 0; // index into the FolderTable of the ResultSet
    std::uint64_t size = 0;
    std::int64_t mtime = 0; // seconds since the epoch; valid when hasTime
    bool hasTime = false;
    bool zeroSizeRow = false; // a row of the "Zero Size Files" listing (its own date format)
    bool marked = false;
    std::uint32_t group = 0;   // 1, 2, 3, ...; 0 on zero-size rows
    std::string version;       // "5.1.2600.0"; empty when there is none (shown as "N/A")
    FileStamp stamp;           // what the walk saw of the file
    bool reference = false;    // in a reference location: never marked, no command touches it
    std::uint32_t picture = 0; // the picture search's: 1-based index into ResultSet::pictures; 0 none
};

// What the picture search knows of one of its rows.
struct PictureInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string format;       // as the decoder names it: "jpeg", "png", ...
    int distance = 0;         // hash bits apart from the group's reference; 0 on the reference
    bool isReference = false; // the group's largest picture, which the others are measured against
    bool identical = false;   // byte for byte the reference's file (a copy, not only a look-alike)
};

// Whether a row belongs to a group (the rows of the "Zero Size Files" listing belong to none).
inline bool inGroup(const ResultRow& row)
{
    return !row.zeroSizeRow && row.group != 0;
}

// The rows of one scan in loading order: the members of a group stand together, groups in
// the order of their numbers. How a group is shaded is decided where the rows are drawn
// (results/groupshades.h).
struct ResultSet {
    std::shared_ptr<FolderTable> folders = std::make_shared<FolderTable>();
    std::vector<ResultRow> rows;
    // The method whose stage made the groups: what the members of a group share (the same
    // bytes, the same CRC-32, or only a name), and so what a file command may do with them.
    Method method = Method::ByteToByte;
    // The picture search made the groups (engine/picturesearch.h): pictures that look alike,
    // not copies, whatever `method` says.
    bool similarPictures = false;
    // Their facts, for the rows' `picture` indices; shared, since result sets are copied.
    std::shared_ptr<const std::vector<PictureInfo>> pictures;

    const std::string& folderOf(const ResultRow& row) const { return folders->path(row.folder); }
    std::string fullPath(const ResultRow& row) const { return folderOf(row) + row.name; }
};

} // namespace twh
