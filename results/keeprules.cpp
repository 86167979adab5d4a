// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/keeprules.h"

#include <algorithm>
#include <array>
#include <limits>

namespace twh {

namespace {

constexpr std::string_view insidePrefix = "inside:";

// Characters of a UTF-8 path: the bytes that do not continue a character. A byte that is not
// valid UTF-8 counts as one character, as it is shown as one replacement character.
std::size_t characters(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The modification time in nanoseconds; rows without a time rank after every row with one.
std::optional<std::int64_t> modifiedNs(const ResultRow& row)
{
    if (row.stamp.known())
        return row.stamp.mtimeNs;
    if (row.hasTime)
        return row.mtime * 1000000000;
    return std::nullopt;
}

// A member's score by one rule, higher is better.
std::int64_t ruleScore(const ResultSet& set, const ResultRow& row, const KeepChoice& choice)
{
    constexpr std::int64_t none = std::numeric_limits<std::int64_t>::min();
    switch (choice.rule) {
    case KeepRule::Newest: {
        const auto t = modifiedNs(row);
        return t ? *t : none;
    }
    case KeepRule::Oldest: {
        const auto t = modifiedNs(row);
        return t ? -*t : none;
    }
    case KeepRule::ShortestPath:
        return -static_cast<std::int64_t>(characters(set.folderOf(row)) + characters(row.name));
    case KeepRule::LongestPath:
        return static_cast<std::int64_t>(characters(set.folderOf(row)) + characters(row.name));
    case KeepRule::NoCopySuffix:
        return hasCopySuffix(row.name) ? 0 : 1;
    case KeepRule::InsideFolder:
        return isInsideFolder(set.fullPath(row), choice.folder) ? 1 : 0;
    case KeepRule::FirstInList:
        return 0;
    case KeepRule::LargestPicture:
    case KeepRule::BestQuality: {
        if (row.picture == 0 || !set.pictures || row.picture > set.pictures->size())
            return none;
        const PictureInfo& picture = (*set.pictures)[row.picture - 1];
        const auto pixels = static_cast<std::int64_t>(std::uint64_t{picture.width} * picture.height);
        if (choice.rule == KeepRule::LargestPicture)
            return pixels;
        // Bytes per pixel in millionths: a JPEG's quality shows in its bytes for its pixels.
        return pixels == 0 ? none
                           : static_cast<std::int64_t>(static_cast<double>(row.size) * 1e6 /
                                                       static_cast<double>(pixels));
    }
    }
    return 0;
}

} // namespace

std::vector<std::string_view> keepRuleNames()
{
    return {"newest", "oldest", "shortest-path", "longest-path", "no-copy-suffix", "first", "inside:DIR"};
}

std::optional<KeepChoice> parseKeepRule(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, KeepRule>, 6> plain = {{
        {"newest", KeepRule::Newest},
        {"oldest", KeepRule::Oldest},
        {"shortest-path", KeepRule::ShortestPath},
        {"longest-path", KeepRule::LongestPath},
        {"no-copy-suffix", KeepRule::NoCopySuffix},
        {"first", KeepRule::FirstInList},
    }};
    for (const auto& [name, rule] : plain) {
        if (text == name)
            return KeepChoice{rule, {}};
    }
    if (text.starts_with(insidePrefix) && text.size() > insidePrefix.size())
        return KeepChoice{KeepRule::InsideFolder, std::string(text.substr(insidePrefix.size()))};
    return std::nullopt;
}

bool isInsideFolder(std::string_view path, std::string_view folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    if (folder == "/")
        return path.starts_with('/');
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

std::size_t keptMember(const ResultSet& set, std::span<const std::uint32_t> members, const KeepChoice& choice)
{
    // The first member with the best score is kept.
    std::size_t best = 0;
    std::int64_t bestScore = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::int64_t s = ruleScore(set, set.rows[members[i]], choice);
        if (i == 0 || s > bestScore) {
            best = i;
            bestScore = s;
        }
    }
    return best;
}

GroupMembers::GroupMembers(const ResultSet& set, std::span<const std::uint32_t> order)
{
    // Group numbers run 1, 2, 3, ...: count the members of each, then place them (a counting
    // sort, stable, so each group keeps the list order).
    const std::size_t rows = order.empty() ? set.rows.size() : order.size();
    const auto rowAt = [&](std::size_t p) {
        return order.empty() ? static_cast<std::uint32_t>(p) : order[p];
    };
    std::vector<std::size_t> next;
    for (std::size_t p = 0; p < rows; ++p) {
        const ResultRow& row = set.rows[rowAt(p)];
        if (!inGroup(row))
            continue;
        if (next.size() <= row.group)
            next.resize(row.group + 1, 0);
        ++next[row.group];
    }
    std::size_t total = 0;
    for (std::size_t& n : next) {
        const std::size_t members = n;
        n = total;
        total += members;
        if (members > 0)
            m_start.push_back(total);
    }
    m_rows.resize(total);
    for (std::size_t p = 0; p < rows; ++p) {
        const std::uint32_t r = rowAt(p);
        if (inGroup(set.rows[r]))
            m_rows[next[set.rows[r].group]++] = r;
    }
}

std::vector<bool> marksByRule(const ResultSet& set, const KeepChoice& choice,
                              std::span<const std::uint32_t> order)
{
    KeepRules rules{choice};
    if (choice.rule == KeepRule::InsideFolder)
        rules.push_back(KeepChoice{KeepRule::FirstInList, {}});
    return marksByRules(set, rules, {}, order, false).marked;
}

std::optional<KeepRules> parseKeepRules(std::string_view text)
{
    // Cut at each "," that a rule name follows.
    const auto startsRule = [](std::string_view rest) {
        if (rest.starts_with(insidePrefix))
            return true;
        const std::string_view name = rest.substr(0, rest.find(','));
        const std::vector<std::string_view> names = keepRuleNames();
        return name != "inside:DIR" && std::ranges::find(names, name) != names.end();
    };
    KeepRules rules;
    std::size_t start = 0;
    for (std::size_t comma = text.find(',');; comma = text.find(',', comma + 1)) {
        if (comma != std::string_view::npos && !startsRule(text.substr(comma + 1)))
            continue;
        const std::optional<KeepChoice> rule = parseKeepRule(text.substr(start, comma - start));
        if (!rule)
            return std::nullopt;
        rules.push_back(*rule);
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return rules;
}

std::optional<std::size_t> keptMemberByRules(const ResultSet& set, std::span<const std::uint32_t> members,
                                             std::span<const KeepChoice> rules)
{
    if (members.empty())
        return std::nullopt;
    std::vector<std::size_t> candidates(members.size());
    for (std::size_t i = 0; i < candidates.size(); ++i)
        candidates[i] = i;
    bool ranked = false;
    std::vector<std::size_t> best;
    for (const KeepChoice& rule : rules) {
        // The candidates that rank best by this rule, in list order.
        best.clear();
        std::int64_t bestScore = 0;
        for (const std::size_t i : candidates) {
            const std::int64_t s = ruleScore(set, set.rows[members[i]], rule);
            if (best.empty() || s > bestScore) {
                best.assign(1, i);
                bestScore = s;
            } else if (s == bestScore) {
                best.push_back(i);
            }
        }
        if (rule.rule == KeepRule::InsideFolder && bestScore == 0)
            continue; // no member lies inside the folder: the rule says nothing
        ranked = true;
        candidates.swap(best);
    }
    if (!ranked)
        return std::nullopt;
    return candidates.front();
}

RuleMarks marksByRules(const ResultSet& set, std::span<const KeepChoice> rules, const std::vector<bool>& live,
                       std::span<const std::uint32_t> order, bool referenceKeeps)
{
    RuleMarks result;
    result.marked.assign(set.rows.size(), false);
    const GroupMembers groups(set, order);
    std::vector<std::uint32_t> alive;
    std::vector<FileIdentity> keptFiles;
    for (std::size_t g = 0; g < groups.count(); ++g) {
        alive.clear();
        for (const std::uint32_t r : groups[g])
            if (live.empty() || live[r])
                alive.push_back(r);
        if (alive.size() < 2)
            continue;
        keptFiles.clear();
        std::vector<bool> keep(alive.size(), false);
        for (std::size_t i = 0; i < alive.size(); ++i)
            keep[i] = set.rows[alive[i]].reference;
        if (!referenceKeeps || std::ranges::find(keep, true) == keep.end()) {
            const std::optional<std::size_t> kept = keptMemberByRules(set, alive, rules);
            if (!kept) {
                result.undecided.push_back(alive.front());
                continue;
            }
            keep[*kept] = true;
        }
        for (std::size_t i = 0; i < alive.size(); ++i)
            if (keep[i] && set.rows[alive[i]].stamp.known())
                keptFiles.push_back(set.rows[alive[i]].stamp.identity);
        for (std::size_t i = 0; i < alive.size(); ++i) {
            const ResultRow& row = set.rows[alive[i]];
            const bool keptFile =
                row.stamp.known() && std::ranges::find(keptFiles, row.stamp.identity) != keptFiles.end();
            result.marked[alive[i]] = !keep[i] && !keptFile;
        }
    }
    return result;
}

} // namespace twh
