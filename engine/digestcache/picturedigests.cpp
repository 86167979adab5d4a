// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/picturedigests.h"

#include "engine/digestcache/digestcache.h"
#include "engine/digestcache/sqlitehelpers.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

namespace twh {

namespace {

using namespace digestsql;

constexpr int PictureBusyTimeoutMs = 5000;

// Clustered by size like the digests' table; unsigned values are stored as their 64-bit pattern.
constexpr const char* CreatePictureTable =
    "CREATE TABLE IF NOT EXISTS pictures("
    " size INTEGER NOT NULL, dev INTEGER NOT NULL, ino INTEGER NOT NULL,"
    " mtime INTEGER NOT NULL, ctime INTEGER NOT NULL, kind INTEGER NOT NULL,"
    " hash INTEGER NOT NULL, centre INTEGER NOT NULL, width INTEGER NOT NULL,"
    " height INTEGER NOT NULL, mean INTEGER NOT NULL, format TEXT NOT NULL, "
    "plain INTEGER NOT NULL, seen INTEGER NOT NULL,"
    " PRIMARY KEY(size, dev, ino)) WITHOUT ROWID";
constexpr const char* CreatePictureSeenIndex = "CREATE INDEX IF NOT EXISTS pictures_seen ON pictures(seen)";
constexpr const char* Select =
    "SELECT mtime, ctime, kind, hash, centre, width, height, mean, format, plain, seen"
    " FROM pictures WHERE size = ?1 AND dev = ?2 AND ino = ?3";
constexpr const char* Upsert = "INSERT OR REPLACE INTO pictures(size, dev, ino, mtime, ctime, kind, hash,"
                               " centre, width, height, mean, format, plain, seen)"
                               " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)";
constexpr const char* SelectAllPictures =
    "SELECT size, dev, ino, mtime, ctime, hash, centre, width, height, mean, format, plain, seen"
    " FROM pictures WHERE kind = ?1 AND size BETWEEN ?2 AND ?3 ORDER BY size, dev, ino";
constexpr const char* TouchPicture =
    "UPDATE pictures SET seen = ?4 WHERE size = ?1 AND dev = ?2 AND ino = ?3 AND seen < ?4";
constexpr const char* Prune = "DELETE FROM pictures WHERE seen <= ?1";

void bindKey(sqlite3_stmt* stmt, std::uint64_t size, std::uint64_t device, std::uint64_t inode)
{
    sqlite3_bind_int64(stmt, 1, asSigned(size));
    sqlite3_bind_int64(stmt, 2, asSigned(device));
    sqlite3_bind_int64(stmt, 3, asSigned(inode));
}

// A row's hash, centre hash, width, height, mean, format and plain flag, from `first` on.
PictureDigest digestFrom(sqlite3_stmt* stmt, int first)
{
    const auto column = [&](int i) { return asUnsigned(sqlite3_column_int64(stmt, first + i)); };
    PictureDigest d;
    d.hash = column(0);
    d.centre = column(1);
    d.width = static_cast<std::uint32_t>(column(2));
    d.height = static_cast<std::uint32_t>(column(3));
    d.mean = static_cast<std::uint8_t>(column(4));
    if (const auto* text = sqlite3_column_text(stmt, first + 5))
        d.format = reinterpret_cast<const char*>(text);
    d.plain = column(6) != 0;
    return d;
}

// Steps a statement that gives no rows and readies it for the next binding.
int run(sqlite3_stmt* stmt)
{
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

PictureDigestTable::PictureDigestTable(DigestCache& cache, int kind) : m_cache(cache), m_kind(kind)
{
    if (m_cache.enabled() && !open())
        close();
}

PictureDigestTable::~PictureDigestTable()
{
    flush();
    close();
}

bool PictureDigestTable::open()
{
    m_db = openConnection(m_cache.filePath(), PictureBusyTimeoutMs);
    if (m_db == nullptr)
        return false;
    // The table is made once, by the first search that uses it: opening costs one look at the
    // schema after that.
    sqlite3_stmt* exists = nullptr;
    int rc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master WHERE name = 'pictures'", -1,
                                &exists, nullptr);
    bool made = false;
    if (rc == SQLITE_OK && (rc = sqlite3_step(exists)) == SQLITE_ROW) {
        made = sqlite3_column_int64(exists, 0) != 0;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(exists);
    if (rc == SQLITE_OK && !made) {
        rc = exec(m_db, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK)
            rc = exec(m_db, CreatePictureTable);
        if (rc == SQLITE_OK)
            rc = exec(m_db, CreatePictureSeenIndex);
        rc = exec(m_db, rc == SQLITE_OK ? "COMMIT" : "ROLLBACK") == SQLITE_OK ? rc : SQLITE_ERROR;
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, Select, -1, &m_select, nullptr);
    if (isDamage(rc))
        m_cache.reportDamage(rc);
    return rc == SQLITE_OK;
}

void PictureDigestTable::close()
{
    sqlite3_finalize(m_select);
    m_select = nullptr;
    sqlite3_close(m_db);
    m_db = nullptr;
    m_puts.clear();
    m_seen.clear();
}

void PictureDigestTable::damaged(int rc)
{
    m_cache.reportDamage(rc);
    close();
}

bool PictureDigestTable::enabled() const
{
    return m_db != nullptr && m_cache.enabled();
}

std::int64_t PictureDigestTable::now() const
{
    return m_cache.now();
}

std::int64_t PictureDigestTable::today() const
{
    return floorDiv(m_cache.now(), NsPerDay);
}

void PictureDigestTable::preload(std::uint64_t minSize, std::uint64_t maxSize, std::size_t maxEntries)
{
    std::lock_guard lock(m_mutex);
    m_loaded.clear();
    m_loadedAll = false;
    if (m_db == nullptr || minSize > maxSize)
        return;
    // Sizes are stored as their 64-bit pattern: no file is 2^63 bytes.
    maxSize = std::min<std::uint64_t>(maxSize, std::numeric_limits<std::int64_t>::max());
    m_loadedFrom = minSize;
    m_loadedTo = maxSize;
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(m_db, SelectAllPictures, -1, &all, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(all, 1, m_kind);
        sqlite3_bind_int64(all, 2, asSigned(minSize));
        sqlite3_bind_int64(all, 3, asSigned(maxSize));
        while (m_loaded.size() < maxEntries && (rc = sqlite3_step(all)) == SQLITE_ROW) {
            Loaded e;
            const auto u = [&](int column) {
                return static_cast<std::uint64_t>(sqlite3_column_int64(all, column));
            };
            e.key = Seen{u(0), u(1), u(2)};
            e.mtimeNs = sqlite3_column_int64(all, 3);
            e.ctimeNs = sqlite3_column_int64(all, 4);
            e.digest = digestFrom(all, 5);
            e.seenDay = sqlite3_column_int64(all, 12);
            m_loaded.push_back(std::move(e));
        }
        m_loadedAll = rc == SQLITE_DONE;
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        m_loaded.clear();
        m_loadedAll = false;
        if (isDamage(rc))
            damaged(rc);
    }
}

std::optional<PictureDigest> PictureDigestTable::answer(const FileStamp& stamp, std::int64_t mtimeNs,
                                                        std::int64_t ctimeNs, std::int64_t seenDay,
                                                        PictureDigest digest)
{
    if (mtimeNs != stamp.mtimeNs || ctimeNs != stamp.ctimeNs)
        return std::nullopt;
    // Marked as seen again once an eighth of the keeping time old, so that a rescan writes
    // nothing on most days.
    if (seenDay < today() - m_cache.keepDays() / 8)
        m_seen.push_back(Seen{stamp.size, stamp.identity.device, stamp.identity.inode});
    return digest;
}

std::optional<PictureDigest> PictureDigestTable::find(const FileStamp& stamp)
{
    if (!m_cache.answers(stamp))
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    if (m_db == nullptr)
        return std::nullopt;
    const Seen key{stamp.size, stamp.identity.device, stamp.identity.inode};
    const bool inRange = key.size >= m_loadedFrom && key.size <= m_loadedTo;
    if (inRange && (m_loadedAll || (!m_loaded.empty() && key <= m_loaded.back().key))) {
        const auto at = std::lower_bound(m_loaded.begin(), m_loaded.end(), key,
                                         [](const Loaded& e, const Seen& k) { return e.key < k; });
        if (at == m_loaded.end() || at->key != key)
            return std::nullopt;
        return answer(stamp, at->mtimeNs, at->ctimeNs, at->seenDay, at->digest);
    }
    bindKey(m_select, stamp.size, stamp.identity.device, stamp.identity.inode);
    const int rc = sqlite3_step(m_select);
    std::optional<PictureDigest> found;
    if (rc == SQLITE_ROW && sqlite3_column_int64(m_select, 2) == m_kind) {
        found = answer(stamp, sqlite3_column_int64(m_select, 0), sqlite3_column_int64(m_select, 1),
                       sqlite3_column_int64(m_select, 10), digestFrom(m_select, 3));
    }
    sqlite3_reset(m_select);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && isDamage(rc))
        damaged(rc);
    return found;
}

bool PictureDigestTable::store(const FileStamp& stamp, const PictureDigest& digest, std::int64_t verifiedAtNs)
{
    if (!m_cache.admits(stamp, verifiedAtNs))
        return false;
    std::lock_guard lock(m_mutex);
    if (m_db == nullptr)
        return false;
    m_puts.push_back(Put{stamp, digest});
    return true;
}

bool PictureDigestTable::flush()
{
    std::lock_guard lock(m_mutex);
    if (m_db == nullptr || !m_cache.enabled())
        return false;
    if (m_puts.empty() && m_seen.empty())
        return true;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* touch = nullptr;
    sqlite3_stmt* prune = nullptr;
    int rc = exec(m_db, "BEGIN IMMEDIATE");
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, Upsert, -1, &put, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, TouchPicture, -1, &touch, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(m_db, Prune, -1, &prune, nullptr);
    const std::int64_t day = today();
    // Entries not used for the cache's keeping time go as this search writes its own.
    if (rc == SQLITE_OK) {
        sqlite3_bind_int64(prune, 1, day - m_cache.keepDays());
        rc = run(prune);
    }
    for (std::size_t i = 0; rc == SQLITE_OK && i < m_puts.size(); ++i) {
        const Put& p = m_puts[i];
        bindStamp(put, p.stamp, 1);
        sqlite3_bind_int64(put, 6, m_kind);
        sqlite3_bind_int64(put, 7, asSigned(p.digest.hash));
        sqlite3_bind_int64(put, 8, asSigned(p.digest.centre));
        sqlite3_bind_int64(put, 9, p.digest.width);
        sqlite3_bind_int64(put, 10, p.digest.height);
        sqlite3_bind_int64(put, 11, p.digest.mean);
        sqlite3_bind_text(put, 12, p.digest.format.c_str(), static_cast<int>(p.digest.format.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int64(put, 13, p.digest.plain ? 1 : 0);
        sqlite3_bind_int64(put, 14, day);
        rc = run(put);
    }
    for (std::size_t i = 0; rc == SQLITE_OK && i < m_seen.size(); ++i) {
        bindKey(touch, m_seen[i].size, m_seen[i].device, m_seen[i].inode);
        sqlite3_bind_int64(touch, 4, day);
        rc = run(touch);
    }
    sqlite3_finalize(put);
    sqlite3_finalize(touch);
    sqlite3_finalize(prune);
    if (rc == SQLITE_OK)
        rc = exec(m_db, "COMMIT");
    m_puts.clear();
    m_seen.clear();
    // What preload() read may be stale now (replaced or pruned entries): the file answers.
    m_loaded.clear();
    m_loadedAll = false;
    if (rc != SQLITE_OK) {
        exec(m_db, "ROLLBACK");
        if (isDamage(rc))
            damaged(rc);
    }
    return rc == SQLITE_OK;
}

} // namespace twh
