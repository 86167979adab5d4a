// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "descriptorlimit.h"
#include "helper_stagefixture.h"

#include "engine/stages.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <random>
#include <sys/stat.h>
#include <unordered_map>

using namespace twh;
using namespace twh::stagetest;
using twh::test::DescriptorLimit;
using twh::testing::RecordingHost;

namespace {

using Groups = std::vector<std::vector<std::string>>;

struct StageRun {
    ResultTable table;
    StageCounters counters;
    QStringList texts;
    QStringList captions;
};

// One run of the stage, or of the literal reference, with what it showed.
StageRun runStage(const FileTable& files, Method method, bool reference)
{
    RecordingHost host;
    StageRun r;
    r.table = reference ? referenceSearchDuplicates(files, method, host, r.counters)
                        : SearchDuplicates(files, method, host, r.counters);
    r.texts = host.statusTexts;
    r.captions = host.captions;
    return r;
}

StageRun runFast(const FileTable& files, Method method)
{
    return runStage(files, method, false);
}

StageRun runReference(const FileTable& files, Method method)
{
    return runStage(files, method, true);
}

void expectSameOutcome(const StageRun& fast, const StageRun& ref, const std::string& context)
{
    ASSERT_EQ(fast.table.entries.size(), ref.table.entries.size()) << context << "\nfast:\n"
                                                                   << asText(fast.table) << "reference:\n"
                                                                   << asText(ref.table);
    for (std::size_t k = 0; k < ref.table.entries.size(); ++k) {
        const ResultEntry& a = fast.table.entries[k];
        const ResultEntry& b = ref.table.entries[k];
        EXPECT_EQ(a.size, b.size) << context << " entry " << k;
        EXPECT_EQ(a.name, b.name) << context << " entry " << k;
        EXPECT_EQ(fast.table.folders->path(a.folder), ref.table.folders->path(b.folder))
            << context << " entry " << k;
        EXPECT_EQ(a.version, b.version) << context << " entry " << k;
    }
    ASSERT_EQ(fast.table.groups.size(), ref.table.groups.size()) << context;
    for (std::size_t g = 0; g < ref.table.groups.size(); ++g) {
        EXPECT_EQ(fast.table.groups[g].first, ref.table.groups[g].first) << context << " group " << g;
        EXPECT_EQ(fast.table.groups[g].count, ref.table.groups[g].count) << context << " group " << g;
        EXPECT_EQ(fast.table.groups[g].key.size, ref.table.groups[g].key.size) << context << " group " << g;
    }
    EXPECT_EQ(fast.counters.duplicateCount, ref.counters.duplicateCount) << context;
    EXPECT_EQ(fast.texts, ref.texts) << context;
    EXPECT_EQ(fast.captions, ref.captions) << context;
}

class BothMethods : public ::testing::TestWithParam<Method> {};

INSTANTIATE_TEST_SUITE_P(Methods, BothMethods, ::testing::Values(Method::ByteToByte, Method::Crc32),
                         [](const auto& info) { return info.param == Method::ByteToByte ? "Byte" : "Crc"; });

// The groups of declared contents are in test_contentsource.cpp (in memory); these tests keep
// what only files on disk show: names, links, FIFOs, vanished and changed files, descriptors.

TEST_P(BothMethods, HiddenFileIsGroupedWithItsTwin)
{
    Tree tree;
    tree.make("visible.txt", "twin content");
    tree.make(".hidden.txt", "twin content");
    const StageRun r = runFast(tree.tableOfAll({"visible.txt", ".hidden.txt"}), GetParam());
    EXPECT_EQ(groupsOf(r.table, tree.root()), (Groups{{".hidden.txt", "visible.txt"}}));
}

TEST_P(BothMethods, UnreadableEntriesJoinNoGroup)
{
    Tree tree;
    tree.make("a", "12345");
    tree.make("b", "12345");
    std::filesystem::create_directories(tree.path("dir"));
    std::filesystem::create_symlink(tree.path("a"), tree.path("link"));
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0600), 0);
    const FileTable files =
        tree.table({{"a", 5}, {"b", 5}, {"dir", 5}, {"link", 5}, {"fifo", 5}, {"gone", 5}});
    const StageRun r = runFast(files, GetParam());
    EXPECT_EQ(groupsOf(r.table, tree.root()), (Groups{{"a", "b"}}));
    expectSameOutcome(r, runReference(files, GetParam()), "unreadable");
}

