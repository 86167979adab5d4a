// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/liverows.h"

#include <sys/stat.h>

namespace twh {

std::vector<bool> liveRows(const ResultSet& set, const std::vector<bool>& gone)
{
    std::vector<bool> live(set.rows.size(), false);
    std::string path;
    for (std::size_t r = 0; r < set.rows.size(); ++r) {
        if (r < gone.size() && gone[r])
            continue;
        const ResultRow& row = set.rows[r];
        if (!row.stamp.known()) { // not seen by a scan: nothing to check it against
            live[r] = true;
            continue;
        }
        path = set.folderOf(row);
        path += row.name;
        struct stat st {};
        live[r] = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                  FileIdentity::of(st) == row.stamp.identity;
    }
    return live;
}

} // namespace twh
