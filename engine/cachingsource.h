// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/digestcache/digestcache.h"
#include "engine/filesource.h"
#include "engine/scancache.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace twh {

// A FileSource that hands the content stage what another source gives and keeps what it learns
// in the digest cache: the CRC-32 of each file's first 4 KiB and, for files read to their end,
// the XXH3-128 digest and the whole-file CRC-32. Each handle hashes the bytes as they pass (one
// CRC and one XXH3 step per byte, several GB/s). A read that does not continue where the last
// one ended is left out of the digests; a read at offset 0 starts them afresh.
//
// What proves that the bytes read are the stamp's: the inner source's open() checked the open
// file against the stamp, and the time is taken before that check. A write after the check
// moves the file's change time past the stamp's (which store() requires to be some seconds
// older than the check), so an entry made of bytes that changed during the read carries a stamp
// the file can never show again. No second stat is made for the cache; a check the stage makes
// itself (unchanged()) counts too, and a handle it found changed or could not read stores
// nothing.
//
// The digests of dropped handles wait in one of a few buffers, picked by thread, and go to the
// cache's writer in batches (one lock of its queue per batch); the rest when the source is
// destroyed, which is why it must outlive the stage and nothing more.
//
// knownCrc32 answers from `known` for a record whose stamp, as the walk saw it, is the one the
// entry was kept for. It does not look at the file again: loading the results checks every
// grouped file against its stamp (one lstat each), and a file changed since the walk gets no
// row there and is named as changed, with or without the cache. A second look here found
// nothing that one would miss, and cost one lstat by path for every candidate.
class CachingFileSource final : public FileSource {
public:
    CachingFileSource(FileSource& inner, DigestCache& cache, const KnownCrcs* known = nullptr);
    ~CachingFileSource() override;
    CachingFileSource(const CachingFileSource&) = delete;
    CachingFileSource& operator=(const CachingFileSource&) = delete;

    std::unique_ptr<SourceFile> open(const FileTable& files, std::size_t position,
                                     OpenFailure& failure) override;
    std::optional<std::uint32_t> knownCrc32(const FileTable& files, std::size_t position) override;
    void stageEnded() override { m_inner.stageEnded(); }

    // Queues the digests of one file; called by the handles.
    void keep(const DigestCache::StoreRequest& request);
    // Hands every waiting entry to the cache.
    void handOver();
    // Tells the cache, once a device, the file of `position` that lies on it.
    void learnDevice(std::uint64_t device, const FileTable& files, std::size_t position);

private:
    static constexpr std::size_t Shards = 16;
    static constexpr std::size_t BatchLength = 256;
    struct Shard {
        std::mutex mutex;
        std::vector<DigestCache::StoreRequest> waiting;
    };

    FileSource& m_inner;
    DigestCache& m_cache;
    const KnownCrcs* m_known;
    std::array<Shard, Shards> m_shards;
};

} // namespace twh
