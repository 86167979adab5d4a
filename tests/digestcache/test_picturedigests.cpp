// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/digestcache.h"
#include "engine/digestcache/picturedigests.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

using namespace twh;

namespace {

constexpr std::int64_t PictureSecond = 1'000'000'000;
constexpr std::int64_t PictureDay = 86'400 * PictureSecond;
constexpr int HashKind = 3;

std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

PictureDigest pictureDigest(std::uint32_t seed)
{
    return PictureDigest{0x9E3779B97F4A7C15ull * (seed + 1), ~std::uint64_t{seed},       4000 + seed, 3000,
                         static_cast<std::uint8_t>(seed),    seed % 2 ? "jpeg" : "webp", false};
}

// A digest cache in a temporary folder on an injected clock, and its pictures' table. Stamps are
// a hundred seconds older than the clock, so that the cache takes them.
class PictureTableTest : public ::testing::Test {
public:
    std::string folder() const { return m_tmp.path().toStdString() + "/twinhound"; }
    std::string cacheFile() const { return folder() + "/" + DigestCache::FileName; }
    std::unique_ptr<DigestCache> openCache()
    {
        DigestCache::Options o;
        o.folder = folder();
        o.clock = [this] { return m_clockNs; };
        o.trustsDevice = [](std::uint64_t device) { return device != UntrustedDevice; };
        o.writebackWindowNs = 0;
        return std::make_unique<DigestCache>(o);
    }
    FileStamp stamp(std::uint64_t inode, std::uint64_t device = 2049) const
    {
        FileStamp s;
        s.identity = FileIdentity{device, inode};
        s.size = 100'000 + inode % 7;
        s.mtimeNs = m_clockNs - 100 * PictureSecond;
        s.ctimeNs = m_clockNs - 90 * PictureSecond;
        return s;
    }
    static constexpr std::uint64_t UntrustedDevice = 77;
    QTemporaryDir m_tmp;
    std::int64_t m_clockNs = 20'000 * PictureDay + 12 * 3600 * PictureSecond;
};

// A hash is found again by the picture's whole stamp and its hash's kind, after the cache is
// closed and opened again; any change of the stamp, or another kind of hash, misses. The
// digests' table beside it is untouched, and the cache opens the file with the pictures' table
// in it as its own (what a release that knows only the digests does).
TEST_F(PictureTableTest, AHashIsFoundByTheWholeStampAndItsKindOnly)
{
    FileDigests digests;
    digests.prefixCrc = 0x1234;
    {
        auto cache = openCache();
        ASSERT_TRUE(cache->store(stamp(1), digests, m_clockNs));
        cache->flush();
        PictureDigestTable table(*cache, HashKind);
        ASSERT_TRUE(table.enabled());
        EXPECT_FALSE(table.find(stamp(2)).has_value());
        EXPECT_TRUE(table.store(stamp(2), pictureDigest(2), m_clockNs));
        EXPECT_TRUE(table.store(stamp(3), pictureDigest(3), m_clockNs));
        ASSERT_TRUE(table.flush());
    }
    auto cache = openCache();
    EXPECT_TRUE(cache->takeMessage().isEmpty()) << cache->takeMessage().toStdString();
    EXPECT_EQ(cache->entryCount(), 1u);
    const FileStamp one = stamp(1);
    EXPECT_EQ(cache->lookup(std::span<const FileStamp>(&one, 1)).front(), digests);

    PictureDigestTable table(*cache, HashKind);
    EXPECT_EQ(table.find(stamp(2)), pictureDigest(2));
    EXPECT_EQ(table.find(stamp(3)), pictureDigest(3));
    struct Case {
        const char* name;
        std::function<void(FileStamp&)> change;
    };
    const std::vector<Case> changes = {
        {"size", [](FileStamp& s) { s.size += 1; }},
        {"modification time", [](FileStamp& s) { s.mtimeNs += 1; }},
        {"change time (rewritten, modification time put back)", [](FileStamp& s) { s.ctimeNs += 1; }},
        {"inode", [](FileStamp& s) { s.identity.inode += 100; }},
        {"device", [](FileStamp& s) { s.identity.device += 1; }},
    };
    for (const Case& c : changes) {
        SCOPED_TRACE(c.name);
        FileStamp s = stamp(2);
        c.change(s);
        EXPECT_FALSE(table.find(s).has_value());
    }
    PictureDigestTable otherKind(*cache, HashKind + 1);
    EXPECT_FALSE(otherKind.find(stamp(2)).has_value());
    // A picture stored again with a new kind replaces the old entry.
    ASSERT_TRUE(otherKind.store(stamp(2), pictureDigest(20), m_clockNs));
    ASSERT_TRUE(otherKind.flush());
    EXPECT_EQ(otherKind.find(stamp(2)), pictureDigest(20));
    EXPECT_FALSE(table.find(stamp(2)).has_value());
}

// Entries read into memory beforehand answer as the file does, whether all of them were read or
// only those up to some key or of some sizes (the rest are asked of the file); a store after the
// reading is found too.
TEST_F(PictureTableTest, EntriesReadBeforehandAnswerAsTheFileDoes)
{
    auto cache = openCache();
    std::vector<FileStamp> stored;
    {
        PictureDigestTable table(*cache, HashKind);
        for (std::uint64_t inode = 1; inode <= 40; inode += 3) {
            stored.push_back(stamp(inode));
            ASSERT_TRUE(
                table.store(stored.back(), pictureDigest(static_cast<std::uint32_t>(inode)), m_clockNs));
        }
        PictureDigestTable otherKind(*cache, HashKind + 1);
        ASSERT_TRUE(otherKind.store(stamp(100), pictureDigest(100), m_clockNs));
    }
    struct Reading {
        std::uint64_t from, to; // the sizes read; stamp() gives sizes 100,000 to 100,006
        std::size_t atMost;
    };
    for (const Reading r :
         {Reading{0, UINT64_MAX, 0}, Reading{0, UINT64_MAX, 1}, Reading{0, UINT64_MAX, 5},
          Reading{0, UINT64_MAX, 1000}, Reading{100'002, 100'004, 1000}, Reading{100'002, 100'004, 2}}) {
        SCOPED_TRACE("sizes " + std::to_string(r.from) + " to " + std::to_string(r.to) + ", at most " +
                     std::to_string(r.atMost));
        PictureDigestTable table(*cache, HashKind);
        table.preload(r.from, r.to, r.atMost);
        for (std::uint64_t inode = 0; inode <= 101; ++inode) {
            const bool isStored = inode <= 40 && inode % 3 == 1;
            const auto found = table.find(stamp(inode));
            ASSERT_EQ(found.has_value(), isStored) << inode;
            if (isStored) {
                EXPECT_EQ(*found, pictureDigest(static_cast<std::uint32_t>(inode)));
            }
            FileStamp changed = stamp(inode);
            changed.mtimeNs += 1;
            EXPECT_FALSE(table.find(changed).has_value()) << inode;
        }
        const FileStamp later = stamp(200 + r.to % 1000 + r.atMost);
        ASSERT_TRUE(table.store(later, pictureDigest(2), m_clockNs));
        ASSERT_TRUE(table.flush());
        EXPECT_EQ(table.find(later), pictureDigest(2));
    }
}

// The cache's rules for what it keeps are the table's: a stamp too recent for the check, a file
// on a file system without a real change time, an unknown stamp. Clear Digest Cache removes the
// pictures too, and entries unused for the keeping time go.
TEST_F(PictureTableTest, KeepsWhatTheCacheWouldKeepAndForgetsWhatItForgets)
{
    auto cache = openCache();
    PictureDigestTable table(*cache, HashKind);
    struct Case {
        const char* name;
        FileStamp stamp;
        std::int64_t verifiedAtNs;
    };
    FileStamp recent = stamp(10);
    recent.ctimeNs = m_clockNs - 1 * PictureSecond;
    const std::vector<Case> refused = {
        {"changed a second before the check", recent, m_clockNs},
        {"on a file system without change times", stamp(11, UntrustedDevice), m_clockNs},
        {"unknown stamp", FileStamp{}, m_clockNs},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(table.store(c.stamp, pictureDigest(1), c.verifiedAtNs));
    }
    ASSERT_TRUE(table.store(stamp(12), pictureDigest(12), m_clockNs));
    ASSERT_TRUE(table.flush());
    ASSERT_TRUE(table.find(stamp(12)).has_value());
    EXPECT_FALSE(table.find(stamp(10)).has_value());

    // Not used for longer than the keeping time: removed as a later search writes.
    m_clockNs += (cache->keepDays() + 1) * PictureDay;
    ASSERT_TRUE(table.store(stamp(13), pictureDigest(13), m_clockNs));
    ASSERT_TRUE(table.flush());
    m_clockNs -= (cache->keepDays() + 1) * PictureDay; // the old stamp's times are valid again
    EXPECT_FALSE(table.find(stamp(12)).has_value());

    ASSERT_TRUE(table.store(stamp(14), pictureDigest(14), m_clockNs));
    ASSERT_TRUE(table.flush());
    ASSERT_TRUE(cache->clear());
    PictureDigestTable afterClear(*cache, HashKind);
    ASSERT_TRUE(afterClear.enabled());
    EXPECT_FALSE(afterClear.find(stamp(14)).has_value());
}

// A damaged file met by the table's own connection is the cache's damage: the cache and the
// table are off and say so once, lookups miss, and the file is moved aside byte for byte as the
// cache closes; the next program starts a new one.
TEST_F(PictureTableTest, ADamagedFileSwitchesTheCacheOffAndIsMovedAside)
{
    std::vector<FileStamp> all;
    {
        auto cache = openCache();
        PictureDigestTable table(*cache, HashKind);
        for (std::uint64_t inode = 1; inode <= 3000; ++inode) {
            all.push_back(stamp(inode));
            ASSERT_TRUE(table.store(all.back(), pictureDigest(static_cast<std::uint32_t>(inode)), m_clockNs));
        }
        ASSERT_TRUE(table.flush());
    }
    std::string bytes = fileBytes(cacheFile());
    ASSERT_GT(bytes.size(), 16u * 4096);
    // Every page past the first few loses its second half.
    for (std::size_t page = 6; (page + 1) * 4096 <= bytes.size(); ++page)
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(page * 4096 + 2048),
                  bytes.begin() + static_cast<std::ptrdiff_t>((page + 1) * 4096), '\x5A');
    std::ofstream(cacheFile(), std::ios::binary | std::ios::trunc) << bytes;

    auto cache = openCache();
    {
        PictureDigestTable table(*cache, HashKind);
        std::size_t found = 0;
        for (const FileStamp& s : all)
            found += table.find(s).has_value();
        EXPECT_LT(found, all.size());
        EXPECT_FALSE(table.enabled());
        EXPECT_FALSE(table.find(all.front()).has_value());
        EXPECT_FALSE(table.store(stamp(5000), pictureDigest(1), m_clockNs));
    }
    EXPECT_FALSE(cache->enabled());
    const QString message = cache->takeMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("is damaged"))) << message.toStdString();
    EXPECT_TRUE(cache->takeMessage().isEmpty());
    cache.reset();
    EXPECT_TRUE(fileBytes(cacheFile() + ".bad-1") == bytes);

    cache = openCache();
    EXPECT_TRUE(cache->enabled());
    PictureDigestTable fresh(*cache, HashKind);
    EXPECT_TRUE(fresh.enabled());
    EXPECT_FALSE(fresh.find(all.front()).has_value());
}

} // namespace
