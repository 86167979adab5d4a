// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/cachingsource.h"

#include "engine/digestcache/digestcache.h"
#include "engine/digestcache/filedigests.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace twh {

namespace {

class CachingFile final : public SourceFile {
public:
    CachingFile(std::unique_ptr<SourceFile> inner, CachingFileSource& source, DigestCache& cache,
                const FileStamp& stamp, std::int64_t checkedAt)
        : m_inner(std::move(inner)), m_source(source), m_cache(cache), m_stamp(stamp), m_checkedAt(checkedAt)
    {
        m_digests.emplace();
    }

    ~CachingFile() override
    {
        if (m_stored || m_failed)
            return;
        const std::uint64_t length = m_inner->size();
        if (m_digests->length() < std::min<std::uint64_t>(length, FileDigests::PrefixLength))
            return;
        // Read whole by the stage's first read, or only its prefix.
        m_source.keep({m_stamp, m_digests->length() == length ? m_digests->finish() : m_digests->prefixOnly(),
                       m_checkedAt});
    }

    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
    {
        const std::int64_t n = m_inner->readAt(offset, buffer, length);
        if (n < 0) {
            m_failed = true;
            return n;
        }
        if (offset == 0 && m_digests->length() != 0)
            m_digests.emplace();
        if (offset == m_digests->length() && n > 0)
            m_digests->add(buffer, static_cast<std::size_t>(n));
        return n;
    }

    int lastError() const override { return m_inner->lastError(); }
    std::uint64_t size() const override { return m_inner->size(); }

    // The time is taken before the check: the file had the stamp at some moment after it.
    bool unchanged() override
    {
        const std::int64_t before = m_cache.now();
        const bool same = m_inner->unchanged();
        if (same)
            m_checkedAt = before;
        else
            m_failed = true;
        return same;
    }

    void completed() override
    {
        m_inner->completed();
        if (m_failed || m_digests->length() != m_inner->size())
            return;
        m_source.keep({m_stamp, m_digests->finish(), m_checkedAt});
        m_stored = true;
    }

private:
    std::unique_ptr<SourceFile> m_inner;
    CachingFileSource& m_source;
    DigestCache& m_cache;
    FileStamp m_stamp;
    std::optional<DigestAccumulator> m_digests; // emplaced afresh by a read at offset 0
    std::int64_t m_checkedAt;                   // when the file last had the stamp, at the latest
    bool m_failed = false;
    bool m_stored = false;
};

// The buffer of the calling thread: each reader thread keeps to one, so their locks are
// hardly ever contended.
std::size_t shardOfThisThread(std::size_t shards)
{
    static std::atomic<std::size_t> next{0};
    thread_local const std::size_t mine = next.fetch_add(1, std::memory_order_relaxed);
    return mine % shards;
}

} // namespace

CachingFileSource::CachingFileSource(FileSource& inner, DigestCache& cache, const KnownCrcs* known)
    : m_inner(inner), m_cache(cache), m_known(known)
{
}

CachingFileSource::~CachingFileSource()
{
    handOver();
}

std::unique_ptr<SourceFile> CachingFileSource::open(const FileTable& files, std::size_t position,
                                                    OpenFailure& failure)
{
    if (!m_cache.enabled())
        return m_inner.open(files, position, failure);
    // Before the inner source checks the open file against the stamp.
    const std::int64_t before = m_cache.now();
    const FileRecord& record = files.records()[position];
    learnDevice(record.stamp.identity.device, files, position);
    std::unique_ptr<SourceFile> file = m_inner.open(files, position, failure);
    if (!file)
        return file;
    return std::make_unique<CachingFile>(std::move(file), *this, m_cache, files.records()[position].stamp,
                                         before);
}

void CachingFileSource::learnDevice(std::uint64_t device, const FileTable& files, std::size_t position)
{
    if (m_cache.wantsDevice(device))
        m_cache.learnDevice(device, files.fullPath(static_cast<std::int64_t>(position) + 1));
}

void CachingFileSource::keep(const DigestCache::StoreRequest& request)
{
    Shard& shard = m_shards[shardOfThisThread(Shards)];
    std::vector<DigestCache::StoreRequest> full;
    {
        std::lock_guard lock(shard.mutex);
        shard.waiting.push_back(request);
        if (shard.waiting.size() < BatchLength)
            return;
        full.swap(shard.waiting);
    }
    m_cache.store(full);
}

void CachingFileSource::handOver()
{
    for (Shard& shard : m_shards) {
        std::vector<DigestCache::StoreRequest> waiting;
        {
            std::lock_guard lock(shard.mutex);
            waiting.swap(shard.waiting);
        }
        m_cache.store(waiting);
    }
}

std::optional<std::uint32_t> CachingFileSource::knownCrc32(const FileTable& files, std::size_t position)
{
    if (const std::optional<std::uint32_t> crc = m_inner.knownCrc32(files, position))
        return crc;
    if (m_known == nullptr)
        return std::nullopt;
    const FileRecord& record = files.records()[position];
    if (position >= m_known->byPosition.size())
        return std::nullopt;
    const KnownCrcs::Known& known = m_known->byPosition[position];
    if (!known.known || known.stamp != record.stamp)
        return std::nullopt;
    return known.crc;
}

} // namespace twh
