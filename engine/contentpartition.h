// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filetable.h"
#include "engine/scanhost.h"
#include "engine/scanproblem.h"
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

class RegularFile;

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
// Every open checks that it has the file the walk saw, unchanged (the record's FileStamp), and
// a file that was read to the end of a group is checked again after its last read: a file
// replaced or written during the scan joins no group and is kept as a problem, as is a file
// that cannot be read. Short of descriptors, fewer readers run and a lock-step comparison falls
// back to two open files at a time; a reader waits a while for a descriptor before it gives a
// file up as a problem.
//
// Work is taken in run order, so the early runs are ready first. Memory per run: a few words;
// runs of more than 32 files hold a few bytes per file while they are cut.
class ContentPartitioner {
public:
    ContentPartitioner(const FileTable& files, Method method, std::vector<ContentRun> runs,
                       const ScanHost& host, unsigned threads = defaultThreads());
    ~ContentPartitioner();
    ContentPartitioner(const ContentPartitioner&) = delete;
    ContentPartitioner& operator=(const ContentPartitioner&) = delete;

    // Waits at most `timeoutMs` for run `index`; true when its classes are ready. Only the last
    // run ends a wait early: callers poll with short timeouts.
    bool waitFor(std::size_t index, int timeoutMs);
    // The classes of a ready run; its memory is handed over.
    RunClasses take(std::size_t index);

    // Bytes the reader threads have read so far, of every run (for the progress bar).
    std::int64_t bytesRead() const { return m_bytesRead.load(std::memory_order_relaxed); }

    // The number of reader threads: the usable cores, at most 16; TWH_READERS overrides it.
    static unsigned defaultThreads();

    // What could not be compared, in table order, each file once. Call after the wait for the
    // last run, or after a cancel once no reader works any more (the partitioner's end).
    ScanProblems problems();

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
    // Opens a member, checking it against the walk's stamp; a failure is noted as a problem,
    // except a want of descriptors when `waitForDescriptor` is false (the caller falls back).
    bool openMember(std::size_t run, std::uint32_t member, RegularFile& file, bool waitForDescriptor = true);
    void note(std::size_t run, std::uint32_t member, ScanProblem::Kind kind, int error = 0);
    void noteFailure(std::size_t run, std::uint32_t member, const RegularFile& file);
    bool cancelled() const { return m_host.cancelRequested() || m_stop; }

    // Lock-step comparison of a few files (at most 32): the classes among `members`.
    std::vector<std::vector<std::uint32_t>>
    lockStep(std::size_t run, const std::vector<std::uint32_t>& members, Scratch& scratch);
    // CompareFiles of two members that gives up on a cancel: 1 same, 0 different, -1 when the
    // second cannot be read, -2 when the first cannot.
    int compareFiles(std::size_t run, std::uint32_t first, std::uint32_t second, Scratch& scratch);
    // For larger sets: a CRC of each file, then a byte comparison with the class's first file.
    std::vector<std::vector<std::uint32_t>>
    hashThenVerify(std::size_t run, const std::vector<std::uint32_t>& members, Scratch& scratch);

    const FileTable& m_files;
    const Method m_method;
    const std::vector<ContentRun> m_runs;
    const ScanHost& m_host;
    std::unique_ptr<RunState[]> m_state;
    std::function<bool()> m_stopTest; // cancelled(), for the CRC reader

    // Runs are started in order through m_nextRun without a lock; the queue holds only the
    // follow-up tasks of large runs (their slices and buckets), which go first.
    std::atomic<std::size_t> m_nextRun{0};
    std::atomic<std::size_t> m_queued{0};
    std::mutex m_mutex; // the queue, the ready flags and the classes
    std::condition_variable m_work;
    std::condition_variable m_ready;
    std::priority_queue<Task, std::vector<Task>, TaskOrder> m_queue;
    std::atomic<bool> m_stop{false};
    mutable std::atomic<std::int64_t> m_bytesRead{0}; // counted by const readers too
    void countRead(std::int64_t bytes) const
    {
        if (bytes > 0)
            m_bytesRead.fetch_add(bytes, std::memory_order_relaxed);
    }
    struct Noted {
        std::size_t position; // in the FileTable, 0-based
        ScanProblem problem;
    };
    std::vector<Noted> m_problems; // under m_mutex
    std::atomic<bool> m_descriptorsExhausted{false};
    std::vector<std::thread> m_threads;
};

} // namespace twh
