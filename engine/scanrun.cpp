// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scanrun.h"

#include "engine/cachingsource.h"
#include "engine/digestcache/digestcache.h"
#include "engine/digestcachehandle.h"
#include "engine/getfileslib.h"
#include "engine/scancache.h"
#include "engine/sortinglib.h"
#include "engine/stages.h"
#include "platform/dirwalk.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace twh {

namespace {

// The sorted records become the FileTable's as they are: no copy, no second array.
void fillFileTable(std::vector<FileRecord>& fileList, FileTable& table)
{
    table.records() = std::move(fileList);
    fileList = {};
}

// "Zero Size Files" lists the files directly, in FileTable order. The modification time is
// read now; a file gone since the walk shows an empty date and is named as a problem; a file
// that is not the one the walk saw (written to, replaced) gets no row.
ResultSet zeroSizeListing(const FileTable& table, Yielder& yielder, ScanProblems& problems)
{
    ResultSet set;
    set.folders = table.folders();
    set.rows.reserve(table.records().size());
    for (std::int64_t i = 1; i <= table.Count(); ++i) {
        yielder.yield();
        const FileRecord& record = table.at(i);
        ResultRow row;
        row.name = record.name;
        row.folder = record.folder;
        row.size = 0;
        EntryStat st;
        if (statPath(table.fullPath(i), st)) {
            if (record.stamp.known() && (st.kind != EntryKind::Regular || st.stamp != record.stamp)) {
                problems.push_back(ScanProblem{table.fullPath(i), ScanProblem::Kind::Changed, 0});
                continue;
            }
            row.mtime = st.mtime;
            row.hasTime = true;
        } else {
            problems.push_back(ScanProblem{table.fullPath(i), ScanProblem::Kind::Vanished, 0});
        }
        row.zeroSizeRow = true;
        row.group = 0;
        row.stamp = record.stamp;
        row.reference = record.reference;
        set.rows.push_back(std::move(row));
    }
    return set;
}

// Below this many records the sort takes a few milliseconds and runs where it is.
constexpr std::size_t SortInBackgroundFrom = 50000;

// Sorting a million records takes about half a second, far longer than a yield interval, so a
// large sort runs on a thread of its own while this thread keeps yielding: the window repaints
// and the Cancel command answers (its flag is seen by the stage that follows). Nothing that can
// run during the yields touches the records: the window is in its scanning mode.
void sortRecords(std::vector<FileRecord>& fileList, const FolderTable& folders, RecordOrder order,
                 Yielder& yielder)
{
    if (fileList.size() < SortInBackgroundFrom) {
        MergeSort(fileList, folders, order);
        return;
    }
    std::atomic<bool> done{false};
    std::thread sorter([&] {
        MergeSort(fileList, folders, order);
        done.store(true, std::memory_order_release);
    });
    while (!done.load(std::memory_order_acquire)) {
        yielder.yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sorter.join();
}

} // namespace

CollectedFiles collectFiles(const SearchRequest& request, ScanHost& host,
                            std::atomic<std::uint64_t>* recorded)
{
    CollectedFiles out;
    Yielder yielder(host);

    // Kept as a list of paths, not a ";"-joined text: a Linux folder name may hold ";".
    std::vector<std::string> excludeList;
    for (const SearchLocation& location : request.locations)
        if (location.isExclusion())
            excludeList.push_back(location.folder);

    std::vector<FileRecord> fileList;
    GetFilesLib walk(request.options, std::move(excludeList), yielder, *out.files.folders(), fileList,
                     &out.problems);
    walk.setRecordCounter(recorded);
    // Reference locations are walked first: a file is recorded once per scan, by the first
    // location that reaches it, so a file that both a reference and a searched location reach
    // stays a reference one, in any list order.
    std::vector<const SearchLocation*> order;
    for (const SearchLocation& location : request.locations)
        if (location.isReference())
            order.push_back(&location);
    for (const SearchLocation& location : request.locations)
        if (!location.isReference())
            order.push_back(&location);
    for (const SearchLocation* next : order) {
        const SearchLocation& location = *next;
        if (yielder.yield())
            break;
        if (location.isExclusion())
            continue;
        walk.setReference(location.isReference());
        walk.setRules(location.rules);
        const WalkCounts counts =
            walk.GetFiles(location.folder, location.subFolders, location.allTypes, location.fileTypes);
        out.filesFound += counts.files;
        out.foldersFound += counts.folders;
    }
    out.cancelled = host.cancelRequested();
    out.protectedLocations = walk.protectedLocations();
    if (out.filesFound == 0 || out.cancelled) {
        out.files.clear();
        return out;
    }

    host.setScanStatus({ScanStatus::Step::Sorting, 0, 0, {}, {}});
    sortRecords(fileList, *out.files.folders(), recordOrderFor(request.options.method), yielder);
    fillFileTable(fileList, out.files);
    return out;
}

namespace {

// Every loaded row but the first of its group.
std::int64_t loadedDuplicates(const ResultSet& results)
{
    std::int64_t count = 0;
    for (std::size_t r = 1; r < results.rows.size(); ++r)
        if (results.rows[r].group == results.rows[r - 1].group)
            ++count;
    return count;
}

} // namespace

ScanOutcome runScan(const SearchRequest& request, ScanHost& host, DigestCacheHandle* cache)
{
    return runScanWithHook(request, host, {}, nullptr, cache);
}

ScanOutcome runScanWithHook(const SearchRequest& request, ScanHost& host,
                            const std::function<void(const FileTable&)>& beforeStage, FileSource* source,
                            DigestCacheHandle* handle)
{
    host.resetCancel();
    ScanOutcome outcome;
    // A cache not open yet is opened (its schema read, then it prunes) while the walk runs, not
    // after it.
    const bool contentMethod =
        request.options.method == Method::ByteToByte || request.options.method == Method::Crc32;
    if (!request.options.useDigestCache || !contentMethod)
        handle = nullptr;
    DigestCache* cache = handle != nullptr && handle->isOpen() ? &handle->get() : nullptr;
    // Its entries are then read into memory beside the walk too, for the lookup after it, as
    // many as the walk has found files: a small scan reads a few entries of a large cache.
    // Shared with the reading thread, which may outlive this call when it ends by an exception.
    const auto recorded = std::make_shared<std::atomic<std::uint64_t>>(0);
    const auto found = [recorded] { return recorded->load(std::memory_order_relaxed); };
    std::future<DigestCache*> opening;
    if (handle != nullptr && cache == nullptr)
        opening = std::async(std::launch::async, [handle, found] {
            DigestCache& opened = handle->get();
            opened.prefetch(found);
            return &opened;
        });
    else if (cache != nullptr)
        cache->prefetch(found);
    CollectedFiles collected = collectFiles(request, host, recorded.get());
    outcome.filesFound = collected.filesFound;
    outcome.foldersFound = collected.foldersFound;
    outcome.problems = std::move(collected.problems);
    outcome.protectedLocations = std::move(collected.protectedLocations);
    if (opening.valid())
        cache = opening.get();
    // What the reading holds is let go on every way out (the lookup takes it first where there
    // is one), not kept until the next scan.
    struct StopReading {
        DigestCache* cache;
        ~StopReading()
        {
            if (cache != nullptr)
                cache->dropPrefetched();
        }
    } stopReading{cache};
    if (collected.filesFound == 0 || collected.cancelled) {
        // No lookup follows: what the cache read into memory goes now, not at the next scan.
        if (cache != nullptr)
            cache->dropPrefetched();
        outcome.cancelled = host.cancelRequested();
        return outcome;
    }

    FileTable& files = collected.files;
    if (beforeStage)
        beforeStage(files);
    // The cache leaves out what it tells apart, then watches the stage's reads to learn the rest;
    // CRC32 takes the whole-file CRCs it holds for the files that stay.
    KnownCrcs knownCrcs;
    std::optional<CachingFileSource> caching;
    FileSource& disk = source ? *source : diskFileSource();
    if (cache != nullptr) {
        dropKnownUnique(files, request.options.method, *cache, host,
                        request.options.method == Method::Crc32 ? &knownCrcs : nullptr);
        caching.emplace(disk, *cache, &knownCrcs);
    }
    // The problems of a stage, told to the host as the stage ends.
    const auto tell = [&](std::size_t from) {
        for (std::size_t k = from; k < outcome.problems.size(); ++k)
            host.problemFound(outcome.problems[k]);
    };
    const auto load = [&](ResultTable table, StageCounters& counters) {
        // The records are not read again once the stage has made its groups: they go before
        // the rows are made, so a scan's peak memory holds the records or the rows, not both.
        files.records() = std::vector<FileRecord>(); // not = {}, which keeps the capacity
        std::size_t from = outcome.problems.size();
        outcome.problems.insert(outcome.problems.end(), counters.problems.begin(), counters.problems.end());
        tell(from);
        from = outcome.problems.size();
        outcome.results = LoadResults(std::move(table), host, &outcome.problems);
        tell(from);
        outcome.duplicateCount = loadedDuplicates(outcome.results);
    };
    switch (request.options.method) {
    case Method::ByteToByte:
    case Method::Crc32: {
        StageCounters counters;
        ResultTable table = SearchDuplicates(files, request.options.method, host, counters,
                                             caching ? static_cast<FileSource&>(*caching) : disk);
        load(std::move(table), counters);
        break;
    }
    case Method::SameName: {
        StageCounters counters;
        ResultTable table = SearchSameNames(files, host, counters);
        load(std::move(table), counters);
        break;
    }
    case Method::ZeroSize: {
        Yielder yielder(host);
        const std::size_t from = outcome.problems.size();
        outcome.results = zeroSizeListing(files, yielder, outcome.problems);
        tell(from);
        break;
    }
    }
    outcome.results.method = request.options.method;
    outcome.stageRan = true;
    outcome.cancelled = host.cancelRequested();
    if (cache != nullptr)
        outcome.cacheNote = cache->takeMessage();
    return outcome;
}

} // namespace twh
