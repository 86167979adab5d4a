// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filesource.h"
#include "engine/filetable.h"
#include "engine/scanhost.h"
#include "engine/scanproblem.h"
#include "engine/searchoptions.h"
#include "platform/bytecompare.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace twh {

// A run of files of equal size: FileTable records [begin, begin + count).
struct ContentRun {
    std::size_t begin = 0;
    std::uint32_t count = 0;
};

// Classes of identical files: indexes into a run (0-based), each class in run order, the
// classes ordered by their first member.
using RunClassList = std::vector<std::vector<std::uint32_t>>;

// What the readers of one stage share: the cancel test, the bytes read (for the progress bar),
// the problems noted and the want of descriptors. Thread-safe.
class PartitionShared {
public:
    explicit PartitionShared(const ScanHost& host) : m_host(host) {}

    bool cancelled() const { return m_host.cancelRequested() || m_stop.load(std::memory_order_relaxed); }
    void stop() { m_stop.store(true); }

    void countRead(std::int64_t bytes)
    {
        if (bytes > 0)
            m_bytesRead.fetch_add(bytes, std::memory_order_relaxed);
    }
    std::int64_t bytesRead() const { return m_bytesRead.load(std::memory_order_relaxed); }

    // Set once a reader waited in vain for a descriptor: the others then wait only briefly.
    std::atomic<bool> descriptorsExhausted{false};

    void note(std::size_t position, ScanProblem problem);
    // The problems in table order, each file once, for the first thing that went wrong with it.
    ScanProblems problems() const;

private:
    const ScanHost& m_host;
    std::atomic<bool> m_stop{false};
    std::atomic<std::int64_t> m_bytesRead{0};
    struct Noted {
        std::size_t position; // in the FileTable, 0-based
        ScanProblem problem;
    };
    mutable std::mutex m_mutex;
    std::vector<Noted> m_problems; // under m_mutex
};

// What the probe of a large run keeps per member: readable, length and a CRC (of the first
// 4 KiB for "Byte to Byte", of the whole file for CRC32); for files of 64 KiB or more the
// length is mixed with the CRC of the last 4 KiB. A few bytes per file.
struct RunProbes {
    explicit RunProbes(std::uint32_t count) : readable(count, 0), lengths(count, 0), crcs(count, 0) {}
    std::vector<std::uint8_t> readable;
    std::vector<std::uint64_t> lengths;
    std::vector<std::uint32_t> crcs;
};

// Splits runs of equal size into classes of identical files, on the calling thread alone: one
// per reader thread, which the scheduler (ReaderScheduler) hands the pieces of work. Every byte
// comes from the FileSource; every open is checked against the record's stamp and every class
// that was read to its end is checked again for a change, so a file replaced or written during
// the scan joins no class and is noted as a problem, as is a file that cannot be read.
//
// Byte equality and CRC equality are equivalences, so the classes are exactly the groups that
// comparing every pair of a run would give. "Byte to Byte" never trusts a hash: a CRC only
// proposes candidates, and every class ends on a byte comparison of every byte.
class RunPartitioner {
public:
    RunPartitioner(const FileTable& files, Method method, FileSource& source, PartitionShared& shared);

    // The threshold of the steps: runs and classes of at most this many files are compared in
    // lock-step; larger runs are probed and bucketed first, larger classes hashed then verified.
    static constexpr std::uint32_t LockStepMax = 32;
    static constexpr std::size_t PrefixBytes = 4096;

    // What a comparison found: classes of identical files, and groups of files whose first and
    // last 4 KiB are equal, handed back to be compared on as pieces of their own (classesOf
    // with Resume::AfterHeadAndTail), so the groups of one run spread over the readers.
    struct Split {
        RunClassList classes;
        RunClassList handOver;
    };
    enum class Resume : std::uint8_t {
        MayHandOver,      // from the start; large files that split may be handed over
        AfterHeadAndTail, // a handed-over group: its last 4 KiB are known equal
    };

