// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/insidereference.h"

#include <cstdlib>
#include <memory>

namespace twh {

namespace {

// The folder resolved, ending in "/"; empty when it cannot be resolved.
std::string resolvedFolder(const std::string& folder)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr), &std::free);
    if (!resolved)
        return {};
    std::string path = resolved.get();
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

std::vector<std::string> searchedInsideReference(const SearchRequest& request)
{
    struct Reference {
        std::string folder;
        bool subFolders;
    };
    std::vector<Reference> references;
    for (const SearchLocation& location : request.locations)
        if (location.kind == LocationKind::Reference && location.allTypes)
            if (std::string folder = resolvedFolder(location.folder); !folder.empty())
                references.push_back({std::move(folder), location.subFolders});
    std::vector<std::string> inside;
    if (references.empty())
        return inside;
    for (const SearchLocation& location : request.locations) {
        if (location.kind != LocationKind::Searched)
            continue;
        const std::string folder = resolvedFolder(location.folder);
        if (folder.empty())
            continue;
        for (const Reference& reference : references) {
            // Whole path components: "/a/ref/" holds "/a/ref/x/", not "/a/reference/".
            const bool same = folder == reference.folder;
            const bool below =
                folder.size() > reference.folder.size() && folder.starts_with(reference.folder);
            if ((same && (reference.subFolders || !location.subFolders)) || (below && reference.subFolders)) {
                inside.push_back(location.folder);
                break;
            }
        }
    }
    return inside;
}

} // namespace twh
