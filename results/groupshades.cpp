// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/groupshades.h"

namespace twh {

std::vector<std::int16_t> groupShades(const ResultSet& set)
{
    std::vector<std::int16_t> shades(set.rows.size(), 0);
    std::int16_t shade = 2;
    for (std::size_t r = 0; r < set.rows.size(); ++r) {
        const ResultRow& row = set.rows[r];
        if (!inGroup(row))
            continue;
        if (r == 0 || !inGroup(set.rows[r - 1]) || set.rows[r - 1].group != row.group)
            shade = shade == 1 ? 2 : 1;
        shades[r] = shade;
    }
    return shades;
}

} // namespace twh
