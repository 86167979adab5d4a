// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/insidereference.h"
#include "engine/scanrun.h"
#include "results/groupshades.h"

#include "scantree.h"
#include "tests/platform/killedcopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include <sys/stat.h>

using namespace twh;
using namespace twh::test;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

namespace {

SearchLocation location(const std::string& folder, bool exclusion = false)
{
    SearchLocation l;
    l.folder = folder;
    l.kind = exclusion ? LocationKind::Excluded : LocationKind::Searched;
    return l;
}

TEST(ScanRunZeroSize, ListsTheEmptyFilesInFileTableOrder)
{
    TempTree tree;
    tree.make("b/empty", "");
    tree.make("a/empty", "");
    tree.make("a/Zed", "");
    tree.make("a/full", "content");
    tree.make("x/empty", "");
    setMtime(tree.path("a/Zed"), {1'100'000'000, 0});

    RecordingHost host;
    const ScanOutcome outcome =
        runScan(request(Method::ZeroSize, {location(tree.root()), location(tree.path("x"), true)}), host);

    EXPECT_EQ(outcome.filesFound, 3);
    EXPECT_EQ(outcome.foldersFound, 3); // a, b and the excluded x
    EXPECT_EQ(outcome.duplicateCount, 0);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_TRUE(outcome.stageRan);
    ASSERT_EQ(outcome.results.rows.size(), 3u);
    // By name, then folder: "Zed" (upper case) first.
    const std::vector<std::string> paths = {tree.path("a/Zed"), tree.path("a/empty"), tree.path("b/empty")};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const ResultRow& row = outcome.results.rows[i];
        EXPECT_EQ(outcome.results.fullPath(row), paths[i]);
        EXPECT_FALSE(row.marked);
        EXPECT_EQ(row.size, 0u);
        EXPECT_TRUE(row.zeroSizeRow);
        EXPECT_TRUE(row.hasTime);
        EXPECT_EQ(row.group, 0u);
    }
    EXPECT_EQ(outcome.results.rows[0].mtime, 1'100'000'000);
    EXPECT_TRUE(host.statusTexts.contains("Starting search engine, please wait..."));
}

TEST(ScanRunCounts, OnlyExclusionsEndAtOnceWithZeroCounts)
{
    TempTree tree;
    tree.make("a/file", "x");
    RecordingHost host;
    const ScanOutcome outcome = runScan(request(Method::ByteToByte, {location(tree.root(), true)}), host);
    EXPECT_EQ(outcome.filesFound, 0);
    EXPECT_EQ(outcome.foldersFound, 0);
    EXPECT_FALSE(outcome.stageRan);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_FALSE(host.statusTexts.contains("Starting search engine, please wait..."));
    EXPECT_EQ(outcome.duplicateCount, 0);
}

TEST(ScanRunCounts, FilesAndFoldersAddUpOverLocations)
{
    TempTree tree;
    tree.make("one/a", "1");
    tree.make("one/s/b", "22");
    tree.make("two/c", "333");
    tree.make("two/t/u/d", "4444");
    NullHost host;
    const ScanOutcome outcome =
        runScan(request(Method::ByteToByte, {location(tree.path("one")), location(tree.path("two/"))}), host);
    EXPECT_EQ(outcome.filesFound, 4);
    EXPECT_EQ(outcome.foldersFound, 3);
    EXPECT_TRUE(outcome.stageRan);
}

TEST(ScanRunFiles, FileTableIsSortedBySizeNameFolder)
{
    TempTree tree;
    tree.make("b/x", "22");
    tree.make("a/x", "22");
    tree.make("a/Y", "22");
    tree.make("c/big", "4444");
    tree.make("c/small", "1");
    NullHost host;
    const CollectedFiles collected = collectFiles(request(Method::Crc32, {location(tree.root())}), host);
    ASSERT_EQ(collected.files.Count(), 5);
    std::vector<std::string> order;
    for (std::int64_t i = 1; i <= collected.files.Count(); ++i)
        order.push_back(collected.files.fullPath(i));
    EXPECT_EQ(order, (std::vector<std::string>{tree.path("c/small"), tree.path("a/Y"), tree.path("a/x"),
                                               tree.path("b/x"), tree.path("c/big")}));
}

TEST(ScanRunCancel, CancelDuringTheWalkLoadsNothing)
{
    TempTree tree;
    std::string relative;
    for (int level = 0; level < 20; ++level) {
        tree.make(relative + "f", "");
        relative += "d/";
    }
    RecordingHost host;
    host.cancelAtYield = 10;
    host.requestCancel(); // left over from a previous scan: the run clears it
    const ScanOutcome outcome =
        runScan(request(Method::ZeroSize, {location(tree.root()), location(tree.root())}), host);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.stageRan);
    EXPECT_TRUE(outcome.results.rows.empty());
    EXPECT_GT(outcome.filesFound, 0);
    EXPECT_LT(outcome.filesFound, 20);
    EXPECT_EQ(host.yields, 11); // the walk stops at once; the location loop yields once more, then leaves
}

} // namespace

// A group whose files all lie in reference locations is not shown: the groups after it keep
// the numbers and shades they would have had without it, and the duplicate count leaves it out.
// A file reached by a reference and a searched location is a reference file in either order.
TEST(ScanRunReference, GroupsWhollyInReferenceLocationsAreDropped)
{
    TempTree tree;
    tree.make("ref/r1", "r"); // smallest size: the reference-only group sorts first
    tree.make("ref/sub/r2", "r");
    tree.make("ref/aa", "aa");
    tree.make("srch/aa", "aa");
    tree.make("srch/b1", "bbb");
    tree.make("srch/b2", "bbb");

    SearchLocation reference = location(tree.path("ref"));
    reference.kind = LocationKind::Reference;
    SearchLocation nested = location(tree.path("ref/"));
    nested.kind = LocationKind::Reference;
    const struct {
        const char* name;
        std::vector<SearchLocation> locations;
    } cases[] = {
        {"reference_first", {reference, location(tree.path("srch"))}},
        {"reference_last", {location(tree.path("srch")), reference}},
        {"reference_inside_searched", {location(tree.root()), nested}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingHost host;
        const ScanOutcome outcome = runScan(request(Method::ByteToByte, c.locations), host);
        EXPECT_EQ(outcome.filesFound, 6);
        EXPECT_EQ(outcome.duplicateCount, 2);
        const ResultSet& set = outcome.results;
        ASSERT_EQ(set.rows.size(), 4u);
        const struct {
            const char* path;
            std::uint32_t group;
            std::int16_t shade;
        } expected[] = {
            {"ref/aa", 1, 1},
            {"srch/aa", 1, 1},
            {"srch/b1", 2, 2},
            {"srch/b2", 2, 2},
        };
        std::multiset<std::string> paths;
        const std::vector<std::int16_t> shades = groupShades(set);
        for (std::size_t i = 0; i < set.rows.size(); ++i) {
            const ResultRow& row = set.rows[i];
            paths.insert(set.fullPath(row));
            EXPECT_EQ(row.group, expected[i].group) << i;
            EXPECT_EQ(shades[i], expected[i].shade) << i;
            EXPECT_EQ(row.reference, set.fullPath(row).starts_with(tree.path("ref/"))) << i;
        }
        std::multiset<std::string> want;
        for (const auto& e : expected)
            want.insert(tree.path(e.path));
        EXPECT_EQ(paths, want);
    }
}

namespace {

// A copy killed in the middle leaves its part file: the next scan never lists it (hidden files
// included), removes it and names it as a problem; in a reference location it only names it.
TEST(ScanRunPartFiles, APartLeftByAKilledCopyIsRemovedAndNamedNeverListed)
{
    TempTree tree;
    const std::string source = tree.make("source/big.bin");
    twh::testing::makeLargeFile(source, 64 << 20);
    std::vector<std::string> parts;
    for (const char* folder : {"searched/", "reference/"}) {
        const std::string left = twh::testing::partLeftByKilledCopy(source, tree.folder(folder));
        if (left.empty())
            GTEST_SKIP() << "the copy always ended before it could be killed";
        parts.push_back(left);
        // A part file with the bytes of a file beside it: a scan that listed it would group it.
        TempTree::writeFile(left, "same");
        tree.make(std::string(folder) + "a", "same");
    }
    SearchRequest r =
        request(Method::ByteToByte, {location(tree.path("searched")), location(tree.path("reference"))});
    r.locations[1].kind = LocationKind::Reference;
    r.options.includeHidden = true;
    RecordingHost host;
    const ScanOutcome outcome = runScan(r, host);

    std::set<std::string> listed;
    for (const ResultRow& row : outcome.results.rows)
        listed.insert(outcome.results.fullPath(row));
    EXPECT_EQ(listed, (std::set<std::string>{tree.path("searched/a"), tree.path("reference/a")}));
    std::map<std::string, std::string> problems;
    for (const ScanProblem& problem : outcome.problems)
        problems[problem.path] = problem.reason().toStdString();
    EXPECT_EQ(problems,
              (std::map<std::string, std::string>{
                  {parts[0], "left by an interrupted file command; removed"},
                  {parts[1], "left by an interrupted file command; not removed in a reference location"}}));
    EXPECT_FALSE(std::filesystem::exists(parts[0]));
    EXPECT_TRUE(std::filesystem::exists(parts[1]));
}

} // namespace

namespace {

// Which searched locations lie wholly inside a reference location: the same folder or one
// below it, whole path components, the reference taking every type (and its sub-folders for
// what lies below, or the searched one not taking them).
TEST(SearchedInsideReference, NamesTheLocationsEveryFileOfWhichIsAReferenceFile)
{
    TempTree tree;
    for (const char* folder : {"ref/in/deeper", "reference", "other", "flat/in", "typed/in"})
        tree.folder(folder);
    struct Loc {
        const char* folder;
        LocationKind kind;
        bool subFolders = true;
        bool allTypes = true;
    };
    const std::vector<Loc> locations = {
        {"ref", LocationKind::Reference},
        {"flat", LocationKind::Reference, false},
        {"typed", LocationKind::Reference, true, false},
        {"ref/in", LocationKind::Searched},         // below a reference: named
        {"ref/in/deeper/", LocationKind::Searched}, // deeper still
        {"ref", LocationKind::Searched},            // the same folder
        {"reference", LocationKind::Searched},      // "ref" is not a path component of it
        {"other", LocationKind::Searched},
        {"flat/in", LocationKind::Searched},     // the reference leaves its sub-folders out
        {"flat", LocationKind::Searched, false}, // the same folder, no sub-folders either
        {"typed/in", LocationKind::Searched},    // the reference takes some types only
        {"ref/in", LocationKind::Excluded},
    };
    SearchRequest r;
    for (const Loc& l : locations) {
        SearchLocation location;
        location.folder = tree.path(l.folder);
        location.kind = l.kind;
        location.subFolders = l.subFolders;
        location.allTypes = l.allTypes;
        if (!l.allTypes)
            location.fileTypes = {QStringLiteral(".txt")};
        r.locations.push_back(location);
    }
    EXPECT_EQ(searchedInsideReference(r),
              (std::vector<std::string>{tree.path("ref/in"), tree.path("ref/in/deeper/"), tree.path("ref"),
                                        tree.path("flat")}));
}

} // namespace
