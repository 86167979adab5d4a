// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/stages.h"
#include "platform/cpucount.h"
#include "platform/dirwalk.h"
#include "platform/regularfile.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_set>

#include <fcntl.h>
#include <sys/stat.h>

namespace twh {

namespace {

struct FileState {
    std::int64_t mtime = 0;
    bool exists = false;
    bool sameFile = false; // another name of a file listed before it in its group: no copy
    ScanProblem::Kind problem = ScanProblem::Kind::Vanished; // when it does not exist
};

// The loading's progress: the existence tests are its first half, building the rows the second.
void showStatProgress(ScanHost& host, std::size_t tested, std::size_t n)
{
    host.setProgress(
        {ScanProgress::Stage::Loading, static_cast<std::int64_t>(tested), 2 * static_cast<std::int64_t>(n)});
}

// The existence test and the modification time of every entry: one lstat each, spread over a
// few threads for large tables while the calling thread keeps yielding. The entries are taken
// folder by folder: each folder is opened once and its names are looked up relative to it, so
// no path is resolved again component by component for every file in it. A folder that cannot
// be opened leaves its entries to an lstat by path, which says why.
std::vector<FileState> statEntries(const ResultTable& table, const FolderTable& folders, Yielder& yielder)
{
    const std::size_t n = table.entries.size();
    std::vector<FileState> states(n);
    // The entries in folder order (a counting sort: O(n + folders)).
    std::vector<std::uint32_t> byFolder(n);
    {
        std::vector<std::uint32_t> start(folders.size() + 1, 0);
        for (const ResultEntry& e : table.entries)
            ++start[e.folder + 1];
        for (std::size_t f = 1; f < start.size(); ++f)
            start[f] += start[f - 1];
        for (std::size_t k = 0; k < n; ++k)
            byFolder[start[table.entries[k].folder]++] = static_cast<std::uint32_t>(k);
    }
    const auto statOne = [&](std::size_t k, int dirFd, std::string& path) {
        const ResultEntry& e = table.entries[k];
        struct stat st;
        int failed;
        if (dirFd >= 0) {
            failed = ::fstatat(dirFd, e.name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
        } else {
            path.assign(folders.path(e.folder));
            path.append(e.name);
            failed = lstatPath(path, st);
        }
        if (failed != 0)
            return; // vanished
        // Another file under the path (a folder replaced by a link, a rename), or this one
        // written since the walk: it is not the file that was compared.
        if (!S_ISREG(st.st_mode) || (e.stamp.known() && FileStamp::of(st) != e.stamp)) {
            states[k].problem = ScanProblem::Kind::Changed;
            return;
        }
        states[k].exists = true;
        states[k].mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    };
    const auto statRange = [&](std::size_t begin, std::size_t end) {
        std::string path;
        for (std::size_t i = begin; i < end;) {
            const std::uint32_t folder = table.entries[byFolder[i]].folder;
            std::size_t last = i + 1;
            while (last < end && table.entries[byFolder[last]].folder == folder)
                ++last;
            // One file alone is looked up by path: opening its folder would cost more.
            UniqueFd dir = last - i > 1 ? openFolder(folders.path(folder)) : UniqueFd();
            for (; i < last; ++i)
                statOne(byFolder[i], dir.get(), path);
        }
    };
    constexpr std::size_t Chunk = 1024;
    const unsigned cores = usableCores();
    const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(std::min(cores, 16u), n / Chunk));
    if (threads <= 1) {
        for (std::size_t begin = 0; begin < n; begin += Chunk) {
            yielder.yield([&] { showStatProgress(yielder.host(), begin, n); });
            statRange(begin, std::min(n, begin + Chunk));
        }
        return states;
    }
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable done;
    unsigned running = threads;
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            for (;;) {
                const std::size_t begin = next.fetch_add(Chunk);
                if (begin >= n)
                    break;
                statRange(begin, std::min(n, begin + Chunk));
            }
            std::lock_guard<std::mutex> lock(mutex);
            if (--running == 0)
                done.notify_all();
        });
    }
    const int slice = std::max(1, yielder.host().yieldIntervalMs());
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (done.wait_for(lock, std::chrono::milliseconds(slice), [&] { return running == 0; }))
                break;
        }
        yielder.yield(
            [&] { showStatProgress(yielder.host(), std::min(n, next.load()), n); }); // no cancel test
    }
    for (std::thread& t : pool)
        t.join();
    return states;
}

