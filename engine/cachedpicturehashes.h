// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/digestcache/picturedigests.h"
#include "engine/picturesearch.h"

#include <algorithm>

namespace twh {

class DigestCache;

// The digest cache's table of pictures (PictureDigestTable) as the picture search's store of
// hashes, for the hash the search makes now (PictureHashKind). What it keeps is written as it is
// flushed or destroyed.
class CachedPictureHashes final : public PictureHashStore {
public:
    explicit CachedPictureHashes(DigestCache& cache);
    bool enabled() const { return m_table.enabled(); }
    bool find(const FileStamp& stamp, Entry& entry) override;
    void store(const FileStamp& stamp, const Entry& entry, std::int64_t verifiedAtNs) override;
    std::int64_t now() const override { return m_table.now(); }
    void learnDevice(std::uint64_t device, const std::string& path) override;
    void flush() { m_table.flush(); }
    // PictureDigestTable::preload for a search of `pictures` pictures of these sizes: at most
    // two entries a picture, and no more than the digest cache reads ahead of a scan (about 24 MB).
    void preload(std::uint64_t minSize, std::uint64_t maxSize, std::size_t pictures)
    {
        m_table.preload(minSize, maxSize, std::min<std::size_t>(2 * pictures + 1024, 262'144));
    }

private:
    DigestCache& m_cache;
    PictureDigestTable m_table;
};

} // namespace twh
