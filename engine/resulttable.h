// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/resultrows.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace twh {

// One file of a group, as the comparison stages write it: size, name, folder, the version and
// what the walk saw of it.
struct ResultEntry {
    std::uint64_t size = 0;
    std::string name;
    std::uint32_t folder = 0; // index into the scan's FolderTable
    std::string version;      // "5.1.2600.0"; empty when the file has none
    FileStamp stamp;          // what the walk saw of the file
    bool reference = false;   // from a reference location
};

// What every member of a group shares, by the method that found it: their size (the content
// methods; the picture search's is its reference's), and for "Same Name Files" the name as
// sameFileName compares it (fileNameKey).
struct GroupKey {
    std::uint64_t size = 0;
    std::string name;
};

// One group a stage found: its members stand at entries [first, first + count) of its table.
struct ResultGroup {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    GroupKey key;
};

// What a stage gives: its groups in the order it found them, their members group after group.
// How a group is shown (its number, its shade) is decided where it is loaded and drawn.
struct ResultTable {
    std::shared_ptr<FolderTable> folders;
    std::vector<ResultEntry> entries;
    std::vector<ResultGroup> groups;
    // A method's own facts of each entry, beside it: the picture search's pixel size, format,
    // distance to its group's reference (one per entry); empty for the other methods.
    std::vector<PictureInfo> pictures;

    // Makes the entries added since the last group ended a group of their own (none: no group).
    void closeGroup(GroupKey key = {})
    {
        const std::uint32_t first = groups.empty() ? 0 : groups.back().first + groups.back().count;
        const auto end = static_cast<std::uint32_t>(entries.size());
        if (end > first)
            groups.push_back(ResultGroup{first, end - first, std::move(key)});
    }
    std::span<const ResultEntry> members(const ResultGroup& group) const
    {
        return std::span<const ResultEntry>(entries).subspan(group.first, group.count);
    }
};

} // namespace twh
