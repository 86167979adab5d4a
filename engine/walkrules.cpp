// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/walkrules.h"

#include <fnmatch.h>

#include <algorithm>

namespace twh {

bool WalkRules::excludes(std::string_view folderPath, std::string_view name) const
{
    if (excludeNames.empty() && excludePaths.empty())
        return false;
    // fnmatch reads NUL-terminated text; a listing's names hold no NUL.
    const std::string ownName(name);
    for (const std::string& pattern : excludeNames)
        if (::fnmatch(pattern.c_str(), ownName.c_str(), 0) == 0)
            return true;
    if (excludePaths.empty())
        return false;
    std::string path;
    path.reserve(folderPath.size() + name.size());
    path.append(folderPath).append(name);
    for (const std::string& pattern : excludePaths)
        if (::fnmatch(pattern.c_str(), path.c_str(), 0) == 0)
            return true;
    return false;
}

bool WalkRules::takesFile(std::string_view folderPath, std::string_view name) const
{
    if (!onlyNames.empty() && !std::binary_search(onlyNames.begin(), onlyNames.end(), name))
        return false;
    return !excludes(folderPath, name);
}

} // namespace twh
