// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/digestcache.h"
#include "engine/digestcache/sqlitehelpers.h"

#include "engine/digestcache/writebackwindow.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace twh {

namespace {

using namespace digestsql;

// "TWHD" in the file header: what tells our file from any other SQLite database.
constexpr int ApplicationId = 0x54574844;
// Raised whenever the table changes; a file of another version is moved aside and rebuilt.
constexpr int SchemaVersion = 1;
// Entries per transaction: large enough that the commit's cost vanishes, small enough that
// another program waiting for the lock gets its turn within a few milliseconds.
constexpr std::size_t TransactionLength = 20'000;
// The writer waits for this many entries, or for the pause below after the first one, before it
// writes: a few transactions a second however fast the readers are.
constexpr std::size_t BatchTarget = 4096;
constexpr auto BatchPause = std::chrono::milliseconds(100);
// A lookup of many stamps is merged in parts on up to this many threads, each part of at least
// LookupPartMin stamps (fewer are not worth a thread).
constexpr std::size_t LookupThreads = 4;
constexpr std::size_t LookupPartMin = 8192;
// prefetch() beside a walk reads at most this many entries for each file the walk has found, and
// looks again after the pause below when it is that far ahead.
constexpr std::uint64_t PrefetchPerFile = 2;
constexpr auto PrefetchWait = std::chrono::milliseconds(2);

// The table is clustered by size, so a lookup for the files of one size is one range of the
// primary key, in (device, inode) order. Unsigned values are stored as their 64-bit pattern.
// whole_crc and the digest are NULL for a file that was not read whole.
constexpr const char* CreateTable = "CREATE TABLE entries("
                                    " size INTEGER NOT NULL, dev INTEGER NOT NULL, ino INTEGER NOT NULL,"
                                    " mtime INTEGER NOT NULL, ctime INTEGER NOT NULL,"
                                    " prefix_crc INTEGER NOT NULL, whole_crc INTEGER,"
                                    " digest_lo INTEGER, digest_hi INTEGER,"
                                    " seen INTEGER NOT NULL,"
                                    " PRIMARY KEY(size, dev, ino)) WITHOUT ROWID";

constexpr const char* SelectBySize =
    "SELECT dev, ino, mtime, ctime, prefix_crc, whole_crc, digest_lo, digest_hi, seen"
    " FROM entries WHERE size = ?1 ORDER BY dev, ino";

// Every entry in key order, for prefetch(): the table's own order, so no sort.
constexpr const char* SelectAll =
    "SELECT size, dev, ino, mtime, ctime, prefix_crc, whole_crc, digest_lo, digest_hi, seen"
    " FROM entries ORDER BY size, dev, ino";

// A prefix-only entry of the same stamp and prefix keeps what an earlier whole read learnt. SET
// expressions all see the row as it was before the update.
std::string upsertStatement()
{
    const std::string keep =
        "(excluded.whole_crc IS NULL AND mtime = excluded.mtime AND ctime = excluded.ctime"
        " AND prefix_crc = excluded.prefix_crc)";
    std::string sql = "INSERT INTO entries(size, dev, ino, mtime, ctime, prefix_crc, whole_crc, digest_lo,"
                      " digest_hi, seen) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
                      " ON CONFLICT(size, dev, ino) DO UPDATE SET";
    for (const std::string column : {"whole_crc", "digest_lo", "digest_hi"})
        sql.append(" ")
            .append(column)
            .append(" = CASE WHEN ")
            .append(keep)
            .append(" THEN ")
            .append(column)
            .append(" ELSE excluded.")
            .append(column)
            .append(" END,");
    return sql + " mtime = excluded.mtime, ctime = excluded.ctime, prefix_crc = excluded.prefix_crc,"
                 " seen = excluded.seen";
}

// Pruning asks for the entries by the day they were last seen.
constexpr const char* CreateSeenIndex = "CREATE INDEX IF NOT EXISTS entries_seen ON entries(seen)";

// The entries found again, as one JSON array of [size, dev, ino] keys: one statement for a whole
// batch, each key one step down the primary key ("+seen" keeps the day's index out of the plan).
constexpr const char* Touch = "UPDATE entries SET seen = ?1 WHERE +seen < ?1 AND (size, dev, ino) IN"
                              " (SELECT value ->> 0, value ->> 1, value ->> 2 FROM json_each(?2))";
// Keys per touch statement.
constexpr std::size_t TouchBatch = 8192;

QString shown(const std::string& path)
{
    return QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
}

QString offText(const std::string& path, int error)
{
    return QCoreApplication::translate("DigestCache", "The digest cache is off: %1 cannot be written (%2).")
        .arg(shown(path), QString::fromLocal8Bit(std::strerror(error)));
}

// Creates every missing folder of `path` with mode 0700 (as the XDG base directory rules ask)
// and tightens the last one to 0700 when it is ours. 0 or the errno of the failure.
int makeFolder(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
        if (slash == std::string::npos)
            break;
    }
    struct ::stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (st.st_uid == ::getuid() && (st.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        return errno;
    if (::access(path.c_str(), W_OK | X_OK) != 0)
        return errno;
    return 0;
}

// The first column of the first row of `sql` as an integer; nullopt on an error (rc set).
std::optional<std::int64_t> queryInt(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return std::nullopt;
    rc = sqlite3_step(stmt);
    std::optional<std::int64_t> value;
    if (rc == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return value;
}

// Puts the file into WAL mode, or sees that it is. The switch needs the file to itself, and
// where waiting for that could deadlock SQLite answers "database is locked" at once without
// its busy handler: when programs open a new cache at the same moment, one of them met that
// about one time in forty under load, and was left without a cache. The switch is tried again
// for up to the busy timeout.
bool switchToWal(sqlite3* db, int busyTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
    for (;;) {
        sqlite3_stmt* mode = nullptr;
        bool wal = false;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) == SQLITE_OK &&
            sqlite3_step(mode) == SQLITE_ROW)
            wal = std::strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") == 0;
        sqlite3_finalize(mode);
        if (wal || std::chrono::steady_clock::now() >= deadline)
            return wal;
        sqlite3_sleep(10);
    }
}

} // namespace

