// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/scanhost.h"
#include "engine/searchoptions.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace twh {

// A run of files of equal size: FileTable records [begin, begin + count).
struct ContentRun {
    std::size_t begin = 0;
    std::uint32_t count = 0;
};

// The identical files of one run: each class lists indexes into the run (0-based) in run
// order, and the classes are ordered by their first member. Files that could not be read and
// files equal to no other are in no class. `versions` runs parallel to `classes`: the version
// text of each member.
struct RunClasses {
    std::vector<std::vector<std::uint32_t>> classes;
    std::vector<std::vector<std::string>> versions;
};

// Splits the runs of a FileTable into classes of identical files on a pool of reader threads,
// while the caller's thread keeps the window alive.
//
// Byte equality and CRC equality are equivalences, so the classes are exactly the groups that
// comparing every pair of a run would give, in the same order. Cost: every file is opened once
// for its first 4 KiB; only files that still have a partner then are read further, in lock-step
// with their partners so each byte is read once and compared with memcmp ("Byte to Byte" never
// trusts a hash). Runs of more than 32 files are first cut by a hash of their first 4 KiB. For
// "Cyclic Redundancy Check (CRC32)" each file's CRC is computed exactly once. Memory: about
// 1 MiB of buffers per thread plus a few words per file.
//
// Work is taken in run order, so the early runs are ready first. Memory per run: a few words;
// runs of more than 32 files hold a few bytes per file while they are cut.
class ContentPartitioner {
public:
    ContentPartitioner(const FileTable& files, Method method, std::vector<ContentRun> runs, const ScanHost& host,
                       unsigned threads = defaultThreads());
    ~ContentPartitioner();
    ContentPartitioner(const ContentPartitioner&) = delete;
    ContentPartitioner& operator=(const ContentPartitioner&) = delete;

    // Waits at most `timeoutMs` for run `index`; true when its classes are ready. Only the last
    // run ends a wait early: callers poll with short timeouts.
    bool waitFor(std::size_t index, int timeoutMs);
    // The classes of a ready run; its memory is handed over.
    RunClasses take(std::size_t index);

    // The number of reader threads: the usable cores, at most 16; TWH_READERS overrides it.
    static unsigned defaultThreads();

private:
    enum class TaskKind : std::uint8_t { Slice, Bucket };
    struct Task {
        std::uint32_t run = 0;
        TaskKind kind = TaskKind::Slice;
        std::uint32_t begin = 0, end = 0;   // Slice: members [begin, end) of the run
        std::vector<std::uint32_t> members; // Bucket: the members to compare
    };
    struct TaskOrder {
        // Earlier runs first; the priority queue keeps the greatest on top.
        bool operator()(const Task& a, const Task& b) const { return a.run > b.run; }
    };
    struct Scratch;
    struct LargeRun;
    struct RunState;

    void worker();
    bool popTask(Task& task, bool wait);
    void startRun(std::size_t run, Scratch& scratch);
    bool isWholeRun(std::size_t run) const;
    void runWhole(std::size_t run, Scratch& scratch);
    void runSlice(const Task& task, Scratch& scratch);
    void runBucket(const Task& task, Scratch& scratch);
    void sliceDone(std::size_t run);
    void finish(std::size_t run);
    void push(std::vector<Task> tasks);

    std::string pathOf(std::size_t run, std::uint32_t member) const;
    bool cancelled() const { return m_host.cancelRequested() || m_stop; }

    // Lock-step comparison of a few files (at most 32): the classes among `members`.
    std::vector<std::vector<std::uint32_t>> lockStep(std::size_t run, const std::vector<std::uint32_t>& members,
                                                     Scratch& scratch);
    // CompareFiles that gives up (-1) on a cancel.
    int compareFiles(const std::string& path1, const std::string& path2, Scratch& scratch) const;
    // For larger sets: a CRC of each file, then a byte comparison with the class's first file.
    std::vector<std::vector<std::uint32_t>> hashThenVerify(std::size_t run,
                                                           const std::vector<std::uint32_t>& members,
                                                           Scratch& scratch);

    const FileTable& m_files;
    const Method m_method;
    const std::vector<ContentRun> m_runs;
    const ScanHost& m_host;
    std::unique_ptr<RunState[]> m_state;
    std::function<bool()> m_stopTest;  // cancelled(), for the CRC reader

    // Runs are started in order through m_nextRun without a lock; the queue holds only the
    // follow-up tasks of large runs (their slices and buckets), which go first.
    std::atomic<std::size_t> m_nextRun{0};
    std::atomic<std::size_t> m_queued{0};
    std::mutex m_mutex;  // the queue, the ready flags and the classes
    std::condition_variable m_work;
    std::condition_variable m_ready;
    std::priority_queue<Task, std::vector<Task>, TaskOrder> m_queue;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

} // namespace twh
