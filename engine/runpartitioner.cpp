// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/runpartitioner.h"

#include "engine/crcctrl.h"
#include "engine/searchengine.h"

#include <libdeflate.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>

namespace twh {

namespace {

// Buffer bytes per thread for lock-step reads: two files read 128 KiB at a time, more files
// less each. Every reader keeps its buffer for the stage, so this is paid once per reader.
constexpr std::size_t LockStepBudget = 256 * 1024;
constexpr std::size_t MaxChunk = 128 * 1024;
constexpr std::size_t CrcBufferBytes = 128 * 1024;
// Files of this size or more have their last 4 KiB compared right after their first.
constexpr std::uint64_t SuffixMin = 64 * 1024;
// Groups of files of this size or more go on as pieces of their own once a run has split.
constexpr std::uint64_t HandOverMin = 1024 * 1024;
// A reader short of a descriptor tries again this often before it gives the file up.
constexpr int DescriptorRetries = 500;
constexpr int ShortRetries = 5;
constexpr auto DescriptorRetryPause = std::chrono::milliseconds(2);

void sortByFirstMember(RunClassList& classes)
{
    std::sort(
        classes.begin(), classes.end(),
        [](const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) { return a[0] < b[0]; });
}

// Groups members by key (a length, or a length mixed with a CRC, and a CRC): the groups of two
// or more members, each in member order, ordered by their first member. Members may be added in
// any order. O(n log n) in one array of 16 bytes a member: a large run's probes hold few equal
// keys, and a hash table of groups would cost a node and a group's own heap block for every
// distinct key (about 100 bytes a file).
class Bucketer {
public:
    void reserve(std::size_t n) { m_keyed.reserve(n); }
    void add(std::pair<std::uint64_t, std::uint32_t> key, std::uint32_t member)
    {
        m_keyed.push_back({key.first, key.second, member});
    }
    RunClassList take()
    {
        std::sort(m_keyed.begin(), m_keyed.end(), [](const Keyed& a, const Keyed& b) {
            return std::tie(a.length, a.crc, a.member) < std::tie(b.length, b.crc, b.member);
        });
        RunClassList buckets;
        for (std::size_t i = 0; i < m_keyed.size();) {
            std::size_t j = i + 1;
            while (j < m_keyed.size() && m_keyed[j].length == m_keyed[i].length &&
                   m_keyed[j].crc == m_keyed[i].crc)
                ++j;
            if (j - i >= 2) {
                std::vector<std::uint32_t>& bucket = buckets.emplace_back();
                bucket.reserve(j - i);
                for (std::size_t k = i; k < j; ++k)
                    bucket.push_back(m_keyed[k].member);
            }
            i = j;
        }
        m_keyed.clear();
        m_keyed.shrink_to_fit();
        sortByFirstMember(buckets);
        return buckets;
    }

private:
    struct Keyed {
        std::uint64_t length;
        std::uint32_t crc;
        std::uint32_t member;
    };
    std::vector<Keyed> m_keyed;
};

// Counts the bytes read for the progress bar.
class CountingReader final : public ByteReader {
public:
    CountingReader(ByteReader& inner, PartitionShared& shared) : m_inner(inner), m_shared(shared) {}
    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
    {
        const std::int64_t n = m_inner.readAt(offset, buffer, length);
        m_shared.countRead(n);
        return n;
    }
    int lastError() const override { return m_inner.lastError(); }

private:
    ByteReader& m_inner;
    PartitionShared& m_shared;
};

} // namespace

void PartitionShared::note(std::size_t position, ScanProblem problem)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_problems.push_back({position, std::move(problem)});
}

ScanProblems PartitionShared::problems() const
{
    std::vector<Noted> noted;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        noted = m_problems;
    }
    std::stable_sort(noted.begin(), noted.end(),
                     [](const Noted& a, const Noted& b) { return a.position < b.position; });
    ScanProblems out;
    for (std::size_t i = 0; i < noted.size(); ++i)
        if (i == 0 || noted[i].position != noted[i - 1].position)
            out.push_back(std::move(noted[i].problem));
    return out;
}

RunPartitioner::RunPartitioner(const FileTable& files, Method method, FileSource& source,
                               PartitionShared& shared)
    : m_files(files), m_method(method), m_source(source), m_shared(shared),
      m_keepGoing([this] { return !cancelled(); }), m_stopTest([this] { return cancelled(); })
{
}

std::string RunPartitioner::pathOf(const ContentRun& run, std::uint32_t member) const
{
    const FileRecord& rec = m_files.records()[run.begin + member];
    return m_files.folders()->path(rec.folder) + rec.name;
}

