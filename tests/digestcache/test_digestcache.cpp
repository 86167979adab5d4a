// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/digestcache.h"
#include "engine/digestcache/writebackwindow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

using namespace twh;

namespace {

constexpr std::int64_t Second = 1'000'000'000;
constexpr std::int64_t Day = 86'400 * Second;

FileStamp makeStamp(std::uint64_t device, std::uint64_t inode, std::uint64_t size, std::int64_t mtimeNs,
                    std::int64_t ctimeNs)
{
    FileStamp s;
    s.identity = FileIdentity{device, inode};
    s.size = size;
    s.mtimeNs = mtimeNs;
    s.ctimeNs = ctimeNs;
    return s;
}

FileDigests makeDigests(std::uint32_t seed, bool whole = true)
{
    FileDigests d;
    d.prefixCrc = 0x10000000u + seed;
    d.whole = whole;
    if (whole) {
        d.wholeCrc = 0xF0000000u + seed;
        d.digest = Digest128{0x8000000000000000ull + seed, ~std::uint64_t{seed}};
    }
    return d;
}

FileStamp statOf(const std::string& path)
{
    struct ::stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return FileStamp::of(st);
}

void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns once the file system's clock has moved past `ns`, so that the next change to a file
// gets a later change time than one stamped at `ns` (a tick is at most a few milliseconds).
void passTimestamp(std::int64_t ns)
{
    for (;;) {
        timespec t{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &t);
        if (t.tv_sec * Second + t.tv_nsec > ns)
            return;
    }
}

int modeOf(const std::string& path)
{
    struct ::stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return static_cast<int>(st.st_mode & 07777);
}

// A cache in a temporary folder on an injected clock. Synthetic stamps are a hundred seconds
// older than the clock, so that store() takes them.
class DigestCacheTest : public ::testing::Test {
public:
    std::string folder() const { return m_tmp.path().toStdString() + "/" + m_home + "/twinhound"; }
    std::string cacheFile() const { return folder() + "/" + DigestCache::FileName; }

    DigestCache::Options options()
    {
        DigestCache::Options o;
        o.folder = folder();
        o.clock = [this] { return m_clockNs; };
        o.trustsDevice = [this](std::uint64_t device) { return device != m_untrustedDevice; };
        o.writebackWindowNs = 0; // the tests that look at the window set it
        return o;
    }
    std::unique_ptr<DigestCache> openCache() { return std::make_unique<DigestCache>(options()); }

    FileStamp stamp(std::uint64_t inode, std::uint64_t size = 5000) const
    {
        return makeStamp(2049, inode, size, m_clockNs - 100 * Second, m_clockNs - 90 * Second);
    }
    bool store(DigestCache& cache, const FileStamp& s, const FileDigests& d)
    {
        return cache.store(s, d, m_clockNs);
    }

    std::optional<FileDigests> lookupOne(DigestCache& cache, const FileStamp& s)
    {
        return cache.lookup(std::span<const FileStamp>(&s, 1)).front();
    }

