// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/contentpartition.h"

#include "engine/crcctrl.h"
#include "engine/searchengine.h"
#include "platform/cpucount.h"
#include "platform/regularfile.h"

#include <libdeflate.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unordered_map>

namespace twh {

namespace {

constexpr std::size_t PrefixBytes = 4096;          // the first read of every file
constexpr std::size_t LockStepBudget = 512 * 1024; // buffer bytes per thread for lock-step reads
constexpr std::size_t MaxChunk = 128 * 1024;
constexpr std::size_t CrcBufferBytes = 128 * 1024;
constexpr std::uint32_t LockStepMax = 32;  // more files than this: hash, then verify
constexpr std::uint32_t WholeRunMax = 32;  // larger runs are cut into slices
constexpr std::uint32_t PrefixSlice = 256; // files per prefix task of a large run
constexpr std::uint32_t CrcSliceFiles = 64;
constexpr std::uint64_t CrcSliceBytes = 16ull * 1024 * 1024;
// Descriptors each reader may need outside a lock-step comparison: two files compared, and one
// to spare. Readers are fewer when the process has fewer free descriptors than that.
constexpr std::size_t DescriptorsPerReader = 3;
constexpr std::size_t DescriptorsKept = 8; // for the window and the rest of the process
// A reader short of a descriptor tries again this often before it gives the file up.
constexpr int DescriptorRetries = 500;
constexpr int ShortRetries = 5;
constexpr auto DescriptorRetryPause = std::chrono::milliseconds(2);

using Classes = std::vector<std::vector<std::uint32_t>>;

void sortByFirstMember(Classes& classes)
{
    std::sort(
        classes.begin(), classes.end(),
        [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) { return a[0] < b[0]; });
}

struct KeyHash {
    std::size_t operator()(const std::pair<std::uint64_t, std::uint32_t>& k) const
    {
        return std::hash<std::uint64_t>()(k.first * 0x9E3779B97F4A7C15ull ^ k.second);
    }
};

// A buffer that is never cleared: its pages cost memory only once a read has filled them.
class RawBuffer {
public:
    char* get(std::size_t size)
    {
        if (size > m_size) {
            m_data.reset(new char[size]);
            m_size = size;
        }
        return m_data.get();
    }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
};

} // namespace

struct ContentPartitioner::Scratch {
    RawBuffer chunks;            // lock-step reads, at most LockStepBudget bytes
    RawBuffer prefix;            // first reads of large runs
    std::vector<char> crcBuffer; // CRC reads
    std::vector<RegularFile> files;
    std::vector<std::int64_t> lengths;
};

// Per member of a large run, filled by its slices: readable, length, CRC (of the first 4 KiB for
// "Byte to Byte", of the whole file for CRC32).
struct ContentPartitioner::LargeRun {
    std::vector<std::uint8_t> readable;
    std::vector<std::uint64_t> lengths;
    std::vector<std::uint32_t> crcs;
};

struct ContentPartitioner::RunState {
    std::atomic<int> pending{0}; // slices or buckets still running
    bool ready = false;          // under m_mutex
    std::unique_ptr<LargeRun> large;
    RunClasses result; // classes gathered under m_mutex, sorted by finish()
};

unsigned ContentPartitioner::defaultThreads()
{
    if (const char* env = std::getenv("TWH_READERS")) {
        const int n = std::atoi(env);
        if (n >= 1 && n <= 256)
            return static_cast<unsigned>(n);
    }
    return std::clamp(usableCores(), 1u, 16u);
}

ContentPartitioner::ContentPartitioner(const FileTable& files, Method method, std::vector<ContentRun> runs,
                                       const ScanHost& host, unsigned threads)
    : m_files(files), m_method(method), m_runs(std::move(runs)), m_host(host),
      m_state(std::make_unique<RunState[]>(m_runs.size())), m_stopTest([this] { return cancelled(); })
{
    // No more threads than there are pieces of work: a run each, and a large run gives a piece
    // per slice and per bucket.
    std::size_t pieces = 0;
    for (const ContentRun& run : m_runs)
        pieces += run.count > WholeRunMax ? run.count / CrcSliceFiles + 1 : 1;
    const std::size_t free = descriptorsAvailable();
    const std::size_t byDescriptors =
        free > DescriptorsKept ? (free - DescriptorsKept) / DescriptorsPerReader : 1;
    const std::size_t limit = std::clamp<std::size_t>(byDescriptors, 1, std::max(1u, threads));
    const unsigned n = static_cast<unsigned>(std::clamp<std::size_t>(pieces, 1, limit));
    m_threads.reserve(n);
    for (unsigned i = 0; i < n; ++i)
        m_threads.emplace_back([this] { worker(); });
}

bool ContentPartitioner::isWholeRun(std::size_t r) const
{
    const ContentRun& run = m_runs[r];
    if (run.count > WholeRunMax)
        return false;
    const std::uint64_t size = m_files.records()[run.begin].size;
    return m_method != Method::Crc32 || size <= CrcSliceBytes / run.count;
}

void ContentPartitioner::startRun(std::size_t r, Scratch& scratch)
{
    if (isWholeRun(r)) {
        runWhole(r, scratch);
        return;
    }
    const ContentRun& run = m_runs[r];
    RunState& state = m_state[r];
    state.large = std::make_unique<LargeRun>();
    state.large->readable.assign(run.count, 0);
    state.large->lengths.assign(run.count, 0);
    state.large->crcs.assign(run.count, 0);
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
    runSlice(first, scratch);
}

ContentPartitioner::~ContentPartitioner()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

bool ContentPartitioner::waitFor(std::size_t index, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_ready.wait_for(lock, std::chrono::milliseconds(std::max(timeoutMs, 0)),
                            [&] { return m_state[index].ready; });
}

RunClasses ContentPartitioner::take(std::size_t index)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::move(m_state[index].result);
}

