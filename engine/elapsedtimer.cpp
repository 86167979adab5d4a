// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/elapsedtimer.h"

#include <cmath>
#include <ctime>

namespace twh {

ElapsedTimer::ElapsedTimer(Clock now) : m_now(std::move(now))
{
    if (!m_now)
        m_now = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
    Reset();
}

void ElapsedTimer::Reset()
{
    m_start = m_now();
}

std::int64_t ElapsedTimer::Elapsed() const
{
    const std::int64_t seconds = m_now() - m_start;
    return seconds < 0 ? 0 : seconds;
}

std::optional<std::int64_t> ElapsedTimer::Remaining(std::int32_t done, std::int32_t total) const
{
    if (total < 1 || total < done || done <= 0)
        return std::nullopt;
    const double p = static_cast<double>(done) / static_cast<double>(total) * 100.0;
    const double estimate = (100.0 - p) * (static_cast<double>(Elapsed()) / p);
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return static_cast<std::int64_t>(std::nearbyint(estimate));
}

} // namespace twh