    QTemporaryDir m_tmp;
    std::string m_home = "cache";
    std::uint64_t m_untrustedDevice = 0;
    std::int64_t m_clockNs = 20'000 * Day + 12 * 3600 * Second;
};

// Only the whole stamp finds the entry: each field that a change to the file moves turns the
// lookup into a miss.
TEST_F(DigestCacheTest, OnlyTheWholeStampFindsItsEntry)
{
    auto cache = openCache();
    ASSERT_TRUE(cache->enabled()) << cache->takeMessage().toStdString();
    const FileStamp base = stamp(1000);
    ASSERT_TRUE(store(*cache, base, makeDigests(7)));
    cache->flush();

    struct Case {
        const char* name;
        std::function<void(FileStamp&)> change;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](FileStamp&) {}, true},
        {"size changed", [](FileStamp& s) { s.size += 1; }, false},
        {"modification time changed", [](FileStamp& s) { s.mtimeNs += 1; }, false},
        {"rewritten with its modification time restored", [](FileStamp& s) { s.ctimeNs += 1; }, false},
        {"replaced by another inode", [](FileStamp& s) { s.identity.inode += 1; }, false},
        {"same inode on another device", [](FileStamp& s) { s.identity.device += 1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileStamp s = base;
        c.change(s);
        const auto found = lookupOne(*cache, s);
        ASSERT_EQ(found.has_value(), c.hit);
        if (c.hit) {
            EXPECT_EQ(*found, makeDigests(7));
        }
    }
}

// The same on real files, with the stamps the kernel gives. A rename moves the change time, so a
// renamed file is read again: the price of never trusting a rewrite that restores the
// modification time.
TEST_F(DigestCacheTest, RealFilesMissAfterAnyChangeIncludingARename)
{
    const std::string dir = m_tmp.path().toStdString();
    auto o = options();
    o.trustsDevice = {}; // the real mount table
    auto cache = std::make_unique<DigestCache>(o);
    if (!ChangeTimeTrust().trusts(statOf(dir).identity.device))
        GTEST_SKIP() << "the temporary folder's file system keeps no change time to key on";
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> change;
        bool sameInodeAndMtime;
    };
    const std::vector<Case> cases = {
        {"rewritten with its modification time restored",
         [](const std::string& path) {
             const FileStamp before = statOf(path);
             writeFile(path, "HELLO WORLD");
             const timespec times[2] = {
                 {0, UTIME_OMIT}, {before.mtimeNs / Second, static_cast<long>(before.mtimeNs % Second)}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         },
         true},
        {"renamed",
         [](const std::string& path) {
             ASSERT_EQ(::rename(path.c_str(), (path + ".moved").c_str()), 0);
             ASSERT_EQ(::rename((path + ".moved").c_str(), path.c_str()), 0);
         },
         true},
        {"replaced by a copy under the same name",
         [](const std::string& path) {
             writeFile(path + ".new", "hello world");
             ASSERT_EQ(::rename((path + ".new").c_str(), path.c_str()), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        writeFile(path, "hello world");
        const FileStamp before = statOf(path);
        // As if the file had been checked well after it was last changed.
        ASSERT_TRUE(cache->store(before, makeDigests(1), before.ctimeNs + 10 * Second));
        cache->flush();
        ASSERT_TRUE(lookupOne(*cache, before).has_value());

        passTimestamp(before.ctimeNs);
        c.change(path);
        const FileStamp after = statOf(path);
        EXPECT_EQ(after.size, before.size);
        if (c.sameInodeAndMtime) {
            EXPECT_EQ(after.identity, before.identity);
            EXPECT_EQ(after.mtimeNs, before.mtimeNs);
        }
        EXPECT_NE(after.ctimeNs, before.ctimeNs);
        EXPECT_FALSE(lookupOne(*cache, after).has_value());
    }
}

// A change within the file system's tick would keep the stamp, so a stamp that is not older than
// the check by the racy window is never stored.
TEST_F(DigestCacheTest, RefusesStampsTooCloseToTheCheck)
{
    auto cache = openCache();
    const std::int64_t checked = m_clockNs;
    const std::int64_t window = DigestCache::Options{}.racyWindowNs;
    struct Case {
        const char* name;
        FileStamp stamp;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"changed just inside the window", makeStamp(1, 1, 10, checked - 100 * Second, checked - window + 1),
         false},
        {"modified just inside the window", makeStamp(1, 2, 10, checked - window + 1, checked - 100 * Second),
         false},
        {"modification time in the future", makeStamp(1, 3, 10, checked + Day, checked - 100 * Second),
         false},
        {"unknown stamp", makeStamp(0, 0, 10, checked - 100 * Second, checked - 100 * Second), false},
        {"changed exactly one window before", makeStamp(1, 4, 10, checked - 100 * Second, checked - window),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cache->store(c.stamp, makeDigests(3), checked), c.stored);
        cache->flush();
        EXPECT_EQ(lookupOne(*cache, c.stamp).has_value(), c.stored);
    }
    EXPECT_EQ(cache->counters().refusedRecent, 3u);
}

// A write through a shared mapping moves the times only when it dirties a clean page: a stamp
// whose change time is not older than the kernel's writeback window (dirty-page expiry plus the
// flusher's interval plus a margin) is never stored, and with periodic writeback off the cache
// is off and says so once.
TEST_F(DigestCacheTest, StoresOnlyStampsOlderThanTheKernelsWritebackWindow)
{
    const std::string vm = m_tmp.path().toStdString() + "/vm";
    ASSERT_EQ(::mkdir(vm.c_str(), 0700), 0);
    const auto settings = [&](const char* expire, const char* interval) {
        writeFile(vm + "/dirty_expire_centisecs", expire);
        writeFile(vm + "/dirty_writeback_centisecs", interval);
    };
    settings("3000\n", "500\n");
    const std::optional<std::int64_t> window = writebackWindowNs(vm);
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(*window, 35 * Second + WritebackMarginNs);

    DigestCache::Options o = options();
    o.writebackWindowNs.reset();
    o.vmFolder = vm;
    {
        DigestCache cache(o);
        ASSERT_TRUE(cache.enabled());
        EXPECT_TRUE(cache.takeMessage().isEmpty());
        const std::int64_t checked = m_clockNs;
        const FileStamp inside = makeStamp(1, 1, 10, checked - Day, checked - *window + 1);
        const FileStamp outside = makeStamp(1, 2, 10, checked - Day, checked - *window);
        EXPECT_FALSE(cache.store(inside, makeDigests(1), checked));
        EXPECT_TRUE(cache.store(outside, makeDigests(2), checked));
        cache.flush();
        EXPECT_FALSE(lookupOne(cache, inside).has_value());
        EXPECT_TRUE(lookupOne(cache, outside).has_value());
        EXPECT_EQ(cache.counters().refusedRecent, 1u);
    }
    for (const auto& [expire, interval] : {std::pair{"3000\n", "0\n"}, std::pair{"3000\n", "many\n"}}) {
        SCOPED_TRACE(interval);
        settings(expire, interval);
        EXPECT_FALSE(writebackWindowNs(vm).has_value());
        DigestCache cache(o);
        EXPECT_FALSE(cache.enabled());
        EXPECT_TRUE(cache.takeMessage().contains(QStringLiteral("periodic writeback")));
        EXPECT_TRUE(cache.takeMessage().isEmpty());
        EXPECT_FALSE(
            cache.store(makeStamp(1, 3, 10, m_clockNs - Day, m_clockNs - Day), makeDigests(3), m_clockNs));
    }
}

// A lookup large enough to be merged in parts on several connections answers every stamp as
// one connection would: parts cut between sizes, hits and misses (a moved change time, an entry
// never stored) in every part, twice (the second time on the connections kept from the first).
TEST_F(DigestCacheTest, ALargeLookupAnswersEveryStampWhereverTheParts)
{
    auto cache = openCache();
    constexpr std::uint64_t Files = 40'000;
    std::vector<DigestCache::StoreRequest> stored;
    std::vector<FileStamp> asked;
    for (std::uint64_t inode = 1; inode <= Files; ++inode) {
        const FileStamp s = stamp(inode, 1000 + inode % 9973); // sizes shared by about four files
        if (inode % 5 != 0)
            stored.push_back({s, makeDigests(static_cast<std::uint32_t>(inode)), m_clockNs});
        FileStamp a = s;
        if (inode % 7 == 0)
            a.ctimeNs += 1;
        asked.push_back(a);
    }
    ASSERT_EQ(cache->store(stored), stored.size());
    cache.reset();
    // Asked of the file alone, then after a prefetch() of everything, of nothing, and of a part
    // that ends within the entries of one size (sizes are shared by about four files).
    for (const std::optional<std::size_t> prefetched :
         {std::optional<std::size_t>{}, std::optional<std::size_t>{Files}, std::optional<std::size_t>{0},
          std::optional<std::size_t>{10'001}}) {
        DigestCache::Options o = options();
        o.prefetchMax = prefetched.value_or(0);
        DigestCache reopened(o);
        if (prefetched) {
            reopened.prefetch();
            reopened.waitForPrefetch();
        }
        for (int round = 0; round < 2; ++round) {
            const auto found = reopened.lookup(asked);
            ASSERT_EQ(found.size(), asked.size());
            std::size_t wrong = 0;
            for (std::size_t i = 0; i < asked.size(); ++i) {
                const std::uint64_t inode = asked[i].identity.inode;
                const bool hit = inode % 5 != 0 && inode % 7 != 0;
                wrong += found[i].has_value() != hit ||
                         (hit && *found[i] != makeDigests(static_cast<std::uint32_t>(inode)));
            }
            EXPECT_EQ(wrong, 0u) << round << " prefetched " << prefetched.value_or(-1);
        }
    }
}

// Nothing is stored or answered for a device whose file system keeps no real change time, even
// an entry stored while it was trusted (another file system mounted on the same device number).
TEST_F(DigestCacheTest, UntrustedDevicesAreNeitherStoredNorAnswered)
{
    auto cache = openCache();
    const FileStamp s = stamp(1);
    ASSERT_TRUE(store(*cache, s, makeDigests(1)));
    cache->flush();
    ASSERT_TRUE(lookupOne(*cache, s).has_value());

    m_untrustedDevice = s.identity.device;
    EXPECT_FALSE(lookupOne(*cache, s).has_value());
    EXPECT_FALSE(store(*cache, stamp(2), makeDigests(2)));
    EXPECT_EQ(cache->counters().refusedFileSystem, 1u);
    m_untrustedDevice = 0;
    cache->flush();
    EXPECT_FALSE(lookupOne(*cache, stamp(2)).has_value());
}

// A batch of stores, as a reader hands it over, judges each file by its own stamp: devices
// that alternate between trusted and not, a stamp too recent and an unknown one among good ones.
TEST_F(DigestCacheTest, ABatchOfStoresJudgesEachFileByItsOwnStamp)
{
    auto cache = openCache();
    m_untrustedDevice = 77;
    FileStamp untrusted = stamp(2);
    untrusted.identity.device = 77;
    FileStamp recent = stamp(4);
    recent.ctimeNs = m_clockNs;
    const std::vector<std::pair<FileStamp, bool>> files = {
        {stamp(1), true}, {untrusted, false},   {stamp(3), true},
        {recent, false},  {FileStamp{}, false}, {stamp(5), true},
    };
    std::vector<DigestCache::StoreRequest> batch;
    for (std::size_t k = 0; k < files.size(); ++k)
        batch.push_back({files[k].first, makeDigests(static_cast<std::uint32_t>(k)), m_clockNs});
    EXPECT_EQ(cache->store(batch), 3u);
    cache->flush();
    for (std::size_t k = 0; k < files.size(); ++k)
        EXPECT_EQ(lookupOne(*cache, files[k].first).has_value(), files[k].second) << k;
    EXPECT_EQ(cache->counters().refusedFileSystem, 1u);
    EXPECT_EQ(cache->counters().refusedRecent, 1u);
}

// A batch answers in the order asked, across sizes, with hits and misses mixed; a prefix-only
// store of the same stamp keeps the whole digests, a new stamp replaces them.
TEST_F(DigestCacheTest, BatchLookupKeepsOrderAndWholeDigestsAreNotDowngraded)
{
    auto cache = openCache();
    for (std::uint64_t inode = 1; inode <= 30; ++inode)
        if (inode % 3 != 0)
            store(*cache, stamp(inode, 100 + inode % 4),
                  makeDigests(static_cast<std::uint32_t>(inode), inode % 2));
    cache->flush();
    std::vector<FileStamp> asked;
    for (std::uint64_t inode = 30; inode >= 1; --inode)
        asked.push_back(stamp(inode, 100 + inode % 4));
    asked.push_back(stamp(1, 999)); // a size with no entry at all
    const auto found = cache->lookup(asked);
    ASSERT_EQ(found.size(), asked.size());
    for (std::size_t i = 0; i + 1 < asked.size(); ++i) {
        const std::uint64_t inode = asked[i].identity.inode;
        SCOPED_TRACE(inode);
        ASSERT_EQ(found[i].has_value(), inode % 3 != 0);
        if (found[i]) {
            EXPECT_EQ(*found[i], makeDigests(static_cast<std::uint32_t>(inode), inode % 2));
        }
    }
    EXPECT_FALSE(found.back().has_value());

    const FileStamp s = stamp(1, 101);
    store(*cache, s, makeDigests(1, false));
    cache->flush();
    EXPECT_EQ(lookupOne(*cache, s), makeDigests(1, true));

    FileStamp rewritten = s;
    rewritten.ctimeNs += Second;
    store(*cache, rewritten, makeDigests(2, false));
    cache->flush();
    EXPECT_EQ(lookupOne(*cache, rewritten), makeDigests(2, false));
    EXPECT_FALSE(lookupOne(*cache, s).has_value());
}

// What is queued is committed when the cache closes, and read back by the next one. The folder
// is 0700 and the files 0600 whatever the umask, and a folder left too open is tightened.
TEST_F(DigestCacheTest, ClosingFlushesAndTheFilesArePrivate)
{
    ASSERT_EQ(::mkdir((m_tmp.path().toStdString() + "/cache").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(folder().c_str(), 0755), 0);
    const mode_t oldMask = ::umask(0);
    {
        auto cache = openCache();
        for (std::uint64_t inode = 1; inode <= 1000; ++inode)
            ASSERT_TRUE(store(*cache, stamp(inode), makeDigests(static_cast<std::uint32_t>(inode))));
        cache->flush();
        EXPECT_EQ(modeOf(cache->filePath() + "-wal"), 0600);
        for (std::uint64_t inode = 1001; inode <= 2000; ++inode)
            ASSERT_TRUE(store(*cache, stamp(inode), makeDigests(static_cast<std::uint32_t>(inode))));
    }
    ::umask(oldMask);
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_EQ(modeOf(cacheFile()), 0600);

    auto cache = openCache();
    EXPECT_TRUE(cache->takeMessage().isEmpty());
    EXPECT_EQ(cache->entryCount(), 2000u);
    EXPECT_EQ(lookupOne(*cache, stamp(2000)), makeDigests(2000));
}

// A foreign or damaged file is never read as a cache: it is moved aside byte for byte, a new
// file takes its place, and the user is told once.
TEST_F(DigestCacheTest, ForeignOrDamagedFilesAreMovedAsideAndRebuilt)
{
    auto sqliteFile = [](const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    struct Case {
        const char* name;
        std::function<void(DigestCacheTest&)> make;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](DigestCacheTest& t) { writeFile(t.cacheFile(), std::string(10000, '\xA5')); }},
        {"a few bytes of text", [](DigestCacheTest& t) { writeFile(t.cacheFile(), "not a database\n"); }},
        {"another program's SQLite database",
         [&](DigestCacheTest& t) {
             sqliteFile(t.cacheFile(), "CREATE TABLE notes(x TEXT); INSERT INTO notes VALUES('keep me');");
         }},
        {"a cache of another schema version",
         [&](DigestCacheTest& t) {
             {
                 auto cache = t.openCache();
                 t.store(*cache, t.stamp(1), makeDigests(1));
             }
             sqliteFile(t.cacheFile(), "PRAGMA user_version = 99");
         }},
        {"a cache whose table is gone",
         [&](DigestCacheTest& t) {
             {
                 auto cache = t.openCache();
                 t.store(*cache, t.stamp(1), makeDigests(1));
             }
             sqliteFile(t.cacheFile(), "DROP TABLE entries; CREATE TABLE entries(size INTEGER)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_home = c.name;
        ASSERT_EQ(::mkdir((m_tmp.path().toStdString() + "/" + m_home).c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
        c.make(*this);
        const std::string original = readFile(cacheFile());

        auto cache = openCache();
        ASSERT_TRUE(cache->enabled());
        const QString message = cache->takeMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("moved aside to"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(cacheFile() + ".bad-1")))
            << message.toStdString();
        EXPECT_TRUE(cache->takeMessage().isEmpty());
        EXPECT_EQ(readFile(cacheFile() + ".bad-1"), original);
        EXPECT_FALSE(lookupOne(*cache, stamp(1)).has_value());
        EXPECT_EQ(cache->entryCount(), 0u);

        ASSERT_TRUE(store(*cache, stamp(1), makeDigests(5)));
        cache.reset();
        cache = openCache();
        EXPECT_TRUE(cache->takeMessage().isEmpty());
        EXPECT_EQ(lookupOne(*cache, stamp(1)), makeDigests(5));
    }
}

// A damaged page is found when it is read, not as the cache opens (which reads the schema
// alone): by the lookup that meets it, or by a full check asked for. The cache is then off for
// the rest of the program and says so once; the file is moved aside byte for byte as the cache
// closes, and the next program starts a new one.
TEST_F(DigestCacheTest, ADamagedPageIsFoundWhenReadAndMovedAsideAtTheEnd)
{
    for (const bool byCheck : {false, true}) {
        SCOPED_TRACE(byCheck ? "check" : "lookup");
        m_home = byCheck ? "check" : "lookup";
        ASSERT_EQ(::mkdir((m_tmp.path().toStdString() + "/" + m_home).c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(folder().c_str(), 0700), 0);
        std::vector<FileStamp> all;
        {
            auto cache = openCache();
            for (std::uint64_t inode = 1; inode <= 3000; ++inode) {
                all.push_back(stamp(inode));
                store(*cache, all.back(), makeDigests(static_cast<std::uint32_t>(inode)));
            }
        }
        // Every page past the schema's, the table's root and the index's root loses its second
        // half: a lookup of every entry reads some of them (so may the pruning as the cache
        // opens, which is a reading in use too).
        std::string bytes = readFile(cacheFile());
        ASSERT_GT(bytes.size(), 8u * 4096);
        for (std::size_t page = 3; (page + 1) * 4096 <= bytes.size(); ++page)
            std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page * 4096 + 2048),
                      bytes.begin() + static_cast<std::ptrdiff_t>((page + 1) * 4096), '\x5A');
        writeFile(cacheFile(), bytes);

        auto cache = openCache();
        if (byCheck)
            EXPECT_FALSE(cache->check());
        else
            cache->lookup(all);
        EXPECT_FALSE(cache->enabled());
        const QString message = cache->takeMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("is damaged"))) << message.toStdString();
        EXPECT_TRUE(cache->takeMessage().isEmpty());
        EXPECT_FALSE(lookupOne(*cache, stamp(1)).has_value());
        cache.reset();
        EXPECT_TRUE(readFile(cacheFile() + ".bad-1") == bytes);

        cache = openCache();
        EXPECT_TRUE(cache->enabled());
        EXPECT_TRUE(cache->takeMessage().isEmpty());
        EXPECT_EQ(cache->entryCount(), 0u);
        EXPECT_TRUE(cache->check());
    }
}

// A first scan stores every entry however far its readers run ahead of the writer: a store that
// finds the queue full waits for room instead of losing the entry, and the queue never holds
// more than its bound. Four threads store 5,000 entries each, in batches, through a queue of 64.
TEST_F(DigestCacheTest, AFullQueueWaitsForTheWriterAndLosesNothing)
{
    auto o = options();
    o.maxQueued = 64;
    DigestCache cache(o);
    std::vector<std::thread> readers;
    for (std::uint64_t t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            std::vector<DigestCache::StoreRequest> batch;
            for (std::uint64_t inode = t * 5000 + 1; inode <= (t + 1) * 5000; ++inode) {
                batch.push_back(
                    {stamp(inode, inode % 7), makeDigests(static_cast<std::uint32_t>(inode)), m_clockNs});
                if (batch.size() == 100) {
                    EXPECT_EQ(cache.store(batch), batch.size());
                    batch.clear();
                }
            }
        });
    for (std::thread& r : readers)
        r.join();
    cache.flush();
    EXPECT_EQ(cache.counters().dropped, 0u);
    EXPECT_EQ(cache.counters().written, 20'000u);
    EXPECT_EQ(cache.entryCount(), 20'000u);
}

// Three programs open one new file at once and write into it at the same time: none loses an
// entry (WAL and the busy timeout), and the one that creates the table is the only one.
TEST_F(DigestCacheTest, ThreeProcessesWriteOneFileAtOnce)
{
    constexpr std::uint64_t PerProcess = 30'000;
    // What went wrong in one program's share, or nothing.
    auto writeShare = [&](std::uint64_t first) -> std::string {
        auto cache = openCache();
        const QString message = cache->takeMessage();
        if (!cache->enabled() || !message.isEmpty())
            return "not opened: " + message.toStdString();
        for (std::uint64_t inode = first; inode < first + PerProcess; ++inode) {
            if (!store(*cache, stamp(inode, inode % 50), makeDigests(static_cast<std::uint32_t>(inode))))
                return "store refused";
            if (inode % 5000 == 0)
                cache->flush();
        }
        cache->flush();
        return cache->counters().dropped == 0 ? std::string()
                                              : std::to_string(cache->counters().dropped) + " dropped";
    };
    std::vector<pid_t> children;
    for (std::uint64_t child = 1; child <= 2; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            ::_exit(writeShare(child * PerProcess).empty() ? 0 : 1);
        children.push_back(pid);
    }
    EXPECT_EQ(writeShare(3 * PerProcess), "");
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    auto cache = openCache();
    EXPECT_EQ(cache->entryCount(), 3 * PerProcess);
    std::vector<FileStamp> asked;
    for (std::uint64_t inode = PerProcess; inode < 4 * PerProcess; inode += 997)
        asked.push_back(stamp(inode, inode % 50));
    for (const auto& found : cache->lookup(asked))
        EXPECT_TRUE(found.has_value());
}

// Another program's lock is waited for up to the busy timeout and then given up on: a cache that
// opens while the lock is held stays off and leaves the file alone (a locked file is not a
// damaged one); a write that meets the lock is dropped while lookups go on (WAL readers wait for
// nobody); once the lock is gone, everything works.
TEST_F(DigestCacheTest, AnotherProgramsLockIsWaitedForThenGivenUp)
{
    auto o = options();
    o.busyTimeoutMs = 50;
    auto cache = std::make_unique<DigestCache>(o);
    ASSERT_TRUE(store(*cache, stamp(1), makeDigests(1)));
    cache->flush();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(cacheFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    DigestCache second(o);
    EXPECT_FALSE(second.enabled());
    const QString message = second.takeMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("is locked by another program"))) << message.toStdString();
    EXPECT_FALSE(std::filesystem::exists(cacheFile() + ".bad-1"));

    ASSERT_TRUE(store(*cache, stamp(2), makeDigests(2)));
    cache->flush();
    EXPECT_EQ(cache->counters().dropped, 1u);
    EXPECT_TRUE(lookupOne(*cache, stamp(1)).has_value());
    EXPECT_TRUE(cache->takeMessage().isEmpty());

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(store(*cache, stamp(2), makeDigests(2)));
    cache->flush();
    EXPECT_EQ(lookupOne(*cache, stamp(2)), makeDigests(2));
    cache.reset();
    EXPECT_EQ(openCache()->entryCount(), 2u);
}

// Opening removes entries neither stored nor found for 90 days; a lookup on a later day counts as
// seeing the entry again.
TEST_F(DigestCacheTest, OpeningPrunesEntriesNotSeenForNinetyDays)
{
    const std::int64_t start = m_clockNs;
    const FileStamp found60 = stamp(1), stale = stamp(2), seen89 = stamp(3), seen90 = stamp(4);
    {
        auto cache = openCache();
        store(*cache, found60, makeDigests(1));
        store(*cache, stale, makeDigests(2));
        cache->flush();
        m_clockNs = start + 10 * Day;
        store(*cache, seen90, makeDigests(4));
        m_clockNs = start + 11 * Day;
        store(*cache, seen89, makeDigests(3));
    }
    m_clockNs = start + 60 * Day;
    {
        auto cache = openCache();
        EXPECT_EQ(cache->entryCount(), 4u);
        EXPECT_TRUE(lookupOne(*cache, found60).has_value());
    }
    m_clockNs = start + 100 * Day;
    auto cache = openCache();
    // Read beside the pruning, before or after it: what the pruning removes is not answered.
    cache->prefetch();
    cache->waitForPrefetch();
    const std::vector<FileStamp> all{found60, seen89, seen90, stale};
    const auto found = cache->lookup(all);
    EXPECT_TRUE(found[0] && found[1] && !found[2] && !found[3])
        << found[0].has_value() << found[1].has_value() << found[2].has_value() << found[3].has_value();
    cache->flush();
    EXPECT_EQ(cache->entryCount(), 2u);
    EXPECT_TRUE(lookupOne(*cache, found60).has_value());
    EXPECT_TRUE(lookupOne(*cache, seen89).has_value());
    EXPECT_FALSE(lookupOne(*cache, seen90).has_value());
    EXPECT_FALSE(lookupOne(*cache, stale).has_value());
}

// Clearing removes what is stored and what is still queued, and gives the space back.
TEST_F(DigestCacheTest, ClearEmptiesTheCacheAndShrinksTheFile)
{
    auto cache = openCache();
    for (std::uint64_t inode = 1; inode <= 20'000; ++inode)
        store(*cache, stamp(inode), makeDigests(static_cast<std::uint32_t>(inode)));
    cache->flush();
    const std::uint64_t full = cache->bytesOnDisk();
    EXPECT_GT(full, 20'000u * 40);
    for (std::uint64_t inode = 20'001; inode <= 30'000; ++inode)
        store(*cache, stamp(inode), makeDigests(static_cast<std::uint32_t>(inode)));

    cache->prefetch(); // what it reads is cleared too
    cache->waitForPrefetch();
    ASSERT_TRUE(cache->clear());
    EXPECT_EQ(cache->entryCount(), 0u);
    EXPECT_LT(cache->bytesOnDisk(), full / 10);
    EXPECT_FALSE(lookupOne(*cache, stamp(1)).has_value());
    EXPECT_FALSE(lookupOne(*cache, stamp(25'000)).has_value());

    ASSERT_TRUE(store(*cache, stamp(1), makeDigests(9)));
    cache->flush();
    EXPECT_EQ(lookupOne(*cache, stamp(1)), makeDigests(9));
}

// Where the cache cannot be kept, it is off, says so once, and every call still answers.
TEST_F(DigestCacheTest, AnUnwritableFolderSwitchesTheCacheOff)
{
    struct Case {
        const char* name;
        std::string inTheWay; // made as a regular file, or as a folder when it ends in "/"
        std::string named;    // the path the message names
    };
    const std::string base = m_tmp.path().toStdString();
    const std::vector<Case> cases = {
        {"the cache home is a file", base + "/cache", folder()},
        {"the cache folder is a file", folder(), folder()},
        {"the cache file is a folder", cacheFile() + "/", cacheFile()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(base + "/cache");
        if (c.inTheWay.back() == '/') {
            std::filesystem::create_directories(c.inTheWay);
        } else {
            std::filesystem::create_directories(std::filesystem::path(c.inTheWay).parent_path());
            writeFile(c.inTheWay, "mine");
        }
        auto cache = openCache();
        EXPECT_FALSE(cache->enabled());
        const QString message = cache->takeMessage();
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("The digest cache is off: ") + QString::fromStdString(c.named)))
            << message.toStdString();
        EXPECT_TRUE(cache->takeMessage().isEmpty());
        EXPECT_FALSE(store(*cache, stamp(1), makeDigests(1)));
        cache->flush();
        EXPECT_FALSE(lookupOne(*cache, stamp(1)).has_value());
        EXPECT_FALSE(cache->clear());
        EXPECT_EQ(cache->bytesOnDisk(), 0u);
        if (c.inTheWay.back() != '/') {
            EXPECT_EQ(readFile(c.inTheWay), "mine");
        }
    }
}

// The same where only permissions stand in the way: a folder the user may not write, and a cache
// folder that belongs to someone else. Root may write anywhere, so as root the cache is opened
// by a child that has become nobody.
TEST_F(DigestCacheTest, AFolderWithoutWritePermissionSwitchesTheCacheOff)
{
    const std::string base = m_tmp.path().toStdString();
    ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((base + "/readonly").c_str(), 0555), 0);
    ASSERT_EQ(::mkdir((base + "/theirs").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((base + "/theirs/twinhound").c_str(), 0755), 0);
    auto check = [&] {
        int failures = 0;
        for (const std::string& folder : {base + "/readonly/twinhound", base + "/theirs/twinhound"}) {
            auto o = options();
            o.folder = folder;
            DigestCache cache(o);
            const QString message = cache.takeMessage();
            failures += cache.enabled() || !message.startsWith(QStringLiteral("The digest cache is off: ")) ||
                        !message.contains(QStringLiteral("Permission denied")) ||
                        !cache.takeMessage().isEmpty() || store(cache, stamp(1), makeDigests(1));
        }
        return failures;
    };
    if (::geteuid() != 0) {
        ASSERT_EQ(::chown((base + "/theirs/twinhound").c_str(), ::geteuid(), ::getegid()), 0);
        ASSERT_EQ(::chmod((base + "/theirs/twinhound").c_str(), 0555), 0);
        EXPECT_EQ(check(), 0);
        return;
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failing cases (100: could not become nobody)";
    EXPECT_FALSE(std::filesystem::exists(base + "/theirs/twinhound/" + DigestCache::FileName));
}

TEST(DigestCacheFolder, FollowsTheXdgCacheHome)
{
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    const char* saved = std::getenv("XDG_CACHE_HOME");
    const std::string savedValue = saved ? saved : "";
    struct Case {
        const char* value; // nullptr: unset
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/var/tmp/c", "/var/tmp/c/twinhound"},
        {"relative/c", home + "/.cache/twinhound"}, // only an absolute path counts
        {"", home + "/.cache/twinhound"},
        {nullptr, home + "/.cache/twinhound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            ::setenv("XDG_CACHE_HOME", c.value, 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        EXPECT_EQ(DigestCache::defaultFolder(), c.expected);
    }
    if (saved)
        ::setenv("XDG_CACHE_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_CACHE_HOME");
}

} // namespace
