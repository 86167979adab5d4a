// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/protectedlocations.h"

#include "engine/getfileslib.h"
#include "platform/systemfolders.h"

#include <cstdlib>
#include <memory>

namespace twh {

std::vector<std::string> protectedSearchLocations(const SearchRequest& request)
{
    std::vector<std::string> out;
    if (!request.options.protect)
        return out;
    for (const SearchLocation& location : request.locations) {
        if (location.isExclusion())
            continue;
        const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(location.folder.c_str(), nullptr),
                                                                   &std::free);
        if (!resolved)
            continue;
        std::string lower = GetFilesLib::lowerText(resolved.get());
        if (lower.empty() || lower.back() != '/')
            lower += '/';
        // As the walk decides: "/" and "/run" hold protected and unprotected folders alike.
        if (isProtectedSystemPath(lower) && !protectionVariesBelow(lower))
            out.push_back(location.folder);
    }
    return out;
}

} // namespace twh
