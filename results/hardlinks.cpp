#include "results/hardlinks.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace twh {

HardLinks::HardLinks(const ResultSet& set) : m_next(set.rows.size())
{
    std::iota(m_next.begin(), m_next.end(), 0u);
    // identity -> the last row seen of it; each new row is put into that row's ring.
    std::unordered_map<FileIdentity, std::uint32_t, FileIdentityHash> last;
    for (std::uint32_t r = 0; r < set.rows.size(); ++r) {
        const FileStamp& stamp = set.rows[r].stamp;
        if (!stamp.known())
            continue;
        const auto [it, inserted] = last.try_emplace(stamp.identity, r);
        if (inserted)
            continue;
        m_any = true;
        // Insert r after the ring's last row: last -> r -> (what came after last).
        m_next[r] = m_next[it->second];
        m_next[it->second] = r;
        it->second = r;
    }
}

std::vector<std::uint32_t> HardLinks::otherNames(std::uint32_t row) const
{
    std::vector<std::uint32_t> names;
    if (row >= m_next.size())
        return names;
    for (std::uint32_t r = m_next[row]; r != row; r = m_next[r])
        names.push_back(r);
    // The ring runs in loading order from the first row round, so start after `row`: sort.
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

std::uint64_t HardLinks::freeableInGroup(const ResultSet& set, std::span<const std::uint32_t> members)
{
    std::unordered_set<FileIdentity, FileIdentityHash> files;
    std::uint64_t freeable = 0;
    bool first = true;
    for (const std::uint32_t r : members) {
        const ResultRow& row = set.rows[r];
        if (row.stamp.known() && !files.insert(row.stamp.identity).second)
            continue;  // another name of a file already counted
        if (!first)
            freeable += row.size;
        first = false;
    }
    return freeable;
}

} // namespace twh