// A file written or replaced after the walk took its stamp is not the file the walk saw: it
// joins no group, in a small run (read in lock-step) and in a large one (cut by prefix first).
TEST_P(BothMethods, FileChangedAfterTheWalkJoinsNoGroup)
{
    for (const int count : {4, 40}) {
        Tree tree;
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k) {
            names.push_back("c" + std::to_string(100 + k));
            tree.make(names.back(), std::string(6000, 'c'));
        }
        const FileTable files = tree.tableOfAll(names);
        // c101 written in place with the same bytes, its time moved on; c102 replaced by a copy
        // renamed over it, its time kept.
        struct stat st;
        ASSERT_EQ(::lstat(tree.path("c101").c_str(), &st), 0);
        tree.make("c101", std::string(6000, 'c'));
        const timespec later[2] = {st.st_atim, {st.st_mtim.tv_sec + 1, st.st_mtim.tv_nsec}};
        ASSERT_EQ(::utimensat(AT_FDCWD, tree.path("c101").c_str(), later, 0), 0);
        tree.make("new", std::string(6000, 'c'));
        const timespec kept[2] = {st.st_atim, st.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, tree.path("new").c_str(), kept, 0), 0);
        std::filesystem::rename(tree.path("new"), tree.path("c102"));

        const StageRun r = runFast(files, GetParam());
        std::vector<std::string> expected;
        for (const std::string& n : names)
            if (n != "c101" && n != "c102")
                expected.push_back(n);
        EXPECT_EQ(groupsOf(r.table, tree.root()), (Groups{expected})) << count;
        ASSERT_EQ(r.counters.problems.size(), 2u) << count;
        EXPECT_EQ(r.counters.problems[0].path, tree.path("c101"));
        EXPECT_EQ(r.counters.problems[1].path, tree.path("c102"));
        for (const ScanProblem& p : r.counters.problems)
            EXPECT_EQ(p.kind, ScanProblem::Kind::Changed) << p.path;
    }
}

// Yields are throttled by time and mostly fall at the top of the loop: each real yield after a
// step must still carry that step's progress, or the panel would show no progress at all.
TEST(SearchDuplicates, EveryRealYieldAfterAStepShowsProgress)
{
    FileTable files;
    const std::uint32_t folder = files.folders()->add("/nonexistent/");
    for (std::uint64_t k = 1; k <= 1000000; ++k)
        files.records().push_back(FileRecord{k, "f", folder, false, {}}); // no equal sizes: nothing is read
    for (const bool minimised : {false, true}) {
        RecordingHost host;
        host.yieldInterval = 1; // by time, as the window yields
        host.minimised = minimised;
        StageCounters counters;
        SearchDuplicates(files, Method::ByteToByte, host, counters);
        ASSERT_GE(host.yieldsWithText.size(), 3u);
        for (std::size_t y = 1; y < host.yieldsWithText.size(); ++y)
            EXPECT_TRUE(host.yieldsWithText[y]) << "yield " << y << (minimised ? " minimised" : "");
    }
}

// The reference stops at a Cancel as the stage does (test_contentsource.cpp): with the groups of
// the runs it finished.
TEST_P(BothMethods, ReferenceCancelKeepsTheGroupsFoundSoFar)
{
    Tree tree;
    tree.make("r1a", "1");
    tree.make("r1b", "1");
    tree.make("single", "22");
    tree.make("r2a", "333");
    tree.make("r2b", "333");
    RecordingHost host;
    host.cancelAtText = QStringLiteral("(2/5)");
    StageCounters counters;
    const ResultTable t = referenceSearchDuplicates(tree.tableOfAll({"r1a", "r1b", "single", "r2a", "r2b"}),
                                                    GetParam(), host, counters);
    EXPECT_EQ(groupsOf(t, tree.root()), (Groups{{"r1a", "r1b"}}));
    EXPECT_EQ(counters.duplicateCount, 1);
}