DigestCache::DigestCache() : DigestCache(Options{}) {}

DigestCache::DigestCache(Options options) : m_options(std::move(options))
{
    if (!m_options.trustsDevice)
        m_trust = std::make_unique<ChangeTimeTrust>();
    if (!m_options.writebackWindowNs)
        m_options.writebackWindowNs = writebackWindowNs(m_options.vmFolder);
    if (!m_options.writebackWindowNs) {
        disable(QCoreApplication::translate(
            "DigestCache", "The digest cache is off: the kernel's periodic writeback is off or unknown "
                           "(vm.dirty_writeback_centisecs), so a file written through a memory mapping "
                           "could keep its times."));
        return;
    }
    open();
}

DigestCache::~DigestCache()
{
    takePrefetched();
    if (m_writer.joinable()) {
        {
            std::lock_guard lock(m_queueMutex);
            m_stop = true;
        }
        m_queueChanged.notify_one();
        m_writer.join();
    }
    for (const ExtraReader& reader : m_extraReaders) {
        sqlite3_finalize(reader.select);
        sqlite3_close(reader.db);
    }
    sqlite3_finalize(m_selectBySize);
    sqlite3_close(m_readDb);
    sqlite3_close(m_writeDb);
    // A file found damaged in use is moved aside once no connection of ours has it open, so that
    // SQLite's log and shared-memory files, which it finds by name, go with it whole; the next
    // program starts a new one.
    if (m_damaged.load())
        moveAside();
}

void DigestCache::noteDamage(int rc)
{
    if (m_damaged.exchange(true))
        return;
    disable(QCoreApplication::translate("DigestCache",
                                        "The digest cache is off: %1 is damaged (%2); it is moved aside "
                                        "when the program ends.")
                .arg(shown(m_path), sqlite3_errstr(rc)));
}

bool DigestCache::check()
{
    if (!m_enabled)
        return !m_damaged.load();
    takePrefetched();
    std::lock_guard lock(m_readMutex);
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(m_readDb, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
    bool sound = false;
    bool damaged = isDamage(rc);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            sound = answer && std::strcmp(answer, "ok") == 0;
            damaged = !sound;
        } else {
            damaged = isDamage(rc);
        }
    }
    sqlite3_finalize(stmt);
    if (damaged)
        noteDamage(SQLITE_CORRUPT);
    return sound;
}

std::string DigestCache::defaultFolder()
{
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    if (cacheHome && cacheHome[0] == '/')
        return std::string(cacheHome) + "/twinhound";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.cache/twinhound";
    return {};
}

