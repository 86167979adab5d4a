// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/resultrows.h"

#include <cstdint>
#include <vector>

namespace twh {

// The shade of every row of `set`, in loading order, as the result list draws its groups: 1
// for the first group, then 2, 1, 2, ... at every change of group, so neighbouring groups
// differ; 0 for a row in no group (the "Zero Size Files" listing). O(n).
std::vector<std::int16_t> groupShades(const ResultSet& set);

} // namespace twh
