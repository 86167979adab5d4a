// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace twh {

// How long a page written through a shared memory mapping may stay dirty: the kernel moves a
// file's modification and change times when a clean page of it is first written through a
// mapping, and not again while that page stays dirty, so later writes to it change nothing
// stat shows until the page is written back and write-protected again. A dirty page is written
// back once it is older than vm.dirty_expire_centisecs, by the flusher that wakes every
// vm.dirty_writeback_centisecs. A file whose change time is older than both together, with a
// margin for a flusher that falls behind, has no page left dirty from before that time: any
// write to it from now on moves its change time again.
//
// Read from `vmFolder` (/proc/sys/vm) once. Empty when periodic writeback is off
// (dirty_writeback_centisecs is 0: a dirty page may then stay dirty for ever) or a setting
// cannot be read.
std::optional<std::int64_t> writebackWindowNs(const std::string& vmFolder = "/proc/sys/vm");

// The margin writebackWindowNs() adds for a busy flusher.
inline constexpr std::int64_t WritebackMarginNs = 30'000'000'000;

} // namespace twh
