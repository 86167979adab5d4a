// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/searchoptions.h"

#include <string>
#include <string_view>
#include <vector>

namespace twh {

// The paths of a list as --from reads it: separated by NUL when the list holds one (as
// find -print0 writes it), else by line breaks; empty entries are skipped.
std::vector<std::string> splitPathList(std::string_view bytes);

// Makes the listed paths, absolute against `currentDir`, searched locations like `shared`
// (types, sub-folders, rules): a folder as itself, the files of one folder as one location of
// that folder without its sub-folders that takes only those names. Appends them to
// `locations`; returns "" or the message for a path that is neither a folder nor a file.
std::string addListedLocations(const std::vector<std::string>& paths, const SearchLocation& shared,
                               const std::string& currentDir, std::vector<SearchLocation>& locations);

} // namespace twh
