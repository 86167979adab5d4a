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

std::int64_t ElapsedTimer::elapsedSeconds() const
{
    const std::int64_t seconds = m_now() - m_start;
    return seconds < 0 ? 0 : seconds;
}

QString ElapsedTimer::Elapsed() const
{
    return FormatSeconds(elapsedSeconds());
}

QString ElapsedTimer::Remaining(std::int32_t done, std::int32_t total) const
{
    if (total < 1 || total < done || done <= 0)
        return QString();
    const double p = static_cast<double>(done) / static_cast<double>(total) * 100.0;
    const double estimate = (100.0 - p) * (static_cast<double>(elapsedSeconds()) / p);
    // nearbyint rounds in the current mode, which is to nearest with halves to even.
    return FormatSeconds(static_cast<std::int64_t>(std::nearbyint(estimate)));
}

QString ElapsedTimer::FormatSeconds(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    const auto two = [](std::int64_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (seconds < 60)
        return QStringLiteral("00:00:") + two(seconds);
    const std::int64_t minutes = seconds / 60;
    const std::int64_t secs = seconds - 60 * minutes;
    if (seconds < 3600)
        return QStringLiteral("00:") + two(minutes) + QLatin1Char(':') + two(secs);
    const std::int64_t hours = minutes / 60;
    return QString::number(hours) + QLatin1Char(':') + QString::number(minutes - 60 * hours) +
           QLatin1Char(':') + two(secs);
}

} // namespace twh
