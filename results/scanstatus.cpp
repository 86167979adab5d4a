// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/scanstatus.h"

#include "platform/bytepath.h"
#include <QCoreApplication>

#include <cmath>

namespace twh {

QString finalStatusText(bool cancelled)
{
    return cancelled ? QCoreApplication::translate("twh::ScanStatus", "Search Terminated.")
                     : QCoreApplication::translate("twh::ScanStatus", "Search Completed.");
}

QString filesText(std::int64_t filesFound)
{
    return QCoreApplication::translate("twh::ScanStatus", "Files : ") + QString::number(filesFound);
}

QString foldersText(std::int64_t foldersFound)
{
    return QCoreApplication::translate("twh::ScanStatus", "Folders : ") + QString::number(foldersFound);
}

QString duplicatesText(std::int64_t duplicateCount)
{
    return QCoreApplication::translate("twh::ScanStatus", "Duplicates : ") + QString::number(duplicateCount);
}

QString problemCountText(std::size_t count)
{
    if (count == 1)
        return QCoreApplication::translate("twh::ScanStatus",
                                           "1 file or folder could not be searched or compared");
    return QCoreApplication::translate("twh::ScanStatus",
                                       "%1 files or folders could not be searched or compared")
        .arg(count);
}

QString finalStatusText(bool cancelled, std::size_t problemCount)
{
    if (problemCount == 0)
        return finalStatusText(cancelled);
    // Short enough for the status panel; the list says what each problem is.
    const QString count =
        problemCount == 1 ? QCoreApplication::translate("twh::ScanStatus", "1 problem")
                          : QCoreApplication::translate("twh::ScanStatus", "%1 problems").arg(problemCount);
    return finalStatusText(cancelled) + QLatin1Char(' ') + count +
           QCoreApplication::translate("twh::ScanStatus", " (Action, Scan Problems...)");
}

QString protectedLocationsText(const std::vector<std::string>& locations)
{
    if (locations.size() == 1) {
        return QCoreApplication::translate(
                   "twh::ScanStatus",
                   "Nothing was searched in %1: it lies inside a system folder, which \"Protect Windows "
                   "Folders\" keeps out of the search. Uncheck \"Protect Windows Folders\" to search it.")
            .arg(displayText(locations.front()));
    }
    QString text = QCoreApplication::translate(
        "twh::ScanStatus", "Nothing was searched in these folders: they lie inside system folders, which "
                           "\"Protect Windows Folders\" keeps out of the search. Uncheck \"Protect Windows "
                           "Folders\" to search them.\n");
    for (const std::string& location : locations)
        text += QLatin1Char('\n') + displayText(location);
    return text;
}

QString insideReferenceText(const std::vector<std::string>& locations)
{
    if (locations.size() == 1) {
        return QCoreApplication::translate(
                   "twh::ScanStatus",
                   "%1 lies inside a reference location: its files are compared, but never marked or "
                   "changed, and a group wholly inside reference locations is not shown.")
            .arg(displayText(locations.front()));
    }
    QString text = QCoreApplication::translate(
        "twh::ScanStatus",
        "These folders lie inside reference locations: their files are compared, but never "
        "marked or changed, and a group wholly inside reference locations is not shown.\n");
    for (const std::string& location : locations)
        text += QLatin1Char('\n') + displayText(location);
    return text;
}

QString durationText(std::int64_t seconds)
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

QString scanStatusText(const ScanStatus& status)
{
    using Step = ScanStatus::Step;
    switch (status.step) {
    case Step::Walking:
        return QCoreApplication::translate("twh::ScanStatus", "Scanning... ") + displayText(status.folder);
    case Step::Sorting:
        return QCoreApplication::translate("twh::ScanStatus", "Starting search engine, please wait...");
    case Step::ComparingContent:
    case Step::HashingPictures:
        return QCoreApplication::translate("twh::ScanStatus", "Searching for duplicates...(%1/%2) %3%")
            .arg(status.done)
            .arg(status.total)
            .arg(progressPercent(status.done, status.total));
    case Step::ComparingNames:
        return QCoreApplication::translate("twh::ScanStatus", "Searching for same name files...(%1/%2) %3%")
            .arg(status.done)
            .arg(status.total)
            .arg(progressPercent(status.done, status.total));
    case Step::Loading:
        return QCoreApplication::translate("twh::ScanStatus", "Loading Searched Result...");
    case Step::LoadingCount:
        return QCoreApplication::translate("twh::ScanStatus", "Loading Searched Result...(%1/%2)")
            .arg(status.done)
            .arg(status.total);
    }
    return QString();
}

QString scanStatusTextBesideBar(const ScanStatus& status)
{
    using Step = ScanStatus::Step;
    switch (status.step) {
    case Step::ComparingContent:
    case Step::HashingPictures:
        return QCoreApplication::translate("twh::ScanStatus", "Searching for duplicates...(%1/%2)")
            .arg(status.done)
            .arg(status.total);
    case Step::ComparingNames:
        return QCoreApplication::translate("twh::ScanStatus", "Searching for same name files...(%1/%2)")
            .arg(status.done)
            .arg(status.total);
    default:
        return scanStatusText(status);
    }
}

QString scanStatusCaption(const ScanStatus& status)
{
    if (status.step == ScanStatus::Step::Walking)
        return QCoreApplication::translate("twh::ScanStatus", "Scanning... ") +
               displayText(status.folder).left(3) + QStringLiteral(".../") + displayText(status.subFolder);
    return QStringLiteral("%1% (%2/%3)")
        .arg(progressPercent(status.done, status.total))
        .arg(status.done)
        .arg(status.total);
}

void StatusTextHost::setScanStatus(const ScanStatus& status)
{
    using Step = ScanStatus::Step;
    const bool hasCaption = status.step == Step::Walking || status.step == Step::ComparingContent ||
                            status.step == Step::ComparingNames;
    if (hasCaption && isMinimised())
        setCaption(scanStatusCaption(status));
    else if (!status.minor)
        setStatusText(statusText(status));
}

} // namespace twh
