// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The content stage over files declared in memory: the groups, their order and the problems of
// each case, and what the stage promises its file source (every read seen, completed() only
// for files read whole and unchanged, known CRCs taken by CRC32 alone).

#include "helper_stagefixture.h"
#include "memorysource.h"

#include "engine/stages.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <cerrno>
#include <functional>
#include <random>
#include <unordered_map>

using namespace twh;
using namespace twh::stagetest;
using twh::testing::RecordingHost;

namespace {

using Groups = std::vector<std::vector<std::string>>;
const std::string Root = "/mem/";

struct Outcome {
    Groups groups;
    std::vector<std::pair<std::string, ScanProblem::Kind>> problems;
    std::int64_t duplicates = 0;
};

Outcome scan(MemoryFileSource& source, Method method, const FileTable& files)
{
    RecordingHost host;
    StageCounters counters;
    const ResultTable table = SearchDuplicates(files, method, host, counters, source);
    Outcome out;
    out.groups = groupsOf(table, Root);
    // The groups follow each other through the entries, each keyed by its members' size.
    std::uint32_t next = 0;
    for (const ResultGroup& group : table.groups) {
        EXPECT_EQ(group.first, next);
        EXPECT_GE(group.count, 2u);
        for (const ResultEntry& e : table.members(group))
            EXPECT_EQ(e.size, group.key.size);
        next = group.first + group.count;
    }
    EXPECT_EQ(next, table.entries.size());
    for (const ScanProblem& p : counters.problems)
        out.problems.emplace_back(p.path.substr(Root.size()), p.kind);
    out.duplicates = counters.duplicateCount;
    return out;
}

Outcome scan(MemoryFileSource& source, Method method)
{
    return scan(source, method, source.table());
}

std::string bytes(std::size_t n, char fill, std::size_t at = std::string::npos, char other = 0)
{
    std::string s(n, fill);
    if (at != std::string::npos)
        s[at == n ? n - 1 : at] = other;
    return s;
}

// Two different 8-byte texts with the same CRC-32.
std::pair<std::string, std::string> crcCollision()
{
    std::mt19937_64 rng(42);
    std::unordered_map<std::uint32_t, std::uint64_t> seen;
    for (;;) {
        const std::uint64_t v = rng();
        const auto [it, inserted] = seen.emplace(libdeflate_crc32(0, &v, sizeof v), v);
        if (!inserted && it->second != v)
            return {std::string(reinterpret_cast<const char*>(&it->second), 8),
                    std::string(reinterpret_cast<const char*>(&v), 8)};
    }
}

using Kind = ScanProblem::Kind;

struct StageCase {
    const char* name;
    std::function<void(MemoryFileSource&)> files;
    Groups byte; // the groups of "Byte to Byte"
    Groups crc;  // the groups of CRC32
    std::vector<std::pair<std::string, Kind>> problems = {};
};

std::vector<std::string> numbered(const char* stem, int from, int to)
{
    std::vector<std::string> names;
    for (int k = from; k < to; ++k)
        names.push_back(stem + std::to_string(100 + k));
    return names;
}

const std::vector<StageCase>& stageCases()
{
    static const std::vector<StageCase> cases = [] {
        std::vector<StageCase> c;
        c.push_back({"TwoOfThree",
                     [](MemoryFileSource& s) {
                         s.add(Root + "A", "11111");
                         s.add(Root + "B", "22222");
                         s.add(Root + "C", "11111");
                     },
                     {{"A", "C"}},
                     {{"A", "C"}}});
        c.push_back({"InterleavedPairsInTableOrder",
                     [](MemoryFileSource& s) {
                         for (const char* n : {"d", "b", "a", "c"})
                             s.add(Root + n, std::string(n) < "c" ? "pair one" : "pair two");
                     },
                     {{"a", "b"}, {"c", "d"}},
                     {{"a", "b"}, {"c", "d"}}});
        // Near-twins at the edges of the reads: the first read (4 KiB), a lock-step chunk, the end.
        c.push_back({"NearTwinsDifferInFirstMiddleOrLastByte",
                     [](MemoryFileSource& s) {
                         for (const std::size_t n : {std::size_t(1000), std::size_t(4096), std::size_t(4097),
                                                     std::size_t(600000)}) {
                             const std::string tag = std::to_string(n);
                             s.add(Root + "x" + tag + "a", bytes(n, 'k'));
                             s.add(Root + "x" + tag + "b", bytes(n, 'k', n, 'l'));
                             s.add(Root + "x" + tag + "c", bytes(n, 'k', 0, 'l'));
                             s.add(Root + "x" + tag + "d", bytes(n, 'k', n / 2, 'l'));
                         }
                     },
                     {},
                     {}});
        c.push_back({"EmptyReadersAndFailures",
                     [](MemoryFileSource& s) {
                         s.add(Root + "a", "12345");
                         s.add(Root + "b", "12345");
                         s.add(Root + "c", "12345").openError = EACCES;
                         s.add(Root + "d", "12345").replaced = true;
                         s.add(Root + "e", "12345").changesWhileRead = true;
                     },
                     {{"a", "b"}},
                     {{"a", "b"}},
                     {{"c", Kind::Unreadable}, {"d", Kind::Changed}, {"e", Kind::Changed}}});
        c.push_back({"ReadFailingPastTheFirstChunk",
                     [](MemoryFileSource& s) {
                         for (const char* n : {"p", "q", "r"})
                             s.add(Root + n, bytes(300000, 'z'));
                         s.file(Root + "q").failReadAt = 200000;
                     },
                     {{"p", "r"}},
                     {{"p", "r"}},
                     {{"q", Kind::Unreadable}}});
        // A run of more than 32 files is probed and bucketed; a bucket of more than 32 is hashed,
        // then verified against its first file.
        // Both methods find the same two classes: the 39 unchanged files of one kind, the five
        // of the other (f110 changes while it is read).
        const Groups largeClasses = {[] {
                                         auto all = numbered("f", 0, 45);
                                         std::erase_if(all, [](const std::string& n) {
                                             return n == "f110" || n == "f104" || n == "f113" ||
                                                    n == "f122" || n == "f131" || n == "f140";
                                         });
                                         return all;
                                     }(),
                                     {"f104", "f113", "f122", "f131", "f140"}};
        c.push_back({"LargeRunWithALargeClass",
                     [](MemoryFileSource& s) {
                         for (int k = 0; k < 45; ++k)
                             s.add(Root + "f" + std::to_string(100 + k),
                                   k % 9 == 4 ? bytes(9000, 's', 8000, 'o') : bytes(9000, 's'));
                         s.file(Root + "f110").changesWhileRead = true;
                     },
                     largeClasses,
                     largeClasses,
                     {{"f110", Kind::Changed}}});
        // Two groups in one run of large files: they split at their first or last 4 KiB and go
        // on as pieces of their own.
        c.push_back({"GroupsOfLargeFilesInOneRun",
                     [](MemoryFileSource& s) {
                         for (int k = 0; k < 8; ++k)
                             s.add(Root + "g" + std::to_string(k),
                                   k == 7 ? bytes(2 << 20, 'h', 3 << 19, 'x') // differs in the middle
                                   : k % 2 && k < 6 ? bytes(2 << 20, 'h', 2 << 20, 'y')
                                                    : bytes(2 << 20, 'h'));
                         s.file(Root + "g5").failReadAt = 1 << 20;
                     },
                     {{"g0", "g2", "g4", "g6"}, {"g1", "g3"}},
                     {{"g0", "g2", "g4", "g6"}, {"g1", "g3"}},
                     {{"g5", Kind::Unreadable}}});
        c.push_back({"CrcCollisionGroupsOnlyForCrc",
                     [](MemoryFileSource& s) {
                         const auto [p, q] = crcCollision();
                         s.add(Root + "p", p);
                         s.add(Root + "q", q);
                     },
                     {},
                     {{"p", "q"}}});
        return c;
    }();
    return cases;
}

class StageCases : public ::testing::TestWithParam<std::tuple<StageCase, Method>> {};

TEST_P(StageCases, GroupsAndProblems)
{
    const auto& [c, method] = GetParam();
    MemoryFileSource source;
    c.files(source);
    const Outcome out = scan(source, method);
    const Groups& expected = method == Method::Crc32 ? c.crc : c.byte;
    EXPECT_EQ(out.groups, expected);
    std::int64_t duplicates = 0;
    for (const auto& g : expected)
        duplicates += static_cast<std::int64_t>(g.size()) - 1;
    EXPECT_EQ(out.duplicates, duplicates);
    EXPECT_EQ(out.problems, c.problems);
    // The source's contract: completed() only after a read of the whole file in order.
    const FileTable files = source.table();
    for (std::size_t i = 0; i < files.records().size(); ++i) {
        const std::string path = files.fullPath(static_cast<std::int64_t>(i) + 1);
        const auto seen = source.seen(path);
        EXPECT_LE(seen.completed, 1) << path;
        EXPECT_TRUE(seen.completed == 0 || seen.wholeInOrder) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StageCases,
                         ::testing::Combine(::testing::ValuesIn(stageCases()),
                                            ::testing::Values(Method::ByteToByte, Method::Crc32)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Method::ByteToByte ? "_Byte" : "_Crc");
                         });

// What a decorating source (the digest cache) relies on: the grouped files were completed
// after one in-order read of all their bytes; a file that split off early or changed was not;
// "Byte to Byte" never asks for a known CRC. (A file that differs only at its end may be
// completed: a large class reads it whole for its hash.)
TEST(FileSourceContract, CompletedOnlyAfterAWholeUnchangedRead)
{
    for (const int copies : {3, 40}) { // lock-step, and probe then lock-step
        MemoryFileSource source;
        const std::size_t size = 300000;
        for (int k = 0; k < copies; ++k)
            source.add(Root + "same" + std::to_string(100 + k), bytes(size, 'w'));
        source.add(Root + "early", bytes(size, 'w', 10, 'e'));
        source.add(Root + "late", bytes(size, 'w', size, 'e'));
        source.add(Root + "changing", bytes(size, 'w')).changesWhileRead = true;
        const Outcome out = scan(source, Method::ByteToByte);
        ASSERT_EQ(out.groups.size(), 1u) << copies;
        for (int k = 0; k < copies; ++k) {
            const auto seen = source.seen(Root + "same" + std::to_string(100 + k));
            EXPECT_EQ(seen.completed, 1) << copies << " " << k;
            EXPECT_TRUE(seen.wholeInOrder) << copies << " " << k;
            EXPECT_EQ(seen.crcQuestions, 0);
        }
        for (const char* n : {"early", "changing"})
            EXPECT_EQ(source.seen(Root + n).completed, 0) << copies << " " << n;
        EXPECT_LT(source.seen(Root + "early").bytesRead, size) << copies;
    }
}

// Files of equal size that differ only near their end are told apart by their first and last
// 4 KiB, in a small run and in a large one, and never read on; "Byte to Byte" still reads every
// byte of the files it groups.
TEST(SuffixCheck, FilesDifferingAtTheEndAreReadTwoPagesEach)
{
    for (const int count : {4, 40}) {
        MemoryFileSource source;
        const std::size_t size = 1 << 20;
        for (int k = 0; k < count; ++k)
            source.add(Root + "e" + std::to_string(100 + k), bytes(size, 'e', size - 1 - k % 200, 'z'));
        source.add(Root + "twin", bytes(size, 'e', size - 1, 'z'));
        EXPECT_EQ(scan(source, Method::ByteToByte).groups, (Groups{{"e100", "twin"}})) << count;
        for (int k = 1; k < count; ++k)
            EXPECT_LE(source.seen(Root + "e" + std::to_string(100 + k)).bytesRead, 2u * 8192)
                << count << " " << k;
        EXPECT_TRUE(source.seen(Root + "twin").wholeInOrder) << count;
    }
}

// CRC32 takes a known CRC instead of reading: a file whose CRC is known is never opened, and
// the known value groups it (even with a file of other bytes, as any CRC equality would).
TEST(FileSourceContract, Crc32TakesKnownCrcs)
{
    for (const int copies : {2, 40}) {
        MemoryFileSource source;
        const std::string content = bytes(5000, 'c');
        const std::uint32_t crc = libdeflate_crc32(0, content.data(), content.size());
        for (int k = 0; k < copies; ++k)
            source.add(Root + "c" + std::to_string(100 + k), content);
        source.add(Root + "known", bytes(5000, 'd')).knownCrc = crc;
        const Outcome out = scan(source, Method::Crc32);
        ASSERT_EQ(out.groups.size(), 1u) << copies;
        EXPECT_EQ(out.groups[0].size(), static_cast<std::size_t>(copies) + 1) << copies;
        EXPECT_EQ(source.seen(Root + "known").opens, 0) << copies;
        EXPECT_EQ(source.seen(Root + "c100").completed, 1) << copies;
        EXPECT_TRUE(scan(source, Method::ByteToByte).groups.size() == 1) << copies;
        EXPECT_EQ(source.seen(Root + "known").opens, 1) << "Byte to Byte reads it";
    }
}

// Short of descriptors, a lock-step comparison of 12 files falls back to two open at a time and
// still finds the one group; no file is called unreadable.
TEST(FileSourceContract, ShortOfDescriptorsFallsBackToTwoOpenFiles)
{
    MemoryFileSource source;
    for (int k = 0; k < 12; ++k)
        source.add(Root + "copy" + std::to_string(100 + k), bytes(9000, 'c'));
    source.limitOpenFiles(3);
    const Outcome out = scan(source, Method::ByteToByte);
    ASSERT_EQ(out.groups.size(), 1u);
    EXPECT_EQ(out.groups[0].size(), 12u);
    EXPECT_TRUE(out.problems.empty());
    EXPECT_LE(source.mostOpenAtOnce(), 3);
}

// What the stage shows while it runs, and where it stops, over both methods.
class StageSteps : public ::testing::TestWithParam<Method> {};

INSTANTIATE_TEST_SUITE_P(Methods, StageSteps, ::testing::Values(Method::ByteToByte, Method::Crc32),
                         [](const auto& info) { return info.param == Method::ByteToByte ? "Byte" : "Crc"; });

// Forty files of sizes of their own: one step per entry but the last (it has no successor), in
// status panel 1, or in the caption alone while the window is minimised.
TEST_P(StageSteps, ProgressTextsFollowTheSteps)
{
    MemoryFileSource source;
    for (int k = 1; k <= 40; ++k)
        source.add(Root + "f" + std::to_string(k), bytes(static_cast<std::size_t>(k), 'a'));
    const FileTable files = source.table();
    for (const bool minimised : {false, true}) {
        RecordingHost host;
        host.minimised = minimised;
        StageCounters counters;
        SearchDuplicates(files, GetParam(), host, counters, source);
        const QStringList& shown = minimised ? host.captions : host.statusTexts;
        EXPECT_TRUE((minimised ? host.statusTexts : host.captions).isEmpty()) << minimised;
        ASSERT_EQ(shown.size(), 39) << minimised;
        EXPECT_EQ(shown[16], minimised ? "42.5% (17/40)" : "Searching for duplicates...(17/40) 42.5%");
        EXPECT_EQ(shown.back(), minimised ? "97.5% (39/40)" : "Searching for duplicates...(39/40) 97.5%");
    }
}

// The progress bar's units weigh the bytes that are read: ten small files of sizes of their own
// and one pair of large equal files make a total of the pair's bytes plus a fixed cost per
// file, not a count of files. The values only grow, stay within the total and reach it. (How
// far the readers have come at a given step depends on their threads, so no value in between
// is fixed.)
TEST_P(StageSteps, ProgressIsWeightedByTheBytesToRead)
{
    MemoryFileSource source;
    for (int k = 1; k <= 10; ++k)
        source.add(Root + "small" + std::to_string(k), bytes(static_cast<std::size_t>(k), 's'));
    source.add(Root + "big1", bytes(1 << 20, 'b'));
    source.add(Root + "big2", bytes(1 << 20, 'b'));
    RecordingHost host;
    StageCounters counters;
    SearchDuplicates(source.table(), GetParam(), host, counters, source);
    ASSERT_FALSE(host.progress.empty());
    const std::int64_t total = 2 * (std::int64_t(1) << 20) + 12 * ScanProgress::FileCost;
    std::int64_t last = 0;
    for (const ScanProgress& p : host.progress) {
        EXPECT_EQ(p.stage, ScanProgress::Stage::Comparing);
        EXPECT_EQ(p.total, total);
        EXPECT_GE(p.done, last);
        EXPECT_LE(p.done, p.total);
        last = p.done;
    }
    EXPECT_EQ(host.progress.back().done, total);
}

// The Cancel command confirmed while the first run's progress shows keeps that run's group;
// a cancel left standing from before the stage starts finds nothing.
TEST_P(StageSteps, CancelKeepsTheGroupsFoundSoFar)
{
    MemoryFileSource source;
    for (const auto& [name, content] :
         {std::pair{"r1a", "1"}, {"r1b", "1"}, {"single", "22"}, {"r2a", "333"}, {"r2b", "333"}})
        source.add(Root + name, content);
    const FileTable files = source.table();
    RecordingHost host;
    host.cancelAtText = QStringLiteral("(2/5)");
    StageCounters counters;
    const ResultTable t = SearchDuplicates(files, GetParam(), host, counters, source);
    EXPECT_EQ(groupsOf(t, Root), (Groups{{"r1a", "r1b"}}));
    EXPECT_EQ(counters.duplicateCount, 1);

    RecordingHost cancelled;
    cancelled.requestCancel();
    StageCounters none;
    EXPECT_TRUE(SearchDuplicates(files, GetParam(), cancelled, none, source).entries.empty());
}

TEST_P(StageSteps, TablesOfNoneOrOneFileFindNothing)
{
    MemoryFileSource source;
    RecordingHost emptyHost;
    StageCounters counters;
    EXPECT_TRUE(SearchDuplicates(FileTable{}, GetParam(), emptyHost, counters, source).entries.empty());
    source.add(Root + "only", "x");
    RecordingHost host;
    EXPECT_TRUE(SearchDuplicates(source.table(), GetParam(), host, counters, source).entries.empty());
    EXPECT_TRUE(host.statusTexts.isEmpty());
    EXPECT_EQ(source.seen(Root + "only").opens, 0);
}

} // namespace
