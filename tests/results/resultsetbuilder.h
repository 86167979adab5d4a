#pragma once

// Result sets for the result list's tests, written as a table of rows.

#include "engine/resultrows.h"

#include <map>
#include <string>
#include <vector>

namespace twh::testing {

struct RowSpec {
    std::string name;
    std::string folder = "/a/";
    std::uint64_t size = 1;
    std::uint32_t group = 1;
    std::string version = "N/A";
    std::int64_t mtime = 1110229507; // 7 March 2005, 21:05:07 UTC
};

// Rows in the given (loading) order; folders are stored once each; the row-shade table holds
// 1 for odd groups and 2 for even ones, one element per row plus a 0, as the loading leaves it.
inline ResultSet makeResultSet(const std::vector<RowSpec>& rows)
{
    ResultSet set;
    std::map<std::string, std::uint32_t> folders;
    for (const RowSpec& spec : rows) {
        auto it = folders.find(spec.folder);
        if (it == folders.end())
            it = folders.emplace(spec.folder, set.folders->add(spec.folder)).first;
        ResultRow row;
        row.name = spec.name;
        row.folder = it->second;
        row.size = spec.size;
        row.mtime = spec.mtime;
        row.hasTime = true;
        row.group = spec.group;
        row.version = spec.version;
        set.rows.push_back(row);
        set.rowShade.push_back(static_cast<std::int16_t>(spec.group % 2 == 1 ? 1 : 2));
    }
    set.rowShade.push_back(0);
    return set;
}

// Groups of the given sizes, numbered from 1, members named g<group>-<member>.
inline ResultSet groupsOfSizes(const std::vector<int>& sizes)
{
    std::vector<RowSpec> rows;
    for (std::size_t g = 0; g < sizes.size(); ++g) {
        for (int m = 0; m < sizes[g]; ++m) {
            RowSpec spec;
            spec.name = "g" + std::to_string(g + 1) + "-" + std::to_string(m + 1);
            spec.size = 100;
            spec.group = static_cast<std::uint32_t>(g + 1);
            rows.push_back(spec);
        }
    }
    return makeResultSet(rows);
}

} // namespace twh::testing