std::int64_t DigestCache::now() const
{
    if (m_options.clock)
        return m_options.clock();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DigestCache::learnDevice(std::uint64_t device, const std::string& path)
{
    if (m_trust && m_enabled)
        m_trust->learn(device, path);
}

bool DigestCache::wantsDevice(std::uint64_t device) const
{
    return m_trust && m_enabled && !m_trust->knows(device);
}

bool DigestCache::trusts(std::uint64_t device) const
{
    return m_trust ? m_trust->trusts(device) : m_options.trustsDevice(device);
}

std::int64_t DigestCache::today() const
{
    return floorDiv(now(), NsPerDay);
}

std::int64_t DigestCache::touchAge(const FileStamp& stamp) const
{
    // An eighth to a quarter of the keeping time, by the key: the entries of one scan come due on
    // different days. Pruning then removes an entry at the earliest three quarters of
    // Options::keepDays after it was last used.
    const std::int64_t base = m_options.keepDays / 8;
    const std::int64_t spread = std::max<std::int64_t>(1, m_options.keepDays / 8);
    const std::uint64_t mixed = (stamp.identity.inode ^ (stamp.size << 17)) * 0x9E3779B97F4A7C15ull;
    return base + static_cast<std::int64_t>((mixed >> 40) % static_cast<std::uint64_t>(spread));
}

void DigestCache::setMessage(const QString& message)
{
    std::lock_guard lock(m_messageMutex);
    if (!m_message.isEmpty())
        m_message += QLatin1Char('\n');
    m_message += message;
}

QString DigestCache::takeMessage()
{
    std::lock_guard lock(m_messageMutex);
    return std::exchange(m_message, QString());
}

void DigestCache::disable(const QString& message)
{
    m_enabled = false;
    setMessage(message);
}

// Creates the file with mode 0600 before SQLite sees it (SQLite would create it 0644 less the
// umask, and gives its -wal and -shm files the main file's mode).
bool DigestCache::openFile(QString& failure)
{
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure = offText(m_path, errno);
        return false;
    }
    struct ::stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    else if ((st.st_mode & 0777) != 0600 && ::fchmod(fd, 0600) != 0)
        error = errno;
    m_checkedFile = FileStamp::of(st).identity;
    ::close(fd);
    if (error == 0)
        m_writeDb = openConnection(m_path, m_options.busyTimeoutMs);
    if (error == 0 && !m_writeDb)
        error = EIO;
    if (error != 0) {
        failure = offText(m_path, error);
        return false;
    }
    return true;
}

// Looks at the file under a write lock, so that of two programs starting at once only one
// creates the table and the other then sees it. Changes nothing in a file that is not ours.
DigestCache::Check DigestCache::checkSchema(sqlite3* db)
{
    int rc = exec(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return isDamage(rc) ? Check::Foreign : ((rc & 0xff) == SQLITE_BUSY ? Check::Busy : Check::Failed);
    Check result = Check::Foreign;
    const auto appId = queryInt(db, "PRAGMA application_id", rc);
    const auto version = appId ? queryInt(db, "PRAGMA user_version", rc) : std::nullopt;
    const auto objects = version ? queryInt(db, "SELECT count(*) FROM sqlite_master", rc) : std::nullopt;
    if (!objects) {
        result = isDamage(rc) ? Check::Foreign : Check::Failed;
    } else if (*appId == 0 && *version == 0 && *objects == 0) {
        const std::string pragmas = "PRAGMA application_id = " + std::to_string(ApplicationId) +
                                    "; PRAGMA user_version = " + std::to_string(SchemaVersion) + ";";
        result = exec(db, CreateTable) == SQLITE_OK && exec(db, CreateSeenIndex) == SQLITE_OK &&
                         exec(db, pragmas.c_str()) == SQLITE_OK && exec(db, "COMMIT") == SQLITE_OK
                     ? Check::Fresh
                     : Check::Failed;
    } else if (*appId == ApplicationId && *version == SchemaVersion) {
        // Nothing here reads more than the schema: a damaged page is found when a lookup, the
        // pruning or a write reads it (SQLITE_CORRUPT on use), or by check() on request. A file
        // whose table does not take our statements is not ours.
        result = Check::Ours;
        for (const std::string& sql :
             {std::string(SelectBySize), std::string(SelectAll), upsertStatement(), std::string(Touch)}) {
            sqlite3_stmt* stmt = nullptr;
            if (result == Check::Ours && sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
                result = Check::Foreign;
            sqlite3_finalize(stmt);
        }
        // A file of an earlier release has no index of the days yet: it is built once.
        if (result == Check::Ours) {
            rc = exec(db, CreateSeenIndex);
            if (rc == SQLITE_OK)
                rc = exec(db, "COMMIT");
            if (rc == SQLITE_OK)
                return result;
            result = isDamage(rc) ? Check::Foreign : Check::Failed;
        }
    }
    if (result != Check::Fresh)
        exec(db, "ROLLBACK");
    return result;
}

// Renames the file we checked (and its -wal and -shm companions) to a free name beside it.
// Only when the name still holds the file we checked: another program may have moved it aside
// and started a new one in the meantime.
bool DigestCache::moveAside()
{
    struct ::stat now {};
    if (::stat(m_path.c_str(), &now) != 0)
        return errno == ENOENT;
    if (FileStamp::of(now).identity != m_checkedFile)
        return true;
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = m_path + ".bad-" + std::to_string(n);
        struct ::stat st {};
        if (::lstat(aside.c_str(), &st) == 0 || errno != ENOENT)
            continue;
        if (::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                continue;
            if (errno != EINVAL || ::rename(m_path.c_str(), aside.c_str()) != 0)
                return false;
        }
        for (const char* companion : {"-wal", "-shm"})
            ::rename((m_path + companion).c_str(), (aside + companion).c_str());
        setMessage(
            QCoreApplication::translate(
                "DigestCache",
                "The digest cache %1 was damaged or not Twinhound's; it was moved aside to %2 and a new "
                "one was started.")
                .arg(shown(m_path), shown(aside)));
        return true;
    }
    return false;
}

void DigestCache::open()
{
    m_folder = m_options.folder.empty() ? defaultFolder() : m_options.folder;
    if (m_folder.empty()) {
        disable(QCoreApplication::translate(
            "DigestCache", "The digest cache is off: there is no home folder to keep it in."));
        return;
    }
    m_path = m_folder + "/" + FileName;
    if (const int error = makeFolder(m_folder)) {
        disable(offText(m_folder, error));
        return;
    }
    QString failure;
    Check check = Check::Failed;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!openFile(failure)) {
            disable(failure);
            return;
        }
        check = checkSchema(m_writeDb);
        if (check != Check::Foreign)
            break;
        sqlite3_close(m_writeDb);
        m_writeDb = nullptr;
        if (!moveAside()) {
            disable(offText(m_path, errno ? errno : EEXIST));
            return;
        }
    }
    if (check == Check::Busy) {
        disable(QCoreApplication::translate("DigestCache",
                                            "The digest cache is off: %1 is locked by another program.")
                    .arg(shown(m_path)));
        return;
    }
    bool wal = false;
    if (check == Check::Fresh || check == Check::Ours)
        wal = switchToWal(m_writeDb, m_options.busyTimeoutMs);
    // A cache loses nothing that matters when the last commits before a power cut are lost;
    // NORMAL still keeps the file whole (WAL syncs at checkpoints).
    if (wal)
        wal = exec(m_writeDb, "PRAGMA synchronous = NORMAL") == SQLITE_OK;
    if (wal)
        m_readDb = openConnection(m_path, m_options.busyTimeoutMs);
    if (!m_readDb || sqlite3_prepare_v2(m_readDb, SelectBySize, -1, &m_selectBySize, nullptr) != SQLITE_OK) {
        disable(offText(m_path, EIO));
        return;
    }
    m_enabled = true;
    m_writing = true; // the pruning below counts as the first batch, so flush() waits for it
    m_writer = std::thread([this] { writerLoop(); });
}

