// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace twh {

// Something whose bytes can be read at an offset: an open file, or a test's file in memory.
class ByteReader {
public:
    virtual ~ByteReader() = default;
    // Up to `length` bytes at `offset`, fewer only at the end; -1 on an error (lastError()).
    virtual std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) = 0;
    // The errno value of the last failed read.
    virtual int lastError() const = 0;
};

// A buffer that is never cleared: its pages cost memory only once a read has filled them.
class ChunkBuffer {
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

// How a lock-step comparison reads.
struct LockStepPlan {
    std::size_t budget = 512 * 1024;   // buffer bytes of one round, shared by the files still read
    std::size_t firstChunk = 4096;     // bytes read per file in the first round
    std::size_t minChunk = 4096;       // later rounds: budget / files, a multiple of minChunk,
    std::size_t maxChunk = 128 * 1024; //   within [minChunk, maxChunk]
    // Later rounds size their chunk by the files still read, so it grows as files split off;
    // false keeps the size set by the number of files at the start.
    bool growChunk = false;
    std::uint64_t start = 0; // offset of the first read: the bytes before it are known equal
    // Bytes compared from `start`; files still equal when they are done end up in `going`.
    std::uint64_t length = UINT64_MAX;
    // Only the class of file 0 matters: files that leave it are not read on.
    bool followFirst = false;
    std::function<bool()> keepGoing; // asked before every round
};

struct LockStepOutcome {
    // Files that read the same bytes to their common end, two or more a class, each class in
    // index order and the classes by their first member.
    std::vector<std::vector<std::uint32_t>> classes;
    // Files equal over the whole range of a plan with a length, short of their end: classes
    // as above, to be compared on.
    std::vector<std::vector<std::uint32_t>> going;
    std::vector<std::uint32_t> failed; // files whose read failed, in index order
    // Files still undecided when the comparison stopped early (a cancel, or with followFirst
    // a failed read of file 0), in index order.
    std::vector<std::uint32_t> open;
    bool cancelled = false; // keepGoing said no; `classes` is then empty
};

// The one byte comparison of Twinhound: reads the files chunk by chunk at the same offsets and
// splits them into classes of equal bytes with memcmp, so each byte of each file is read once
// and a file is read only while it still has a partner. A file that fails to read leaves the
// comparison. Cost per round: one read per file still compared and at most one memcmp per file
// and class it is tried against; memory: the plan's budget (at least minChunk per file).
LockStepOutcome compareInLockStep(std::span<ByteReader* const> files, const LockStepPlan& plan,
                                  ChunkBuffer& buffer);

// Two readers, whole: 1 identical (to the end of both), 0 different, -1 when the first failed
// to read, -2 when the second did, -3 when `keepGoing` said no.
int compareTwo(ByteReader& first, ByteReader& second, ChunkBuffer& buffer,
               const std::function<bool()>& keepGoing = {});

} // namespace twh
