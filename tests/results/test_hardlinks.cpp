// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/hardlinks.h"

#include "resultsetbuilder.h"

#include <gtest/gtest.h>

using namespace twh;
using twh::testing::makeResultSet;
using twh::testing::RowPlan;

namespace {

// Group 1: a, b and c are one file (inode 7), d is another; group 2: two files, and a row
// whose stamp is unknown, which is never taken for a link.
ResultSet linkedGroups()
{
    ResultSet set = makeResultSet({
        RowPlan{.name = "a", .size = 100, .group = 1},
        RowPlan{.name = "b", .size = 100, .group = 1},
        RowPlan{.name = "d", .size = 100, .group = 1},
        RowPlan{.name = "c", .size = 100, .group = 1},
        RowPlan{.name = "e", .size = 10, .group = 2},
        RowPlan{.name = "f", .size = 10, .group = 2},
        RowPlan{.name = "g", .size = 10, .group = 2},
    });
    const std::uint64_t inodes[] = {7, 7, 8, 7, 9, 10, 0};
    for (std::size_t r = 0; r < set.rows.size(); ++r)
        set.rows[r].stamp.identity = FileIdentity{inodes[r] ? 1u : 0u, inodes[r]};
    return set;
}

TEST(HardLinks, NamesTheOtherNamesOfAFile)
{
    const ResultSet set = linkedGroups();
    const HardLinks links(set);
    EXPECT_TRUE(links.any());
    EXPECT_EQ(links.otherNames(0), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(links.otherNames(3), (std::vector<std::uint32_t>{0, 1}));
    EXPECT_TRUE(links.otherNames(2).empty());
    EXPECT_TRUE(links.otherNames(6).empty());
    EXPECT_FALSE(HardLinks(makeResultSet({RowPlan{.name = "x"}, RowPlan{.name = "y"}})).any());
}

struct FreedCase {
    const char* label;
    std::vector<bool> marked;
    std::uint64_t freed;
};

class HardLinksFreed : public ::testing::TestWithParam<FreedCase> {};

TEST_P(HardLinksFreed, CountsEachFileOnceAndOnlyWithAllItsNames)
{
    const ResultSet set = linkedGroups();
    EXPECT_EQ(HardLinks(set).freedBytes(set, GetParam().marked), GetParam().freed);
}

INSTANTIATE_TEST_SUITE_P(Cases, HardLinksFreed,
                         ::testing::Values(FreedCase{"Nothing", {0, 0, 0, 0, 0, 0, 0}, 0},
                                           FreedCase{"OneNameOfThree", {1, 0, 0, 0, 0, 0, 0}, 0},
                                           FreedCase{"TwoNamesOfThree", {1, 1, 0, 0, 0, 0, 0}, 0},
                                           FreedCase{"AllNamesOnce", {1, 1, 0, 1, 0, 0, 0}, 100},
                                           FreedCase{"PlainFiles", {0, 0, 1, 0, 1, 0, 1}, 120},
                                           FreedCase{"Everything", {1, 1, 1, 1, 1, 1, 1}, 230}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(HardLinks, FreeableInAGroupLeavesOneFile)
{
    const ResultSet set = linkedGroups();
    const std::vector<std::uint32_t> group1{0, 1, 2, 3};
    const std::vector<std::uint32_t> group2{4, 5, 6};
    const std::vector<std::uint32_t> oneFile{0, 1, 3};
    EXPECT_EQ(HardLinks::freeableInGroup(set, group1), 100u);
    EXPECT_EQ(HardLinks::freeableInGroup(set, group2), 20u);
    EXPECT_EQ(HardLinks::freeableInGroup(set, oneFile), 0u);
}

} // namespace