void DigestCache::prune()
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_writeDb, "DELETE FROM entries WHERE seen <= ?1", -1, &stmt, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, today() - m_options.keepDays);
        const int rc = sqlite3_step(stmt);
        if (isDamage(rc))
            noteDamage(rc);
    }
    sqlite3_finalize(stmt);
}

void DigestCache::writerLoop()
{
    prune();
    {
        std::lock_guard lock(m_queueMutex);
        m_writing = false;
    }
    m_queueDone.notify_all();
    for (;;) {
        std::vector<Op> batch;
        {
            std::unique_lock lock(m_queueMutex);
            m_queueChanged.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            // A full queue has stores waiting: no pause then.
            m_queueChanged.wait_for(lock, BatchPause, [&] {
                return m_stop || m_flushWaiters > 0 ||
                       m_queue.size() >= std::min(BatchTarget, m_options.maxQueued);
            });
            if (m_queue.empty())
                return;
            batch.swap(m_queue);
            m_writing = true;
        }
        m_queueDone.notify_all(); // stores waiting for room fill the next batch meanwhile
        writeBatch(batch);
        {
            std::lock_guard lock(m_queueMutex);
            m_writing = false;
        }
        m_queueDone.notify_all();
    }
}

// Commits the batch in transactions of TransactionLength operations. A transaction that fails
// (another program held the lock past the busy timeout, a full disk) is dropped whole: the
// entries are only an optimisation and will be stored by a later scan.
bool DigestCache::writeBatch(std::vector<Op>& batch)
{
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* touch = nullptr;
    bool ok = m_enabled &&
              sqlite3_prepare_v2(m_writeDb, upsertStatement().c_str(), -1, &put, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_writeDb, Touch, -1, &touch, nullptr) == SQLITE_OK;
    std::uint64_t written = 0;
    std::uint64_t dropped = 0;
    int damage = SQLITE_OK;
    std::size_t i = 0;
    while (i < batch.size()) {
        if (batch[i].kind == Op::Clear) {
            // The picture search's table (PictureDigestTable) goes too; it is made again when
            // next used.
            const bool cleared = ok && exec(m_writeDb, "DELETE FROM entries") == SQLITE_OK &&
                                 exec(m_writeDb, "DROP TABLE IF EXISTS pictures") == SQLITE_OK;
            // VACUUM gives the pages back to the file system; the checkpoint empties the log.
            if (cleared) {
                exec(m_writeDb, "VACUUM");
                exec(m_writeDb, "PRAGMA wal_checkpoint(TRUNCATE)");
            }
            std::lock_guard lock(m_queueMutex);
            m_clearOk = cleared;
            ++i;
            continue;
        }
        const std::size_t end = std::min(batch.size(), i + TransactionLength);
        std::size_t puts = 0;
        std::size_t stop = i;
        while (stop < end && batch[stop].kind != Op::Clear)
            puts += batch[stop++].kind == Op::Put;
        // In key order each page of the table is visited once per transaction, not once per
        // entry (less than half the time for 100,000 entries); a stable sort keeps a later store of
        // the same file after an earlier one.
        std::stable_sort(batch.begin() + static_cast<std::ptrdiff_t>(i),
                         batch.begin() + static_cast<std::ptrdiff_t>(stop), [](const Op& a, const Op& b) {
                             return std::tuple(a.stamp.size, asSigned(a.stamp.identity.device),
                                               asSigned(a.stamp.identity.inode)) <
                                    std::tuple(b.stamp.size, asSigned(b.stamp.identity.device),
                                               asSigned(b.stamp.identity.inode));
                         });
        int rc = ok ? exec(m_writeDb, "BEGIN IMMEDIATE") : SQLITE_ERROR;
        // The touches of the transaction, TouchBatch keys to a statement. A touch and a store of
        // one entry commute: a store sets the day too.
        std::string keys;
        std::size_t inKeys = 0;
        std::int64_t touchDay = 0;
        const auto touchAll = [&] {
            if (inKeys == 0 || rc != SQLITE_OK)
                return;
            keys.back() = ']';
            sqlite3_bind_int64(touch, 1, touchDay);
            sqlite3_bind_text(touch, 2, keys.data(), static_cast<int>(keys.size()), SQLITE_STATIC);
            rc = sqlite3_step(touch);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(touch);
            keys.clear();
            inKeys = 0;
        };
        for (std::size_t j = i; rc == SQLITE_OK && j < stop; ++j) {
            const Op& op = batch[j];
            if (op.kind == Op::Touch) {
                if (inKeys == TouchBatch || (inKeys != 0 && op.day != touchDay))
                    touchAll();
                keys += inKeys == 0 ? "[[" : "[";
                keys.append(std::to_string(asSigned(op.stamp.size)))
                    .append(",")
                    .append(std::to_string(asSigned(op.stamp.identity.device)))
                    .append(",")
                    .append(std::to_string(asSigned(op.stamp.identity.inode)))
                    .append("],");
                touchDay = op.day;
                ++inKeys;
                continue;
            }
            sqlite3_stmt* stmt = put;
            {
                bindStamp(stmt, op.stamp, 1);
                sqlite3_bind_int64(stmt, 6, op.digests.prefixCrc);
                if (op.digests.whole) {
                    sqlite3_bind_int64(stmt, 7, op.digests.wholeCrc);
                    sqlite3_bind_int64(stmt, 8, asSigned(op.digests.digest.low));
                    sqlite3_bind_int64(stmt, 9, asSigned(op.digests.digest.high));
                } else {
                    for (int k = 7; k <= 9; ++k)
                        sqlite3_bind_null(stmt, k);
                }
                sqlite3_bind_int64(stmt, 10, op.day);
            }
            rc = sqlite3_step(stmt);
            rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
            sqlite3_reset(stmt);
        }
        touchAll();
        if (rc == SQLITE_OK)
            rc = exec(m_writeDb, "COMMIT");
        if (rc == SQLITE_OK) {
            written += puts;
        } else {
            if (ok)
                exec(m_writeDb, "ROLLBACK");
            dropped += puts;
            if (isDamage(rc))
                damage = rc;
        }
        i = stop;
    }
    sqlite3_finalize(put);
    sqlite3_finalize(touch);
    if (damage != SQLITE_OK)
        noteDamage(damage);
    std::lock_guard lock(m_queueMutex);
    m_counters.written += written;
    m_counters.dropped += dropped;
    return dropped == 0;
}

