// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace twh {

// The number of processors this process may run on (its affinity mask, which taskset and
// container limits narrow), at least 1. std::thread::hardware_concurrency counts every
// processor of the machine instead.
unsigned usableCores();

} // namespace twh
