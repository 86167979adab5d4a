// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace twh {

// The texts of twinhound-cli's progress line on a terminal, one for each step of a scan.

// "Walking: 12345 files found, in /home/u/Music/" (the folder last finished).
QString walkProgressLine(std::int64_t files, const std::string& folder);
// The comparison: `done` of `total` units, bytes for the content methods ("Comparing: 1.20 GB
// of 3.40 GB, 35.3 %, 00:01:12 left"), names for Same Name Files ("Comparing names: 17 of 40,
// 42.5 %"). The time left is shown once `secondsLeft` is known.
QString compareProgressLine(std::int64_t done, std::int64_t total, bool bytes,
                            std::optional<std::int64_t> secondsLeft);
// "Loading results: 500 of 1234"
QString loadProgressLine(std::int64_t done, std::int64_t total);

// The seconds still to go when `done` of `total` took `elapsedMs`: the same pace for the rest.
// nullopt until there is a pace to go by (a second of work and something done).
std::optional<std::int64_t> secondsLeft(std::int64_t done, std::int64_t total, std::int64_t elapsedMs);

// The line cut in the middle to `width` characters, so it never wraps: its start says what
// the scan does, the end of a path says the most.
QString fitLine(const QString& line, qsizetype width);

} // namespace twh
