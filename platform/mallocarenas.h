// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace twh {

// Caps the C library's malloc arenas at a few for the whole process. By default every thread
// that allocates gets an arena of its own (up to eight per processor), and what a thread frees
// stays in its arena: the scan's walk and reader threads, each with small allocations of its
// own, left about 5 MiB of such pages on 15 cores, a seventh of the peak of a scan of 100,000
// files. Call once, first thing in main().
void limitMallocArenas();

} // namespace twh
