// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"
#include "tests/platform/test_fileops_helpers.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace twh::testing {

// One row of a result list over real files: its path, its mark and its group (0: a group of its
// own).
struct Listed {
    std::string path;
    bool marked = false;
    std::uint32_t group = 0;
    bool reference = false; // in a reference location
};

// A result list over real files, each row with the stamp its file has now (as a scan would
// have seen it).
inline ResultSet listed(const std::vector<Listed>& files)
{
    ResultSet set;
    std::map<std::string, std::uint32_t> folders;
    std::uint32_t ownGroup = 1000;
    for (const Listed& file : files) {
        const std::string folder = folderPart(file.path);
        if (!folders.count(folder))
            folders[folder] = set.folders->add(folder);
        const struct stat st = statOf(file.path);
        ResultRow row;
        row.name = namePart(file.path);
        row.folder = folders[folder];
        row.size = static_cast<std::uint64_t>(st.st_size);
        row.mtime = st.st_mtim.tv_sec;
        row.hasTime = true;
        row.stamp = FileStamp::of(st);
        row.marked = file.marked;
        row.group = file.group != 0 ? file.group : ownGroup++;
        row.reference = file.reference;
        set.rows.push_back(row);
    }
    return set;
}

} // namespace twh::testing
