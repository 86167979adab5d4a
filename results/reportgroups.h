// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"
#include "results/keeprules.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace twh {

// The groups a report of a scan writes, their rows in loading order: the result's groups, or
// the "Zero Size Files" listing as one group.
class ReportGroups {
public:
    ReportGroups(const ResultSet& results, bool zeroListing);
    std::size_t count() const { return m_zero ? (m_all.empty() ? 0 : 1) : m_groups.count(); }
    std::span<const std::uint32_t> operator[](std::size_t g) const
    {
        return m_zero ? std::span<const std::uint32_t>(m_all) : m_groups[g];
    }

private:
    GroupMembers m_groups;
    bool m_zero;
    std::vector<std::uint32_t> m_all;
};

// What a report of a scan says beside its groups: the command line's --keep plan.
struct ReportPlan {
    bool zeroListing = false; // the zero-size listing: one group of every row
    bool omitKept = false;    // leave out every file that the plan does not remove
    // Per row of the result set: whether the plan removes it (empty: no plan), and why it
    // refused a row it had planned.
    std::vector<bool> removed;
    std::map<std::uint32_t, std::string> refused;
};

// Per row: whether the report leaves it out (with omitKept: every file the plan does not
// remove, the kept ones and those of reference locations among them).
std::vector<bool> omittedRows(const ResultSet& results, const ReportPlan& plan);

// Whether `results` is the "Zero Size Files" listing, whose rows form no groups.
bool isZeroSizeListing(const ResultSet& results);

// The counts of a report's summary: groups, files (names) and the bytes that removing the files
// `removed` marks would free (empty: all but one file of every group), each file counted once
// however many names it has. Groups of files that only share a name free nothing, nor do
// similar pictures unless `removed` names what to remove.
struct ReportSummary {
    std::uint64_t groups = 0;
    std::uint64_t files = 0;
    std::uint64_t freeableBytes = 0;
};
ReportSummary summarize(const ResultSet& results, bool zeroListing, const std::vector<bool>& removed = {});

} // namespace twh
