// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helper_stagefixture.h"

#include "engine/stages.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>

using namespace twh;
using namespace twh::stagetest;
using twh::testing::RecordingHost;

namespace {

// Files of one folder, each with a label: a new group starts where the label changes.
ResultTable tableOf(Tree& tree, const std::vector<std::pair<std::string, std::int16_t>>& files)
{
    ResultTable t;
    t.folders = std::make_shared<FolderTable>();
    const std::uint32_t folder = t.folders->add(tree.root());
    for (std::size_t k = 0; k < files.size(); ++k) {
        if (k > 0 && files[k].second != files[k - 1].second)
            t.closeGroup(GroupKey{1234, {}});
        t.entries.push_back(ResultEntry{1234, files[k].first, folder, "", {}});
    }
    t.closeGroup(GroupKey{1234, {}});
    return t;
}

std::vector<std::uint32_t> groupNumbers(const ResultSet& set)
{
    std::vector<std::uint32_t> numbers;
    for (const ResultRow& row : set.rows)
        numbers.push_back(row.group);
    return numbers;
}

void expectSameRows(const ResultSet& a, const ResultSet& b)
{
    EXPECT_EQ(asText(a), asText(b));
}

TEST(LoadResults, GroupsGetNumbersAndRows)
{
    Tree tree;
    for (const char* n : {"a", "b", "c", "d", "e", "f"})
        tree.make(n, "x");
    const ResultTable t = tableOf(tree, {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 2}, {"e", 1}, {"f", 1}});
    RecordingHost host;
    const ResultSet set = LoadResults(t, host);
    ASSERT_EQ(set.rows.size(), 6u);
    EXPECT_EQ(groupNumbers(set), (std::vector<std::uint32_t>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(set.rows[0].group, 1u);
    EXPECT_EQ(set.rows[2].group, 2u);
    EXPECT_EQ(set.rows[4].group, 3u);
    EXPECT_EQ(set.rows[0].size, 1234u);
    EXPECT_EQ(set.folderOf(set.rows[0]), tree.root());
    EXPECT_FALSE(set.rows[0].marked);
    struct stat st;
    ASSERT_EQ(::lstat(tree.path("a").c_str(), &st), 0);
    EXPECT_TRUE(set.rows[0].hasTime);
    EXPECT_EQ(set.rows[0].mtime, st.st_mtim.tv_sec);
    expectSameRows(set, referenceLoadResults(t, host));
    EXPECT_EQ(host.statusTexts.front(), "Loading Searched Result...");
}

// Files gone or replaced get no row and are kept as problems; a group left with fewer than two
// rows is dropped, and the groups after it are numbered as if it had never been.
TEST(LoadResults, VanishedFilesGetNoRowAndGroupsLeftWithOneRowAreDropped)
{
    Tree tree;
    for (const char* n : {"a1", "a2", "c1", "c2", ".hidden", "e1", ".e2"})
        tree.make(n, "x");
    std::filesystem::create_directories(tree.path("nowdir"));
    std::filesystem::create_symlink(tree.path("a1"), tree.path("nowlink"));
    // b has gone whole; a lost one member; d keeps one of two; a hidden file is a file (mend).
    const ResultTable t = tableOf(tree, {{"a1", 1},
                                         {"gone", 1},
                                         {"a2", 1},
                                         {"b1", 2},
                                         {"nowdir", 2},
                                         {"nowlink", 2},
                                         {"c1", 1},
                                         {"c2", 1},
                                         {".hidden", 2},
                                         {"d2", 2},
                                         {"e1", 1},
                                         {".e2", 1}});
    RecordingHost host;
    ScanProblems problems;
    const ResultSet set = LoadResults(t, host, &problems);
    ASSERT_EQ(set.rows.size(), 6u) << asText(set);
    const std::vector<std::pair<std::string, std::uint32_t>> expected = {{"a1", 1}, {"a2", 1}, {"c1", 2},
                                                                         {"c2", 2}, {"e1", 3}, {".e2", 3}};
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(set.rows[r].name, expected[r].first) << r;
        EXPECT_EQ(set.rows[r].group, expected[r].second) << r;
    }
    expectSameRows(set, referenceLoadResults(t, host));

    using Kind = ScanProblem::Kind;
    const std::vector<std::pair<std::string, Kind>> reported = {{"gone", Kind::Vanished},
                                                                {"b1", Kind::Vanished},
                                                                {"nowdir", Kind::Changed},
                                                                {"nowlink", Kind::Changed},
                                                                {"d2", Kind::Vanished}};
    ASSERT_EQ(problems.size(), reported.size());
    for (std::size_t p = 0; p < reported.size(); ++p) {
        EXPECT_EQ(problems[p].path, tree.path(reported[p].first)) << p;
        EXPECT_EQ(problems[p].kind, reported[p].second) << p;
    }

    // A table handed over moves its names and versions into the rows: the same rows and
    // problems as a table copied from.
    ResultTable handed = t;
    for (ResultEntry& e : handed.entries)
        e.version = e.name == "c1" ? "5.1.2600.0" : "";
    ResultTable copied = handed;
    ScanProblems handedProblems;
    const ResultSet fromHanded = LoadResults(std::move(handed), host, &handedProblems);
    const ResultSet fromCopied = LoadResults(copied, host);
    expectSameRows(fromHanded, fromCopied);
    ASSERT_EQ(fromHanded.rows.size(), 6u);
    EXPECT_EQ(fromHanded.rows[2].version, "5.1.2600.0");
    ASSERT_EQ(handedProblems.size(), problems.size());
    for (std::size_t p = 0; p < problems.size(); ++p)
        EXPECT_EQ(handedProblems[p].path, problems[p].path) << p;
}

// A file rewritten since the walk (same size, same name) is not the file that was compared.
// A method's facts of its entries go with the entries' rows, also past an entry that got none.
TEST(LoadResults, TheFactsBesideTheEntriesGoWithTheirRows)
{
    Tree tree;
    for (const char* n : {"a1", "a2", "c1", "c2"})
        tree.make(n, "x");
    ResultTable t = tableOf(tree, {{"a1", 1}, {"gone", 1}, {"a2", 1}, {"c1", 2}, {"c2", 2}});
    for (const int distance : {0, 5, 7, 0, 3})
        t.pictures.push_back(PictureInfo{64, 48, "png", distance, distance == 0, false});
    RecordingHost host;
    const ResultSet set = LoadResults(t, host);
    ASSERT_EQ(set.rows.size(), 4u) << asText(set);
    ASSERT_TRUE(set.pictures);
    ASSERT_EQ(set.pictures->size(), 4u);
    const std::vector<std::pair<std::string, int>> expected = {{"a1", 0}, {"a2", 7}, {"c1", 0}, {"c2", 3}};
    for (std::size_t r = 0; r < expected.size(); ++r) {
        const ResultRow& row = set.rows[r];
        EXPECT_EQ(row.name, expected[r].first) << r;
        ASSERT_EQ(row.picture, r + 1) << r;
        EXPECT_EQ((*set.pictures)[r].distance, expected[r].second) << r;
        EXPECT_EQ((*set.pictures)[r].isReference, expected[r].second == 0) << r;
    }
    // A table without such facts gives rows without them.
    t.pictures.clear();
    const ResultSet plain = LoadResults(t, host);
    EXPECT_FALSE(plain.pictures);
    EXPECT_EQ(plain.rows.front().picture, 0u);
}

TEST(LoadResults, FileChangedSinceTheWalkGetsNoRow)
{
    Tree tree;
    for (const char* n : {"a1", "a2", "a3", "b1", "b2"})
        tree.make(n, "same");
    ResultTable t = tableOf(tree, {{"a1", 1}, {"a2", 1}, {"a3", 1}, {"b1", 2}, {"b2", 2}});
    for (ResultEntry& e : t.entries) {
        struct stat st;
        ASSERT_EQ(::lstat(tree.path(e.name).c_str(), &st), 0);
        e.stamp = FileStamp::of(st);
    }
    // a2 saved as editors do (a new file renamed over it) with its modification time put back:
    // another inode. b2 written in place: another modification time.
    struct stat before;
    ASSERT_EQ(::lstat(tree.path("a2").c_str(), &before), 0);
    tree.make("a2.new", "SAME");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, tree.path("a2.new").c_str(), times, 0), 0);
    std::filesystem::rename(tree.path("a2.new"), tree.path("a2"));
    tree.make("b2", "SAME");
    const timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 1, before.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, tree.path("b2").c_str(), later, 0), 0);

    RecordingHost host;
    ScanProblems problems;
    const ResultSet set = LoadResults(t, host, &problems);
    ASSERT_EQ(set.rows.size(), 2u) << asText(set);
    EXPECT_EQ(set.rows[0].name, "a1");
    EXPECT_EQ(set.rows[1].name, "a3");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].path, tree.path("a2"));
    EXPECT_EQ(problems[0].kind, ScanProblem::Kind::Changed);
    EXPECT_EQ(problems[1].path, tree.path("b2"));
    expectSameRows(set, referenceLoadResults(t, host));
}

