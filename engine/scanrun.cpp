// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scanrun.h"

#include "engine/getfileslib.h"
#include "engine/sortinglib.h"
#include "engine/stages.h"
#include "platform/dirwalk.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace twh {

namespace {

// Filling the FileTable yields too, with no cancel test: a sorted table is handed on whole.
// Moving a record costs a few nanoseconds, a clock read several times that, so the yield is
// offered every 64 records: still far more often than any yield interval.
void fillFileTable(std::vector<FileRecord>& fileList, FileTable& table, Yielder& yielder)
{
    std::vector<FileRecord>& records = table.records();
    records.reserve(fileList.size());
    for (std::size_t i = 0; i < fileList.size(); ++i) {
        if (i % 64 == 0)
            yielder.yield();
        records.push_back(std::move(fileList[i]));
    }
    fileList = {};
}

// "Zero Size Files" lists the files directly, in FileTable order. The modification time is
// read now; a file gone since the walk shows an empty date.
ResultSet zeroSizeListing(const FileTable& table, Yielder& yielder)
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
            row.mtime = st.mtime;
            row.hasTime = true;
        }
        row.zeroSizeRow = true;
        row.icon = IconUnmarked;
        row.group = 0;
        row.version = "N/A";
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
void sortRecords(std::vector<FileRecord>& fileList, const FolderTable& folders, RecordOrder order, Yielder& yielder)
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

CollectedFiles collectFiles(const SearchRequest& request, ScanHost& host)
{
    CollectedFiles out;
    Yielder yielder(host);

    // Kept as a list of paths, not a ";"-joined text: a Linux folder name may hold ";".
    std::vector<std::string> excludeList;
    for (const SearchLocation& location : request.locations)
        if (location.isExclusion())
            excludeList.push_back(location.folder);

    std::vector<FileRecord> fileList;
    GetFilesLib walk(request.options, std::move(excludeList), yielder, *out.files.folders(), fileList);
    for (const SearchLocation& location : request.locations) {
        if (yielder.yield())
            break;
        if (location.isExclusion())
            continue;
        const WalkCounts counts = walk.GetFiles(location.folder, location.subFolder, location.fileTypes);
        out.filesFound += counts.files;
        out.foldersFound += counts.folders;
    }
    out.cancelled = host.cancelRequested();
    if (out.filesFound == 0 || out.cancelled) {
        out.files.clear();
        return out;
    }

    host.setStatusText(QStringLiteral("Starting search engine, please wait..."));
    sortRecords(fileList, *out.files.folders(), recordOrderFor(request.options.method), yielder);
    fillFileTable(fileList, out.files, yielder);
    return out;
}

ScanOutcome runScan(const SearchRequest& request, ScanHost& host)
{
    host.resetCancel();
    ScanOutcome outcome;
    CollectedFiles collected = collectFiles(request, host);
    outcome.filesFound = collected.filesFound;
    outcome.foldersFound = collected.foldersFound;
    if (collected.filesFound == 0 || collected.cancelled) {
        outcome.cancelled = host.cancelRequested();
        return outcome;
    }

    const FileTable& files = collected.files;
    switch (request.options.method) {
    case Method::ByteToByte:
    case Method::Crc32: {
        StageCounters counters;
        const ResultTable table = SearchDuplicates(files, request.options.method, host, counters);
        outcome.results = LoadResults(table, host);
        outcome.duplicateCount = counters.duplicateCount;
        break;
    }
    case Method::SameName: {
        StageCounters counters;
        const ResultTable table = SearchSameNames(files, host, counters);
        outcome.results = LoadResults(table, host);
        outcome.duplicateCount = counters.duplicateCount;
        break;
    }
    case Method::ZeroSize: {
        Yielder yielder(host);
        outcome.results = zeroSizeListing(files, yielder);
        break;
    }
    }
    outcome.stageRan = true;
    outcome.cancelled = host.cancelRequested();
    return outcome;
}

} // namespace twh