void ContentPartitioner::push(std::vector<Task> tasks)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Task& t : tasks)
            m_queue.push(std::move(t));
        m_queued.store(m_queue.size());
    }
    m_work.notify_all();
}

bool ContentPartitioner::popTask(Task& task, bool wait)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (wait)
        m_work.wait(lock, [&] { return m_stop || !m_queue.empty(); });
    if (m_stop || m_queue.empty())
        return false;
    task = std::move(const_cast<Task&>(m_queue.top()));
    m_queue.pop();
    m_queued.store(m_queue.size());
    return true;
}

void ContentPartitioner::worker()
{
    Scratch scratch;
    while (!m_stop) {
        Task task;
        bool have = m_queued.load() > 0 && popTask(task, false);
        if (!have) {
            const std::size_t r = m_nextRun.fetch_add(1);
            if (r < m_runs.size()) {
                if (!m_host.cancelRequested())
                    startRun(r, scratch);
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
            runSlice(task, scratch);
        else
            runBucket(task, scratch);
    }
}

std::string ContentPartitioner::pathOf(std::size_t run, std::uint32_t member) const
{
    const FileRecord& rec = m_files.records()[m_runs[run].begin + member];
    return m_files.folders()->path(rec.folder) + rec.name;
}

bool ContentPartitioner::openMember(std::size_t run, std::uint32_t member, RegularFile& file,
                                    bool waitForDescriptor)
{
    const FileStamp& stamp = m_files.records()[m_runs[run].begin + member].stamp;
    const std::string path = pathOf(run, member);
    for (int attempt = 0;; ++attempt) {
        if (file.open(path, stamp))
            return true;
        if (!file.outOfDescriptors())
            break;
        // Other readers hold the descriptors; they give them back within one comparison. Once
        // a reader has waited in vain (the whole system is short), the others do not wait long.
        if (!waitForDescriptor)
            return false;
        const int retries = m_descriptorsExhausted.load() ? ShortRetries : DescriptorRetries;
        if (attempt >= retries || cancelled()) {
            m_descriptorsExhausted.store(true);
            break;
        }
        std::this_thread::sleep_for(DescriptorRetryPause);
    }
    if (!cancelled())
        noteFailure(run, member, file);
    return false;
}

void ContentPartitioner::noteFailure(std::size_t run, std::uint32_t member, const RegularFile& file)
{
    if (file.changed())
        note(run, member, ScanProblem::Kind::Changed);
    else
        note(run, member, problemFromError({}, file.error()).kind, file.error());
}

void ContentPartitioner::note(std::size_t run, std::uint32_t member, ScanProblem::Kind kind, int error)
{
    ScanProblem problem;
    problem.path = pathOf(run, member);
    problem.kind = kind;
    problem.error = kind == ScanProblem::Kind::Unreadable ? error : 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_problems.push_back({m_runs[run].begin + member, std::move(problem)});
}

ScanProblems ContentPartitioner::problems()
{
    std::vector<Noted> noted;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        noted = m_problems;
    }
    // A file is named once, for the first thing that went wrong with it.
    std::stable_sort(noted.begin(), noted.end(),
                     [](const Noted& a, const Noted& b) { return a.position < b.position; });
    ScanProblems out;
    for (std::size_t i = 0; i < noted.size(); ++i)
        if (i == 0 || noted[i].position != noted[i - 1].position)
            out.push_back(std::move(noted[i].problem));
    return out;
}

void ContentPartitioner::runWhole(std::size_t run, Scratch& scratch)
{
    const std::uint32_t count = m_runs[run].count;
    Classes classes;
    if (m_method == Method::Crc32) {
        if (scratch.crcBuffer.size() < CrcBufferBytes)
            scratch.crcBuffer.resize(CrcBufferBytes);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> crcs; // (crc, member)
        crcs.reserve(count);
        for (std::uint32_t m = 0; m < count; ++m) {
            if (cancelled())
                return;
            RegularFile file;
            if (!openMember(run, m, file))
                continue;
            const auto crc = CrcCtrl::fileCrc32(file, scratch.crcBuffer, m_stopTest);
            if (crc)
                countRead(static_cast<std::int64_t>(file.size()));
            if (crc && file.unchanged())
                crcs.emplace_back(*crc, m);
            else if (!cancelled())
                crc ? note(run, m, ScanProblem::Kind::Changed) : noteFailure(run, m, file);
        }
        // At most 32 files: a quadratic grouping is cheapest.
        std::vector<bool> used(crcs.size(), false);
        for (std::size_t i = 0; i < crcs.size(); ++i) {
            if (used[i])
                continue;
            std::vector<std::uint32_t> cls{crcs[i].second};
            for (std::size_t j = i + 1; j < crcs.size(); ++j) {
                if (!used[j] && crcs[j].first == crcs[i].first) {
                    used[j] = true;
                    cls.push_back(crcs[j].second);
                }
            }
            if (cls.size() >= 2)
                classes.push_back(std::move(cls));
        }
    } else {
        std::vector<std::uint32_t> members(count);
        for (std::uint32_t m = 0; m < count; ++m)
            members[m] = m;
        classes = lockStep(run, members, scratch);
        if (cancelled())
            return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_state[run].result.classes = std::move(classes);
    }
    finish(run);
}

void ContentPartitioner::runSlice(const Task& task, Scratch& scratch)
{
    LargeRun& state = *m_state[task.run].large;
    const bool crc = m_method == Method::Crc32;
    if (crc && scratch.crcBuffer.size() < CrcBufferBytes)
        scratch.crcBuffer.resize(CrcBufferBytes);
    char* const prefix = scratch.prefix.get(PrefixBytes);
    for (std::uint32_t m = task.begin; m < task.end; ++m) {
        if (cancelled())
            return;
        RegularFile file;
        if (!openMember(task.run, m, file))
            continue;
        if (crc) {
            const auto value = CrcCtrl::fileCrc32(file, scratch.crcBuffer, m_stopTest);
            if (value)
                countRead(static_cast<std::int64_t>(file.size()));
            if (value && file.unchanged()) {
                state.crcs[m] = *value;
                state.readable[m] = 1;
            } else if (!cancelled()) {
                value ? note(task.run, m, ScanProblem::Kind::Changed) : noteFailure(task.run, m, file);
            }
        } else {
            const std::int64_t n = file.readAt(0, prefix, PrefixBytes);
            if (n < 0) {
                noteFailure(task.run, m, file);
                continue;
            }
            countRead(n);
            state.crcs[m] = libdeflate_crc32(0, prefix, static_cast<std::size_t>(n));
            state.lengths[m] = file.size();
            state.readable[m] = 1;
        }
    }
    sliceDone(task.run);
}

void ContentPartitioner::sliceDone(std::size_t run)
{
    RunState& runState = m_state[run];
    if (runState.pending.fetch_sub(1) != 1)
        return;
    LargeRun& state = *runState.large;
    // The last slice of the run: every probe is in. Group the readable members by their key
    // (length and prefix CRC, or the whole-file CRC), keeping run order.
    std::unordered_map<std::pair<std::uint64_t, std::uint32_t>, std::uint32_t, KeyHash> bucketOf;
    Classes buckets;
    const std::uint32_t count = m_runs[run].count;
    for (std::uint32_t m = 0; m < count; ++m) {
        if (!state.readable[m])
            continue;
        const auto key = std::make_pair(m_method == Method::Crc32 ? 0 : state.lengths[m], state.crcs[m]);
        const auto [it, inserted] = bucketOf.emplace(key, static_cast<std::uint32_t>(buckets.size()));
        if (inserted)
            buckets.push_back({m});
        else
            buckets[it->second].push_back(m);
    }
    runState.large.reset();
    buckets.erase(std::remove_if(buckets.begin(), buckets.end(), [](const auto& b) { return b.size() < 2; }),
                  buckets.end());
    if (m_method == Method::Crc32 || buckets.empty()) {
        // Equal CRC texts are the whole test of the CRC method; buckets come in order of their
        // first member already.
        if (m_method == Method::Crc32) {
            std::lock_guard<std::mutex> lock(m_mutex);
            runState.result.classes = std::move(buckets);
        }
        finish(run);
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
    runState.pending.store(static_cast<int>(tasks.size()));
    push(std::move(tasks));
}

void ContentPartitioner::runBucket(const Task& task, Scratch& scratch)
{
    Classes classes = task.members.size() <= LockStepMax ? lockStep(task.run, task.members, scratch)
                                                         : hashThenVerify(task.run, task.members, scratch);
    if (cancelled())
        return;
    RunState& state = m_state[task.run];
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& c : classes)
            state.result.classes.push_back(std::move(c));
    }
    if (state.pending.fetch_sub(1) == 1)
        finish(task.run);
}

