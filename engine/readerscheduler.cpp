// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/readerscheduler.h"

#include "platform/cpucount.h"
#include "platform/regularfile.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <system_error>

namespace twh {

namespace {

constexpr std::uint32_t WholeRunMax = RunPartitioner::LockStepMax; // larger runs are cut into slices
constexpr std::uint32_t PrefixSlice = 256;                         // files per probe slice of a large run
constexpr std::uint32_t CrcSliceFiles = 64;
constexpr std::uint64_t CrcSliceBytes = 16ull * 1024 * 1024;
// Descriptors each reader may need outside a lock-step comparison: two files compared, and one
// to spare. Readers are fewer when the process has fewer free descriptors than that.
constexpr std::size_t DescriptorsPerReader = 3;
constexpr std::size_t DescriptorsKept = 8; // for the window and the rest of the process
// A stage whose files in runs are mostly smaller than this is read by at most SmallFileReaders.
constexpr std::uint64_t SmallFileMax = 1024 * 1024;
constexpr unsigned SmallFileReaders = 8;

} // namespace

struct ReaderScheduler::RunState {
    std::atomic<int> pending{0}; // slices or buckets still running
    // Set (release) once `result` is final: from then on only the caller touches it, without
    // the lock, which the readers hold often.
    std::atomic<bool> ready{false};
    std::unique_ptr<RunProbes> probes;
    // Classes gathered under m_mutex, sorted by finish(); made for the runs that have any, so
    // that a run of files that all differ costs 24 bytes here, not 64.
    std::unique_ptr<RunClasses> result;
};

unsigned ReaderScheduler::readersFor(std::uint64_t filesInRuns, std::uint64_t smallFilesInRuns)
{
    if (const char* env = std::getenv("TWH_READERS")) {
        const int n = std::atoi(env);
        if (n >= 1 && n <= 256)
            return static_cast<unsigned>(n);
    }
    const unsigned cores = std::clamp(usableCores(), 1u, 16u);
    return smallFilesInRuns * 2 > filesInRuns ? std::min(cores, SmallFileReaders) : cores;
}

ReaderScheduler::ReaderScheduler(const FileTable& files, Method method, std::vector<ContentRun> runs,
                                 const ScanHost& host, FileSource& source, unsigned threads)
    : m_files(files), m_method(method), m_runs(std::move(runs)), m_host(host), m_source(source),
      m_shared(host), m_state(std::make_unique<RunState[]>(m_runs.size()))
{
    // No more threads than there are pieces of work: a run each, and a large run gives a piece
    // per slice and per bucket.
    std::size_t pieces = 0;
    std::uint64_t filesInRuns = 0, smallFilesInRuns = 0;
    for (const ContentRun& run : m_runs) {
        pieces += run.count > WholeRunMax ? run.count / CrcSliceFiles + 1 : 1;
        filesInRuns += run.count;
        if (m_files.records()[run.begin].size < SmallFileMax)
            smallFilesInRuns += run.count;
    }
    if (threads == 0)
        threads = readersFor(filesInRuns, smallFilesInRuns);
    const std::size_t free = descriptorsAvailable();
    const std::size_t byDescriptors =
        free > DescriptorsKept ? (free - DescriptorsKept) / DescriptorsPerReader : 1;
    m_limit = std::clamp<std::size_t>(byDescriptors, 1, std::max(1u, threads));
    const std::size_t n = std::clamp<std::size_t>(pieces, 1, m_limit);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_threads.reserve(m_limit);
    for (std::size_t i = 0; i < n; ++i)
        m_threads.emplace_back([this] { worker(); });
}

ReaderScheduler::~ReaderScheduler()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_shared.stop();
    m_work.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

bool ReaderScheduler::waitFor(std::size_t index, int timeoutMs)
{
    if (m_state[index].ready.load(std::memory_order_acquire))
        return true;
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_ready.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                            [&] { return m_state[index].ready.load(std::memory_order_acquire); });
}

