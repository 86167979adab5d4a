// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <QString>

#include <optional>

namespace twh {

// The fields of a search location as session files store them and the location list shows
// them: the sub-folder switch as "Yes" or "No", the file types as "*.*" or the extensions
// joined by ";" (".mp3;.jpg"), the kind as the number of its image (15 searched, 16 excluded,
// 17 reference).
inline constexpr int LocationIconSearched = 15;
inline constexpr int LocationIconExcluded = 16;
inline constexpr int LocationIconReference = 17;

QString subFoldersField(bool subFolders);
// "Yes" is true; any other text is false, as the walk has always read it.
bool subFoldersOfField(const QString& field);

QString fileTypesField(const SearchLocation& location);
// "*.*" is every type; any other text is its ";"-separated parts, empty ones kept, so the
// field reads back to the same text.
void setFileTypesFromField(SearchLocation& location, const QString& field);

int locationIconNumber(LocationKind kind);
std::optional<LocationKind> locationKindOfIcon(int number);

} // namespace twh
