// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Hard links among the rows of a result set: names that are one file (the same device and
// inode in the stamp the walk took). Deleting such a name frees no space while another name
// of the file stays, so the space a set of marks would free counts each file once, and only
// when every one of its names in the list is marked.

#include "engine/resultrows.h"

#include <cstdint>
#include <span>
#include <vector>

namespace twh {

class HardLinks {
public:
    HardLinks() = default;
    // The rows of a group must come together, as the loading puts them. O(n log m) for n rows
    // in groups of at most m.
    explicit HardLinks(const ResultSet& set);

    // Whether any two rows are one file; false for a list without hard links.
    bool any() const { return m_any; }
    // Whether row `row`'s file has another name in the list. O(1).
    bool linked(std::uint32_t row) const { return row < m_next.size() && m_next[row] != row; }
    // The rows (indices into set.rows) that are the same file as row `row`, without `row`
    // itself, in loading order; empty for a row whose file has no other name in the list.
    std::vector<std::uint32_t> otherNames(std::uint32_t row) const;

    // The bytes that deleting the rows with marked[r] would free: the size of each file once,
    // for the files whose names in the list are all marked. O(n).
    std::uint64_t freedBytes(const ResultSet& set, const std::vector<bool>& marked) const;

    // The bytes a group's marks would free at best while one of its files stays: the size of
    // every distinct file but one; in a group with files of reference locations, every distinct
    // file outside them that is not one of theirs. O(m log m) for m members.
    static std::uint64_t freeableInGroup(const ResultSet& set, std::span<const std::uint32_t> members);

private:
    // Rows of one file form a ring: m_next[r] is the next row of r's file (r itself when the
    // file has one name in the list).
    std::vector<std::uint32_t> m_next;
    bool m_any = false;
};

} // namespace twh