TEST(LoadResults, CountTextsEvery500Entries)
{
    Tree tree;
    std::vector<std::pair<std::string, std::int16_t>> files;
    for (int k = 0; k < 1234; ++k) {
        files.emplace_back("f" + std::to_string(k), static_cast<std::int16_t>(1 + (k / 2) % 2));
        if (k % 7 != 3) // some entries are gone: their counts still advance
            tree.make(files.back().first, "x");
    }
    const ResultTable t = tableOf(tree, files);
    RecordingHost host;
    const ResultSet set = LoadResults(t, host);
    std::vector<QString> counted;
    for (const QString& s : host.statusTexts) {
        if (s.contains('('))
            counted.push_back(s);
    }
    std::vector<QString> expected{"Loading Searched Result...(500/1234)",
                                  "Loading Searched Result...(1000/1234)"};
    // Entry 500 is k = 499 (499 % 7 == 2, present); entry 1000 is k = 999 (999 % 7 == 5, present).
    EXPECT_EQ(counted, expected);
    RecordingHost refHost;
    expectSameRows(set, referenceLoadResults(t, refHost));
    EXPECT_EQ(host.statusTexts, refHost.statusTexts);
}

TEST(LoadResults, EmptyTableGivesNoRows)
{
    RecordingHost host;
    const ResultSet set = LoadResults(ResultTable{}, host);
    EXPECT_TRUE(set.rows.empty());
    EXPECT_EQ(host.statusTexts, (QStringList{"Loading Searched Result..."}));
}

TEST(LoadResults, ManyRowsTakeTheThreadedPathAndMatch)
{
    Tree tree;
    std::vector<std::pair<std::string, std::int16_t>> files;
    for (int k = 0; k < 10000; ++k) {
        files.emplace_back("m" + std::to_string(k), static_cast<std::int16_t>(1 + (k / 3) % 2));
        if (k % 11 != 0)
            tree.make(files.back().first, "");
    }
    const ResultTable t = tableOf(tree, files);
    RecordingHost a, b;
    expectSameRows(LoadResults(t, a), referenceLoadResults(t, b));
    EXPECT_EQ(a.statusTexts, b.statusTexts);
}

} // namespace
