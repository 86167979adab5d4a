// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace twh {

// Elapsed and remaining time of a scan as "00:00:00"-style text, to one-second resolution.
class ElapsedTimer {
public:
    // Whole seconds since the epoch; the default reads the system clock.
    using Clock = std::function<std::int64_t()>;

    explicit ElapsedTimer(Clock now = {});

    // The start becomes now.
    void Reset();

    // The second boundaries passed since the last Reset, formatted by FormatSeconds. A clock set
    // back below the start gives 00:00:00.
    QString Elapsed() const;

    // The time still needed when `done` of `total` units are finished, extrapolated from the
    // elapsed time and rounded to whole seconds, halves to even. Empty when total < 1,
    // done > total, done <= 0 (nothing to extrapolate from, or a negative estimate).
    QString Remaining(std::int32_t done, std::int32_t total) const;

    // s < 60: "00:00:ss"; s < 3600: "00:mm:ss"; else "h:m:ss" with the hours and minutes
    // unpadded (3725 gives 1:2:05).
    static QString FormatSeconds(std::int64_t seconds);

private:
    std::int64_t elapsedSeconds() const;

    Clock m_now;
    std::int64_t m_start = 0;
};

} // namespace twh
