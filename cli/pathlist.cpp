// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/pathlist.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace twh {

std::vector<std::string> splitPathList(std::string_view bytes)
{
    const char separator = bytes.find('\0') != std::string_view::npos ? '\0' : '\n';
    std::vector<std::string> paths;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find(separator), bytes.size());
        std::string_view path = bytes.substr(0, end);
        if (separator == '\n' && path.ends_with('\r'))
            path.remove_suffix(1);
        if (!path.empty())
            paths.emplace_back(path);
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return paths;
}

std::string addListedLocations(const std::vector<std::string>& paths, const SearchLocation& shared,
                               const std::string& currentDir, std::vector<SearchLocation>& locations)
{
    std::map<std::string, std::vector<std::string>> filesByFolder;
    std::vector<std::string> folderOrder; // the folders of files, in list order
    for (const std::string& given : paths) {
        std::filesystem::path path(given);
        if (path.is_relative())
            path = std::filesystem::path(currentDir) / path;
        std::string normal = path.lexically_normal().native();
        while (normal.size() > 1 && normal.back() == '/')
            normal.pop_back();
        struct stat st {};
        if (::stat(normal.c_str(), &st) != 0 || (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)))
            return "not a file or folder: " + given;
        if (S_ISDIR(st.st_mode)) {
            SearchLocation location = shared;
            location.folder = normal;
            location.kind = LocationKind::Searched;
            locations.push_back(std::move(location));
            continue;
        }
        const std::size_t slash = normal.rfind('/');
        std::string folder = slash == 0 ? std::string("/") : normal.substr(0, slash);
        auto [it, added] = filesByFolder.try_emplace(folder);
        if (added)
            folderOrder.push_back(folder);
        it->second.push_back(normal.substr(slash + 1));
    }
    for (const std::string& folder : folderOrder) {
        SearchLocation location = shared;
        location.folder = folder;
        location.kind = LocationKind::Searched;
        location.subFolders = false;
        std::vector<std::string>& names = filesByFolder[folder];
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        location.rules.onlyNames = std::move(names);
        locations.push_back(std::move(location));
    }
    return {};
}

} // namespace twh
