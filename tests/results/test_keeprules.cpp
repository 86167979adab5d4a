// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/keeprules.h"

#include "resultsetbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace twh;
using twh::testing::makeResultSet;
using twh::testing::RowPlan;

namespace {

// Four groups whose members each rule ranks differently. In group 1 the two newest files share
// a time and in group 3 every name has a copy suffix: ties go to the list order. The members of
// group 4 differ only in the nanoseconds of their time.
ResultSet rankedGroups()
{
    ResultSet set = makeResultSet({
        RowPlan{.name = "photo (2).jpg", .folder = "/a/", .group = 1, .mtime = 300},
        RowPlan{.name = "photo.jpg", .folder = "/a/b/", .group = 1, .mtime = 100},
        RowPlan{.name = "photo - Copy.jpg", .folder = "/keep/", .group = 1, .mtime = 300},
        RowPlan{.name = "photo.jpg", .folder = "/a/x/y/", .group = 1, .mtime = 200},
        RowPlan{.name = "Copy of doc.txt", .folder = "/z/", .group = 2, .mtime = 50},
        RowPlan{.name = "doc.txt", .folder = "/z/", .group = 2, .mtime = 50},
        RowPlan{.name = "doc(1).txt", .folder = "/keep/sub/", .group = 2, .mtime = 60},
        RowPlan{.name = "n (1)", .folder = "/keepers/", .group = 3},
        RowPlan{.name = "n - Copy", .folder = "/q/", .group = 3},
        RowPlan{.name = "early", .folder = "/t/", .group = 4, .mtime = 70},
        RowPlan{.name = "late", .folder = "/t/", .group = 4, .mtime = 70},
    });
    set.rows[9].stamp = FileStamp{{1, 9}, 1, 70'000'000'100, 0};
    set.rows[10].stamp = FileStamp{{1, 10}, 1, 70'000'000'200, 0};
    return set;
}

struct RuleCase {
    const char* label;
    KeepChoice choice;
    std::vector<std::string> kept; // the full path kept in each group
};

// Built by a function rather than as a braced member of the table: GCC 12 at -O3 takes the
// string of a braced KeepChoice inside the parameter table for uninitialised.
KeepChoice choice(KeepRule rule, const char* folder = "")
{
    KeepChoice c;
    c.rule = rule;
    c.folder = folder;
    return c;
}

class KeepRuleTable : public ::testing::TestWithParam<RuleCase> {};

TEST_P(KeepRuleTable, KeepsOneFilePerGroupAndMarksTheRest)
{
    const ResultSet set = rankedGroups();
    const std::vector<bool> marked = marksByRule(set, GetParam().choice);
    std::vector<std::string> kept;
    for (std::size_t r = 0; r < set.rows.size(); ++r) {
        if (!marked[r])
            kept.push_back(set.fullPath(set.rows[r]));
    }
    EXPECT_EQ(kept, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, KeepRuleTable,
    ::testing::Values(
        RuleCase{"Newest",
                 choice(KeepRule::Newest),
                 {"/a/photo (2).jpg", "/keep/sub/doc(1).txt", "/keepers/n (1)", "/t/late"}},
        RuleCase{"Oldest",
                 choice(KeepRule::Oldest),
                 {"/a/b/photo.jpg", "/z/Copy of doc.txt", "/keepers/n (1)", "/t/early"}},
        RuleCase{"ShortestPath",
                 choice(KeepRule::ShortestPath),
                 {"/a/b/photo.jpg", "/z/doc.txt", "/q/n - Copy", "/t/late"}},
        RuleCase{"LongestPath",
                 choice(KeepRule::LongestPath),
                 {"/keep/photo - Copy.jpg", "/keep/sub/doc(1).txt", "/keepers/n (1)", "/t/early"}},
        RuleCase{"NoCopySuffix",
                 choice(KeepRule::NoCopySuffix),
                 {"/a/b/photo.jpg", "/z/doc.txt", "/keepers/n (1)", "/t/early"}},
        // "/keepers/" is not inside "/keep": group 3 has no member there and keeps its first.
        RuleCase{"InsideFolder",
                 choice(KeepRule::InsideFolder, "/keep/"),
                 {"/keep/photo - Copy.jpg", "/keep/sub/doc(1).txt", "/keepers/n (1)", "/t/early"}},
        RuleCase{"FirstInList",
                 choice(KeepRule::FirstInList),
                 {"/a/photo (2).jpg", "/z/Copy of doc.txt", "/keepers/n (1)", "/t/early"}}),
    [](const auto& info) { return std::string(info.param.label); });

// The list order is the window's display order: after a sort the first member shown wins ties.
TEST(KeepRules, TiesFollowTheDisplayOrder)
{
    const ResultSet set = rankedGroups();
    std::vector<std::uint32_t> reversed(set.rows.size());
    for (std::uint32_t i = 0; i < reversed.size(); ++i)
        reversed[i] = static_cast<std::uint32_t>(reversed.size() - 1 - i);
    const std::vector<bool> marked = marksByRule(set, {KeepRule::Newest, {}}, reversed);
    EXPECT_FALSE(marked[2]); // "/keep/photo - Copy.jpg" now comes before "/a/photo (2).jpg"
    EXPECT_TRUE(marked[0]);
    EXPECT_FALSE(marked[7] && marked[8]);
}

TEST(KeepRules, GroupOfOneAndZeroSizeRowsStayUnmarked)
{
    ResultSet set = makeResultSet({RowPlan{.name = "alone", .group = 1}, RowPlan{.name = "z1", .group = 0},
                                   RowPlan{.name = "z2", .group = 0}});
    set.rows[1].zeroSizeRow = set.rows[2].zeroSizeRow = true;
    for (const KeepRule rule : {KeepRule::Newest, KeepRule::FirstInList, KeepRule::InsideFolder})
        EXPECT_EQ(marksByRule(set, {rule, "/"}), std::vector<bool>(3, false));
}

TEST(KeepRules, CopySuffixes)
{
    for (const char* name : {"a (2).txt", "a(1).txt", "a - Copy.txt", "a - copy.txt", "a - Copy (3).txt",
                             "Copy of a.txt", "copy of a", "(1)", "a (12)", ".bashrc (2)"})
        EXPECT_TRUE(hasCopySuffix(name)) << name;
    for (const char* name : {"a.txt", "a (2)b.txt", "a ().txt", "a (x).txt", "Copy ofa.txt", "a-Copy.txt",
                             "photo.(2)", "a (2).tar.gz"})
        EXPECT_FALSE(hasCopySuffix(name)) << name;
}

TEST(KeepRules, InsideFolderByWholeComponents)
{
    EXPECT_TRUE(isInsideFolder("/a/b/c", "/a/b"));
    EXPECT_TRUE(isInsideFolder("/a/b/c", "/a/b/"));
    EXPECT_TRUE(isInsideFolder("/a/b/c/d", "/a"));
    EXPECT_TRUE(isInsideFolder("/a", "/"));
    EXPECT_FALSE(isInsideFolder("/a/bc/d", "/a/b"));
    EXPECT_FALSE(isInsideFolder("/a/b", "/a/b"));
    EXPECT_FALSE(isInsideFolder("/A/b/c", "/a/b"));
}

TEST(KeepRules, ParsesTheCommandLineNames)
{
    for (std::string_view name : keepRuleNames()) {
        const std::string text = name == "inside:DIR" ? "inside:/x" : std::string(name);
        EXPECT_TRUE(parseKeepRule(text).has_value()) << text;
    }
    EXPECT_EQ(parseKeepRule("inside:/media/a b")->folder, "/media/a b");
    EXPECT_EQ(parseKeepRule("inside:/x")->rule, KeepRule::InsideFolder);
    for (const char* bad : {"", "Newest", "inside:", "largest"})
        EXPECT_FALSE(parseKeepRule(bad).has_value()) << bad;
}

} // namespace
