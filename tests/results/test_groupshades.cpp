// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/groupshades.h"

#include <gtest/gtest.h>

#include <vector>

using namespace twh;

namespace {

struct ShadeCase {
    const char* label;
    std::vector<std::uint32_t> groups; // each row's group number; 0: a row of the zero-size listing
    std::vector<std::int16_t> shades;
};

class GroupShadesTest : public ::testing::TestWithParam<ShadeCase> {};

// The shades follow the group boundaries, not the numbers' parity: a list whose numbers skip
// (rows of a group all gone from a hand-made set) still alternates from group to group.
TEST_P(GroupShadesTest, AlternateAtEveryChangeOfGroup)
{
    ResultSet set;
    for (const std::uint32_t group : GetParam().groups) {
        ResultRow row;
        row.group = group;
        row.zeroSizeRow = group == 0;
        set.rows.push_back(row);
    }
    EXPECT_EQ(groupShades(set), GetParam().shades);
}

INSTANTIATE_TEST_SUITE_P(Lists, GroupShadesTest,
                         ::testing::Values(ShadeCase{"Empty", {}, {}},
                                           ShadeCase{"OneGroup", {1, 1, 1}, {1, 1, 1}},
                                           ShadeCase{"ThreeGroups", {1, 1, 2, 3, 3}, {1, 1, 2, 1, 1}},
                                           ShadeCase{"NumbersThatSkip", {1, 1, 3, 3, 4}, {1, 1, 2, 2, 1}},
                                           ShadeCase{"ZeroSizeListing", {0, 0, 0}, {0, 0, 0}}),
                         [](const ::testing::TestParamInfo<ShadeCase>& info) {
                             return std::string(info.param.label);
                         });

} // namespace