void ContentPartitioner::finish(std::size_t run)
{
    RunState& state = m_state[run];
    RunClasses result;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        result.classes = std::move(state.result.classes);
    }
    sortByFirstMember(result.classes);
    result.versions.reserve(result.classes.size());
    for (const auto& cls : result.classes) {
        std::vector<std::string> versions;
        versions.reserve(cls.size());
        for (std::uint32_t m : cls) {
            const std::string path = pathOf(run, m);
            versions.push_back(hasVersionExtension(path) ? GetFileVersion(path) : std::string("N/A"));
        }
        result.versions.push_back(std::move(versions));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        state.result = std::move(result);
        state.ready = true;
    }
    // The caller polls (waitFor with a short timeout) instead of being woken for every run:
    // on a machine with few cores a wake-up per run would cost a context switch each. Only the
    // last run wakes it, so the stage ends without delay.
    if (run + 1 == m_runs.size())
        m_ready.notify_all();
}

Classes ContentPartitioner::lockStep(std::size_t run, const std::vector<std::uint32_t>& members,
                                     Scratch& scratch)
{
    const std::size_t k = members.size();
    scratch.files.clear();
    scratch.files.resize(k);
    scratch.lengths.assign(k, 0);
    std::vector<std::uint32_t> alive;
    alive.reserve(k);
    for (std::size_t l = 0; l < k; ++l) {
        if (openMember(run, members[l], scratch.files[l], false)) {
            alive.push_back(static_cast<std::uint32_t>(l));
        } else if (scratch.files[l].outOfDescriptors()) {
            // The process is short of descriptors (other threads hold theirs): compare with
            // at most two files open instead of calling this file unreadable.
            scratch.files.clear();
            return hashThenVerify(run, members, scratch);
        }
    }
    Classes finished;
    if (alive.size() >= 2) {
        const std::size_t cap =
            std::clamp<std::size_t>((LockStepBudget / k) & ~(PrefixBytes - 1), PrefixBytes, MaxChunk);
        char* const base = scratch.chunks.get(cap * k);
        Classes active{std::move(alive)};
        std::uint64_t offset = 0;
        std::size_t chunk = PrefixBytes;
        while (!active.empty()) {
            if (cancelled())
                return {};
            Classes next;
            for (const auto& cls : active) {
                for (std::uint32_t l : cls) {
                    scratch.lengths[l] = scratch.files[l].readAt(offset, base + l * cap, chunk);
                    countRead(scratch.lengths[l]);
                }
                // Split the class by the bytes just read; a file that fails to read leaves it.
                Classes subs;
                for (std::uint32_t l : cls) {
                    const std::int64_t n = scratch.lengths[l];
                    if (n < 0) {
                        noteFailure(run, members[l], scratch.files[l]);
                        continue;
                    }
                    bool placed = false;
                    for (auto& s : subs) {
                        const std::uint32_t r = s[0];
                        if (scratch.lengths[r] == n &&
                            std::memcmp(base + r * cap, base + l * cap, static_cast<std::size_t>(n)) == 0) {
                            s.push_back(l);
                            placed = true;
                            break;
                        }
                    }
                    if (!placed)
                        subs.push_back({l});
                }
                for (auto& s : subs) {
                    if (s.size() < 2)
                        continue;
                    if (static_cast<std::size_t>(scratch.lengths[s[0]]) < chunk)
                        finished.push_back(std::move(s)); // every member reached its end here
                    else
                        next.push_back(std::move(s));
                }
            }
            active = std::move(next);
            offset += chunk;
            chunk = cap;
        }
    }
    // A file written while it was read may have matched with bytes it no longer holds.
    Classes checked;
    for (auto& cls : finished) {
        std::vector<std::uint32_t> kept;
        for (std::uint32_t l : cls) {
            if (scratch.files[l].unchanged())
                kept.push_back(members[l]);
            else
                note(run, members[l], ScanProblem::Kind::Changed);
        }
        if (kept.size() >= 2)
            checked.push_back(std::move(kept));
    }
    scratch.files.clear();
    sortByFirstMember(checked);
    return checked;
}