std::unique_ptr<SourceFile> RunPartitioner::openMember(const ContentRun& run, std::uint32_t member,
                                                       OpenFailure& failure, bool waitForDescriptor)
{
    for (int attempt = 0;; ++attempt) {
        failure = {};
        if (auto file = m_source.open(m_files, run.begin + member, failure))
            return file;
        if (!failure.outOfDescriptors)
            break;
        // Other readers hold the descriptors; they give them back within one comparison. Once
        // a reader has waited in vain (the whole system is short), the others do not wait long.
        if (!waitForDescriptor)
            return nullptr;
        const int retries = m_shared.descriptorsExhausted.load() ? ShortRetries : DescriptorRetries;
        if (attempt >= retries || cancelled()) {
            m_shared.descriptorsExhausted.store(true);
            break;
        }
        std::this_thread::sleep_for(DescriptorRetryPause);
    }
    if (!cancelled())
        noteFailure(run, member, failure);
    return nullptr;
}

void RunPartitioner::note(const ContentRun& run, std::uint32_t member, ScanProblem::Kind kind, int error)
{
    ScanProblem problem;
    problem.path = pathOf(run, member);
    problem.kind = kind;
    problem.error = kind == ScanProblem::Kind::Unreadable ? error : 0;
    m_shared.note(run.begin + member, std::move(problem));
}

void RunPartitioner::noteFailure(const ContentRun& run, std::uint32_t member, const OpenFailure& failure)
{
    if (failure.changed)
        note(run, member, ScanProblem::Kind::Changed);
    else
        note(run, member, problemFromError({}, failure.error).kind, failure.error);
}

void RunPartitioner::noteReadFailure(const ContentRun& run, std::uint32_t member, const SourceFile& file)
{
    OpenFailure failure;
    failure.error = file.lastError();
    noteFailure(run, member, failure);
}

std::optional<std::uint32_t> RunPartitioner::wholeCrc(const ContentRun& run, std::uint32_t member)
{
    if (const auto known = m_source.knownCrc32(m_files, run.begin + member)) {
        m_shared.countRead(static_cast<std::int64_t>(m_files.records()[run.begin + member].size));
        return known;
    }
    OpenFailure failure;
    const auto file = openMember(run, member, failure);
    if (!file)
        return std::nullopt;
    if (m_crcBuffer.size() < CrcBufferBytes)
        m_crcBuffer.resize(CrcBufferBytes);
    const auto crc = CrcCtrl::fileCrc32(*file, m_crcBuffer, m_stopTest);
    if (!crc) {
        if (!cancelled())
            noteReadFailure(run, member, *file);
        return std::nullopt;
    }
    m_shared.countRead(static_cast<std::int64_t>(file->size()));
    if (!file->unchanged()) {
        if (!cancelled())
            note(run, member, ScanProblem::Kind::Changed);
        return std::nullopt;
    }
    file->completed();
    return crc;
}

