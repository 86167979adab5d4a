// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/stageprogress.h"
#include "engine/stages.h"
#include "platform/cpucount.h"
#include "platform/regularfile.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace twh {

namespace {

struct FileState {
    std::int64_t mtime = 0;
    bool exists = false;
};

// The existence test and the modification time of every entry: one lstat each, spread over a
// few threads for large tables while the calling thread keeps yielding.
std::vector<FileState> statEntries(const ResultTable& table, const FolderTable& folders, Yielder& yielder)
{
    const std::size_t n = table.entries.size();
    std::vector<FileState> states(n);
    const auto statRange = [&](std::size_t begin, std::size_t end) {
        std::string path;
        for (std::size_t k = begin; k < end; ++k) {
            const ResultEntry& e = table.entries[k];
            path.assign(folders.path(e.folder));
            path.append(e.name);
            states[k].exists = regularFileTime(path, states[k].mtime);
        }
    };
    constexpr std::size_t Chunk = 2048;
    const unsigned cores = usableCores();
    const unsigned threads = static_cast<unsigned>(std::min<std::size_t>(std::min(cores, 8u), n / Chunk));
    if (threads <= 1) {
        for (std::size_t begin = 0; begin < n; begin += Chunk) {
            yielder.yield();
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
        yielder.yield();  // the loading has no cancel test
    }
    for (std::thread& t : pool)
        t.join();
    return states;
}

} // namespace

ResultSet LoadResults(const ResultTable& table, ScanHost& host)
{
    host.setStatusText(loadingStatusText());
    ResultSet set;
    if (table.folders)
        set.folders = table.folders;
    const std::size_t n = table.entries.size();
    set.rowShade.assign(n + 1, 0);
    set.rows.reserve(n);

    Yielder yielder(host);
    const std::vector<FileState> states = statEntries(table, *set.folders, yielder);

    std::uint32_t group = 0;
    std::int16_t previousShade = 0;
    std::int64_t countDue = -1;  // the latest multiple of 500 not yet shown
    // Shown at the first real yield after it: yields are throttled by time.
    const auto showCount = [&] {
        if (countDue >= 0) {
            host.setStatusText(loadingStatusText(countDue, static_cast<std::int64_t>(n)));
            countDue = -1;
        }
    };
    for (std::size_t k = 1; k <= n; ++k) {
        yielder.yield(showCount);
        const ResultEntry& e = table.entries[k - 1];
        if (!states[k - 1].exists)
            continue;
        if (e.shade != previousShade) {
            previousShade = e.shade;
            ++group;
        }
        ResultRow row;
        row.name = e.name;
        row.folder = e.folder;
        row.size = e.size;
        row.mtime = states[k - 1].mtime;
        row.hasTime = true;
        row.stamp = e.stamp;
        row.icon = IconUnmarked;
        row.group = group;
        row.version = e.version;
        set.rowShade[set.rows.size()] = e.shade;
        set.rows.push_back(std::move(row));
        if (k % 500 == 0)
            countDue = static_cast<std::int64_t>(k);
        if (countDue >= 0 && yielder.due())
            showCount();
    }
    return set;
}

} // namespace twh