bool DigestCache::answers(const FileStamp& stamp) const
{
    if (!m_enabled || !stamp.known())
        return false;
    if (m_trust)
        m_trust->refresh();
    return trusts(stamp.identity.device);
}

bool DigestCache::admits(const FileStamp& stamp, std::int64_t verifiedAtNs) const
{
    return answers(stamp) &&
           std::max(stamp.mtimeNs, stamp.ctimeNs) <= verifiedAtNs - m_options.racyWindowNs &&
           stamp.ctimeNs <= verifiedAtNs - *m_options.writebackWindowNs;
}

bool DigestCache::store(const FileStamp& stamp, const FileDigests& digests, std::int64_t verifiedAtNs)
{
    const StoreRequest request{stamp, digests, verifiedAtNs};
    return store(std::span<const StoreRequest>(&request, 1)) == 1;
}

std::size_t DigestCache::store(std::span<const StoreRequest> requests)
{
    if (!m_enabled || requests.empty())
        return 0;
    if (m_trust)
        m_trust->refresh();
    // Asked before the queue's lock is taken: the mount table may be read.
    std::vector<std::uint8_t> trusted(requests.size(), 0);
    TrustOfLastDevice trust(*this);
    for (std::size_t i = 0; i < requests.size(); ++i)
        trusted[i] = trust(requests[i].stamp.identity.device);
    const std::int64_t day = today();
    std::size_t queued = 0;
    std::unique_lock lock(m_queueMutex);
    const std::size_t before = m_queue.size();
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const StoreRequest& r = requests[i];
        if (!r.stamp.known())
            continue;
        if (!trusted[i]) {
            ++m_counters.refusedFileSystem;
            continue;
        }
        if (std::max(r.stamp.mtimeNs, r.stamp.ctimeNs) > r.verifiedAtNs - m_options.racyWindowNs ||
            r.stamp.ctimeNs > r.verifiedAtNs - *m_options.writebackWindowNs) {
            ++m_counters.refusedRecent;
            continue;
        }
        if (m_queue.size() >= m_options.maxQueued) {
            // The writer is behind (a first scan of many small files outruns it): the reader
            // waits for it rather than lose the entry, and the queue's memory stays bounded.
            // A writer that meets another program's lock drops its batch after the busy
            // timeout, so the wait ends.
            m_queueChanged.notify_one();
            m_queueDone.wait(lock, [&] { return m_stop || m_queue.size() < m_options.maxQueued; });
            if (m_queue.size() >= m_options.maxQueued) {
                ++m_counters.dropped;
                continue;
            }
        }
        m_queue.push_back(Op{Op::Put, r.stamp, r.digests, day});
        ++queued;
    }
    const std::size_t target = std::min(BatchTarget, m_options.maxQueued);
    if (queued != 0 && (before == 0 || (before < target && m_queue.size() >= target)))
        m_queueChanged.notify_one();
    return queued;
}

