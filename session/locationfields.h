// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The location's walk rules that the window sets ("Exclude names", "Stay on this file
// system") as session files store them: after the mark's number, "|exclude-names=" with the
// patterns joined by ";" and percent-encoded, and "|one-file-system". Empty when none is set,
// so the line of a location without rules is what it has always been; a field that older
// files never hold, since their mark is the number alone.
std::string locationRulesField(const WalkRules& rules);
// Reads what follows the mark's number. Only a text that begins with "|" holds rules (anything
// else after the number has always been ignored, and still is); parts it does not know are
// skipped, so a file from a later version reads with the rules this one knows.
void setLocationRulesFromField(WalkRules& rules, std::string_view field);
// "Exclude names" as the location dialog shows it: the patterns joined by ";", and back.
QString excludeNamesText(const WalkRules& rules);
std::vector<std::string> excludeNamesOfText(const QString& text);

int locationIconNumber(LocationKind kind);
std::optional<LocationKind> locationKindOfIcon(int number);

} // namespace twh
