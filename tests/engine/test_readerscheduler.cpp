// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the reader threads follow the work: the groups of one run of one size are compared on as
// many readers as there are groups (up to the bound), and the classes come back unchanged.

#include "memorysource.h"

#include "engine/readerscheduler.h"
#include "tests/support/scanhost/recordinghost.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using namespace twh;
using namespace twh::stagetest;

namespace {

// Wraps a source: every read between a file's first 64 KiB and its last 4 KiB (the comparison
// of a group, not the probe of its first and last 4 KiB) waits until `want` threads are reading at once, or
// until a generous bound has passed, and the threads seen so are counted. One reader alone never reaches the
// count.
class GatheringSource : public FileSource {
public:
    GatheringSource(FileSource& inner, std::size_t want) : m_inner(inner), m_want(want) {}

    std::unique_ptr<SourceFile> open(const FileTable& files, std::size_t position,
                                     OpenFailure& failure) override
    {
        std::unique_ptr<SourceFile> file = m_inner.open(files, position, failure);
        if (!file)
            return nullptr;
        return std::make_unique<Handle>(std::move(file), *this);
    }

    std::size_t mostTogether() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_most;
    }

private:
    class Handle : public SourceFile {
    public:
        Handle(std::unique_ptr<SourceFile> inner, GatheringSource& owner)
            : m_inner(std::move(inner)), m_owner(owner)
        {
        }
        std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
        {
            if (offset >= 65536 && offset + length + 4096 <= m_inner->size())
                m_owner.gather();
            return m_inner->readAt(offset, buffer, length);
        }
        int lastError() const override { return m_inner->lastError(); }
        std::uint64_t size() const override { return m_inner->size(); }
        bool unchanged() override { return m_inner->unchanged(); }

    private:
        std::unique_ptr<SourceFile> m_inner;
        GatheringSource& m_owner;
    };

    void gather()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_done)
            return;
        m_threads.insert(std::this_thread::get_id());
        m_most = std::max(m_most, m_threads.size());
        if (m_threads.size() >= m_want) {
            m_done = true;
            m_met.notify_all();
            return;
        }
        // A safety bound, not a measure: the readers that can come, come at once.
        if (!m_met.wait_for(lock, std::chrono::seconds(20), [&] { return m_done; }))
            m_done = true;
    }

    FileSource& m_inner;
    const std::size_t m_want;
    mutable std::mutex m_mutex;
    std::condition_variable m_met;
    std::set<std::thread::id> m_threads; // under m_mutex
    std::size_t m_most = 0;
    bool m_done = false;
};

std::vector<ContentRun> runsOf(const FileTable& files)
{
    std::vector<ContentRun> runs;
    const auto& records = files.records();
    for (std::size_t i = 0; i < records.size();) {
        std::size_t j = i + 1;
        while (j < records.size() && records[j].size == records[i].size)
            ++j;
        if (j - i >= 2)
            runs.push_back({i, static_cast<std::uint32_t>(j - i)});
        i = j;
    }
    return runs;
}

RunClasses classesOf(FileSource& source, const FileTable& files, unsigned threads)
{
    twh::testing::RecordingHost host;
    const std::vector<ContentRun> runs = runsOf(files);
    EXPECT_EQ(runs.size(), 1u);
    ReaderScheduler readers(files, Method::ByteToByte, runs, host, source, threads);
    while (!readers.waitFor(0, 10)) {
    }
    return readers.take(0);
}

} // namespace

// One run of 60 files of one size (more than a lock-step comparison takes at once, so it is
// probed and bucketed), 20 groups of 3 told apart by their first byte: each group is a piece of
// work, and the pool, started with one reader for the one run, grows to four. And 12 files,
// compared whole, that hand over their 4 groups after the first and last 4 KiB.
TEST(ReaderPool, GroupsOfOneRunAreReadOnManyReaders)
{
    struct Case {
        int groups;
        int copies;
    };
    for (const Case c : {Case{20, 3}, Case{4, 3}}) {
        MemoryFileSource memory;
        const std::size_t size = 1 << 20;
        for (int g = 0; g < c.groups; ++g)
            for (int k = 0; k < c.copies; ++k) {
                std::string body(size, 'b');
                body[0] = static_cast<char>('A' + g);
                memory.add("/mem/g" + std::to_string(100 + g) + "c" + std::to_string(k), body);
            }
        GatheringSource source(memory, 4);
        const FileTable files = memory.table();
        const RunClasses out = classesOf(source, files, 4);
        EXPECT_EQ(source.mostTogether(), 4u) << c.groups;
        // The classes are the groups, in run order, whichever reader found them.
        ASSERT_EQ(out.classes.size(), static_cast<std::size_t>(c.groups));
        for (std::size_t g = 0; g < out.classes.size(); ++g) {
            ASSERT_EQ(out.classes[g].size(), static_cast<std::size_t>(c.copies)) << g;
            for (int k = 0; k < c.copies; ++k)
                EXPECT_EQ(files.records()[out.classes[g][k]].name,
                          "g" + std::to_string(100 + g) + "c" + std::to_string(k));
        }
    }
}
