// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helper_stagefixture.h"

#include "engine/crcctrl.h"
#include "engine/namekey.h"
#include "engine/scanhost.h"
#include "engine/searchengine.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace twh::stagetest {

namespace fs = std::filesystem;

FileTable Tree::table(const std::vector<Entry>& entries, bool byName) const
{
    struct Rec {
        std::uint64_t size;
        std::string name;
        std::string folder;
    };
    std::vector<Rec> recs;
    for (const Entry& e : entries) {
        const std::string full = path(e.relative);
        const auto slash = full.rfind('/');
        Rec r;
        r.folder = full.substr(0, slash + 1);
        r.name = full.substr(slash + 1);
        if (e.size >= 0) {
            r.size = static_cast<std::uint64_t>(e.size);
        } else {
            struct stat st;
            r.size = ::lstat(full.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
        }
        recs.push_back(std::move(r));
    }
    std::stable_sort(recs.begin(), recs.end(), [byName](const Rec& a, const Rec& b) {
        if (byName)
            return std::tie(a.name, a.size, a.folder) < std::tie(b.name, b.size, b.folder);
        return std::tie(a.size, a.name, a.folder) < std::tie(b.size, b.name, b.folder);
    });
    FileTable table;
    std::vector<std::pair<std::string, std::uint32_t>> folders;
    for (const Rec& r : recs) {
        std::uint32_t index = 0;
        auto it =
            std::find_if(folders.begin(), folders.end(), [&](const auto& f) { return f.first == r.folder; });
        if (it == folders.end()) {
            index = table.folders()->add(r.folder);
            folders.emplace_back(r.folder, index);
        } else {
            index = it->second;
        }
        // The stamp the walk would have taken; none for a path that is not there.
        struct stat st;
        const std::string full = r.folder + r.name;
        const FileStamp stamp = ::lstat(full.c_str(), &st) == 0 ? FileStamp::of(st) : FileStamp{};
        table.records().push_back(FileRecord{r.size, r.name, index, false, stamp});
    }
    return table;
}

FileTable Tree::tableOfAll(const std::vector<std::string>& relatives, bool byName) const
{
    std::vector<Entry> entries;
    for (const std::string& r : relatives)
        entries.push_back({r, -1});
    return table(entries, byName);
}

namespace {

bool referenceIsRegular(const std::string& path)
{
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// What the progress of a stage's step shows.
void referenceProgress(ScanHost& host, std::int64_t p, std::int64_t t, bool duplicates, bool refreshStatus)
{
    const auto step = duplicates ? ScanStatus::Step::ComparingContent : ScanStatus::Step::ComparingNames;
    host.setScanStatus({step, p, t, {}, {}, !refreshStatus});
}

bool referenceYield(ScanHost& host)
{
    host.processEvents();
    return host.cancelRequested();
}

std::string trimLower(const std::string& name)
{
    std::string s = name;
    while (!s.empty() && s.front() == ' ')
        s.erase(s.begin());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toLower().toStdString();
}

// A file of a group as the reference writes it: no stamp, the version as the stages store it.
ResultEntry referenceEntry(const FileTable& files, const FileRecord& r)
{
    return ResultEntry{
        r.size, r.name, r.folder, storedFileVersion(files.folders()->path(r.folder), r.name), {}};
}

} // namespace

int referenceCompareFiles(const std::string& path1, const std::string& path2)
{
    if (!referenceIsRegular(path1) || !referenceIsRegular(path2))
        return -1;
    std::ifstream a(path1, std::ios::binary), b(path2, std::ios::binary);
    if (!a || !b)
        return -1;
    std::error_code e1, e2;
    const auto la = fs::file_size(path1, e1), lb = fs::file_size(path2, e2);
    if (e1 || e2)
        return -1;
    if (la != lb)
        return 0;
    const std::uint64_t n = la / 1000, r = la % 1000;
    char ba[1000], bb[1000];
    for (std::uint64_t blk = 1; blk <= n; ++blk) {
        a.seekg(static_cast<std::streamoff>((blk - 1) * 1000));
        b.seekg(static_cast<std::streamoff>((blk - 1) * 1000));
        if (!a.read(ba, 1000) || !b.read(bb, 1000))
            return -1;
        if (std::memcmp(ba, bb, 1000) != 0)
            return 0;
    }
    a.seekg(static_cast<std::streamoff>(n * 1000));
    b.seekg(static_cast<std::streamoff>(n * 1000));
    a.read(ba, static_cast<std::streamsize>(r));
    b.read(bb, static_cast<std::streamsize>(r));
    if (static_cast<std::uint64_t>(a.gcount()) != r || static_cast<std::uint64_t>(b.gcount()) != r)
        return -1;
    return std::memcmp(ba, bb, r) == 0 ? 1 : 0;
}

ResultTable referenceSearchDuplicates(const FileTable& files, Method method, ScanHost& host,
                                      StageCounters& counters)
{
    ResultTable result{files.folders(), {}, {}, {}};
    std::vector<FileRecord> table = files.records(); // positions 1..Count are table[0..]
    const auto path = [&](const FileRecord& r) { return files.folders()->path(r.folder) + r.name; };
    const std::int64_t total = static_cast<std::int64_t>(table.size());
    std::size_t i = 0;
    std::int64_t processed = 0;

    const auto compareGroup = [&](std::vector<FileRecord>& group) {
        const std::size_t n = group.size();
        for (std::size_t gi = 0; gi < n; ++gi) {
            bool found = false;
            std::size_t j = gi + 1;
            // A group ends with the pass of its leader, or where a cancel stops that pass.
            const auto close = [&] { result.closeGroup(GroupKey{group[gi].size, {}}); };
            while (j < group.size()) {
                if (referenceYield(host)) {
                    close();
                    return;
                }
                const bool same = method == Method::ByteToByte
                                      ? referenceCompareFiles(path(group[gi]), path(group[j])) == 1
                                      : CRC(path(group[gi]), path(group[j]));
                if (!same) {
                    ++j;
                    continue;
                }
                if (!found) {
                    result.entries.push_back(referenceEntry(files, group[gi]));
                    found = true;
                }
                result.entries.push_back(referenceEntry(files, group[j]));
                ++counters.duplicateCount;
                group.erase(group.begin() + static_cast<std::ptrdiff_t>(j));
            }
            close();
        }
    };

    for (;;) {
        if (referenceYield(host))
            return result;
        if (table.empty() || i + 1 == table.size())
            return result;
        if (table[i].size != table[i + 1].size) {
            table.erase(table.begin() + static_cast<std::ptrdiff_t>(i));
            ++processed;
        } else {
            const std::uint64_t size = table[i].size;
            std::vector<FileRecord> group;
            bool compared = false;
            for (;;) {
                if (table[i].size != size || host.cancelRequested())
                    break;
                group.push_back(table[i]);
                if (i + 1 == table.size()) {
                    compareGroup(group);
                    compared = true;
                    break;
                }
                ++i;
                ++processed;
            }
            if (!compared)
                compareGroup(group);
        }
        referenceProgress(host, processed, total, true, true);
    }
}

ResultTable referenceSearchSameNames(const FileTable& files, ScanHost& host, StageCounters& counters)
{
    // Take the first record not yet taken and every later one whose trimmed, lower-cased name is
    // the same; two or more are a group. The count of handled records leaves out the last one.
    ResultTable result{files.folders(), {}, {}, {}};
    const std::vector<FileRecord>& table = files.records();
    const std::int64_t total = static_cast<std::int64_t>(table.size());
    std::vector<bool> taken(table.size(), false);
    std::int64_t processed = 0;
    for (std::size_t i = 0;;) {
        if (referenceYield(host))
            return result;
        while (i < table.size() && taken[i])
            ++i;
        if (i + 1 >= table.size())
            return result;
        const std::string name = trimLower(table[i].name);
        std::vector<std::size_t> members;
        for (std::size_t j = i; j < table.size(); ++j) {
            if (!taken[j] && trimLower(table[j].name) == name)
                members.push_back(j);
        }
        if (members.size() > 1)
            counters.duplicateCount += static_cast<std::int64_t>(members.size()) - 1;
        for (const std::size_t j : members) {
            taken[j] = true;
            if (members.size() > 1)
                result.entries.push_back(referenceEntry(files, table[j]));
            if (j + 1 != table.size())
                ++processed;
        }
        result.closeGroup(GroupKey{0, fileNameKey(table[i].name)});
        referenceProgress(host, processed, total, false, result.entries.size() % 100 == 0);
    }
}

ResultSet referenceLoadResults(const ResultTable& table, ScanHost& host)
{
    host.setScanStatus({ScanStatus::Step::Loading, 0, 0, {}, {}});
    ResultSet set;
    if (table.folders)
        set.folders = table.folders;
    const std::size_t n = table.entries.size();
    // The loading step by step, with each row keyed by the group it was found in; then every
    // group left with fewer than two different files is dropped and the rest numbered anew.
    std::uint32_t tableGroup = 0;
    std::size_t groupEnd = 0;
    std::vector<FileIdentity> listed; // of the current group
    std::vector<bool> distinct;       // per row: a file not listed before in its group
    for (std::size_t k = 1; k <= n; ++k) {
        host.processEvents();
        const ResultEntry& e = table.entries[k - 1];
        if (k - 1 == groupEnd && tableGroup < table.groups.size()) {
            groupEnd += table.groups[tableGroup].count;
            ++tableGroup;
            listed.clear();
        }
        const std::string full = set.folders->path(e.folder) + e.name;
        if (!referenceIsRegular(full))
            continue;
        struct stat st;
        ResultRow row;
        row.name = e.name;
        row.folder = e.folder;
        row.size = e.size;
        row.hasTime = ::lstat(full.c_str(), &st) == 0;
        if (e.stamp.known() && (!row.hasTime || FileStamp::of(st) != e.stamp))
            continue;
        bool another = true; // not a second name of a file already in the group
        if (e.stamp.known()) {
            another = std::find(listed.begin(), listed.end(), e.stamp.identity) == listed.end();
            if (another)
                listed.push_back(e.stamp.identity);
        }
        distinct.push_back(another);
        row.mtime = row.hasTime ? st.st_mtim.tv_sec : 0;
        row.stamp = e.stamp;
        row.group = tableGroup;
        row.version = e.version;
        set.rows.push_back(row);
        if (k % 500 == 0)
            host.setScanStatus({ScanStatus::Step::LoadingCount,
                                static_cast<std::int64_t>(k),
                                static_cast<std::int64_t>(n),
                                {},
                                {}});
    }
    std::vector<ResultRow> kept;
    std::uint32_t number = 0;
    for (std::size_t r = 0; r < set.rows.size();) {
        std::size_t end = r;
        while (end < set.rows.size() && set.rows[end].group == set.rows[r].group)
            ++end;
        const auto files = std::count(distinct.begin() + static_cast<std::ptrdiff_t>(r),
                                      distinct.begin() + static_cast<std::ptrdiff_t>(end), true);
        if (files >= 2) {
            ++number;
            for (std::size_t m = r; m < end; ++m) {
                kept.push_back(set.rows[m]);
                kept.back().group = number;
            }
        }
        r = end;
    }
    set.rows = std::move(kept);
    return set;
}

std::string asText(const ResultTable& table)
{
    std::ostringstream s;
    for (std::size_t g = 0; g < table.groups.size(); ++g)
        for (const ResultEntry& e : table.members(table.groups[g]))
            s << g + 1 << ' ' << e.size << ' ' << table.folders->path(e.folder) << e.name << " [" << e.version
              << "]\n";
    return s.str();
}

std::string asText(const ResultSet& set)
{
    std::ostringstream s;
    for (const ResultRow& r : set.rows)
        s << r.group << ' ' << r.size << ' ' << set.folderOf(r) << r.name << " t=" << r.hasTime << ':'
          << r.mtime << " marked=" << r.marked << " [" << r.version << "]\n";
    return s.str();
}

std::vector<std::vector<std::string>> groupsOf(const ResultTable& table, const std::string& root)
{
    std::vector<std::vector<std::string>> groups;
    for (const ResultGroup& group : table.groups) {
        groups.emplace_back();
        for (const ResultEntry& e : table.members(group)) {
            std::string full = table.folders->path(e.folder) + e.name;
            groups.back().push_back(full.rfind(root, 0) == 0 ? full.substr(root.size()) : full);
        }
    }
    return groups;
}

} // namespace twh::stagetest
