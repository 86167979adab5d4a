// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/digestcache/picturedigests.h"
#include "engine/picturedecoder.h"
#include "engine/scanhost.h"
#include "engine/scanrun.h"
#include "engine/searchoptions.h"
#include "engine/similarity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace twh {

class DigestCacheHandle;

// The outcome of a picture search: the scan's counts, rows and problems as the four methods
// give them (one group a picture group, its reference first, then its members nearest first),
// and beside each row what the picture search knows of it. These groups are not copies: only
// the rows marked `identical` are byte copies of their reference.
struct PictureOutcome {
    ScanOutcome scan;
    std::vector<PictureInfo> pictures; // one per scan.results.rows, in that order
    std::int64_t picturesHashed = 0;   // pictures decoded and hashed in this run
    std::int64_t hashesReused = 0;     // pictures whose hash came from the store
    std::int64_t plainPictures = 0;    // too plain to compare (isPlainPicture): in no group
};

// The picture search: walks the request's locations with their filters, as the Scan command
// does (whatever request.options.method says: the files of every size), decodes each file whose name
// ends in one of the decoder's suffixes small, hashes it (dctHash) and groups the hashes; a picture too plain
// to compare (isPlainPicture) joins no group (groupPictures) within maxDistance(similarity). A file that
// cannot be opened, changed since the walk or cannot be decoded is a problem of the outcome and joins no
// group. The decoding runs on one thread a usable core while this thread yields; the status shows "Searching
// for duplicates..." with the pictures done of all. A cancel ends it with no groups. With `cache` and
// request.options.useDigestCache, the hashes are taken from the digest cache by file stamp (its table of
// pictures, opened while the walk runs) and the new ones are written to it, so only the pictures that
// changed are decoded again; what the cache has to say is the outcome's cacheNote. Memory: about 40 bytes
// a picture besides the walk's records, and one decoded picture (a picture's 1/8 scale, a few MB for the
// largest photos) per thread.
PictureOutcome runPictureScan(const SearchRequest& request, Similarity similarity,
                              const PictureDecoder& decoder, ScanHost& host,
                              DigestCacheHandle* cache = nullptr);

// A store of hashes by file stamp, kept between scans: the digest cache's (CachedPictureHashes).
class PictureHashStore {
public:
    virtual ~PictureHashStore() = default;
    using Entry = PictureDigest;
    // Called from several threads at once.
    virtual bool find(const FileStamp& stamp, Entry& entry) = 0;
    // The entry of a picture read after the caller checked, at verifiedAtNs on now()'s clock,
    // that the open file still had this stamp.
    virtual void store(const FileStamp& stamp, const Entry& entry, std::int64_t verifiedAtNs) = 0;
    virtual std::int64_t now() const = 0;
    // Told once of each device before its files are asked for, with the path of one of them
    // (DigestCache::learnDevice): where the store trusts file systems by their mount.
    virtual void learnDevice(std::uint64_t /*device*/, const std::string& /*path*/) {}
};

} // namespace twh
