// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scanstatus.h"

namespace twh {

QString finalStatusText(bool cancelled)
{
    return cancelled ? QStringLiteral("Search Terminated.") : QStringLiteral("Search Completed.");
}

QString filesText(std::int64_t filesFound)
{
    return QStringLiteral("Files : ") + QString::number(filesFound);
}

QString foldersText(std::int64_t foldersFound)
{
    return QStringLiteral("Folders : ") + QString::number(foldersFound);
}

QString duplicatesText(std::int64_t duplicateCount)
{
    return QStringLiteral("Duplicates : ") + QString::number(duplicateCount);
}

} // namespace twh
