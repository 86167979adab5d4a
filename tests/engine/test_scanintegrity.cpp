// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A scan against a tree that changes under it, overlapping locations, protected folders and a
// process short of descriptors: the groups never hold a file the scan did not compare, never
// depend on the order of the locations, and nothing is left out in silence.
#include "engine/scanrun.h"

#include "descriptorlimit.h"
#include "scantree.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string_view>

using namespace twh;
using namespace twh::test;
using twh::testing::TempTree;

namespace {

// The groups as sets of full paths, in group order.
std::vector<std::set<std::string>> pathGroups(const ScanOutcome& outcome)
{
    std::vector<std::set<std::string>> groups;
    std::uint32_t group = 0;
    for (const ResultRow& row : outcome.results.rows) {
        if (groups.empty() || row.group != group)
            groups.emplace_back();
        group = row.group;
        groups.back().insert(outcome.results.fullPath(row));
    }
    return groups;
}

std::set<std::string> problemPaths(const ScanOutcome& outcome, ScanProblem::Kind kind)
{
    std::set<std::string> paths;
    for (const ScanProblem& p : outcome.problems)
        if (p.kind == kind)
            paths.insert(p.path);
    return paths;
}

timespec mtimeOf(const std::string& path)
{
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mtim;
}

// ---------------------------------------------------------------------------------------------
// Files changed between the walk and the comparison (the hook runs in that gap).

struct RaceCase {
    const char* name;
    // Changes the tree after the walk; returns the path that is no longer the file walked.
    std::function<std::string(const TempTree&)> change;
    std::set<std::string> group; // relative paths of the one group left
};

class ScanRace : public ::testing::TestWithParam<std::tuple<RaceCase, Method>> {};

TEST_P(ScanRace, ChangedFileJoinsNoGroupAndIsAProblem)
{
    // Not a structured binding: clang 14 cannot capture one in the lambda below.
    const auto& race = std::get<0>(GetParam());
    const Method method = std::get<1>(GetParam());
    TempTree tree;
    for (const char* f : {"x/f", "y/f", "z/f"})
        tree.make(f, "same bytes");
    tree.make("w/other", "other size");

    std::string changed;
    NullHost host;
    const ScanOutcome outcome = runScanWithHook(request(method, {searchIn(tree.root())}), host,
                                                [&](const FileTable&) { changed = race.change(tree); });
    std::set<std::string> expected;
    for (const std::string& relative : race.group)
        expected.insert(tree.path(relative));
    ASSERT_EQ(pathGroups(outcome).size(), 1u);
    EXPECT_EQ(pathGroups(outcome)[0], expected);
    EXPECT_EQ(problemPaths(outcome, ScanProblem::Kind::Changed), std::set<std::string>{changed});
    EXPECT_EQ(outcome.duplicateCount, static_cast<std::int64_t>(expected.size()) - 1);
}

const RaceCase raceCases[] = {
    {"RewrittenInPlace",
     [](const TempTree& tree) {
         // The same bytes, the modification time moved on: it is not the file compared.
         const std::string path = tree.path("y/f");
         const timespec before = mtimeOf(path);
         tree.make("y/f", "same bytes");
         setMtime(path, {before.tv_sec + 1, before.tv_nsec});
         return path;
     },
     {"x/f", "z/f"}},
    {"ReplacedByRename",
     [](const TempTree& tree) {
         // Saved as editors do, modification time kept: another inode under the path.
         const std::string path = tree.path("y/f");
         const timespec before = mtimeOf(path);
         tree.make("y/f.new", "same bytes");
         setMtime(tree.path("y/f.new"), before);
         std::filesystem::rename(tree.path("y/f.new"), path);
         return path;
     },
     {"x/f", "z/f"}},
    {"FolderReplacedByALink",
     [](const TempTree& tree) {
         // y/f would now open x/f: one file under two paths in one group.
         std::filesystem::rename(tree.path("y"), tree.path("y.old"));
         std::filesystem::create_directory_symlink(tree.path("x"), tree.path("y"));
         return tree.path("y/f");
     },
     {"x/f", "z/f"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScanRace,
                         ::testing::Combine(::testing::ValuesIn(raceCases),
                                            ::testing::Values(Method::ByteToByte, Method::Crc32)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Method::Crc32 ? "Crc" : "Bytes");
                         });

// Two names of one file (a hard link) are one file: a link and its file alone are no group;
// beside a real copy both names are listed, so the list can show the link.
TEST(ScanIdentity, SecondNameOfAFileIsNotACopy)
{
    for (const Method method : {Method::ByteToByte, Method::Crc32, Method::SameName}) {
        TempTree tree;
        tree.make("a/song.mp3", "one tune");
        tree.make("c/song.mp3", "one tune");
        tree.folder("b");
        ASSERT_EQ(::link(tree.path("a/song.mp3").c_str(), tree.path("b/song.mp3").c_str()), 0);
        tree.make("d/solo.txt", "alone");
        tree.folder("e");
        ASSERT_EQ(::link(tree.path("d/solo.txt").c_str(), tree.path("e/solo.txt").c_str()), 0);
        NullHost host;
        const ScanOutcome outcome = runScan(request(method, {searchIn(tree.root())}), host);
        ASSERT_EQ(pathGroups(outcome).size(), 1u) << static_cast<int>(method);
        EXPECT_EQ(pathGroups(outcome)[0],
                  (std::set<std::string>{tree.path("a/song.mp3"), tree.path("b/song.mp3"),
                                         tree.path("c/song.mp3")}));
        EXPECT_EQ(outcome.duplicateCount, 2);
        EXPECT_TRUE(outcome.problems.empty());
    }
}

// The zero-size listing: a file written to since the walk is no longer empty and gets no row;
// one deleted keeps its row with an empty date, and both are named.
TEST(ScanRaceZeroSize, WrittenFileGetsNoRowAndBothAreNamed)
{
    TempTree tree;
    for (const char* f : {"a/empty", "b/empty", "c/empty"})
        tree.make(f, "");
    NullHost host;
    const ScanOutcome outcome =
        runScanWithHook(request(Method::ZeroSize, {searchIn(tree.root())}), host, [&](const FileTable&) {
            tree.make("b/empty", "now full");
            std::filesystem::remove(tree.path("c/empty"));
        });
    ASSERT_EQ(outcome.results.rows.size(), 2u);
    EXPECT_EQ(outcome.results.fullPath(outcome.results.rows[0]), tree.path("a/empty"));
    EXPECT_EQ(outcome.results.fullPath(outcome.results.rows[1]), tree.path("c/empty"));
    EXPECT_FALSE(outcome.results.rows[1].hasTime);
    EXPECT_EQ(problemPaths(outcome, ScanProblem::Kind::Changed), std::set<std::string>{tree.path("b/empty")});
    EXPECT_EQ(problemPaths(outcome, ScanProblem::Kind::Vanished),
              std::set<std::string>{tree.path("c/empty")});
}

// ---------------------------------------------------------------------------------------------
// Overlapping locations: each walked with its own settings, the groups the same in any order.

struct OverlapCase {
    const char* name;
    std::vector<SearchLocation> (*locations)(const TempTree&);
    std::set<std::string> group; // relative paths
};

class ScanOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ScanOverlap, GroupsDoNotDependOnTheOrderOfTheLocations)
{
    const OverlapCase& c = GetParam();
    TempTree tree;
    for (const char* f : {"h/top.mp3", "h/Music/a.mp3", "h/Music/a.txt", "h/Music/Album/b.mp3"})
        tree.make(f, "one tune");
    std::set<std::string> expected;
    for (const std::string& relative : c.group)
        expected.insert(tree.path(relative));

