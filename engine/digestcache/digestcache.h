// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/digestcache/changetimetrust.h"
#include "engine/digestcache/filedigests.h"
#include "platform/fileidentity.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace twh {

// The per-user digest cache: the digests of files read in earlier scans, so that a rescan need
// not read them again. One SQLite file (WAL mode, mode 0600) in $XDG_CACHE_HOME/twinhound/
// (~/.cache/twinhound/ by default, the folder 0700).
//
// An entry is keyed by the file's whole stamp: device, inode, size and the nanosecond
// modification and change times. Any write to a file moves its change time, even one that puts
// the modification time back, so a changed file never matches its old entry; no system call sets
// the change time to a chosen value, which is why the key keeps it. The price: rename(2) moves
// the change time too (ext4, btrfs, XFS, tmpfs), so a renamed or moved file misses and is read
// again. Keeping its entry would need something that tells a rename from a rewrite, and stat
// gives nothing of the kind (statx's birth time moves for neither).
//
// Only files whose file system keeps a real change time are answered and stored (see
// ChangeTimeTrust, by the file's mount): FAT, exFAT, FUSE, network file systems and tmpfs are
// left out.
//
// A file's change time is only as fine as the kernel's clock tick (a few milliseconds). A write
// in the same tick as the stamp would keep the stamp, so store() refuses a stamp whose times are
// not at least racyWindowNs older than the moment the caller checked the file against it: any
// later write then lands in a later tick.
//
// A write through a shared memory mapping moves the times only when it dirties a clean page;
// the page's later writes move nothing until the kernel has written it back. So store() also
// refuses a stamp whose change time is not older than the kernel's dirty-page expiry plus its
// writeback interval plus a margin (writebackWindowNs(), about 65 s by default): by then every
// page dirtied before that change time is clean again, and any later write moves the change time
// past the stamp's. Where periodic writeback is off the cache is off, and says so once.
//
// Writes wait for the disk only when the writer is far behind: store() appends to a bounded
// queue that one writer thread commits in batched transactions; the destructor flushes it.
// Lookups are answered by one indexed query per
// file size, or from the entries that prefetch() read into memory beforehand. Two programs may use
// one file at once (WAL, a busy timeout). A file that is not a Twinhound cache is moved aside
// (renamed, never deleted) as it opens, a new one is started, and takeMessage() says so once.
// Opening reads the schema alone, never the whole file: a damaged page is found when it is read
// (SQLITE_CORRUPT from a lookup, the pruning or a write, or check()); the cache is then off for
// the rest of the program, says so once, and the file is moved aside as the cache closes.
// Where the folder cannot be written the cache is off, says so once, and every call still works:
// lookups miss and stores are dropped.
//
// Measured on 100,000 entries (bench/digestcache.md): store() 0.5 us on the caller's side and
// about 2.5 us in the writer, a lookup about 1 us per stamp, 68 bytes on disk per entry, 4.2 MB
// of SQLite page cache.
//
// Thread safety: every member may be called from any thread; lookups from several threads take
// turns on one connection (a large lookup spreads itself over a few, see lookup()).
class DigestCache {
public:
    struct Options {
        // The folder of the cache file; empty: defaultFolder().
        std::string folder;
        // The wall clock in nanoseconds since the epoch; empty: the real one. Days for pruning
        // come from it.
        std::function<std::int64_t()> clock;
        // Entries not looked up or stored for this many days are removed when the cache opens (by
        // an index of the day). A lookup marks an entry as seen again only once it is an eighth
        // to a quarter of this old (by its key), so a rescan writes a few of its entries a day,
        // not all of them on its first day; an entry is removed at the earliest three quarters
        // of this after it was last used.
        int keepDays = 90;
        // How long a statement waits for another program's lock before giving up.
        int busyTimeoutMs = 5000;
        // See the class comment; far above the tick, so a clock that steps back a little is
        // covered too.
        std::int64_t racyWindowNs = 3'000'000'000;
        // How much older than the check a stamp's change time must be (see the class comment);
        // empty: writebackWindowNs(vmFolder), read as the cache opens.
        std::optional<std::int64_t> writebackWindowNs;
        std::string vmFolder = "/proc/sys/vm";
        // Whether files on a device (st_dev) keep a change time to key on; empty: a
        // ChangeTimeTrust over the mount table.
        std::function<bool(std::uint64_t device)> trustsDevice;
        // At most this many entries wait for the writer (88 bytes each, so at most about 18 MB):
        // a store that finds the queue full waits for the writer (which commits some 350,000 a
        // second, or drops its batch after the busy timeout when another program holds the
        // lock) instead of losing the entry. Touches that do not fit are left to a later scan.
        std::size_t maxQueued = 200'000;
        // prefetch() holds at most this many entries in memory (80 bytes each, so at most about
        // 21 MB); the sizes past them are asked of the file as without it.
        std::size_t prefetchMax = 262'144;
    };

    static constexpr const char* FileName = "digests.sqlite";