DigestCache::Entry DigestCache::readEntry(sqlite3_stmt* stmt, std::uint64_t size, int first)
{
    Entry e;
    e.size = size;
    e.device = sqlite3_column_int64(stmt, first);
    e.inode = sqlite3_column_int64(stmt, first + 1);
    e.mtimeNs = sqlite3_column_int64(stmt, first + 2);
    e.ctimeNs = sqlite3_column_int64(stmt, first + 3);
    e.digests.prefixCrc = static_cast<std::uint32_t>(sqlite3_column_int64(stmt, first + 4));
    e.digests.whole = sqlite3_column_type(stmt, first + 5) != SQLITE_NULL;
    if (e.digests.whole) {
        e.digests.wholeCrc = static_cast<std::uint32_t>(sqlite3_column_int64(stmt, first + 5));
        e.digests.digest.low = asUnsigned(sqlite3_column_int64(stmt, first + 6));
        e.digests.digest.high = asUnsigned(sqlite3_column_int64(stmt, first + 7));
    }
    e.seenDay = sqlite3_column_int64(stmt, first + 8);
    return e;
}

void DigestCache::prefetch(std::function<std::uint64_t()> filesFound)
{
    std::lock_guard lock(m_prefetchMutex);
    if (!m_enabled)
        return;
    // What an earlier call read and no lookup took is dropped: it is read afresh.
    if (m_prefetcher.joinable()) {
        m_prefetchStop = true;
        m_prefetcher.join();
    }
    m_prefetched = {};
    m_prefetchStop = false;
    m_prefetcher = std::thread([this, found = std::move(filesFound)] { prefetchLoop(found); });
}

void DigestCache::prefetchLoop(const std::function<std::uint64_t()>& filesFound)
{
    Prefetched read;
    std::lock_guard lock(m_readMutex);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_readDb, SelectAll, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return; // nothing read: the lookup asks the file for everything
    }
    // What the pruning removes as the cache opens is not taken, whichever of the two runs first.
    const std::int64_t pruned = today() - m_options.keepDays;
    const bool inTransaction = exec(m_readDb, "BEGIN") == SQLITE_OK;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const std::uint64_t size = asUnsigned(sqlite3_column_int64(stmt, 0));
        if (read.entries.size() >= m_options.prefetchMax || m_prefetchStop.load(std::memory_order_relaxed)) {
            // The entries of this size are not all read: the lookup asks the file for them.
            while (!read.entries.empty() && read.entries.back().size == size)
                read.entries.pop_back();
            read.completeBelow = size;
            break;
        }
        Entry e = readEntry(stmt, size, 1);
        if (e.seenDay > pruned)
            read.entries.push_back(e);
        // Kept to the scan's pace: no more entries than PrefetchPerFile for each file found.
        while (filesFound && read.entries.size() >= PrefetchPerFile * filesFound() &&
               !m_prefetchStop.load(std::memory_order_relaxed))
            std::this_thread::sleep_for(PrefetchWait);
    }
    if (rc == SQLITE_DONE) {
        read.all = true;
        read.completeBelow = std::numeric_limits<std::uint64_t>::max();
    } else if (rc != SQLITE_ROW) {
        read = {}; // an error: the lookup's own queries meet it and report it
    }
    sqlite3_finalize(stmt);
    if (inTransaction)
        exec(m_readDb, "COMMIT");
    m_prefetched = std::move(read);
}

void DigestCache::waitForPrefetch()
{
    std::lock_guard lock(m_prefetchMutex);
    if (m_prefetcher.joinable())
        m_prefetcher.join();
}

DigestCache::Prefetched DigestCache::takePrefetched()
{
    std::lock_guard lock(m_prefetchMutex);
    m_prefetchStop = true;
    if (m_prefetcher.joinable())
        m_prefetcher.join();
    return std::exchange(m_prefetched, Prefetched{});
}

