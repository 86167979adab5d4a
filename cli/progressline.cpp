// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/progressline.h"

#include "results/marking.h"
#include "results/scanstatus.h"

namespace twh {

QString walkProgressLine(std::int64_t files, const std::string& folder)
{
    QString line = QStringLiteral("Walking: %1 files found").arg(files);
    if (!folder.empty())
        line +=
            QStringLiteral(", in ") + QString::fromUtf8(folder.data(), static_cast<qsizetype>(folder.size()));
    return line;
}

QString compareProgressLine(std::int64_t done, std::int64_t total, bool bytes,
                            std::optional<std::int64_t> left)
{
    QString line =
        bytes ? QStringLiteral("Comparing: %1 of %2")
                    .arg(FormatSize(static_cast<double>(done)), FormatSize(static_cast<double>(total)))
              : QStringLiteral("Comparing names: %1 of %2").arg(done).arg(total);
    const QString percent = progressPercent(done, total);
    if (!percent.isEmpty())
        line += QStringLiteral(", ") + percent + QStringLiteral(" %");
    if (left)
        line += QStringLiteral(", ") + durationText(*left) + QStringLiteral(" left");
    return line;
}

QString loadProgressLine(std::int64_t done, std::int64_t total)
{
    return QStringLiteral("Loading results: %1 of %2").arg(done).arg(total);
}

std::optional<std::int64_t> secondsLeft(std::int64_t done, std::int64_t total, std::int64_t elapsedMs)
{
    if (done <= 0 || elapsedMs < 1000 || total < done)
        return std::nullopt;
    const long double rest = static_cast<long double>(total - done) * static_cast<long double>(elapsedMs) /
                             static_cast<long double>(done) / 1000.0L;
    return static_cast<std::int64_t>(rest + 0.5L);
}

QString fitLine(const QString& line, qsizetype width)
{
    if (line.size() <= width || width < 40)
        return line.size() <= width ? line : line.left(width);
    // What the line is about stays at the front, the end of a path at the back.
    constexpr qsizetype front = 30;
    return line.left(front) + QStringLiteral("...") + line.right(width - front - 3);
}

} // namespace twh