RunClasses ReaderScheduler::take(std::size_t index)
{
    const std::unique_ptr<RunClasses> result = std::move(m_state[index].result);
    return result ? std::move(*result) : RunClasses{};
}

void ReaderScheduler::push(std::vector<Task> tasks)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Task& t : tasks)
            m_queue.push(std::move(t));
        m_queued.store(m_queue.size());
        growLocked();
    }
    m_work.notify_all();
}

void ReaderScheduler::growLocked()
{
    if (m_stop)
        return;
    // The pusher is a reader too and takes a task once it is done with its own.
    const std::size_t waiting = m_queue.size() > m_idle ? m_queue.size() - m_idle : 0;
    const std::size_t want = std::min(m_limit, m_threads.size() + waiting);
    try {
        while (m_threads.size() < want)
            m_threads.emplace_back([this] { worker(); });
    } catch (const std::system_error&) {
        // No more threads to be had: the readers already running take the tasks in turn.
        m_limit = m_threads.size();
    }
}

bool ReaderScheduler::popTask(Task& task, bool wait)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (wait) {
        ++m_idle;
        m_work.wait(lock, [&] { return m_stop || !m_queue.empty(); });
        --m_idle;
    }
    if (m_stop || m_queue.empty())
        return false;
    task = std::move(const_cast<Task&>(m_queue.top()));
    m_queue.pop();
    m_queued.store(m_queue.size());
    return true;
}

void ReaderScheduler::worker()
{
    RunPartitioner partitioner(m_files, m_method, m_source, m_shared);
    while (!m_stop.load(std::memory_order_relaxed)) {
        Task task;
        bool have = m_queued.load() > 0 && popTask(task, false);
        if (!have) {
            const std::size_t r = m_nextRun.fetch_add(1);
            if (r < m_runs.size()) {
                if (!m_host.cancelRequested())
                    startRun(r, partitioner);
                continue;
            }
            // Every run is started: wait for follow-up tasks until the stage ends.
            have = popTask(task, true);
            if (!have)
                continue;
        }
        if (m_host.cancelRequested())
            continue; // drain: the caller stops waiting once it sees the flag
        if (task.kind == TaskKind::Slice)
            runSlice(task, partitioner);
        else
            runBucket(task, partitioner);
    }
}

bool ReaderScheduler::isWholeRun(std::size_t r) const
{
    const ContentRun& run = m_runs[r];
    if (run.count > WholeRunMax)
        return false;
    const std::uint64_t size = m_files.records()[run.begin].size;
    return m_method != Method::Crc32 || size <= CrcSliceBytes / run.count;
}

void ReaderScheduler::startRun(std::size_t r, RunPartitioner& partitioner)
{
    const ContentRun& run = m_runs[r];
    if (isWholeRun(r)) {
        std::optional<RunPartitioner::Split> split = partitioner.wholeRun(run);
        if (!split)
            return;
        if (split->handOver.empty()) {
            addClasses(r, std::move(split->classes));
            finish(r, partitioner);
        } else {
            addSplit(r, std::move(*split));
        }
        return;
    }
    RunState& state = m_state[r];
    state.probes = std::make_unique<RunProbes>(run.count);
    std::uint32_t perSlice = PrefixSlice;
    if (m_method == Method::Crc32) {
        const std::uint64_t size = m_files.records()[run.begin].size;
        const std::uint64_t bySize = size == 0 ? CrcSliceFiles : CrcSliceBytes / size;
        perSlice = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(bySize, 1, CrcSliceFiles));
    }
    std::vector<Task> slices;
    for (std::uint32_t b = 0; b < run.count; b += perSlice) {
        Task t;
        t.run = static_cast<std::uint32_t>(r);
        t.kind = TaskKind::Slice;
        t.begin = b;
        t.end = std::min(run.count, b + perSlice);
        slices.push_back(std::move(t));
    }
    state.pending.store(static_cast<int>(slices.size()));
    Task first = std::move(slices.front());
    slices.erase(slices.begin());
    if (!slices.empty())
        push(std::move(slices));
    runSlice(first, partitioner);
}

