// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/mallocarenas.h"

#include <malloc.h>

namespace twh {

namespace {

// Two arenas cost the scan of 100,000 files about 7 % more CPU on 15 cores (its threads wait
// for each other's allocations); four cost no more than the noise and keep most of the gain.
constexpr int ArenaCount = 4;

} // namespace

void limitMallocArenas()
{
    ::mallopt(M_ARENA_MAX, ArenaCount);
}

} // namespace twh
