// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scantree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace twh::test {

SearchLocation searchIn(std::string folder, bool subFolders, QStringList types)
{
    SearchLocation l;
    l.folder = std::move(folder);
    l.subFolders = subFolders;
    l.allTypes = types.isEmpty();
    l.fileTypes = std::move(types);
    return l;
}

WalkResult walk(const std::vector<SearchLocation>& locations, const SearchOptions& options,
                const std::vector<std::string>& exclusions, ScanHost& host)
{
    FolderTable folders;
    std::vector<FileRecord> records;
    Yielder yielder(host);
    GetFilesLib lib(options, exclusions, yielder, folders, records);
    WalkResult result;
    for (const SearchLocation& location : locations) {
        lib.setRules(location.rules);
        const WalkCounts counts =
            lib.GetFiles(location.folder, location.subFolders, location.allTypes, location.fileTypes);
        result.counts.files += counts.files;
        result.counts.folders += counts.folders;
    }
    for (const FileRecord& record : records)
        result.paths.push_back(folders.path(record.folder) + record.name);
    return result;
}

WalkResult walk(const std::vector<SearchLocation>& locations, const SearchOptions& options,
                const std::vector<std::string>& exclusions)
{
    NullHost host;
    return walk(locations, options, exclusions, host);
}

SearchOptions openOptions(Method method)
{
    SearchOptions options;
    options.method = method;
    options.protect = false;
    options.includeHidden = false;
    return options;
}

void setMtime(const std::string& path, const timespec& mtime)
{
    const timespec times[2] = {mtime, mtime};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

SearchRequest request(Method method, std::vector<SearchLocation> locations)
{
    SearchRequest r;
    r.options = openOptions(method);
    r.locations = std::move(locations);
    return r;
}

} // namespace twh::test
