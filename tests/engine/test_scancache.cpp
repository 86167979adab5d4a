// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The digest cache in the scan: what it lets the content stage skip, and that the groups, their
// order and the problems are those of a scan without it, whatever the cache holds.
#include "engine/digestcache/digestcache.h"
#include "engine/digestcachehandle.h"
#include "engine/filesource.h"
#include "engine/scancache.h"
#include "engine/scanrun.h"

#include "scantree.h"
#include "tests/platform/scratchfilesystem.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <utility>

using namespace twh;
using namespace twh::test;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

namespace {

std::int64_t wallClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A cache in a folder of its own that trusts every device and stores what was just written:
// the tests decide what it holds.
struct TestCache {
    explicit TestCache(std::string folder = {})
    {
        DigestCache::Options options;
        options.folder = folder.empty() ? dir.path().toStdString() : std::move(folder);
        options.racyWindowNs = 0;
        options.writebackWindowNs = 0;
        options.trustsDevice = [](std::uint64_t) { return true; };
        cache = std::make_unique<DigestCache>(std::move(options));
    }
    QTemporaryDir dir;
    std::unique_ptr<DigestCache> cache;
};

FileStamp stampOf(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    return FileStamp::of(st);
}

using twh::testing::readAll;

// Stores the true digests of a file, read whole or only its first 4 KiB.
void remember(DigestCache& cache, const std::string& path, bool whole = true)
{
    const std::string bytes = readAll(path);
    DigestAccumulator acc;
    acc.add(bytes.data(), whole ? bytes.size() : std::min(bytes.size(), FileDigests::PrefixLength));
    ASSERT_TRUE(cache.store(stampOf(path), whole ? acc.finish() : acc.prefixOnly(), wallClockNs()));
}

// The outcome as text: every row's group and path, then the problems.
std::string describe(const ScanOutcome& outcome)
{
    std::ostringstream out;
    for (const ResultRow& row : outcome.results.rows)
        out << row.group << ' ' << outcome.results.fullPath(row) << '\n';
    out << "duplicates " << outcome.duplicateCount << '\n';
    for (const ScanProblem& problem : outcome.problems)
        out << "problem " << problem.text().toStdString() << '\n';
    return out.str();
}

ScanOutcome scan(const TempTree& tree, Method method, DigestCache* cache,
                 const std::function<void(const FileTable&)>& afterWalk = {})
{
    SearchRequest request;
    request.locations.push_back(SearchLocation{tree.root()});
    request.options = openOptions(method);
    request.options.useDigestCache = cache != nullptr;
    RecordingHost host;
    std::optional<DigestCacheHandle> handle;
    if (cache != nullptr)
        handle.emplace(*cache);
    return runScanWithHook(request, host, afterWalk, nullptr, handle ? &*handle : nullptr);
}

// ---- What may be left out: the rule, on declared stamps and digests ------------------------

// One file of a run: what the cache holds for it ('-' nothing, 'p' its prefix CRC only, 'w'
// read whole) and its digests.
struct Member {
    char entry;
    std::uint32_t prefix;
    std::uint64_t digest = 0;
    std::uint32_t crc = 0;
};

struct RuleCase {
    const char* label;
    Method method;
    std::vector<Member> run;
    std::string kept; // the members left for the stage, by index
};

class KnownUnique : public ::testing::TestWithParam<RuleCase> {};

TEST_P(KnownUnique, LeavesOutOnlyFilesEveryOtherOfTheirSizeDiffersFrom)
{
    const RuleCase& c = GetParam();
    TestCache cache;
    FileTable table;
    // A file of another size before and after the run: never looked at, never left out.
    const auto add = [&](std::uint64_t size, std::uint64_t inode) {
        FileRecord record;
        record.size = size;
        record.name = std::to_string(inode);
        record.folder = 0;
        record.stamp.identity = FileIdentity{7, inode};
        record.stamp.size = size;
        record.stamp.mtimeNs = 1'000'000'000;
        record.stamp.ctimeNs = 1'000'000'000;
        table.records().push_back(record);
        return record.stamp;
    };
    table.folders()->add("/");
    add(10, 900);
    for (std::size_t i = 0; i < c.run.size(); ++i) {
        const Member& m = c.run[i];
        const FileStamp stamp = add(5000, i);
        if (m.entry == '-')
            continue;
        FileDigests d;
        d.prefixCrc = m.prefix;
        d.whole = m.entry == 'w';
        if (d.whole) {
            d.wholeCrc = m.crc;
            d.digest = Digest128{m.digest, m.digest};
        }
        ASSERT_TRUE(cache.cache->store(stamp, d, wallClockNs()));
    }
    add(9000, 901);
    cache.cache->flush();

    RecordingHost host;
    const std::size_t dropped = dropKnownUnique(table, c.method, *cache.cache, host);
    std::string kept;
    for (const FileRecord& record : table.records())
        if (record.size == 5000)
            kept += record.name;
    EXPECT_EQ(kept, c.kept);
    EXPECT_EQ(dropped, c.run.size() - c.kept.size());
    EXPECT_EQ(table.records().front().name, "900");
    EXPECT_EQ(table.records().back().name, "901");
}

INSTANTIATE_TEST_SUITE_P(
    Rule, KnownUnique,
    ::testing::Values(
        RuleCase{
            "DifferentPrefixesLeaveOutAll", Method::ByteToByte, {{'p', 1}, {'p', 2}, {'w', 3, 9, 9}}, ""},
        RuleCase{"OneFileWithoutEntryKeepsAll", Method::ByteToByte, {{'p', 1}, {'-', 0}, {'p', 2}}, "012"},
        RuleCase{"EqualPrefixesAreKept", Method::ByteToByte, {{'p', 1}, {'p', 1}, {'p', 2}}, "01"},
        RuleCase{"WholeDigestsTellEqualPrefixesApart",
                 Method::ByteToByte,
                 {{'w', 1, 5, 5}, {'w', 1, 6, 6}, {'w', 1, 6, 6}},
                 "12"},
        RuleCase{"WholeCrcAloneTellsApart", Method::ByteToByte, {{'w', 1, 5, 5}, {'w', 1, 5, 6}}, ""},
        RuleCase{"APrefixOnlyEntryMightEqualAWholeOne",
                 Method::ByteToByte,
                 {{'w', 1, 5, 5}, {'p', 1}, {'w', 1, 6, 6}},
                 "012"},
        RuleCase{"CrcNeedsWholeEntries", Method::Crc32, {{'p', 1}, {'p', 2}}, "01"},
        RuleCase{
            "CrcLeavesOutUniqueCrcs", Method::Crc32, {{'w', 1, 5, 5}, {'w', 2, 6, 6}, {'w', 3, 7, 6}}, "12"},
        RuleCase{"CrcIgnoresPrefixes", Method::Crc32, {{'w', 1, 5, 5}, {'w', 2, 6, 5}}, "01"}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- The scan with and without the cache -----------------------------------------------------

// A tree with many files of few sizes: twins, near-twins that differ in their first, middle or
// last byte, files past the first 4 KiB, hidden names.
void makeRandomTree(const TempTree& tree, unsigned seed, std::vector<std::string>& paths)
{
    std::mt19937 rng(seed);
    const std::vector<std::size_t> pool{1, 700, 4095, 4096, 4097, 9000, 70000};
    std::vector<std::string> bases;
    for (int k = 0; k < 60; ++k) {
        const std::size_t size = pool[rng() % pool.size()];
        std::string content(size, '\0');
        std::mt19937 fill(static_cast<unsigned>(size) * 3 + rng() % 2); // two bases per size
        for (char& ch : content)
            ch = static_cast<char>('a' + fill() % 3);
        switch (rng() % 6) {
        case 0:
            content.front() ^= 0x20;
            break;
        case 1:
            content[content.size() / 2] ^= 0x20;
            break;
        case 2:
            content.back() ^= 0x20;
            break;
        default:
            break;
        }
        const std::string rel =
            "d" + std::to_string(rng() % 3) + "/" + (rng() % 7 == 0 ? "." : "") + "f" + std::to_string(k);
        tree.make(rel, content);
        paths.push_back(tree.path(rel));
    }
}

TEST(ScanWithCache, GivesTheGroupsOfTheScanWithoutItWhateverTheCacheHolds)
{
    // What the cache may hold: nothing, the true digests (whole or prefix only, mixed), or
    // digests that tie where the bytes differ (which must never group files for "Byte to Byte").
    enum class Fill { Empty, True, TruePrefixes, Ties };
    for (unsigned seed = 1; seed <= 6; ++seed) {
        TempTree tree;
        std::vector<std::string> paths;
        makeRandomTree(tree, seed, paths);
        for (const Method method : {Method::ByteToByte, Method::Crc32}) {
            const std::string without = describe(scan(tree, method, nullptr));
            ASSERT_NE(without.find("\n1 "), std::string::npos) << "the tree holds groups";
            for (const Fill fill : {Fill::Empty, Fill::True, Fill::TruePrefixes, Fill::Ties}) {
                // CRC32 takes a cached CRC as the file's: ties there would be its groups.
                if (fill == Fill::Ties && method == Method::Crc32)
                    continue;
                TestCache cache;
                for (std::size_t k = 0; k < paths.size(); ++k) {
                    if (fill == Fill::True)
                        remember(*cache.cache, paths[k], true);
                    else if (fill == Fill::TruePrefixes)
                        remember(*cache.cache, paths[k], k % 3 != 0);
                    else if (fill == Fill::Ties)
                        cache.cache->store(stampOf(paths[k]), FileDigests{7, true, 7, {7, 7}}, wallClockNs());
                }
                cache.cache->flush();
                // The lookup stops the prefetch of the entries where it has got to (on these
                // small trees mostly at once), or finds it done.
                const auto readWhole = [&](const FileTable&) { cache.cache->waitForPrefetch(); };
                EXPECT_EQ(describe(scan(tree, method, cache.cache.get())), without)
                    << "seed " << seed << " method " << int(method) << " fill " << int(fill);
                const std::uint64_t hitsBefore = cache.cache->counters().hits;
                EXPECT_EQ(describe(scan(tree, method, cache.cache.get(), readWhole)), without)
                    << "seed " << seed << " method " << int(method) << " fill " << int(fill) << " prefetched";
                if (fill == Fill::True) {
                    EXPECT_GT(cache.cache->counters().hits, hitsBefore) << "answered from memory";
                }
            }
        }
    }
}

// A program that writes through a shared memory mapping (a database, a disk image) moves the
// file's times only when it dirties a clean page; further writes to that page change nothing
// stat shows until the kernel writes it back. "a" is written through its mapping, the scans
// fill a cache that keys on the kernel's real writeback window, then "a" is rewritten through
// the mapping to "b"'s bytes with its stamp unchanged: both methods must see the new bytes.
TEST(ScanWithCache, AFileWrittenThroughASharedMappingIsReadAgain)
{
    constexpr std::size_t Length = 4096; // one page: the second write finds it dirty
    const std::string x(Length, 'x');
    std::string y(Length, 'x');
    y[0] = 'y'; // "b" differs from "c" in its first 4 KiB
    for (const Method method : {Method::ByteToByte, Method::Crc32}) {
        SCOPED_TRACE(int(method));
        TempTree tree;
        const std::string a = tree.make("a.bin", std::string(Length, '\0'));
        tree.make("b.bin", y);
        tree.make("c.bin", x);
        const int fd = ::open(a.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        void* mapped = ::mmap(nullptr, Length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        ::close(fd);
        ASSERT_NE(mapped, MAP_FAILED);
        std::memcpy(mapped, x.data(), Length);

        QTemporaryDir folder;
        DigestCache::Options options;
        options.folder = folder.path().toStdString();
        options.trustsDevice = [](std::uint64_t) { return true; };
        // As if the scans came a while after the writes: past the racy window, not past the
        // kernel's writeback window (read from /proc/sys/vm as the program does).
        options.clock = [] { return wallClockNs() + 10'000'000'000; };
        DigestCache cache(options);
        scan(tree, Method::ByteToByte, &cache);
        scan(tree, Method::Crc32, &cache);
        cache.flush();

        const FileStamp before = stampOf(a);
        std::memcpy(mapped, y.data(), Length);
        const FileStamp after = stampOf(a);
        if (after != before) {
            ::munmap(mapped, Length);
            GTEST_SKIP() << "the kernel wrote the page back between the two writes";
        }
        const std::string without = describe(scan(tree, method, nullptr));
        EXPECT_NE(without.find("a.bin\n1 " + tree.path("b.bin")), std::string::npos) << without;
        EXPECT_EQ(describe(scan(tree, method, &cache)), without);
        ::munmap(mapped, Length);
    }
}

// Files of a btrfs subvolume have a device number of their own, which the mount table does not
// list: the cache trusts them by their mount, so a rescan finds what the first scan kept.
TEST(ScanWithCache, TheFilesOfABtrfsSubvolumeAreCached)
{
    twh::testing::ScratchFileSystem& btrfs = twh::testing::ScratchFileSystem::shared("btrfs");
    if (!btrfs.ready())
        GTEST_SKIP() << "no btrfs to test on: " << btrfs.whyNot();
    const std::string tool = twh::testing::findTool("btrfs");
    if (tool.empty())
        GTEST_SKIP() << "btrfs (btrfs-progs) is not installed";
    const std::string subvolume = btrfs.freshFolder() + "sub";
    ASSERT_EQ(twh::testing::runQuietly({tool, "subvolume", "create", subvolume}), 0);
    TempTree tree(QString::fromStdString(subvolume + "/twh-XXXXXX"));
    ASSERT_TRUE(tree.valid());
    tree.make("a", std::string(10000, 'a'));
    tree.make("b", std::string(10000, 'a'));
    tree.make("c", std::string(10000, 'c'));

    QTemporaryDir folder;
    DigestCache::Options options;
    options.folder = folder.path().toStdString();
    options.writebackWindowNs = 0;
    options.racyWindowNs = 0; // trustsDevice left empty: the real mount table
    DigestCache cache(options);
    const std::string first = describe(scan(tree, Method::ByteToByte, &cache));
    cache.flush();
    EXPECT_GT(cache.counters().written, 0u);
    EXPECT_EQ(cache.counters().refusedFileSystem, 0u);
    EXPECT_EQ(describe(scan(tree, Method::ByteToByte, &cache)), first);
    EXPECT_GT(cache.counters().hits, 0u);
}

// Each way a file can change after its digests were kept: the scan must not take the old entry
// for the new file. "a" differed from "b" when the cache learnt it, and equals it afterwards.
struct ChangeCase {
    const char* label;
    void (*change)(const TempTree& tree);
};

void rewriteKeepingMtime(const std::string& path, const std::string& content)
{
    struct stat before {};
    ::lstat(path.c_str(), &before);
    // The new change time must fall in a later tick of the kernel's clock than the kept one
    // (the cache's store() enforces that for real scans); rewrite until it does.
    for (;;) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        ::close(fd);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
        struct stat after {};
        ::lstat(path.c_str(), &after);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        if (FileStamp::of(after) != FileStamp::of(before))
            return;
    }
}

const std::string Twin = std::string(6000, 'b');

class ScanAfterChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ScanAfterChange, NeverTakesTheOldEntryForTheNewFile)
{
    TempTree tree;
    tree.make("a", std::string(6000, 'a'));
    tree.make("b", Twin);
    tree.make("c", std::string(6000, 'c'));
    tree.make("long", std::string(6001, 'l'));
    tree.make("long2", std::string(6001, 'm'));
    TestCache cache;
    for (const char* name : {"a", "b", "c", "long", "long2"})
        remember(*cache.cache, tree.path(name));
    cache.cache->flush();
    // Every file differs from the others of its size: nothing is read, nothing grouped.
    EXPECT_TRUE(scan(tree, Method::ByteToByte, cache.cache.get()).results.rows.empty());
    EXPECT_EQ(cache.cache->counters().hits, 5u);

    GetParam().change(tree);
    for (const Method method : {Method::ByteToByte, Method::Crc32}) {
        const std::string without = describe(scan(tree, method, nullptr));
        ASSERT_NE(without.find("1 " + tree.path("b")), std::string::npos) << without;
        EXPECT_EQ(describe(scan(tree, method, cache.cache.get())), without);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScanAfterChange,
    ::testing::Values(ChangeCase{"ContentWithRestoredMtime",
                                 [](const TempTree& tree) { rewriteKeepingMtime(tree.path("a"), Twin); }},
                      // One byte shorter: the file joins b's size, with b's bytes.
                      ChangeCase{"Size",
                                 [](const TempTree& tree) { rewriteKeepingMtime(tree.path("long"), Twin); }},
                      ChangeCase{"ReplacedByAnotherInode",
                                 [](const TempTree& tree) {
                                     tree.make("a.new", Twin);
                                     struct stat old {};
                                     ::lstat(tree.path("a").c_str(), &old);
                                     const timespec times[2] = {old.st_atim, old.st_mtim};
                                     ::utimensat(AT_FDCWD, tree.path("a.new").c_str(), times, 0);
                                     ASSERT_EQ(::rename(tree.path("a.new").c_str(), tree.path("a").c_str()),
                                               0);
                                 }}),
    [](const auto& info) { return std::string(info.param.label); });

// A file written to between the walk and the comparison, its bytes and modification time as
// before: the cache's entry matches the walk's stamp, but the file is no longer the one walked.
// With the cache as without it, it joins no group and is named as changed.
TEST(ScanWithCache, AFileChangedAfterTheWalkJoinsNoGroup)
{
    const std::string same(6000, 's');
    for (const Method method : {Method::ByteToByte, Method::Crc32}) {
        TempTree tree;
        for (const char* name : {"x", "y", "z"})
            tree.make(name, same);
        const auto rewriteY = [&](const FileTable&) { rewriteKeepingMtime(tree.path("y"), same); };
        TestCache cache;
        for (const char* name : {"x", "y", "z"})
            remember(*cache.cache, tree.path(name));
        cache.cache->flush();
        ScanProblem changed;
        changed.path = tree.path("y");
        changed.kind = ScanProblem::Kind::Changed;
        const std::string with = describe(scan(tree, method, cache.cache.get(), rewriteY));
        EXPECT_EQ(with, "1 " + tree.path("x") + "\n1 " + tree.path("z") + "\nduplicates 1\nproblem " +
                            changed.text().toStdString() + "\n")
            << static_cast<int>(method);
        EXPECT_EQ(describe(scan(tree, method, nullptr, rewriteY)), with) << static_cast<int>(method);
    }
}

// A rename keeps the device, inode, size and modification time, but the kernel moves the change
// time on ext4, btrfs, XFS and tmpfs, so there the entry is missed and the file read again. The
// lookup goes by the stamp alone: whatever the file system does, the groups are exact.
TEST(ScanWithCache, ARenamedFileIsFoundByItsStampAlone)
{
    TempTree tree;
    tree.make("a", std::string(6000, 'a'));
    tree.make("b", Twin);
    TestCache cache;
    remember(*cache.cache, tree.path("a"));
    remember(*cache.cache, tree.path("b"));
    cache.cache->flush();
    const FileStamp before = stampOf(tree.path("a"));
    tree.folder("moved");
    ASSERT_EQ(::rename(tree.path("a").c_str(), tree.path("moved/a2").c_str()), 0);
    const bool stampKept = stampOf(tree.path("moved/a2")) == before;

    EXPECT_EQ(describe(scan(tree, Method::ByteToByte, cache.cache.get())),
              describe(scan(tree, Method::ByteToByte, nullptr)));
    EXPECT_EQ(cache.cache->counters().hits, stampKept ? 2u : 1u);
}

TEST(ScanWithCache, WithoutTheOptionTheCacheIsNotAsked)
{
    TempTree tree;
    tree.make("a", Twin);
    tree.make("b", Twin);
    TestCache cache;
    SearchRequest request;
    request.locations.push_back(SearchLocation{tree.root()});
    request.options = openOptions(Method::ByteToByte);
    RecordingHost host;
    DigestCacheHandle handle(*cache.cache);
    const ScanOutcome outcome = runScanWithHook(request, host, {}, nullptr, &handle);
    EXPECT_EQ(outcome.results.rows.size(), 2u);
    const DigestCache::Counters counters = cache.cache->counters();
    EXPECT_EQ(counters.hits + counters.misses, 0u);
}

// A damaged file is moved aside and a cache that cannot be written is off: either way the scan
// runs, with the groups of a scan without the cache, and says so once.
TEST(ScanWithCache, ACacheThatCannotBeUsedIsSaidOnceAndChangesNothing)
{
    TempTree tree;
    tree.make("a", Twin);
    tree.make("b", Twin);
    tree.make("c", std::string(6000, 'c'));
    tree.make("cache-is-a-file", "x");
    const std::string without = describe(scan(tree, Method::ByteToByte, nullptr));

    QTemporaryDir damagedFolder;
    {
        std::ofstream damaged(damagedFolder.path().toStdString() + "/" + DigestCache::FileName,
                              std::ios::binary);
        for (int k = 0; k < 500; ++k)
            damaged << "not a digest cache ";
    }
    const std::string folders[] = {damagedFolder.path().toStdString(),
                                   tree.path("cache-is-a-file/twinhound")};
    for (const std::string& folder : folders) {
        TestCache cache(folder);
        const ScanOutcome first = scan(tree, Method::ByteToByte, cache.cache.get());
        EXPECT_FALSE(first.cacheNote.isEmpty()) << folder;
        EXPECT_EQ(describe(first), without);
        const ScanOutcome second = scan(tree, Method::ByteToByte, cache.cache.get());
        EXPECT_TRUE(second.cacheNote.isEmpty()) << second.cacheNote.toStdString();
        EXPECT_EQ(describe(second), without);
    }
}

// Two twinhound-cli processes share one cache file while a third program writes to it: both
// print what a scan without the cache prints.
TEST(ScanWithCache, TwoProcessesAtOnceShareOneCacheFile)
{
    TempTree tree;
    std::vector<std::string> paths;
    makeRandomTree(tree, 3, paths);
    QTemporaryDir cacheHome;
    const std::string folder = cacheHome.path().toStdString() + "/twinhound";
    TestCache writer(folder);
    for (std::size_t k = 0; k < paths.size(); k += 2)
        remember(*writer.cache, paths[k]);
    writer.cache->flush();

    const QString binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_CACHE_HOME", cacheHome.path());
    const auto start = [&](QProcess& p, const QStringList& extra) {
        p.setProcessEnvironment(env);
        p.start(binary, QStringList{"--no-protect", "--hidden"} + extra +
                            QStringList{QString::fromStdString(tree.root())});
    };
    QProcess plain;
    start(plain, {"--no-cache"});
    ASSERT_TRUE(plain.waitForFinished(60000));
    const QByteArray expected = plain.readAllStandardOutput();
    ASSERT_FALSE(expected.isEmpty());

    QProcess first, second;
    start(first, {});
    start(second, {});
    std::uint64_t inode = 1;
    while (first.state() != QProcess::NotRunning || second.state() != QProcess::NotRunning) {
        FileStamp stamp;
        stamp.identity = FileIdentity{1, inode++};
        stamp.size = 123;
        writer.cache->store(stamp, FileDigests{}, wallClockNs());
        first.waitForFinished(1);
        second.waitForFinished(1);
    }
    for (QProcess* p : {&first, &second}) {
        EXPECT_EQ(p->exitCode(), 0);
        EXPECT_EQ(p->readAllStandardOutput(), expected);
        EXPECT_FALSE(p->readAllStandardError().contains("warning")) << "no note about the cache";
    }
    writer.cache->flush();
    EXPECT_EQ(writer.cache->counters().dropped, 0u);
}

// The command line's main() hands its scan the user's cache, opened only when the scan asks
// for it: a content scan makes the cache file in $XDG_CACHE_HOME/twinhound/; --no-cache, or a
// method that reads no contents, makes none.
TEST(ScanWithCache, CommandLineOpensTheUserCacheOnlyForAContentScan)
{
    TempTree tree;
    tree.make("a", Twin);
    tree.make("b", Twin);
    const QString binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    const struct {
        QStringList options;
        bool opened;
    } cases[] = {
        {{}, true},
        {{"--method=crc"}, true},
        {{"--no-cache"}, false},
        {{"--method=name"}, false},
        {{"--method=zero"}, false},
    };
    for (const auto& c : cases) {
        QTemporaryDir cacheHome;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CACHE_HOME", cacheHome.path());
        QProcess cli;
        cli.setProcessEnvironment(env);
        cli.start(binary,
                  QStringList{"--no-protect"} + c.options + QStringList{QString::fromStdString(tree.root())});
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << c.options.join(' ').toStdString();
        const QString file = cacheHome.path() + "/twinhound/" + DigestCache::FileName;
        EXPECT_EQ(QFileInfo::exists(file), c.opened) << c.options.join(' ').toStdString();
    }
}

// ---- What a scan with the cache reads -------------------------------------------------------

// The files on disk, counting the opens of each name.
class CountingSource final : public FileSource {
public:
    std::unique_ptr<SourceFile> open(const FileTable& files, std::size_t position,
                                     OpenFailure& failure) override
    {
        {
            std::lock_guard lock(mutex);
            ++opens[files.records()[position].name];
        }
        return diskFileSource().open(files, position, failure);
    }
    std::map<std::string, int> take()
    {
        std::lock_guard lock(mutex);
        return std::exchange(opens, {});
    }
    std::mutex mutex;
    std::map<std::string, int> opens;
};

ScanOutcome scanCounting(const TempTree& tree, Method method, DigestCache& cache, CountingSource& source)
{
    SearchRequest request;
    request.locations.push_back(SearchLocation{tree.root()});
    request.options = openOptions(method);
    request.options.useDigestCache = true;
    RecordingHost host;
    DigestCacheHandle handle(cache);
    ScanOutcome outcome = runScanWithHook(request, host, {}, &source, &handle);
    cache.flush();
    return outcome;
}

// The first scan keeps what it read; the rescan opens only the files whose digests tie, and
// CRC32 none at all once it has their whole-file CRCs. The groups stay the same throughout.
TEST(ScanWithCache, ARescanReadsOnlyWhatTheCacheCannotTellApart)
{
    TempTree tree;
    tree.make("a", std::string(6000, 'a'));
    tree.make("b", std::string(6000, 'c'));
    tree.make("twin1", Twin);
    tree.make("twin2", Twin);
    tree.make("small1", "tiny");
    tree.make("small2", "tinz");
    TestCache cache;
    CountingSource source;
    const std::string expected = describe(scan(tree, Method::ByteToByte, nullptr));
    ASSERT_NE(expected.find("twin2"), std::string::npos);

    EXPECT_EQ(describe(scanCounting(tree, Method::ByteToByte, *cache.cache, source)), expected);
    EXPECT_EQ(source.take().size(), 6u); // every file of a shared size, once at least
    EXPECT_EQ(cache.cache->entryCount(), 6u);

    EXPECT_EQ(describe(scanCounting(tree, Method::ByteToByte, *cache.cache, source)), expected);
    EXPECT_EQ(source.take(), (std::map<std::string, int>{{"twin1", 1}, {"twin2", 1}}));

    // CRC32 reads a and b whole once (the byte scan read only their first 4 KiB), then nothing.
    const std::string crcExpected = describe(scan(tree, Method::Crc32, nullptr));
    EXPECT_EQ(describe(scanCounting(tree, Method::Crc32, *cache.cache, source)), crcExpected);
    EXPECT_EQ(source.take(), (std::map<std::string, int>{{"a", 1}, {"b", 1}}));
    EXPECT_EQ(describe(scanCounting(tree, Method::Crc32, *cache.cache, source)), crcExpected);
    EXPECT_TRUE(source.take().empty());
}

} // namespace