void ReaderScheduler::runSlice(const Task& task, RunPartitioner& partitioner)
{
    if (partitioner.probe(m_runs[task.run], task.begin, task.end, *m_state[task.run].probes))
        sliceDone(task.run, partitioner);
}

void ReaderScheduler::sliceDone(std::size_t run, RunPartitioner& partitioner)
{
    RunState& state = m_state[run];
    if (state.pending.fetch_sub(1) != 1)
        return;
    // The last slice of the run: every probe is in.
    RunClassList buckets = RunPartitioner::buckets(*state.probes, m_method);
    state.probes.reset();
    if (m_method == Method::Crc32 || buckets.empty()) {
        // Equal CRC texts are the whole test of the CRC method; buckets come in order of their
        // first member already.
        if (m_method == Method::Crc32)
            addClasses(run, std::move(buckets));
        finish(run, partitioner);
        return;
    }
    std::vector<Task> tasks;
    tasks.reserve(buckets.size());
    for (auto& b : buckets) {
        Task t;
        t.run = static_cast<std::uint32_t>(run);
        t.kind = TaskKind::Bucket;
        t.members = std::move(b);
        tasks.push_back(std::move(t));
    }
    state.pending.store(static_cast<int>(tasks.size()));
    push(std::move(tasks));
}

void ReaderScheduler::runBucket(const Task& task, RunPartitioner& partitioner)
{
    std::optional<RunPartitioner::Split> split = partitioner.classesOf(
        m_runs[task.run], task.members,
        task.handedOver ? RunPartitioner::Resume::AfterHeadAndTail : RunPartitioner::Resume::MayHandOver);
    if (!split)
        return;
    addSplit(task.run, std::move(*split));
    if (m_state[task.run].pending.fetch_sub(1) == 1)
        finish(task.run, partitioner);
}

void ReaderScheduler::addClasses(std::size_t run, RunClassList classes)
{
    if (classes.empty())
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    std::unique_ptr<RunClasses>& result = m_state[run].result;
    if (!result)
        result = std::make_unique<RunClasses>();
    auto& gathered = result->classes;
    if (gathered.empty())
        gathered = std::move(classes);
    else
        gathered.insert(gathered.end(), std::make_move_iterator(classes.begin()),
                        std::make_move_iterator(classes.end()));
}

void ReaderScheduler::addSplit(std::size_t run, RunPartitioner::Split split)
{
    addClasses(run, std::move(split.classes));
    if (split.handOver.empty())
        return;
    std::vector<Task> tasks;
    tasks.reserve(split.handOver.size());
    for (auto& group : split.handOver) {
        Task t;
        t.run = static_cast<std::uint32_t>(run);
        t.kind = TaskKind::Bucket;
        t.members = std::move(group);
        t.handedOver = true;
        tasks.push_back(std::move(t));
    }
    // Counted before they can run, so the run cannot finish early.
    m_state[run].pending.fetch_add(static_cast<int>(tasks.size()));
    push(std::move(tasks));
}

void ReaderScheduler::finish(std::size_t run, RunPartitioner& partitioner)
{
    RunState& state = m_state[run];
    std::unique_ptr<RunClasses> result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        result = std::move(state.result);
    }
    if (result) {
        std::sort(result->classes.begin(), result->classes.end(),
                  [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
                      return a[0] < b[0];
                  });
        result->versions = partitioner.versionsOf(m_runs[run], result->classes);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        state.result = std::move(result);
        state.ready.store(true, std::memory_order_release);
    }
    // The caller polls (waitFor with a short timeout) instead of being woken for every run:
    // on a machine with few cores a wake-up per run would cost a context switch each. Only the
    // last run wakes it, so the stage ends without delay.
    if (run + 1 == m_runs.size())
        m_ready.notify_all();
}

} // namespace twh
