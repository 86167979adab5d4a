// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/cachedpicturehashes.h"

#include "engine/digestcache/digestcache.h"
#include "engine/picturehash.h"

namespace twh {

CachedPictureHashes::CachedPictureHashes(DigestCache& cache) : m_cache(cache), m_table(cache, PictureHashKind)
{
}

bool CachedPictureHashes::find(const FileStamp& stamp, Entry& entry)
{
    std::optional<PictureDigest> found = m_table.find(stamp);
    if (found)
        entry = std::move(*found);
    return found.has_value();
}

void CachedPictureHashes::store(const FileStamp& stamp, const Entry& entry, std::int64_t verifiedAtNs)
{
    m_table.store(stamp, entry, verifiedAtNs);
}

void CachedPictureHashes::learnDevice(std::uint64_t device, const std::string& path)
{
    if (m_cache.wantsDevice(device))
        m_cache.learnDevice(device, path);
}

} // namespace twh
