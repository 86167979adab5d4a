// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scantree.h"

#include <gtest/gtest.h>

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace twh::test {

ScanTree::ScanTree()
{
    if (!valid())
        throw std::runtime_error("no temporary folder");
}

WalkResult walk(const std::vector<WalkLocation>& locations, const SearchOptions& options,
                const std::vector<std::string>& exclusions, ScanHost& host)
{
    FolderTable folders;
    std::vector<FileRecord> records;
    Yielder yielder(host);
    GetFilesLib lib(options, exclusions, yielder, folders, records);
    WalkResult result;
    for (const WalkLocation& location : locations) {
        const bool allTypes = location.fileTypes == QLatin1String("*.*");
        const WalkCounts counts =
            lib.GetFiles(location.folder, location.subFolder == QLatin1String("Yes"), allTypes,
                         allTypes ? QStringList() : location.fileTypes.split(QLatin1Char(';')));
        result.counts.files += counts.files;
        result.counts.folders += counts.folders;
    }
    for (const FileRecord& record : records)
        result.paths.push_back(folders.path(record.folder) + record.name);
    return result;
}

WalkResult walk(const std::vector<WalkLocation>& locations, const SearchOptions& options,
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
