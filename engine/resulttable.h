// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace twh {

// One file of a duplicate group, as the comparison stages write it: size, name, folder, the
// version, and the group's shade (1 or 2, alternating from group to group). The members of
// one group stand at consecutive positions, groups in the order they were found.
struct ResultEntry {
    std::uint64_t size = 0;
    std::string name;
    std::uint32_t folder = 0; // index into the scan's FolderTable
    std::string version;      // "5.1.2600.0"; empty when the file has none
    std::int16_t shade = 0;
    FileStamp stamp;        // what the walk saw of the file
    bool reference = false; // from a reference location
};

struct ResultTable {
    std::shared_ptr<FolderTable> folders;
    std::vector<ResultEntry> entries;
};

} // namespace twh
