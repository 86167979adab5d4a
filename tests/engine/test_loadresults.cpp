// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "helper_stagefixture.h"

#include "engine/stages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace twh;
using namespace twh::stagetest;

namespace {

ResultTable tableOf(Tree& tree, const std::vector<std::pair<std::string, std::int16_t>>& files)
{
    ResultTable t;
    t.folders = std::make_shared<FolderTable>();
    const std::uint32_t folder = t.folders->add(tree.root());
    for (const auto& [name, shade] : files)
        t.entries.push_back(ResultEntry{1234, name, folder, "N/A", shade, {}});
    return t;
}

void expectSameRows(const ResultSet& a, const ResultSet& b)
{
    EXPECT_EQ(describe(a), describe(b));
    ASSERT_EQ(a.rows.size(), b.rows.size());
    for (std::size_t r = 0; r < a.rows.size(); ++r) {
        for (int c = 0; c < ResultColumnCount; ++c)
            EXPECT_EQ(cellText(a, a.rows[r], c), cellText(b, b.rows[r], c)) << r << ',' << c;
    }
}

TEST(LoadResults, GroupsGetNumbersRowsAndShades)
{
    Tree tree;
    for (const char* n : {"a", "b", "c", "d", "e"})
        tree.file(n, "x");
    const ResultTable t = tableOf(tree, {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 2}, {"e", 1}});
    RecordingHost host;
    const ResultSet set = LoadResults(t, host);
    ASSERT_EQ(set.rows.size(), 5u);
    EXPECT_EQ(set.rowShade, (std::vector<std::int16_t>{1, 1, 2, 2, 1, 0}));
    EXPECT_EQ(cellText(set, set.rows[0], ColGroup), "1");
    EXPECT_EQ(cellText(set, set.rows[2], ColGroup), "2");
    EXPECT_EQ(cellText(set, set.rows[4], ColGroup), "3");
    EXPECT_EQ(cellText(set, set.rows[4], ColTempGrpNo), "00000000003");
    EXPECT_EQ(cellText(set, set.rows[0], ColSize), "1234");
    EXPECT_EQ(cellText(set, set.rows[0], ColPath).toStdString(), tree.root());
    EXPECT_EQ(set.rows[0].icon, IconUnmarked);
    struct stat st;
    ASSERT_EQ(::lstat(tree.path("a").c_str(), &st), 0);
    EXPECT_EQ(cellText(set, set.rows[0], ColModified), formatModified(st.st_mtim.tv_sec));
    EXPECT_EQ(cellText(set, set.rows[0], ColTempDate), formatSortDate(st.st_mtim.tv_sec));
    expectSameRows(set, referenceLoadResults(t, host));
    EXPECT_EQ(host.statusTexts.front(), "Loading Searched Result...");
}

TEST(LoadResults, VanishedFilesGetNoRowAndTheirGroupMerges)
{
    Tree tree;
    for (const char* n : {"a1", "a2", "c1", "c2", ".hidden"})
        tree.file(n, "x");
    std::filesystem::create_directories(tree.path("nowdir"));
    std::filesystem::create_symlink(tree.path("a1"), tree.path("nowlink"));
    // Group 2 (b1, b2) has gone; a deleted duplicate in group 1; a hidden file stays (mend).
    const ResultTable t = tableOf(tree, {{"a1", 1}, {"gone", 1}, {"a2", 1}, {"b1", 2}, {"nowdir", 2},
                                         {"nowlink", 2}, {"c1", 1}, {"c2", 1}, {".hidden", 2}});
    RecordingHost host;
    const ResultSet set = LoadResults(t, host);
    ASSERT_EQ(set.rows.size(), 5u) << describe(set);
    EXPECT_EQ(set.rowShade, (std::vector<std::int16_t>{1, 1, 1, 1, 2, 0, 0, 0, 0, 0}));
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(set.rows[static_cast<std::size_t>(r)].group, 1u) << r;
    EXPECT_EQ(set.rows[4].name, ".hidden");
    EXPECT_EQ(set.rows[4].group, 2u);
    expectSameRows(set, referenceLoadResults(t, host));
}

TEST(LoadResults, CountTextsEvery500Entries)
{
    Tree tree;
    std::vector<std::pair<std::string, std::int16_t>> files;
    for (int k = 0; k < 1234; ++k) {
        files.emplace_back("f" + std::to_string(k), static_cast<std::int16_t>(1 + (k / 2) % 2));
        if (k % 7 != 3)  // some entries are gone: their counts still advance
            tree.file(files.back().first, "x");
    }
    const ResultTable t = tableOf(tree, files);
    RecordingHost host;
    const ResultSet set = LoadResults(t, host);
    std::vector<QString> counted;
    for (const QString& s : host.statusTexts) {
        if (s.contains('('))
            counted.push_back(s);
    }
    std::vector<QString> expected{"Loading Searched Result...(500/1234)", "Loading Searched Result...(1000/1234)"};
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
    EXPECT_EQ(set.rowShade, (std::vector<std::int16_t>{0}));
    EXPECT_EQ(host.statusTexts, (std::vector<QString>{"Loading Searched Result..."}));
}

TEST(LoadResults, ManyRowsTakeTheThreadedPathAndMatch)
{
    Tree tree;
    std::vector<std::pair<std::string, std::int16_t>> files;
    for (int k = 0; k < 10000; ++k) {
        files.emplace_back("m" + std::to_string(k), static_cast<std::int16_t>(1 + (k / 3) % 2));
        if (k % 11 != 0)
            tree.file(files.back().first, "");
    }
    const ResultTable t = tableOf(tree, files);
    RecordingHost a, b;
    expectSameRows(LoadResults(t, a), referenceLoadResults(t, b));
    EXPECT_EQ(a.statusTexts, b.statusTexts);
}

} // namespace