    DigestCache();
    explicit DigestCache(Options options);
    ~DigestCache();
    DigestCache(const DigestCache&) = delete;
    DigestCache& operator=(const DigestCache&) = delete;

    // $XDG_CACHE_HOME/twinhound when XDG_CACHE_HOME is an absolute path, else
    // $HOME/.cache/twinhound; empty when neither is known.
    static std::string defaultFolder();

    bool enabled() const { return m_enabled.load(); }
    // The cache's clock (Options::clock), in nanoseconds since the epoch: the one store()'s
    // verifiedAtNs is measured on.
    std::int64_t now() const;
    std::string filePath() const { return m_path; }

    // What the user should be told about the cache (moved aside, switched off), once: the text
    // is handed out by the first call after the event and empty after that.
    QString takeMessage();

    // The cached digests of each stamp, in the order given; nullopt where nothing matches the
    // whole stamp. One indexed query per distinct size, then O(m + k) for the m entries of that
    // size and the k stamps; an empty cache answers at once, and a lookup of 16,384 stamps or
    // more is merged in parts (whole sizes each) on up to four threads, each with a connection
    // of its own, kept for the next large lookup. Answers only what was
    // committed: a store still in the writer's queue is not seen yet. An entry that is found is
    // marked as seen today (through the writer) when it is due (see Options::keepDays).
    std::vector<std::optional<FileDigests>> lookup(std::span<const FileStamp> stamps);

    // Starts reading the entries into memory, in key order, on a thread of its own, so that the
    // next lookup() takes them from there instead of stepping SQLite's rows (about 0.6 us an
    // entry) while its caller waits: a scan calls it as its walk begins, and the reading runs
    // beside the walk. That lookup() stops the reading where it has got to, takes what was read
    // for the sizes read completely, asks the file for the rest, and lets the entries go. At
    // most Options::prefetchMax entries are read. Does nothing when the cache is off or a
    // reading is already under way. With `filesFound` (the files a walk has found so far, asked
    // from the reading thread) the reading keeps to the scan's pace: at most two entries for each
    // file found, so a scan of a few files beside a large cache reads a few entries.
    void prefetch(std::function<std::uint64_t()> filesFound = {});
    // Waits until the reading that prefetch() started has ended, without stopping it: what the
    // next lookup() then takes from memory does not depend on timing (tests use it).
    void waitForPrefetch();
    // Stops that reading and lets what it read go: for a scan that ends before its lookup.
    void dropPrefetched() { takePrefetched(); }

    // Queues the digests of the file with this stamp, read after the caller checked (fstat)
    // at verifiedAtNs (the same clock as Options::clock) that the open file still had the stamp.
    // Amortised O(1); waits for the writer only while Options::maxQueued entries are waiting.
    // False when nothing was queued: the cache is off, the stamp is unknown or too recent, its
    // device is not trusted (see the class comment), or the writer could not make room.
    // An entry that was read whole is not replaced by a prefix-only one of the same stamp.
    bool store(const FileStamp& stamp, const FileDigests& digests, std::int64_t verifiedAtNs);

    // The same for many files at once, with one look at the mount table and one lock of the
    // queue for all: what a reader thread hands over after collecting a batch of its files
    // (store() for each file would have every reader take the queue's lock once a file).
    // Returns how many were queued.
    struct StoreRequest {
        FileStamp stamp;
        FileDigests digests;
        std::int64_t verifiedAtNs = 0;
    };
    std::size_t store(std::span<const StoreRequest> requests);

    // For the tables that live in the cache's file beside the digests (PictureDigestTable), the
    // rules of the digests' own (see the class comment): whether an entry of this stamp may answer
    // (the cache is on, the stamp known, its device trusted; callers tell of the device first,
    // see learnDevice()), and whether store() would take one checked at verifiedAtNs (its times
    // are old enough too).
    bool answers(const FileStamp& stamp) const;
    bool admits(const FileStamp& stamp, std::int64_t verifiedAtNs) const;
    // For those tables too: their own connection met a damaged file (SQLITE_CORRUPT or
    // SQLITE_NOTADB), which is then treated as one the cache found damaged in use.
    void reportDamage(int sqliteResult) { noteDamage(sqliteResult); }
    int keepDays() const { return m_options.keepDays; }

    // Tells the cache which file lies on `device` (its st_dev), so that the trust of that device
    // is that of the file's mount (ChangeTimeTrust::learn): a btrfs subvolume's files have a
    // device number of their own. Callers tell it once a device before they store or look up
    // stamps of it; a device nobody told of is trusted by the device numbers of the mount table.
    void learnDevice(std::uint64_t device, const std::string& path);
    // Whether learnDevice() would learn anything of `device` (the cache trusts by the mount
    // table, and has not learnt it yet): callers make the path only then.
    bool wantsDevice(std::uint64_t device) const;

    // Waits until everything queued so far is committed (or dropped on an error).
    void flush();

    // Reads every page of the file (SQLite's quick_check): for when the program has time for it,
    // since opening the cache reads no more than its schema and a lookup no more than the pages
    // of the sizes asked. False when the cache is off or the file is damaged; a damaged file is
    // then treated as one found damaged in use (see the class comment).
    bool check();