std::vector<std::optional<FileDigests>> DigestCache::lookup(std::span<const FileStamp> stamps)
{
    std::vector<std::optional<FileDigests>> found(stamps.size());
    Prefetched prefetched = takePrefetched();
    if (!m_enabled || stamps.empty()) {
        std::lock_guard lock(m_queueMutex);
        m_counters.misses += stamps.size();
        return found;
    }
    // An empty cache (a first scan) answers at once, without a query per size.
    if (prefetched.all ? prefetched.entries.empty() : isEmpty()) {
        std::lock_guard lock(m_queueMutex);
        m_counters.misses += stamps.size();
        return found;
    }
    // The keys asked in (size, device, inode) order: each size is one query whose rows come in
    // the same order, so the two lists are merged. Sorted as they are, not through positions, so
    // that neither the sort nor the merge jumps about in memory.
    using Key = std::tuple<std::uint64_t, std::int64_t, std::int64_t>;
    struct Asked {
        Key key;
        std::size_t index;
        std::uint64_t size() const { return std::get<0>(key); }
    };
    std::vector<Asked> order(stamps.size());
    for (std::size_t i = 0; i < stamps.size(); ++i)
        order[i] = Asked{
            {stamps[i].size, asSigned(stamps[i].identity.device), asSigned(stamps[i].identity.inode)}, i};
    // A scan asks in the order of its table, sorted by size already: then only the files of each
    // size are sorted, which is most of the sort's cost saved.
    const auto byKey = [](const Asked& a, const Asked& b) { return a.key < b.key; };
    if (std::is_sorted(order.begin(), order.end(),
                       [](const Asked& a, const Asked& b) { return a.size() < b.size(); })) {
        for (auto begin = order.begin(); begin != order.end();) {
            auto end = begin + 1;
            while (end != order.end() && end->size() == begin->size())
                ++end;
            std::sort(begin, end, byKey);
            begin = end;
        }
    } else {
        std::sort(order.begin(), order.end(), byKey);
    }

    if (m_trust)
        m_trust->refresh();
    const std::int64_t day = today();

    // The sizes below prefetched.completeBelow are merged with the entries in memory; the rest
    // is asked of the file. Stepping SQLite's rows is the cost there (about 0.6 us an entry): a
    // large lookup is cut at size boundaries into up to LookupThreads parts, each merged on a
    // connection of its own.
    struct Part {
        std::size_t begin = 0, end = 0;
        std::vector<FileStamp> seenToday;
        std::uint64_t hits = 0;
        int damage = SQLITE_OK;
        TrustOfLastDevice trust;
        Part(const DigestCache& cache, std::size_t from, std::size_t to) : begin(from), end(to), trust(cache)
        {
        }
    };
    const std::size_t inMemory = static_cast<std::size_t>(
        std::partition_point(order.begin(), order.end(),
                             [&](const Asked& a) { return a.size() < prefetched.completeBelow; }) -
        order.begin());
    Part memoryPart(*this, 0, inMemory);
    std::vector<Part> parts;
    const std::size_t asked = order.size() - inMemory;
    const std::size_t wanted = std::clamp<std::size_t>(asked / LookupPartMin, 1, LookupThreads);
    for (std::size_t begin = inMemory; begin < order.size();) {
        std::size_t end =
            parts.size() + 1 == wanted ? order.size() : std::min(order.size(), begin + asked / wanted);
        while (end < order.size() && order[end].size() == order[end - 1].size())
            ++end;
        parts.emplace_back(*this, begin, end);
        begin = end;
    }
    // One entry of the table, met in key order: the asked keys before it have no entry, the
    // ones equal to it take it when the times match too. `at` is the next asked key, up to `end`.
    const auto take = [&](Part& part, std::size_t& at, std::size_t end, const Key& rowKey,
                          const auto& entry) {
        while (at < end && order[at].key < rowKey)
            ++at;
        for (; at < end && order[at].key == rowKey; ++at) {
            const FileStamp& s = stamps[order[at].index];
            if (!part.trust(s.identity.device))
                continue;
            const Entry& e = entry();
            if (s.mtimeNs != e.mtimeNs || s.ctimeNs != e.ctimeNs)
                continue;
            found[order[at].index] = e.digests;
            ++part.hits;
            if (e.seenDay < day - touchAge(s))
                part.seenToday.push_back(s);
        }
    };
    const auto merge = [&](Part& part, sqlite3* db, sqlite3_stmt* select) {
        // One read transaction for every size asked: the locks of the log are taken once, not
        // once a query.
        const bool inTransaction = exec(db, "BEGIN") == SQLITE_OK;
        std::size_t run = part.begin;
        while (run < part.end) {
            const std::uint64_t size = order[run].size();
            std::size_t next = run;
            while (next < part.end && order[next].size() == size)
                ++next;
            sqlite3_bind_int64(select, 1, asSigned(size));
            std::size_t at = run;
            int rc = SQLITE_OK;
            while (at < next && (rc = sqlite3_step(select)) == SQLITE_ROW) {
                const Key rowKey{size, sqlite3_column_int64(select, 0), sqlite3_column_int64(select, 1)};
                std::optional<Entry> row;
                take(part, at, next, rowKey, [&]() -> const Entry& {
                    if (!row)
                        row = readEntry(select, size, 0);
                    return *row;
                });
            }
            if (isDamage(rc))
                part.damage = rc;
            sqlite3_reset(select);
            run = next;
        }
        if (inTransaction)
            exec(db, "COMMIT");
    };
    {
        std::size_t at = 0;
        for (const Entry& e : prefetched.entries) {
            if (at == inMemory)
                break;
            take(memoryPart, at, inMemory, Key{e.size, e.device, e.inode},
                 [&]() -> const Entry& { return e; });
        }
        prefetched = {};
    }
    if (!parts.empty()) {
        std::lock_guard lock(m_readMutex);
        // The other parts' connections are opened at the first large lookup and kept; a part
        // whose connection cannot be opened is merged here after the first.
        while (m_extraReaders.size() + 1 < parts.size()) {
            ExtraReader reader;
            reader.db = openConnection(m_path, m_options.busyTimeoutMs);
            if (!reader.db ||
                sqlite3_prepare_v2(reader.db, SelectBySize, -1, &reader.select, nullptr) != SQLITE_OK) {
                sqlite3_close(reader.db);
                break;
            }
            m_extraReaders.push_back(reader);
        }
        std::vector<std::thread> threads;
        for (std::size_t k = 1; k < parts.size() && k <= m_extraReaders.size(); ++k)
            threads.emplace_back(merge, std::ref(parts[k]), m_extraReaders[k - 1].db,
                                 m_extraReaders[k - 1].select);
        merge(parts[0], m_readDb, m_selectBySize);
        for (std::size_t k = m_extraReaders.size() + 1; k < parts.size(); ++k)
            merge(parts[k], m_readDb, m_selectBySize);
        for (std::thread& t : threads)
            t.join();
    }
    parts.push_back(std::move(memoryPart));
    std::vector<FileStamp> seenToday;
    std::uint64_t hits = 0;
    int damage = SQLITE_OK;
    for (Part& part : parts) {
        seenToday.insert(seenToday.end(), part.seenToday.begin(), part.seenToday.end());
        hits += part.hits;
        if (part.damage != SQLITE_OK)
            damage = part.damage;
    }
    if (damage != SQLITE_OK)
        noteDamage(damage);
    std::lock_guard lock(m_queueMutex);
    m_counters.hits += hits;
    m_counters.misses += stamps.size() - hits;
    // Bounded like the stores; a touch that does not fit is made by a later scan.
    const std::size_t room = m_queue.size() < m_options.maxQueued ? m_options.maxQueued - m_queue.size() : 0;
    for (std::size_t k = 0; k < seenToday.size() && k < room; ++k)
        m_queue.push_back(Op{Op::Touch, seenToday[k], {}, day});
    if (!seenToday.empty())
        m_queueChanged.notify_one();
    return found;
}

