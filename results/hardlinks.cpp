// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/hardlinks.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace twh {

HardLinks::HardLinks(const ResultSet& set) : m_next(set.rows.size())
{
    std::iota(m_next.begin(), m_next.end(), 0u);
    // The names of one file hold the same bytes and the same name-independent facts, so they
    // are in one group, and the loading puts the rows of a group together: only the rows of
    // one run of equal group number are compared, sorted by identity (most runs have two rows).
    const std::vector<ResultRow>& rows = set.rows;
    std::vector<std::uint32_t> run;
    for (std::size_t start = 0, end = 0; start < rows.size(); start = end) {
        end = start + 1;
        while (end < rows.size() && rows[end].group == rows[start].group)
            ++end;
        if (end - start < 2)
            continue;
        run.clear();
        for (std::size_t r = start; r < end; ++r) {
            if (rows[r].stamp.known())
                run.push_back(static_cast<std::uint32_t>(r));
        }
        const auto key = [&](std::uint32_t r) {
            const FileIdentity& id = rows[r].stamp.identity;
            return std::tuple(id.device, id.inode, r);
        };
        std::sort(run.begin(), run.end(), [&](std::uint32_t x, std::uint32_t y) { return key(x) < key(y); });
        // Each stretch of one identity becomes a ring in loading order.
        for (std::size_t i = 0, j = 0; i < run.size(); i = j) {
            j = i + 1;
            while (j < run.size() && rows[run[j]].stamp.identity == rows[run[i]].stamp.identity)
                ++j;
            if (j - i < 2)
                continue;
            m_any = true;
            for (std::size_t k = i; k + 1 < j; ++k)
                m_next[run[k]] = run[k + 1];
            m_next[run[j - 1]] = run[i];
        }
    }
}

std::vector<std::uint32_t> HardLinks::otherNames(std::uint32_t row) const
{
    std::vector<std::uint32_t> names;
    if (row >= m_next.size())
        return names;
    for (std::uint32_t r = m_next[row]; r != row; r = m_next[r])
        names.push_back(r);
    // The ring runs in loading order round from `row`; the names are wanted in loading order.
    std::sort(names.begin(), names.end());
    return names;
}

std::uint64_t HardLinks::freedBytes(const ResultSet& set, const std::vector<bool>& marked) const
{
    std::uint64_t freed = 0;
    std::vector<bool> seen(set.rows.size(), false);
    for (std::uint32_t r = 0; r < set.rows.size(); ++r) {
        if (!marked[r] || seen[r])
            continue;
        bool all = true;
        for (std::uint32_t s = r;;) {
            seen[s] = true;
            all = all && marked[s];
            s = m_next.empty() ? r : m_next[s];
            if (s == r)
                break;
        }
        if (all)
            freed += set.rows[r].size;
    }
    return freed;
}

namespace {

// A group with files of reference locations keeps those: what can go is every distinct file
// outside them that is not also one of theirs under another name.
std::uint64_t freeableBesideReference(const ResultSet& set, std::span<const std::uint32_t> members)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> kept;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> others;
    std::uint64_t files = 0;
    for (const std::uint32_t r : members) {
        const ResultRow& row = set.rows[r];
        if (row.stamp.known())
            (row.reference ? kept : others).emplace_back(row.stamp.identity.device, row.stamp.identity.inode);
        else if (!row.reference)
            ++files;
    }
    std::sort(kept.begin(), kept.end());
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
    for (const auto& id : others)
        if (!std::binary_search(kept.begin(), kept.end(), id))
            ++files;
    return files * set.rows[members.front()].size;
}

} // namespace

std::uint64_t HardLinks::freeableInGroup(const ResultSet& set, std::span<const std::uint32_t> members)
{
    if (members.empty())
        return 0;
    if (std::any_of(members.begin(), members.end(), [&](std::uint32_t r) { return set.rows[r].reference; }))
        return freeableBesideReference(set, members);
    // Distinct files: the known identities counted once, every row without one on its own.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ids;
    std::uint64_t files = 0;
    for (const std::uint32_t r : members) {
        const FileStamp& stamp = set.rows[r].stamp;
        if (stamp.known())
            ids.emplace_back(stamp.identity.device, stamp.identity.inode);
        else
            ++files;
    }
    std::sort(ids.begin(), ids.end());
    files += static_cast<std::uint64_t>(std::unique(ids.begin(), ids.end()) - ids.begin());
    return (files - 1) * set.rows[members.front()].size;
}

} // namespace twh