// The rows of `table`. With `owned` (the same entries, the caller's to let go) each entry's name
// and version are moved into its row instead of copied.
ResultSet loadRows(const ResultTable& table, std::vector<ResultEntry>* owned, ScanHost& host,
                   ScanProblems* problems)
{
    host.setScanStatus({ScanStatus::Step::Loading, 0, 0, {}, {}});
    ResultSet set;
    if (table.folders)
        set.folders = table.folders;
    const std::size_t n = table.entries.size();
    set.rows.reserve(n);
    const bool pictures = table.pictures.size() == n && n > 0;
    std::vector<PictureInfo> rowPictures;

    Yielder yielder(host);
    std::vector<FileState> states = statEntries(table, *set.folders, yielder);

    // The group number of every row to be made, 0 for none. A group with fewer than two files
    // left is no group of duplicates; the groups after it are numbered on as if it had never
    // been found. O(n).
    std::vector<std::uint32_t> groupOf(n, 0);
    std::uint32_t groups = 0;
    std::unordered_set<FileIdentity, FileIdentityHash> seen;
    for (const ResultGroup& group : table.groups) {
        const std::size_t begin = group.first;
        const std::size_t end = std::min<std::size_t>(n, begin + group.count);
        // A second name of the same file (a hard link, a file bind mount) is not a copy of it:
        // a group needs two different files. Such names still get rows beside a real copy, so
        // the list can show them and the file commands refuse them. A fresh set after a large
        // group: clear() costs the buckets a large group left behind.
        if (seen.bucket_count() > 64)
            seen = {};
        else
            seen.clear();
        std::size_t left = 0;
        bool outsideReference = false; // a group wholly in reference locations is not shown
        for (std::size_t k = begin; k < end; ++k) {
            const FileStamp& stamp = table.entries[k].stamp;
            if (states[k].exists && stamp.known() && !seen.insert(stamp.identity).second)
                states[k].sameFile = true;
            left += states[k].exists && !states[k].sameFile ? 1 : 0;
            outsideReference = outsideReference || (states[k].exists && !table.entries[k].reference);
        }
        if (left >= 2 && outsideReference) {
            ++groups;
            for (std::size_t k = begin; k < end; ++k)
                groupOf[k] = groups;
        }
    }
    if (problems) {
        for (std::size_t k = 0; k < n; ++k) {
            if (states[k].exists)
                continue;
            const ResultEntry& e = table.entries[k];
            ScanProblem problem;
            problem.path = set.folders->path(e.folder) + e.name;
            problem.kind = states[k].problem;
            problems->push_back(std::move(problem));
        }
    }

    // The latest multiple of 500 is shown at the first real yield after it (the yielder keeps
    // it): yields are throttled by time.
    std::size_t loaded = 0;
    const auto showCount = [&] {
        host.setProgress({ScanProgress::Stage::Loading, static_cast<std::int64_t>(n + loaded),
                          2 * static_cast<std::int64_t>(n)});
        if (const auto count = yielder.takeStep())
            host.setScanStatus(
                {ScanStatus::Step::LoadingCount, *count, static_cast<std::int64_t>(n), {}, {}});
    };
    for (std::size_t k = 1; k <= n; ++k) {
        loaded = k - 1;
        yielder.yield(showCount);
        const ResultEntry& e = table.entries[k - 1];
        if (!states[k - 1].exists)
            continue;
        if (groupOf[k - 1] == 0) {
            if (k % 500 == 0)
                yielder.stepDone(static_cast<std::int64_t>(k));
            continue;
        }
        ResultRow row;
        if (owned) {
            row.name = std::move((*owned)[k - 1].name);
            row.version = std::move((*owned)[k - 1].version);
        } else {
            row.name = e.name;
            row.version = e.version;
        }
        row.folder = e.folder;
        row.size = e.size;
        row.mtime = states[k - 1].mtime;
        row.hasTime = true;
        row.stamp = e.stamp;
        row.reference = e.reference;
        row.group = groupOf[k - 1];
        if (pictures) {
            rowPictures.push_back(table.pictures[k - 1]);
            row.picture = static_cast<std::uint32_t>(rowPictures.size());
        }
        set.rows.push_back(std::move(row));
        if (k % 500 == 0)
            yielder.stepDone(static_cast<std::int64_t>(k));
        if (yielder.stepUnshown() && yielder.due())
            showCount();
    }
    if (pictures)
        set.pictures = std::make_shared<const std::vector<PictureInfo>>(std::move(rowPictures));
    return set;
}

} // namespace

ResultSet LoadResults(const ResultTable& table, ScanHost& host, ScanProblems* problems)
{
    return loadRows(table, nullptr, host, problems);
}

ResultSet LoadResults(ResultTable&& table, ScanHost& host, ScanProblems* problems)
{
    ResultTable taken = std::move(table);
    return loadRows(taken, &taken.entries, host, problems);
}

} // namespace twh
