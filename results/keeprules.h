// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Keep rules: which member of a duplicate group to keep when all the others are marked. Pure
// functions on the rows of a result set, without a window, shared by the window's "Mark by
// Rule..." and twinhound-cli's --keep.
//
// Every rule ranks the members of a group and keeps the best one; members that rank equal go
// by list order, so the first of them is kept. A rule keeps exactly one member of every group
// and so never marks a whole group.

#include "engine/resultrows.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace twh {

enum class KeepRule {
    Newest,       // the latest modification time
    Oldest,       // the earliest modification time
    ShortestPath, // the fewest characters in the full path
    LongestPath,  // the most characters in the full path
    NoCopySuffix, // a name without a copy mark: " (2)", " (copy)", " - Copy", " copy", "Copy of "
    InsideFolder, // a file inside the chosen folder (at any depth)
    FirstInList,  // the first member in the list
    // The picture search's (ResultSet::pictures); members without a picture rank last:
    LargestPicture, // the most pixels: the pictures of smaller pixel size are marked
    BestQuality,    // the most bytes per pixel: the pictures of lower quality are marked
};

struct KeepChoice {
    KeepRule rule = KeepRule::FirstInList;
    std::string folder; // InsideFolder: the folder as the file system's bytes, with or without "/"
};

// The rule names of the command line ("newest", "oldest", "shortest-path", "longest-path",
// "no-copy-suffix", "first", and "inside:DIR" for a folder), in this order.
std::vector<std::string_view> keepRuleNames();
// Parses one of those names; nullopt for an unknown one. "inside:DIR" keeps DIR as given.
std::optional<KeepChoice> parseKeepRule(std::string_view text);

// Whether a file name carries a mark that file managers, desktops and browsers give a copy
// (results/copysuffix.cpp): "a (2).txt", "a(1).txt", "a (copy).txt", "a (another copy).txt",
// "a (3rd copy).txt", "a (copy 2).txt", "a - Copy.txt", "a - Copy (3).txt", "a copy.txt",
// "a copy 2.txt", "Copy of a.txt", "Copy (2) of a.txt", and the German "a - Kopie.txt" and
// "Kopie von a.txt"; letters in either case. The mark stands before the extensions, however
// many ("a (1).tar.gz"); a name that is only a mark ("(1)") counts as one.
bool hasCopySuffix(std::string_view name);

// Whether `path` lies inside `folder` by whole path components: "/a/b/c" is inside "/a/b" and
// "/a/b/", "/a/bc/d" is not.
bool isInsideFolder(std::string_view path, std::string_view folder);

// The member to keep among `members` (indices into set.rows, in list order): its position in
// `members`. O(m) for m members. 0 for an empty span.
std::size_t keptMember(const ResultSet& set, std::span<const std::uint32_t> members,
                       const KeepChoice& choice);

// The groups of `set` by group number, each with its members in list order: `order` is the
// list's order of rows (indices into set.rows; empty means loading order). Rows of the
// zero-size listing belong to no group. Kept flat, one array for all members, so that a million
// rows cost no allocation per group. O(n + g) for n rows and g group numbers.
class GroupMembers {
public:
    explicit GroupMembers(const ResultSet& set, std::span<const std::uint32_t> order = {});

    std::size_t count() const { return m_start.size() - 1; }
    // The members of group i (0-based, in group-number order; groups without rows are left out).
    std::span<const std::uint32_t> operator[](std::size_t i) const
    {
        return std::span<const std::uint32_t>(m_rows).subspan(m_start[i], m_start[i + 1] - m_start[i]);
    }

private:
    std::vector<std::uint32_t> m_rows;
    std::vector<std::size_t> m_start{0};
};

// Per row of set.rows: true for the rows the rule marks (marksByRules with this one rule, which
// may keep a row outside the reference locations of a group that has some; a group with no
// member inside the folder of an InsideFolder rule keeps its first member). The tests' short
// form: the program marks through marksByRules.
std::vector<bool> marksByRule(const ResultSet& set, const KeepChoice& choice,
                              std::span<const std::uint32_t> order = {});

// Ordered keep rules ("inside:A,newest"): the first rule ranks the members, each later one
// breaks the ties left by those before it, and the list order the ties left after the last. An
// InsideFolder rule that no member meets ranks nothing and is passed over.
using KeepRules = std::vector<KeepChoice>;

// Parses rule names separated by ","; a "," inside an inside:DIR's folder stays with the folder
// unless a rule name follows it. nullopt when any part is unknown.
std::optional<KeepRules> parseKeepRules(std::string_view text);

// The member the rules keep among `members` (list order): its position, or nullopt when every
// rule is an InsideFolder rule that no member meets (nothing says which file to keep). O(m * r).
std::optional<std::size_t> keptMemberByRules(const ResultSet& set, std::span<const std::uint32_t> members,
                                             std::span<const KeepChoice> rules);

struct RuleMarks {
    std::vector<bool> marked; // per row of set.rows
    // The groups left unmarked because no rule chose a member: the first row of each.
    std::vector<std::uint32_t> undecided;
};

// The marks of ordered keep rules, group by group, among the rows with live[r] (every row when
// `live` is empty): a group with fewer than two live rows gets no mark; with `referenceKeeps` a
// group with a live row of a reference location keeps its reference rows and marks every other
// live row; any other group keeps the member the rules choose (keptMemberByRules) and marks the
// other live rows but those of reference locations, which are never marked. A row that is the
// same file as a kept row (a hard link: the stamps' device and inode) is never marked: deleting
// it frees nothing. O(n * r) for n rows and r rules.
RuleMarks marksByRules(const ResultSet& set, std::span<const KeepChoice> rules, const std::vector<bool>& live,
                       std::span<const std::uint32_t> order = {}, bool referenceKeeps = true);

} // namespace twh
