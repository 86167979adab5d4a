// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/scanstatus.h"

#include "platform/bytepath.h"
#include <QCoreApplication>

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

} // namespace twh