TEST(SearchDuplicates, CrcGroupsEqualCrcsOfDifferentBytesAndByteToByteDoesNot)
{
    // Two different 8-byte texts with the same CRC-32, found by search.
    std::mt19937_64 rng(42);
    std::unordered_map<std::uint32_t, std::uint64_t> seen;
    std::string first, second;
    while (first.empty()) {
        const std::uint64_t v = rng();
        const std::uint32_t crc = libdeflate_crc32(0, &v, sizeof v);
        const auto [it, inserted] = seen.emplace(crc, v);
        if (!inserted && it->second != v) {
            first.assign(reinterpret_cast<const char*>(&it->second), 8);
            second.assign(reinterpret_cast<const char*>(&v), 8);
        }
    }
    Tree tree;
    tree.make("p", first);
    tree.make("q", second);
    const FileTable files = tree.tableOfAll({"p", "q"});
    EXPECT_EQ(groupsOf(runFast(files, Method::Crc32).table, tree.root()), (Groups{{"p", "q"}}));
    EXPECT_TRUE(runFast(files, Method::ByteToByte).table.entries.empty());
    expectSameOutcome(runFast(files, Method::Crc32), runReference(files, Method::Crc32), "collision");
}

// Random small trees: many equal sizes, near-twins that differ in the first, middle or last
// byte, stale recorded sizes, hidden names and entries that cannot be read. The fast stage must
// give the reference's output field by field, progress texts included.
struct RandomTree {
    explicit RandomTree(unsigned seed, int files, bool oneBigRun)
    {
        std::mt19937 rng(seed);
        const std::vector<std::size_t> pool{1,    5,    999,  1000, 1001,  2500,
                                            4095, 4096, 4097, 5000, 70000, 300000};
        std::vector<std::size_t> sizes;
        if (oneBigRun) {
            // Small files (all in the first read) or files past the first 4 KiB.
            const std::size_t big[] = {static_cast<std::size_t>(40 + rng() % 30), 5000, 9000};
            sizes = {big[seed % 3]};
        } else {
            const int n = 3 + static_cast<int>(rng() % 5);
            for (int k = 0; k < n; ++k)
                sizes.push_back(pool[rng() % pool.size()]);
        }
        std::map<std::size_t, std::vector<std::string>> bases;
        for (const std::size_t s : sizes) {
            const int count = 1 + static_cast<int>(rng() % 3);
            for (int b = 0; b < count; ++b) {
                std::string content(s, '\0');
                for (char& c : content)
                    c = static_cast<char>(rng() % 4); // few symbols: random twins are likely
                bases[s].push_back(content);
            }
        }
        for (int k = 0; k < files; ++k) {
            const bool unique = !oneBigRun && rng() % 8 == 0;
            const std::size_t size = unique ? 10 + rng() % 100000 : sizes[rng() % sizes.size()];
            std::string name = (rng() % 6 == 0 ? "." : "") + std::string(1, char('a' + rng() % 26)) +
                               std::to_string(k) + (rng() % 5 == 0 ? ".DLL" : ".bin");
            const std::string rel = "d" + std::to_string(rng() % 3) + "/" + name;
            const unsigned kind = rng() % 20;
            if (kind == 0) {
                entries.push_back({rel, static_cast<long long>(size)}); // vanished
                continue;
            }
            if (kind == 1) {
                std::filesystem::create_directories(tree.path(rel));
                entries.push_back({rel, static_cast<long long>(size)});
                continue;
            }
            std::string content = unique || bases[size].empty() ? std::string(size, 'u')
                                                                : bases[size][rng() % bases[size].size()];
            if (unique)
                content[0] = static_cast<char>(rng());
            const unsigned change = rng() % 10;
            if (change == 0)
                content.front() ^= 0x40;
            else if (change == 1)
                content.back() ^= 0x40;
            else if (change == 2)
                content[content.size() / 2] ^= 0x40;
            long long recorded = -1;
            if (kind == 2) {
                content.push_back('+'); // grew since the walk
                recorded = static_cast<long long>(size);
            }
            tree.make(rel, content);
            entries.push_back({rel, recorded});
        }
    }
    Tree tree;
    std::vector<Tree::Entry> entries;
};

