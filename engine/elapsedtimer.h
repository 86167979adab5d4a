// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace twh {

// Elapsed and remaining time of a scan in whole seconds. The status panel's "00:00:00" texts
// are made from them by durationText (results/scanstatus.h).
class ElapsedTimer {
public:
    // Whole seconds since the epoch; the default reads the system clock.
    using Clock = std::function<std::int64_t()>;

    explicit ElapsedTimer(Clock now = {});

    // The start becomes now.
    void Reset();

    // The second boundaries passed since the last Reset; 0 when the clock was set back below
    // the start.
    std::int64_t Elapsed() const;

    // The seconds still needed when `done` of `total` units are finished, extrapolated from the
    // elapsed time and rounded to whole seconds, halves to even. None when total < 1,
    // done > total, done <= 0 (nothing to extrapolate from, or a negative estimate).
    std::optional<std::int64_t> Remaining(std::int32_t done, std::int32_t total) const;

private:
    Clock m_now;
    std::int64_t m_start = 0;
};

} // namespace twh
