// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/stageprogress.h"

#include <cmath>

#include <QCoreApplication>

namespace twh {

QString progressPercent(std::int64_t done, std::int64_t total)
{
    if (total == 0)
        return QString();
    const double q = 100.0 / static_cast<double>(total) * static_cast<double>(done);
    // std::round takes halves away from zero, as the "0.0" pattern does; 42.5 stays 42.5 and
    // 1.25 becomes 1.3.
    const long long tenths = std::llround(q * 10.0);
    const long long whole = tenths / 10;
    const long long frac = tenths % 10;
    return QStringLiteral("%1.%2").arg(whole).arg(frac < 0 ? -frac : frac);
}

QString duplicatesStatusText(std::int64_t done, std::int64_t total)
{
    return QCoreApplication::translate("twh::ScanStatus", "Searching for duplicates...(%1/%2) %3%")
        .arg(done)
        .arg(total)
        .arg(progressPercent(done, total));
}

QString sameNamesStatusText(std::int64_t done, std::int64_t total)
{
    return QCoreApplication::translate("twh::ScanStatus", "Searching for same name files...(%1/%2) %3%")
        .arg(done)
        .arg(total)
        .arg(progressPercent(done, total));
}

QString minimisedProgressCaption(std::int64_t done, std::int64_t total)
{
    return QStringLiteral("%1% (%2/%3)").arg(progressPercent(done, total)).arg(done).arg(total);
}

QString loadingStatusText()
{
    return QCoreApplication::translate("twh::ScanStatus", "Loading Searched Result...");
}

QString loadingStatusText(std::int64_t done, std::int64_t total)
{
    return QCoreApplication::translate("twh::ScanStatus", "Loading Searched Result...(%1/%2)")
        .arg(done)
        .arg(total);
}

} // namespace twh
