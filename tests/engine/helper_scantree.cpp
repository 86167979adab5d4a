// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "scantree.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace twh::test {

ScanTree::ScanTree()
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_root = QDir(m_dir.path()).absolutePath().toStdString() + "/";
}

void ScanTree::makeDir(const std::string& relative) const
{
    std::string partial = m_root;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos)
            slash = relative.size();
        partial = m_root + relative.substr(0, slash);
        ::mkdir(partial.c_str(), 0755);
        start = slash + 1;
    }
}

void ScanTree::makeFile(const std::string& relative, const std::string& content) const
{
    const std::size_t slash = relative.rfind('/');
    if (slash != std::string::npos)
        makeDir(relative.substr(0, slash));
    const std::string full = m_root + relative;
    const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + full);
    if (!content.empty() &&
        ::write(fd, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
        throw std::runtime_error("cannot write " + full);
    ::close(fd);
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

} // namespace twh::test
