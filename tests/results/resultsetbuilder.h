// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Result sets for the result list's tests, written as a table of rows.

#include "engine/resultrows.h"

#include <map>
#include <string>
#include <vector>

namespace twh::testing {

struct RowPlan {
    std::string name;
    std::string folder = "/a/";
    std::uint64_t size = 1;
    std::uint32_t group = 1;
    std::string version{};           // empty: the file has none
    std::int64_t mtime = 1110229507; // 7 March 2005, 21:05:07 UTC
    bool reference = false;          // in a reference location
};

// Rows in the given (loading) order; folders are stored once each.
inline ResultSet makeResultSet(const std::vector<RowPlan>& rows)
{
    ResultSet set;
    std::map<std::string, std::uint32_t> folders;
    for (const RowPlan& plan : rows) {
        auto it = folders.find(plan.folder);
        if (it == folders.end())
            it = folders.emplace(plan.folder, set.folders->add(plan.folder)).first;
        ResultRow row;
        row.name = plan.name;
        row.folder = it->second;
        row.size = plan.size;
        row.mtime = plan.mtime;
        row.hasTime = true;
        row.group = plan.group;
        row.version = plan.version;
        row.reference = plan.reference;
        set.rows.push_back(row);
    }
    return set;
}

// Groups of the given sizes, numbered from 1, members named g<group>-<member>.
inline ResultSet groupsOfSizes(const std::vector<int>& sizes)
{
    std::vector<RowPlan> rows;
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        for (int m = 0; m < sizes[g]; ++m) {
            RowPlan plan;
            plan.name = "g" + std::to_string(g + 1) + "-" + std::to_string(m + 1);
            plan.size = 100;
            plan.group = static_cast<std::uint32_t>(g + 1);
            rows.push_back(plan);
        }
    }
    return makeResultSet(rows);
}

} // namespace twh::testing