    // The classes of a small run (at most LockStepMax files): a lock-step comparison for "Byte
    // to Byte" (cost: each byte of each file read once, only while it has a partner; files of
    // 64 KiB or more compare their last 4 KiB right after the first), one CRC per file and a
    // quadratic grouping for CRC32. nullopt on a cancel.
    std::optional<Split> wholeRun(const ContentRun& run);

    // The probe of members [begin, end) of a large run into `probes`: the first 4 KiB and its
    // CRC ("Byte to Byte"; one open and one read per file, two from 64 KiB on: the last 4 KiB
    // too) or the whole file's CRC (CRC32). False on a cancel.
    bool probe(const ContentRun& run, std::uint32_t begin, std::uint32_t end, RunProbes& probes);

    // The buckets of a probed run: readable members of equal length and CRC, two or more each,
    // in run order. O(n log n) in 16 bytes a member. For CRC32 the buckets are the classes.
    static RunClassList buckets(const RunProbes& probes, Method method);

    // The classes of one bucket of "Byte to Byte": lock-step for at most LockStepMax members,
    // else hashThenVerify. nullopt on a cancel.
    std::optional<Split> classesOf(const ContentRun& run, const std::vector<std::uint32_t>& members,
                                   Resume resume = Resume::MayHandOver);

    // The version of each member of each class as storedFileVersion gives it: empty but for
    // .exe, .dll and .ocx files with a version resource.
    std::vector<std::vector<std::string>> versionsOf(const ContentRun& run,
                                                     const RunClassList& classes) const;

private:
    // Lock-step comparison of a few files: each chunk of each file read once and compared with
    // memcmp against the others still equal (compareInLockStep), the read size growing as files
    // split off (256 KiB shared by the files still read, 4 to 128 KiB each). Files of 64 KiB or
    // more compare their first 4 KiB, then their last, then the rest. Opens them all at once;
    // short of descriptors it falls back to hashThenVerify, which holds two at a time.
    Split lockStep(const ContentRun& run, const std::vector<std::uint32_t>& members, Resume resume);
    // For larger sets: a CRC of each whole file (one read each), then each member compared byte
    // for byte with the first file of its CRC bucket's classes. Two files open at a time.
    RunClassList hashThenVerify(const ContentRun& run, const std::vector<std::uint32_t>& members);
    // compareTwo of two members with the cancel test: 1 same, 0 different, -1 when the second
    // cannot be read, -2 when the first cannot.
    int compareMembers(const ContentRun& run, std::uint32_t first, std::uint32_t second);
    // The CRC-32 of a whole file, or nullopt (noted as a problem unless cancelled).
    std::optional<std::uint32_t> wholeCrc(const ContentRun& run, std::uint32_t member);

    // Opens a member, checking it against the walk's stamp; a failure is noted as a problem,
    // except a want of descriptors when `waitForDescriptor` is false (the caller falls back).
    std::unique_ptr<SourceFile> openMember(const ContentRun& run, std::uint32_t member, OpenFailure& failure,
                                           bool waitForDescriptor = true);
    void note(const ContentRun& run, std::uint32_t member, ScanProblem::Kind kind, int error = 0);
    void noteFailure(const ContentRun& run, std::uint32_t member, const OpenFailure& failure);
    void noteReadFailure(const ContentRun& run, std::uint32_t member, const SourceFile& file);
    std::string pathOf(const ContentRun& run, std::uint32_t member) const;
    bool cancelled() const { return m_shared.cancelled(); }

    const FileTable& m_files;
    const Method m_method;
    FileSource& m_source;
    PartitionShared& m_shared;
    const std::function<bool()> m_keepGoing; // !cancelled(), for the byte comparison
    const std::function<bool()> m_stopTest;  // cancelled(), for the CRC reader
    ChunkBuffer m_chunks;                    // lock-step reads, at most 256 KiB
    std::vector<char> m_crcBuffer;           // CRC reads
};

} // namespace twh
