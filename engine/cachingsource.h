// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/filesource.h"
#include "engine/scancache.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace twh {

class DigestCache;

// A FileSource that hands the content stage what another source gives and keeps what it learns
// in the digest cache: the CRC-32 of each file's first 4 KiB and, for files read to their end,
// the XXH3-128 digest and the whole-file CRC-32. Each handle hashes the bytes as they pass (one
// CRC and one XXH3 step per byte, several GB/s) and, when dropped, checks the file once more
// (one fstat) and queues the digests with the cache's writer, which never blocks the reader. A
// read that does not continue where the last one ended is left out of the digests; a read at
// offset 0 starts them afresh.
//
// knownCrc32 answers from `known` only for a file whose stamp is still the one the entry was
// kept for (one lstat), so CRC32 takes a cached CRC only for the file it describes as it is now.
class CachingFileSource final : public FileSource {
public:
    CachingFileSource(FileSource& inner, DigestCache& cache, const KnownCrcs* known = nullptr);

    std::unique_ptr<SourceFile> open(const FileTable& files, std::size_t position,
                                     OpenFailure& failure) override;
    std::optional<std::uint32_t> knownCrc32(const FileTable& files, std::size_t position) override;

private:
    FileSource& m_inner;
    DigestCache& m_cache;
    const KnownCrcs* m_known;
};

} // namespace twh