TEST_P(BothMethods, FastStageMatchesPairwiseReferenceOnRandomTrees)
{
    std::size_t grouped = 0;
    for (unsigned seed = 1; seed <= 25; ++seed) {
        RandomTree t(seed, 20 + static_cast<int>(seed % 5) * 12, false);
        const FileTable files = t.tree.table(t.entries);
        const StageRun fast = runFast(files, GetParam());
        expectSameOutcome(fast, runReference(files, GetParam()), "seed " + std::to_string(seed));
        if (HasFatalFailure())
            return;
        grouped += fast.table.entries.size();
    }
    EXPECT_GT(grouped, 100u); // the trees do hold groups
}

TEST_P(BothMethods, FastStageMatchesReferenceOnLargeRuns)
{
    // Runs of more than 32 files take the sliced path; a class of more than 32 files is
    // verified against its first file.
    for (unsigned seed = 100; seed <= 105; ++seed) {
        RandomTree t(seed, 70, true);
        const FileTable files = t.tree.table(t.entries);
        expectSameOutcome(runFast(files, GetParam()), runReference(files, GetParam()),
                          "seed " + std::to_string(seed));
    }
    Tree tree;
    std::vector<std::string> names;
    for (int k = 0; k < 45; ++k) {
        names.push_back("same" + std::to_string(k));
        tree.make(names.back(), k % 9 == 4 ? "other bytes here" : "the same bytes!!");
    }
    const FileTable files = tree.tableOfAll(names);
    expectSameOutcome(runFast(files, GetParam()), runReference(files, GetParam()), "45 files");
}

TEST(SearchDuplicates, ThrottledYieldsGiveTheSameGroups)
{
    RandomTree t(7, 60, false);
    const FileTable files = t.tree.table(t.entries);
    NullHost host; // yields every 10 ms
    StageCounters counters;
    const ResultTable fast = SearchDuplicates(files, Method::ByteToByte, host, counters);
    const StageRun ref = runReference(files, Method::ByteToByte);
    EXPECT_EQ(asText(fast), asText(ref.table));
    EXPECT_EQ(counters.duplicateCount, ref.counters.duplicateCount);
}

} // namespace

namespace {

TEST(SearchDuplicates, ShortOfFileDescriptorsStillFindsTheGroup)
{
    Tree tree;
    std::vector<std::string> names;
    for (int k = 0; k < 12; ++k) {
        names.push_back("copy" + std::to_string(k));
        tree.make(names.back(), std::string(9000, 'c'));
    }
    const FileTable files = tree.tableOfAll(names);
    RecordingHost host;
    StageCounters counters;
    const ResultTable t = [&] {
        const DescriptorLimit few(5); // the lock-step reader wants 12 at once
        EXPECT_TRUE(few.active());
        return SearchDuplicates(files, Method::ByteToByte, host, counters);
    }();
    ASSERT_EQ(t.entries.size(), 12u) << asText(t);
    EXPECT_EQ(counters.duplicateCount, 11);
}

} // namespace

namespace {

// A cancel at any moment of the stage ends it with a prefix of the full result: the groups of
// the runs finished before it, whole, in order.
TEST(SearchDuplicates, CancelAtAnyYieldKeepsAPrefixOfTheGroups)
{
    RandomTree t(11, 80, false);
    const FileTable files = t.tree.table(t.entries);
    const StageRun full = runFast(files, Method::ByteToByte);
    ASSERT_FALSE(full.table.entries.empty());
    for (long cancelAt = 1; cancelAt <= 40; cancelAt += 3) {
        RecordingHost host;
        host.cancelAtYield = cancelAt;
        StageCounters counters;
        const ResultTable part = SearchDuplicates(files, Method::ByteToByte, host, counters);
        ASSERT_LE(part.entries.size(), full.table.entries.size());
        for (std::size_t k = 0; k < part.entries.size(); ++k)
            EXPECT_EQ(part.entries[k].name, full.table.entries[k].name) << cancelAt;
        // Whole groups only: the part's groups are the first ones of the full result and hold
        // every entry it has.
        ASSERT_LE(part.groups.size(), full.table.groups.size()) << cancelAt;
        std::size_t members = 0;
        for (std::size_t g = 0; g < part.groups.size(); ++g) {
            EXPECT_EQ(part.groups[g].first, full.table.groups[g].first) << cancelAt;
            EXPECT_EQ(part.groups[g].count, full.table.groups[g].count) << cancelAt;
            members += part.groups[g].count;
        }
        EXPECT_EQ(members, part.entries.size()) << cancelAt;
    }
}

} // namespace
