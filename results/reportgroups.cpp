// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/reportgroups.h"

#include "results/hardlinks.h"

#include <numeric>

namespace twh {

ReportGroups::ReportGroups(const ResultSet& results, bool zeroListing)
    : m_groups(results), m_zero(zeroListing)
{
    if (m_zero) {
        m_all.resize(results.rows.size());
        std::iota(m_all.begin(), m_all.end(), 0u);
    }
}

std::vector<bool> omittedRows(const ResultSet& results, const ReportPlan& plan)
{
    std::vector<bool> omitted(results.rows.size(), plan.omitKept);
    if (plan.omitKept && !plan.removed.empty() && !plan.zeroListing)
        for (std::size_t r = 0; r < omitted.size(); ++r)
            omitted[r] = !plan.removed[r];
    return omitted;
}

bool isZeroSizeListing(const ResultSet& results)
{
    return !results.rows.empty() && results.rows.front().zeroSizeRow;
}

ReportSummary summarize(const ResultSet& results, bool zeroListing, const std::vector<bool>& removed)
{
    ReportSummary summary;
    const ReportGroups groups(results, zeroListing);
    // Similar pictures free bytes only by the list of an explicit --not-copies plan.
    const bool copies = results.method != Method::SameName && (!results.similarPictures || !removed.empty());
    for (std::size_t g = 0; g < groups.count(); ++g) {
        const std::span<const std::uint32_t> members = groups[g];
        ++summary.groups;
        summary.files += members.size();
        if (!zeroListing && copies && removed.empty())
            summary.freeableBytes += HardLinks::freeableInGroup(results, members);
    }
    if (!zeroListing && copies && !removed.empty())
        summary.freeableBytes = HardLinks(results).freedBytes(results, removed);
    return summary;
}

} // namespace twh