    std::vector<SearchLocation> locations = c.locations(tree);
    NullHost host;
    const ScanOutcome forward = runScan(request(Method::ByteToByte, locations), host);
    std::reverse(locations.begin(), locations.end());
    const ScanOutcome backward = runScan(request(Method::ByteToByte, locations), host);
    for (const ScanOutcome* outcome : {&forward, &backward}) {
        ASSERT_EQ(pathGroups(*outcome).size(), 1u);
        EXPECT_EQ(pathGroups(*outcome)[0], expected);
        EXPECT_EQ(outcome->filesFound, static_cast<std::int64_t>(expected.size()));
        EXPECT_TRUE(outcome->problems.empty());
    }
    EXPECT_EQ(forward.foldersFound, backward.foldersFound);
    EXPECT_EQ(forward.foldersFound, 2); // Music and Album, each once
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanOverlap,
    ::testing::Values(
        OverlapCase{"InnerWithoutSubFolders",
                    [](const TempTree& t) {
                        return std::vector{searchIn(t.path("h/Music"), false), searchIn(t.path("h"))};
                    },
                    {"h/top.mp3", "h/Music/a.mp3", "h/Music/a.txt", "h/Music/Album/b.mp3"}},
        OverlapCase{
            "InnerWithFewerTypes",
            [](const TempTree& t) {
                return std::vector{searchIn(t.path("h/Music"), true, {".mp3"}), searchIn(t.path("h"))};
            },
            {"h/top.mp3", "h/Music/a.mp3", "h/Music/a.txt", "h/Music/Album/b.mp3"}},
        OverlapCase{"TwoTypeLists",
                    [](const TempTree& t) {
                        return std::vector{searchIn(t.path("h"), true, {".txt"}),
                                           searchIn(t.path("h/Music/"), true, {".mp3"}),
                                           searchIn(t.path("h/Music"), true, {".mp3"})};
                    },
                    {"h/Music/a.mp3", "h/Music/a.txt", "h/Music/Album/b.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// "Protect Windows Folders" on resolved paths.

TEST(ScanProtection, LocationsInsideASystemFolderAreNamedHoweverTheyAreWritten)
{
    struct stat st;
    if (::stat("/etc/passwd", &st) != 0)
        GTEST_SKIP() << "no /etc/passwd here";
    TempTree tree;
    std::filesystem::create_directory_symlink("/etc", tree.path("etc-link"));
    SearchRequest r = request(Method::ByteToByte,
                              {searchIn("/usr/../etc"), searchIn("//etc/"), searchIn(tree.path("etc-link"))});
    r.options.protect = true;
    NullHost host;
    const ScanOutcome outcome = runScan(r, host);
    EXPECT_EQ(outcome.filesFound, 0);
    EXPECT_EQ(outcome.protectedLocations,
              (std::vector<std::string>{"/usr/../etc/", "//etc/", tree.path("etc-link/")}));

    r.options.protect = false;
    r.locations = {searchIn("/usr/../etc", false)};
    const ScanOutcome open = runScan(r, host);
    EXPECT_GT(open.filesFound, 0);
    EXPECT_TRUE(open.protectedLocations.empty());
}

// ---------------------------------------------------------------------------------------------
// Short of descriptors: the walk and the comparison make do with few, and every group is found.

TEST(ScanDescriptors, FewDescriptorsLoseNoGroup)
{
    TempTree tree;
    std::string deep = "d1/d2/d3/d4/d5/d6/";
    for (int k = 0; k < 40; ++k)
        tree.make("run/copy" + std::to_string(k), std::string(5000, 'r')); // one large run
    for (int k = 0; k < 6; ++k)
        tree.make(deep.substr(0, 3 * static_cast<std::size_t>(k + 1)) + "pair", "a pair");
    NullHost host;
    const ScanOutcome roomy = runScan(request(Method::ByteToByte, {searchIn(tree.root())}), host);
    ASSERT_EQ(pathGroups(roomy).size(), 2u);

    const ScanOutcome tightOutcome = [&] {
        const DescriptorLimit few(2); // fewer than the walk's depth, two files at a time
        EXPECT_TRUE(few.active());
        return runScan(request(Method::ByteToByte, {searchIn(tree.root())}), host);
    }();

    EXPECT_EQ(pathGroups(tightOutcome), pathGroups(roomy));
    EXPECT_EQ(tightOutcome.foldersFound, roomy.foldersFound);
    EXPECT_TRUE(tightOutcome.problems.empty()) << tightOutcome.problems.front().text().toStdString();
}

// ---------------------------------------------------------------------------------------------
// Problems of the walk.

TEST(ScanProblems, MissingLocationIsNamed)
{
    TempTree tree;
    tree.make("a", "1");
    NullHost host;
    const ScanOutcome outcome =
        runScan(request(Method::ByteToByte, {searchIn(tree.path("gone")), searchIn(tree.root())}), host);
    ASSERT_EQ(outcome.problems.size(), 1u);
    EXPECT_EQ(outcome.problems[0].path, tree.path("gone/"));
    EXPECT_EQ(outcome.problems[0].reason(), "No such file or directory");
    EXPECT_EQ(outcome.filesFound, 1);
}

} // namespace
