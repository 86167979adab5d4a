// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/fileidentity.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace twh {

class DigestCache;

// What the picture search learnt of one picture: its perceptual hashes and what the rows show.
struct PictureDigest {
    std::uint64_t hash = 0;
    std::uint64_t centre = 0; // the hash of its middle
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t mean = 0; // its mean luminance, 0 to 255
    std::string format;    // the decoder's name of it, a few lower-case letters
    bool plain = false;    // too plain to compare: the hash means nothing

    friend bool operator==(const PictureDigest&, const PictureDigest&) = default;
};

// The picture search's hashes in the digest cache's file, keyed like the digests by the file's
// whole stamp and answered and stored by the same rules (DigestCache::answers, admits), so that a
// rescan decodes only the pictures that changed. A table of its own ("pictures"), made when
// first used: a release that knows only the digests' table opens the file as before and never
// reads it, and the digests are untouched. Each entry holds the `kind` of hash it was made with;
// an entry of another kind misses and is replaced, so a change of the hash never answers with an
// old one.
//
// One table object serves one search: it opens a connection of its own to the cache's file as
// it is made (after the cache has opened it; none when the cache is off), removes the entries
// not used for DigestCache::keepDays() days, answers find() with one indexed query a picture
// (a few microseconds), and writes what store() kept, and marks what find() found as seen today
// when that is due, in one transaction as it is flushed or destroyed. A damaged file is reported
// to the cache (DigestCache::reportDamage), which is then off, and the table with it; a file
// another program holds locked past the busy timeout loses this search's entries, as the cache
// loses a batch. Memory: about 100 bytes for each picture stored or found until the flush.
//
// Thread safety: find() and store() may be called from any thread; they take turns on one lock.
class PictureDigestTable {
public:
    PictureDigestTable(DigestCache& cache, int kind);
    ~PictureDigestTable();
    PictureDigestTable(const PictureDigestTable&) = delete;
    PictureDigestTable& operator=(const PictureDigestTable&) = delete;

    bool enabled() const;
    // The cache's clock, the one store()'s verifiedAtNs is measured on.
    std::int64_t now() const;

    // Reads the entries of this kind of the file sizes from `minSize` to `maxSize` into memory, in
    // key order, at most `maxEntries` of them (about 0.5 us and 90 bytes each): find() then
    // answers the stamps of those sizes from there, and asks the file only for the others and
    // for keys past the last one read. For a search about to ask for many pictures, which knows
    // their sizes: a rescan of unchanged pictures then costs no query a picture, and the
    // entries of other sizes (other folders' pictures) are not read.
    void preload(std::uint64_t minSize, std::uint64_t maxSize, std::size_t maxEntries);

    std::optional<PictureDigest> find(const FileStamp& stamp);
    // Keeps the digest of the picture with this stamp, read after the caller checked (fstat) at
    // verifiedAtNs that the open file still had the stamp; false when the cache would not take
    // the stamp (DigestCache::admits) or the table is off.
    bool store(const FileStamp& stamp, const PictureDigest& digest, std::int64_t verifiedAtNs);
    // Writes what store() and find() kept. False when it could not (the table is off, the file
    // was locked or damaged).
    bool flush();

private:
    struct Put {
        FileStamp stamp;
        PictureDigest digest;
    };
    struct Seen {
        std::uint64_t size = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        friend auto operator<=>(const Seen&, const Seen&) = default;
    };
    // An entry as preload() read it.
    struct Loaded {
        Seen key;
        std::int64_t mtimeNs = 0;
        std::int64_t ctimeNs = 0;
        std::int64_t seenDay = 0;
        PictureDigest digest;
    };
    std::optional<PictureDigest> answer(const FileStamp& stamp, std::int64_t mtimeNs, std::int64_t ctimeNs,
                                        std::int64_t seenDay, PictureDigest digest);
    bool open();
    void close();
    void damaged(int rc);
    std::int64_t today() const;

    DigestCache& m_cache;
    const int m_kind;
    std::mutex m_mutex; // over everything below
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    std::vector<Put> m_puts;
    std::vector<Seen> m_seen;
    std::vector<Loaded> m_loaded; // in key order
    bool m_loadedAll = false;     // every entry of the sizes was read (else those up to the last)
    std::uint64_t m_loadedFrom = 0;
    std::uint64_t m_loadedTo = 0;
};

} // namespace twh