int ContentPartitioner::compareFiles(std::size_t run, std::uint32_t first, std::uint32_t second,
                                     Scratch& scratch)
{
    // CompareFiles with a cancel test between chunks, so that two huge files do not hold up
    // the end of a cancelled stage.
    RegularFile a, b;
    if (!openMember(run, first, a))
        return -2;
    if (!openMember(run, second, b))
        return -1;
    if (a.size() != b.size())
        return 0;
    char* const bufA = scratch.chunks.get(2 * MaxChunk);
    char* const bufB = bufA + MaxChunk;
    for (std::uint64_t offset = 0;; offset += MaxChunk) {
        if (cancelled())
            return -1;
        const std::int64_t ra = a.readAt(offset, bufA, MaxChunk);
        const std::int64_t rb = b.readAt(offset, bufB, MaxChunk);
        if (ra < 0) {
            noteFailure(run, first, a);
            return -2;
        }
        if (rb < 0) {
            noteFailure(run, second, b);
            return -1;
        }
        countRead(ra + rb);
        if (ra != rb || std::memcmp(bufA, bufB, static_cast<std::size_t>(ra)) != 0)
            return 0;
        if (static_cast<std::size_t>(ra) < MaxChunk) {
            if (!a.unchanged()) {
                note(run, first, ScanProblem::Kind::Changed);
                return -2;
            }
            if (!b.unchanged()) {
                note(run, second, ScanProblem::Kind::Changed);
                return -1;
            }
            return 1;
        }
    }
}