    // Removes every entry, queued or stored, and gives the disk space back. False when the
    // cache is off or the file could not be changed.
    bool clear();

    // Bytes the cache takes on disk (the file, its write-ahead log and its index); 0 when off.
    // The benchmark and the tests ask it.
    std::uint64_t bytesOnDisk() const;
    // Entries in the file (committed ones); 0 when off. The tests ask it.
    std::uint64_t entryCount();

    struct Counters {
        std::uint64_t hits = 0;
        std::uint64_t misses = 0;
        std::uint64_t written = 0;           // entries committed
        std::uint64_t refusedRecent = 0;     // stores refused for a too recent stamp (either window)
        std::uint64_t refusedFileSystem = 0; // stores refused for a device that is not trusted
        std::uint64_t dropped = 0;           // stores lost to a full queue or a failed transaction
    };
    Counters counters() const;

private:
    struct Op {
        enum Kind : std::uint8_t { Put, Touch, Clear };
        Kind kind = Put;
        FileStamp stamp;
        FileDigests digests;
        std::int64_t day = 0; // when the entry was stored or found
    };
    enum class Check { Fresh, Ours, Foreign, Busy, Failed };

    void open();
    // Whether the file holds no entry yet (one step of a query).
    bool isEmpty();
    bool openFile(QString& failure);
    Check checkSchema(sqlite3* db);
    bool moveAside();
    void disable(const QString& message);
    // Switches the cache off for a file found damaged in use, and has it moved aside at the end.
    void noteDamage(int rc);
    void setMessage(const QString& message);
    void writerLoop();
    bool writeBatch(std::vector<Op>& batch);
    void prune();
    // One entry as the table holds it.
    struct Entry {
        std::uint64_t size = 0;
        std::int64_t device = 0, inode = 0; // the table's 64-bit patterns, in its order
        std::int64_t mtimeNs = 0, ctimeNs = 0;
        FileDigests digests;
        std::int64_t seenDay = 0;
    };
    struct Prefetched {
        std::vector<Entry> entries; // in key order
        // Every entry of a size below this was read; the entries of larger sizes were not.
        std::uint64_t completeBelow = 0;
        bool all = false; // the whole table was read
    };
    static Entry readEntry(sqlite3_stmt* stmt, std::uint64_t size, int first);
    void prefetchLoop(const std::function<std::uint64_t()>& filesFound);
    // How many days old an entry must be before a lookup marks it as seen again.
    std::int64_t touchAge(const FileStamp& stamp) const;
    // Stops the reading of prefetch() and hands over what it read (nothing when none ran).
    Prefetched takePrefetched();
    std::int64_t today() const;
    bool trusts(std::uint64_t device) const;
    // trusts() for files that mostly share a device, as a batch of stores or a lookup's files
    // do: the answer for the last device is kept, so the mount table is asked once a device.
    class TrustOfLastDevice {
    public:
        explicit TrustOfLastDevice(const DigestCache& cache) : m_cache(cache) {}
        bool operator()(std::uint64_t device)
        {
            if (!m_looked || device != m_device) {
                m_device = device;
                m_trusted = m_cache.trusts(device);
                m_looked = true;
            }
            return m_trusted;
        }

    private:
        const DigestCache& m_cache;
        std::uint64_t m_device = 0;
        bool m_trusted = false;
        bool m_looked = false;
    };

    Options m_options;
    std::string m_folder;
    std::string m_path;
    std::atomic<bool> m_enabled{false};
    std::atomic<bool> m_damaged{false};
    FileIdentity m_checkedFile; // what openFile() opened, so that moveAside() moves only that
    std::unique_ptr<ChangeTimeTrust> m_trust;

    mutable std::mutex m_messageMutex;
    QString m_message;

    // The reader's connection and statement, used under m_readMutex.
    std::mutex m_readMutex;
    sqlite3* m_readDb = nullptr;
    sqlite3_stmt* m_selectBySize = nullptr;
    // Connections for the other parts of a large lookup, under m_readMutex too.
    struct ExtraReader {
        sqlite3* db = nullptr;
        sqlite3_stmt* select = nullptr;
    };
    std::vector<ExtraReader> m_extraReaders;

    // prefetch()'s thread reads under m_readMutex; the result is handed over by
    // takePrefetched() once the thread has ended.
    std::mutex m_prefetchMutex; // over the two below
    std::thread m_prefetcher;
    std::atomic<bool> m_prefetchStop{false};
    Prefetched m_prefetched;

    // The writer thread's connection; only that thread uses it once it runs.
    sqlite3* m_writeDb = nullptr;

    // The queue, under m_queueMutex.
    mutable std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::condition_variable m_queueDone;
    std::vector<Op> m_queue;
    bool m_writing = false;
    bool m_stop = false;
    int m_flushWaiters = 0;
    bool m_clearOk = false;
    Counters m_counters;
    std::thread m_writer;
};

} // namespace twh
