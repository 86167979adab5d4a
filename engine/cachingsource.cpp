// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/cachingsource.h"

#include "engine/digestcache/digestcache.h"
#include "engine/digestcache/filedigests.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

namespace twh {

namespace {

class CachingFile final : public SourceFile {
public:
    CachingFile(std::unique_ptr<SourceFile> inner, DigestCache& cache, const FileStamp& stamp)
        : m_inner(std::move(inner)), m_cache(cache), m_stamp(stamp)
    {
        m_digests.emplace();
    }

    ~CachingFile() override
    {
        const std::uint64_t length = m_inner->size();
        const bool whole = m_digests->length() == length;
        if (m_stored || m_failed ||
            m_digests->length() < std::min<std::uint64_t>(length, FileDigests::PrefixLength))
            return;
        // Read whole by the stage's first read, or only its prefix: checked once more here.
        if (!whole || !m_verifiedAfterLastRead)
            verify();
        if (m_verifiedAfterLastRead)
            m_cache.store(m_stamp, whole ? m_digests->finish() : m_digests->prefixOnly(), m_verifiedAt);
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
        if (offset == m_digests->length() && n > 0) {
            m_digests->add(buffer, static_cast<std::size_t>(n));
            m_verifiedAfterLastRead = false;
        }
        return n;
    }

    int lastError() const override { return m_inner->lastError(); }
    std::uint64_t size() const override { return m_inner->size(); }
    bool unchanged() override { return verify(); }

    void completed() override
    {
        m_inner->completed();
        if (m_digests->length() != m_inner->size())
            return;
        if (m_verifiedAfterLastRead || verify()) {
            m_cache.store(m_stamp, m_digests->finish(), m_verifiedAt);
            m_stored = true;
        }
    }

private:
    // The time is taken before the check: the file had the stamp at some moment after it.
    bool verify()
    {
        const std::int64_t before = m_cache.now();
        const bool same = m_inner->unchanged();
        if (same) {
            m_verifiedAt = before;
            m_verifiedAfterLastRead = true;
        } else {
            m_failed = true;
        }
        return same;
    }

    std::unique_ptr<SourceFile> m_inner;
    DigestCache& m_cache;
    FileStamp m_stamp;
    std::optional<DigestAccumulator> m_digests; // emplaced afresh by a read at offset 0
    std::int64_t m_verifiedAt = 0;
    bool m_verifiedAfterLastRead = false;
    bool m_failed = false;
    bool m_stored = false;
};

} // namespace

CachingFileSource::CachingFileSource(FileSource& inner, DigestCache& cache, const KnownCrcs* known)
    : m_inner(inner), m_cache(cache), m_known(known)
{
}

std::unique_ptr<SourceFile> CachingFileSource::open(const FileTable& files, std::size_t position,
                                                    OpenFailure& failure)
{
    std::unique_ptr<SourceFile> file = m_inner.open(files, position, failure);
    if (!file || !m_cache.enabled())
        return file;
    return std::make_unique<CachingFile>(std::move(file), m_cache, files.records()[position].stamp);
}

std::optional<std::uint32_t> CachingFileSource::knownCrc32(const FileTable& files, std::size_t position)
{
    if (const std::optional<std::uint32_t> crc = m_inner.knownCrc32(files, position))
        return crc;
    if (m_known == nullptr)
        return std::nullopt;
    const FileRecord& record = files.records()[position];
    const auto it = m_known->byIdentity.find(record.stamp.identity);
    if (it == m_known->byIdentity.end() || it->second.stamp != record.stamp)
        return std::nullopt;
    struct ::stat st {};
    const std::string path = files.folders()->path(record.folder) + record.name;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || FileStamp::of(st) != record.stamp)
        return std::nullopt;
    return it->second.crc;
}

} // namespace twh