Classes ContentPartitioner::hashThenVerify(std::size_t run, const std::vector<std::uint32_t>& members,
                                           Scratch& scratch)
{
    if (scratch.crcBuffer.size() < CrcBufferBytes)
        scratch.crcBuffer.resize(CrcBufferBytes);
    std::unordered_map<std::pair<std::uint64_t, std::uint32_t>, std::uint32_t, KeyHash> bucketOf;
    Classes buckets;
    for (std::uint32_t m : members) {
        if (cancelled())
            return {};
        RegularFile file;
        if (!openMember(run, m, file))
            continue;
        const auto crc = CrcCtrl::fileCrc32(file, scratch.crcBuffer, m_stopTest);
        if (!crc) {
            if (!cancelled())
                noteFailure(run, m, file);
            continue;
        }
        countRead(static_cast<std::int64_t>(file.size()));
        const auto [it, inserted] =
            bucketOf.emplace(std::make_pair(file.size(), *crc), static_cast<std::uint32_t>(buckets.size()));
        if (inserted)
            buckets.push_back({m});
        else
            buckets[it->second].push_back(m);
    }
    // The hash only proposes; each member is compared byte for byte with a class's first file.
    Classes result;
    for (const auto& bucket : buckets) {
        if (bucket.size() < 2)
            continue;
        Classes subs;
        std::vector<bool> deadRep; // the class's first file can no longer be read
        for (std::uint32_t m : bucket) {
            if (cancelled())
                return {};
            bool placed = false, failed = false;
            for (std::size_t s = 0; s < subs.size() && !placed && !failed; ++s) {
                if (deadRep[s])
                    continue;
                const int same = compareFiles(run, subs[s][0], m, scratch);
                if (same == 1) {
                    subs[s].push_back(m);
                    placed = true;
                } else if (same == -1) {
                    failed = true;
                } else if (same == -2) {
                    deadRep[s] = true;
                    subs[s].erase(subs[s].begin()); // its other members stay equal to each other
                }
            }
            if (!placed && !failed) {
                subs.push_back({m});
                deadRep.push_back(false);
            }
        }
        for (auto& s : subs) {
            if (s.size() >= 2)
                result.push_back(std::move(s));
        }
    }
    sortByFirstMember(result);
    return result;
}

} // namespace twh