std::optional<RunPartitioner::Split> RunPartitioner::wholeRun(const ContentRun& run)
{
    if (m_method != Method::Crc32) {
        std::vector<std::uint32_t> members(run.count);
        for (std::uint32_t m = 0; m < run.count; ++m)
            members[m] = m;
        Split split = lockStep(run, members, Resume::MayHandOver);
        if (cancelled())
            return std::nullopt;
        return split;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> crcs; // (crc, member)
    crcs.reserve(run.count);
    for (std::uint32_t m = 0; m < run.count; ++m) {
        if (cancelled())
            return std::nullopt;
        if (const auto crc = wholeCrc(run, m))
            crcs.emplace_back(*crc, m);
    }
    if (cancelled())
        return std::nullopt;
    // At most 32 files: a quadratic grouping is cheapest.
    RunClassList classes;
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
    return Split{std::move(classes), {}};
}

bool RunPartitioner::probe(const ContentRun& run, std::uint32_t begin, std::uint32_t end, RunProbes& probes)
{
    char* const prefix = m_chunks.get(PrefixBytes);
    for (std::uint32_t m = begin; m < end; ++m) {
        if (cancelled())
            return false;
        if (m_method == Method::Crc32) {
            if (const auto crc = wholeCrc(run, m)) {
                probes.crcs[m] = *crc;
                probes.readable[m] = 1;
            }
            continue;
        }
        OpenFailure failure;
        const auto file = openMember(run, m, failure);
        if (!file)
            continue;
        const std::int64_t n = file->readAt(0, prefix, PrefixBytes);
        if (n < 0) {
            noteReadFailure(run, m, *file);
            continue;
        }
        m_shared.countRead(n);
        probes.crcs[m] = libdeflate_crc32(0, prefix, static_cast<std::size_t>(n));
        probes.lengths[m] = file->size();
        if (file->size() >= SuffixMin) {
            // The last 4 KiB too: files that differ only near their end fall into buckets of
            // their own. Equal files get equal keys, whatever the mix.
            const std::int64_t t = file->readAt(file->size() - PrefixBytes, prefix, PrefixBytes);
            if (t < 0) {
                noteReadFailure(run, m, *file);
                continue;
            }
            m_shared.countRead(t);
            const std::uint64_t tail = libdeflate_crc32(0, prefix, static_cast<std::size_t>(t));
            probes.lengths[m] ^= tail << 32 | tail;
        }
        probes.readable[m] = 1;
    }
    return !cancelled();
}

RunClassList RunPartitioner::buckets(const RunProbes& probes, Method method)
{
    Bucketer bucketer;
    const auto count = static_cast<std::uint32_t>(probes.readable.size());
    bucketer.reserve(count);
    for (std::uint32_t m = 0; m < count; ++m)
        if (probes.readable[m])
            bucketer.add({method == Method::Crc32 ? 0 : probes.lengths[m], probes.crcs[m]}, m);
    return bucketer.take();
}

std::optional<RunPartitioner::Split>
RunPartitioner::classesOf(const ContentRun& run, const std::vector<std::uint32_t>& members, Resume resume)
{
    Split split = members.size() <= LockStepMax ? lockStep(run, members, resume)
                                                : Split{hashThenVerify(run, members), {}};
    if (cancelled())
        return std::nullopt;
    return split;
}

RunPartitioner::Split RunPartitioner::lockStep(const ContentRun& run,
                                               const std::vector<std::uint32_t>& members, Resume resume)
{
    const std::size_t k = members.size();
    std::vector<std::unique_ptr<SourceFile>> files(k);
    std::vector<std::uint32_t> alive; // indexes into members
    alive.reserve(k);
    for (std::size_t l = 0; l < k; ++l) {
        OpenFailure failure;
        files[l] = openMember(run, members[l], failure, false);
        if (files[l]) {
            alive.push_back(static_cast<std::uint32_t>(l));
        } else if (failure.outOfDescriptors) {
            // The process is short of descriptors (other threads hold theirs): compare with
            // at most two files open instead of calling this file unreadable.
            files.clear();
            return {hashThenVerify(run, members), {}};
        }
    }
    if (alive.size() < 2)
        return {};
    std::vector<CountingReader> counting;
    counting.reserve(alive.size());
    for (std::uint32_t l : alive)
        counting.emplace_back(*files[l], m_shared);

    // Groups of indexes into `alive` still equal; each pass compares a range of every group.
    RunClassList groups(1);
    for (std::uint32_t i = 0; i < alive.size(); ++i)
        groups[0].push_back(i);
    RunClassList ended; // equal to their end
    std::vector<ByteReader*> subset;
    std::vector<std::uint32_t> failed;
    const auto pass = [&](std::uint64_t start, std::uint64_t length, std::size_t firstChunk) {
        RunClassList going;
        for (const auto& group : groups) {
            subset.clear();
            for (std::uint32_t i : group)
                subset.push_back(&counting[i]);
            LockStepPlan plan;
            plan.budget = LockStepBudget;
            plan.firstChunk = firstChunk;
            plan.minChunk = PrefixBytes;
            plan.maxChunk = MaxChunk;
            plan.growChunk = true;
            plan.start = start;
            plan.length = length;
            plan.keepGoing = m_keepGoing;
            const LockStepOutcome out = compareInLockStep(subset, plan, m_chunks);
            if (out.cancelled)
                return false;
            for (std::uint32_t f : out.failed)
                failed.push_back(group[f]);
            for (const auto* list : {&out.classes, &out.going}) {
                for (const auto& cls : *list) {
                    std::vector<std::uint32_t> mapped;
                    mapped.reserve(cls.size());
                    for (std::uint32_t f : cls)
                        mapped.push_back(group[f]);
                    (list == &out.classes ? ended : going).push_back(std::move(mapped));
                }
            }
        }
        groups = std::move(going);
        return true;
    };
    const std::uint64_t size = m_files.records()[run.begin].size;
    Split split;
    // A pass is false only on a cancel, which is tested below.
    if (resume == Resume::AfterHeadAndTail) {
        // From the start again (4 KiB read twice): a handle's reads then cover its file in
        // order, as a source that digests what it sees needs before completed().
        pass(0, UINT64_MAX, PrefixBytes);
    } else if (size >= SuffixMin) {
        // Files that differ near their end are told apart by two small reads, before the rest.
        if (pass(0, PrefixBytes, PrefixBytes) && pass(size - PrefixBytes, PrefixBytes, PrefixBytes)) {
            if (resume == Resume::MayHandOver && groups.size() >= 2 && size >= HandOverMin) {
                // The groups go on apart, each on whichever reader is free.
                for (const auto& group : groups) {
                    std::vector<std::uint32_t> m;
                    m.reserve(group.size());
                    for (std::uint32_t i : group)
                        m.push_back(members[alive[i]]);
                    split.handOver.push_back(std::move(m));
                }
                groups.clear();
            } else {
                pass(PrefixBytes, UINT64_MAX, 0);
            }
        }
    } else {
        pass(0, UINT64_MAX, PrefixBytes);
    }
    if (cancelled())
        return {};
    std::sort(failed.begin(), failed.end());
    for (std::uint32_t i : failed)
        noteReadFailure(run, members[alive[i]], *files[alive[i]]);
    // A file written while it was read may have matched with bytes it no longer holds.
    for (const auto& cls : ended) {
        std::vector<std::uint32_t> kept;
        for (std::uint32_t i : cls) {
            SourceFile& file = *files[alive[i]];
            if (file.unchanged()) {
                file.completed();
                kept.push_back(members[alive[i]]);
            } else {
                note(run, members[alive[i]], ScanProblem::Kind::Changed);
            }
        }
        if (kept.size() >= 2)
            split.classes.push_back(std::move(kept));
    }
    sortByFirstMember(split.classes);
    return split;
}

int RunPartitioner::compareMembers(const ContentRun& run, std::uint32_t first, std::uint32_t second)
{
    OpenFailure failure;
    const auto a = openMember(run, first, failure);
    if (!a)
        return -2;
    const auto b = openMember(run, second, failure);
    if (!b)
        return -1;
    if (a->size() != b->size())
        return 0;
    CountingReader ca(*a, m_shared), cb(*b, m_shared);
    const int same = compareTwo(ca, cb, m_chunks, m_keepGoing);
    if (same == -3)
        return -1; // cancelled: the caller stops
    if (same == -1) {
        noteReadFailure(run, first, *a);
        return -2;
    }
    if (same == -2) {
        noteReadFailure(run, second, *b);
        return -1;
    }
    if (same == 0)
        return 0;
    if (!a->unchanged()) {
        note(run, first, ScanProblem::Kind::Changed);
        return -2;
    }
    if (!b->unchanged()) {
        note(run, second, ScanProblem::Kind::Changed);
        return -1;
    }
    return 1; // both were completed by the hash read before this comparison
}

RunClassList RunPartitioner::hashThenVerify(const ContentRun& run, const std::vector<std::uint32_t>& members)
{
    if (m_crcBuffer.size() < CrcBufferBytes)
        m_crcBuffer.resize(CrcBufferBytes);
    Bucketer bucketer;
    bucketer.reserve(members.size());
    for (std::uint32_t m : members) {
        if (cancelled())
            return {};
        OpenFailure failure;
        const auto file = openMember(run, m, failure);
        if (!file)
            continue;
        const auto crc = CrcCtrl::fileCrc32(*file, m_crcBuffer, m_stopTest);
        if (!crc) {
            if (!cancelled())
                noteReadFailure(run, m, *file);
            continue;
        }
        m_shared.countRead(static_cast<std::int64_t>(file->size()));
        if (file->unchanged())
            file->completed();
        bucketer.add({file->size(), *crc}, m);
    }
    // The hash only proposes; each member is compared byte for byte with a class's first file.
    RunClassList result;
    for (const auto& bucket : bucketer.take()) {
        RunClassList subs;
        std::vector<bool> deadRep; // the class's first file can no longer be read
        for (std::uint32_t m : bucket) {
            if (cancelled())
                return {};
            bool placed = false, failed = false;
            for (std::size_t s = 0; s < subs.size() && !placed && !failed; ++s) {
                if (deadRep[s])
                    continue;
                const int same = compareMembers(run, subs[s][0], m);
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

std::vector<std::vector<std::string>> RunPartitioner::versionsOf(const ContentRun& run,
                                                                 const RunClassList& classes) const
{
    std::vector<std::vector<std::string>> versions;
    versions.reserve(classes.size());
    for (const auto& cls : classes) {
        std::vector<std::string> v;
        v.reserve(cls.size());
        for (std::uint32_t m : cls) {
            const FileRecord& rec = m_files.records()[run.begin + m];
            v.push_back(storedFileVersion(m_files.folders()->path(rec.folder), rec.name));
        }
        versions.push_back(std::move(v));
    }
    return versions;
}

} // namespace twh
