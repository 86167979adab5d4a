// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filesource.h"
#include "engine/filetable.h"
#include "engine/runpartitioner.h"
#include "engine/scanhost.h"
#include "engine/scanproblem.h"
#include "engine/searchoptions.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

namespace twh {

// The identical files of one run: each class lists indexes into the run (0-based) in run
// order, and the classes are ordered by their first member. Files that could not be read and
// files equal to no other are in no class. `versions` runs parallel to `classes`: the version
// of each member, empty when it has none.
struct RunClasses {
    std::vector<std::vector<std::uint32_t>> classes;
    std::vector<std::vector<std::string>> versions;
};

// Runs the content stage's reader threads, while the caller's thread keeps the window alive.
// It never sees a byte: each thread has its own RunPartitioner, and the scheduler only hands
// out the pieces of work and hands back the classes.
//
// The pieces: a run of at most 32 files (and, for CRC32, at most 16 MiB) is one piece; a larger
// run is cut into probe slices (256 files, or for CRC32 up to 64 files and 16 MiB), and once
// its last slice is in, each bucket of its probes is a piece of its own. Work follows the
// groups: when a piece of large files splits (their first and last 4 KiB), each group is
// handed back as a piece of its own and goes on on whichever reader is free. Runs are started in
// order, so the early runs are ready first; the follow-up pieces of large runs go before new
// runs. The caller polls (waitFor with a short timeout) and takes each run's classes in order.
//
// Threads: as many as asked (default: readersFor the stage's files), and fewer when the process
// is short of descriptors (three per reader are kept free). They start with no more than there
// are pieces known, and more start as pieces are queued (a run's buckets, a split's groups)
// while no reader is idle to take them, up to that bound: a single run of large files is read
// by as many readers as it has classes to compare.
// A cancel (the host's flag) makes the readers drop their work; the destructor stops and joins
// them. Memory: at most 384 KiB of buffers per thread, a few words per run, and a few bytes per
// file of a large run while it is probed.
class ReaderScheduler {
public:
    ReaderScheduler(const FileTable& files, Method method, std::vector<ContentRun> runs, const ScanHost& host,
                    FileSource& source, unsigned threads = 0);
    ~ReaderScheduler();
    ReaderScheduler(const ReaderScheduler&) = delete;
    ReaderScheduler& operator=(const ReaderScheduler&) = delete;

    // Waits at most `timeoutMs` for run `index`; true when its classes are ready. Only the last
    // run ends a wait early: callers poll with short timeouts.
    bool waitFor(std::size_t index, int timeoutMs);
    // The classes of a run that waitFor() found ready; its memory is handed over.
    RunClasses take(std::size_t index);

    // Bytes the reader threads have read so far, of every run (for the progress bar).
    std::int64_t bytesRead() const { return m_shared.bytesRead(); }

    // The number of reader threads for a stage (0 asks the scheduler to choose): the usable
    // cores, at most 16, and at most 8 when most files of the runs are small (under 1 MiB).
    // Reading a small file is mostly an open and a close, and both take the kernel's lock on
    // the process's descriptor table: on a corpus of small files, with 15 readers, a quarter of
    // the scan's CPU went to waiting on it; 8 readers took 0.78x the time with 0.61x the CPU.
    // TWH_READERS overrides it.
    static unsigned readersFor(std::uint64_t filesInRuns, std::uint64_t smallFilesInRuns);

    // What could not be compared, in table order, each file once. Call after the wait for the
    // last run, or after a cancel once no reader works any more (the scheduler's end).
    ScanProblems problems() const { return m_shared.problems(); }

private:
    enum class TaskKind : std::uint8_t { Slice, Bucket };
    struct Task {
        std::uint32_t run = 0;
        TaskKind kind = TaskKind::Slice;
        std::uint32_t begin = 0, end = 0;   // Slice: members [begin, end) of the run
        std::vector<std::uint32_t> members; // Bucket: the members to compare
        bool handedOver = false;            // Bucket: first and last 4 KiB known equal
    };
    struct TaskOrder {
        // Earlier runs first; the priority queue keeps the greatest on top.
        bool operator()(const Task& a, const Task& b) const { return a.run > b.run; }
    };
    struct RunState;

    void worker();
    bool popTask(Task& task, bool wait);
    bool isWholeRun(std::size_t run) const;
    void startRun(std::size_t run, RunPartitioner& partitioner);
    void runSlice(const Task& task, RunPartitioner& partitioner);
    void sliceDone(std::size_t run, RunPartitioner& partitioner);
    void runBucket(const Task& task, RunPartitioner& partitioner);
    void addClasses(std::size_t run, RunClassList classes);
    // Adds a split's classes and makes its hand-over groups pieces of their own.
    void addSplit(std::size_t run, RunPartitioner::Split split);
    void finish(std::size_t run, RunPartitioner& partitioner);
    void push(std::vector<Task> tasks);
    // Starts readers for queued tasks that no idle reader will take, up to m_limit. Under m_mutex.
    void growLocked();

    const FileTable& m_files;
    const Method m_method;
    const std::vector<ContentRun> m_runs;
    const ScanHost& m_host;
    FileSource& m_source;
    PartitionShared m_shared;
    std::unique_ptr<RunState[]> m_state;

    // Runs are started in order through m_nextRun without a lock; the queue holds only the
    // follow-up tasks of large runs (their slices and buckets), which go first.
    std::atomic<std::size_t> m_nextRun{0};
    std::atomic<std::size_t> m_queued{0};
    std::mutex m_mutex; // the queue, the ready flags and the classes
    std::condition_variable m_work;
    std::condition_variable m_ready;
    std::priority_queue<Task, std::vector<Task>, TaskOrder> m_queue;
    std::atomic<bool> m_stop{false};    // set under m_mutex, for the waits
    std::size_t m_limit = 1;            // the most readers this stage may run
    std::size_t m_idle = 0;             // under m_mutex: readers waiting for a task
    std::vector<std::thread> m_threads; // grown under m_mutex until m_stop
};

} // namespace twh