void DigestCache::flush()
{
    std::unique_lock lock(m_queueMutex);
    ++m_flushWaiters;
    m_queueChanged.notify_one();
    m_queueDone.wait(lock, [&] { return m_queue.empty() && !m_writing; });
    --m_flushWaiters;
}

bool DigestCache::clear()
{
    takePrefetched(); // what it read is what the clearing removes
    if (!m_enabled)
        return false;
    {
        std::lock_guard lock(m_queueMutex);
        m_queue.clear();
        m_queue.push_back(Op{Op::Clear, {}, {}, 0});
        m_clearOk = false;
    }
    m_queueChanged.notify_one();
    flush();
    std::lock_guard lock(m_queueMutex);
    return m_clearOk;
}

std::uint64_t DigestCache::bytesOnDisk() const
{
    if (!m_enabled)
        return 0;
    std::uint64_t total = 0;
    for (const std::string& file : {m_path, m_path + "-wal", m_path + "-shm"}) {
        struct ::stat st {};
        if (::stat(file.c_str(), &st) == 0)
            total += static_cast<std::uint64_t>(st.st_size);
    }
    return total;
}

bool DigestCache::isEmpty()
{
    std::lock_guard lock(m_readMutex);
    int rc = SQLITE_OK;
    const std::optional<std::int64_t> any = queryInt(m_readDb, "SELECT EXISTS(SELECT 1 FROM entries)", rc);
    return any && *any == 0;
}

std::uint64_t DigestCache::entryCount()
{
    if (!m_enabled)
        return 0;
    std::lock_guard lock(m_readMutex);
    int rc = SQLITE_OK;
    return asUnsigned(queryInt(m_readDb, "SELECT count(*) FROM entries", rc).value_or(0));
}

DigestCache::Counters DigestCache::counters() const
{
    std::lock_guard lock(m_queueMutex);
    return m_counters;
}

} // namespace twh
