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

// The names desktops, file managers and browsers give copies, and names that only look alike.
TEST(KeepRules, CopySuffixes)
{
    struct Case {
        const char* name;
        bool copy;
        const char* from;
    };
    const Case cases[] = {
        {"a (2).txt", true, "browsers, KDE, GNOME"},
        {"a(1).txt", true, "browsers"},
        {"a (1).tar.gz", true, "a browser's second download of an archive"},
        {"a (12)", true, "no extension"},
        {"(1)", true, "a name that is only a mark"},
        {".bashrc (2)", true, "a hidden file"},
        {"my.report (1).pdf", true, "a dot in the name"},
        {"a (copy).txt", true, "GNOME Files, Nemo, Caja"},
        {"a (another copy).txt", true, "GNOME Files"},
        {"a (3rd copy).txt", true, "GNOME Files"},
        {"a (21st copy).jpg", true, "GNOME Files"},
        {"a (Copy 2).txt", true, "Thunar"},
        {"a (copy 1).tar.xz", true, "Thunar"},
        {"a - Copy.txt", true, "Windows"},
        {"a - copy.txt", true, "Windows"},
        {"a - Copy (3).txt", true, "Windows"},
        {"a copy.txt", true, "macOS Finder"},
        {"a copy 2.txt", true, "macOS Finder"},
        {"Photo Copy.JPG", true, "macOS Finder"},
        {"Copy of a.txt", true, "old Windows"},
        {"copy of a", true, "old Windows"},
        {"Copy (2) of a.txt", true, "old Windows"},
        {"a - Kopie.txt", true, "Windows in German"},
        {"Kopie von a.txt", true, "old Windows in German"},
        {"a (Kopie).txt", true, "GNOME in German"},
        {"a.txt", false, ""},
        {"a (2)b.txt", false, "the mark is not at the end of the name"},
        {"a ().txt", false, "no number"},
        {"a (x).txt", false, "not a mark"},
        {"a (copycat).txt", false, "not a mark"},
        {"a (2nd).txt", false, "an ordinal without copy"},
        {"a (2xd copy).txt", false, "not an ordinal"},
        {"Copy ofa.txt", false, "no space"},
        {"Copy (x) of a.txt", false, "not a number"},
        {"Copy of ", false, "nothing copied"},
        {"a-Copy.txt", false, "no spaces"},
        {"photo.(2)", false, "the mark is the extension"},
        {"copy.txt", false, "the word alone"},
        {"a copy2.txt", false, "no space before the number"},
        {"acopy.txt", false, "part of a word"},
        {"a 2.txt", false, "a number alone"},
        {"a (1).not an extension", false, "what follows the dot is no extension"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasCopySuffix(c.name), c.copy) << '"' << c.name << "\" " << c.from;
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

namespace {

TEST(KeepRuleOrder, ParsesOrderedRulesAndKeepsCommasOfFolders)
{
    const auto rules = parseKeepRules("inside:/a,b/c,newest");
    ASSERT_TRUE(rules.has_value());
    ASSERT_EQ(rules->size(), 2u);
    EXPECT_EQ((*rules)[0].rule, KeepRule::InsideFolder);
    EXPECT_EQ((*rules)[0].folder, "/a,b/c");
    EXPECT_EQ((*rules)[1].rule, KeepRule::Newest);
    EXPECT_EQ(parseKeepRules("inside:/x,inside:/y")->at(1).folder, "/y");
    EXPECT_EQ(parseKeepRules("oldest")->size(), 1u);
    for (const char* bad : {"", "newest,", "newest,largest", ",newest", "inside:,newest"})
        EXPECT_FALSE(parseKeepRules(bad).has_value()) << bad;
}

// Each rule breaks the ties of those before it; an inside rule no member meets is passed over,
// and when no rule is left to decide, no member is chosen.
TEST(KeepRuleOrder, LaterRulesBreakTiesAndUnmetFoldersDecideNothing)
{
    const ResultSet set = rankedGroups();
    const std::vector<std::uint32_t> group1{0, 1, 2, 3};
    const auto kept = [&](const KeepRules& rules) { return keptMemberByRules(set, group1, rules); };
    EXPECT_EQ(kept({choice(KeepRule::Newest)}), 0u);
    EXPECT_EQ(kept({choice(KeepRule::Newest), choice(KeepRule::InsideFolder, "/keep")}), 2u);
    EXPECT_EQ(kept({choice(KeepRule::InsideFolder, "/a"), choice(KeepRule::Oldest)}), 1u);
    EXPECT_EQ(kept({choice(KeepRule::InsideFolder, "/nowhere"), choice(KeepRule::LongestPath)}), 2u);
    EXPECT_EQ(kept({choice(KeepRule::InsideFolder, "/nowhere")}), std::nullopt);
    EXPECT_EQ(kept({choice(KeepRule::InsideFolder, "/nowhere"), choice(KeepRule::InsideFolder, "/nor")}),
              std::nullopt);
}

// The rules keep a live row, never mark another name of the kept file, leave a group with one
// live row alone and, with references, keep those and mark every other copy.
TEST(KeepRuleOrder, MarksAmongLiveRowsOnly)
{
    ResultSet set = makeResultSet({
        RowPlan{.name = "new", .folder = "/a/", .group = 1, .mtime = 300}, // gone
        RowPlan{.name = "mid", .folder = "/a/", .group = 1, .mtime = 200},
        RowPlan{.name = "midlink", .folder = "/b/", .group = 1, .mtime = 200},
        RowPlan{.name = "old", .folder = "/a/", .group = 1, .mtime = 100},
        RowPlan{.name = "x", .folder = "/a/", .group = 2},
        RowPlan{.name = "y", .folder = "/a/", .group = 2}, // gone
        RowPlan{.name = "r1", .folder = "/ref/", .group = 3, .reference = true},
        RowPlan{.name = "c1", .folder = "/c/", .group = 3, .mtime = 2000000000},
        RowPlan{.name = "c2", .folder = "/c/", .group = 3},
        RowPlan{.name = "u1", .folder = "/u/", .group = 4},
        RowPlan{.name = "u2", .folder = "/u/", .group = 4},
    });
    for (std::size_t r = 0; r < set.rows.size(); ++r)
        set.rows[r].stamp = FileStamp{{1, 100 + r}, 1, set.rows[r].mtime * 1'000'000'000, 0};
    set.rows[2].stamp.identity = set.rows[1].stamp.identity; // midlink is mid under another name
    std::vector<bool> live(set.rows.size(), true);
    live[0] = live[5] = false;

    const KeepRules newest{choice(KeepRule::Newest)};
    const RuleMarks marks = marksByRules(set, newest, live);
    EXPECT_EQ(marks.marked,
              (std::vector<bool>{false, false, false, true, false, false, false, true, true, false, true}));
    EXPECT_TRUE(marks.undecided.empty());

    // The window's rule may keep a row outside the reference location; Mark All Duplicates and
    // the command line keep the reference copy.
    EXPECT_FALSE(marksByRules(set, newest, live, {}, false).marked[7]);
    EXPECT_TRUE(marksByRules(set, newest, live, {}, false).marked[8]);

    const RuleMarks inside = marksByRules(set, KeepRules{choice(KeepRule::InsideFolder, "/b")}, live);
    EXPECT_EQ(inside.undecided, (std::vector<std::uint32_t>{9})); // group 4: nothing inside /b
    EXPECT_TRUE(inside.marked[3]);
    EXPECT_FALSE(inside.marked[1]); // the file kept under its /b name
    EXPECT_FALSE(inside.marked[9] || inside.marked[10]);
}

} // namespace
