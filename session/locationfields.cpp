// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/locationfields.h"

namespace twh {

namespace {

const QString AllTypes = QStringLiteral("*.*");

} // namespace

QString subFoldersField(bool subFolders)
{
    return subFolders ? QStringLiteral("Yes") : QStringLiteral("No");
}

bool subFoldersOfField(const QString& field)
{
    return field == QLatin1String("Yes");
}

QString fileTypesField(const SearchLocation& location)
{
    return location.allTypes ? AllTypes : location.fileTypes.join(QLatin1Char(';'));
}

void setFileTypesFromField(SearchLocation& location, const QString& field)
{
    location.allTypes = field == AllTypes;
    location.fileTypes = location.allTypes ? QStringList() : field.split(QLatin1Char(';'));
}

int locationIconNumber(LocationKind kind)
{
    switch (kind) {
    case LocationKind::Excluded:
        return LocationIconExcluded;
    case LocationKind::Reference:
        return LocationIconReference;
    case LocationKind::Searched:
        break;
    }
    return LocationIconSearched;
}

std::optional<LocationKind> locationKindOfIcon(int number)
{
    switch (number) {
    case LocationIconSearched:
        return LocationKind::Searched;
    case LocationIconExcluded:
        return LocationKind::Excluded;
    case LocationIconReference:
        return LocationKind::Reference;
    default:
        return std::nullopt;
    }
}

} // namespace twh
