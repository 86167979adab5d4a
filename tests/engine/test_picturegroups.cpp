// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/picturegroups.h"
#include "engine/picturehash.h"
#include "engine/similarity.h"

#include <gtest/gtest.h>

#include <random>

using namespace twh;

namespace {

// A hash `bits` bits away from `base`: the lowest bits flipped, or those from `from` on.
std::uint64_t flip(std::uint64_t base, int bits, int from = 0)
{
    for (int i = 0; i < bits; ++i)
        base ^= std::uint64_t{1} << (from + i);
    return base;
}

// Each group as its reference's index, then its members' (index, distance).
using Shape = std::vector<std::vector<std::pair<std::size_t, int>>>;

Shape shapeOf(const std::vector<PictureGroup>& groups)
{
    Shape out;
    for (const PictureGroup& g : groups) {
        std::vector<std::pair<std::size_t, int>> one{{g.reference, 0}};
        for (const PictureMember& m : g.members)
            one.emplace_back(m.index, m.distance);
        out.push_back(one);
    }
    return out;
}

struct GroupingCase {
    const char* what;
    std::vector<PictureKey> keys;
    int maxDistance;
    Shape expected;
};

class PictureGrouping : public ::testing::TestWithParam<GroupingCase> {};

constexpr std::uint64_t A = 0x0123456789abcdefull;
constexpr std::uint64_t B = ~A; // 64 bits from A

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureGrouping,
    ::testing::Values(GroupingCase{"the largest in pixels is the reference, then the largest in bytes",
                                   {{A, 100, 900}, {flip(A, 3), 400, 100}, {flip(A, 1), 400, 300}},
                                   8,
                                   {{{2, 0}, {0, 1}, {1, 2}}}},
                      GroupingCase{"equal hashes of different sizes are one group",
                                   {{A, 100, 10}, {A, 10000, 50}},
                                   0,
                                   {{{1, 0}, {0, 0}}}},
                      // A ~ B ~ C with A and C apart: the reference takes B, C stays out (alone, no group).
                      GroupingCase{"no chaining: a member's neighbour far from the reference stays out",
                                   {{A, 1000, 1}, {flip(A, 6), 500, 1}, {flip(flip(A, 6), 6, 20), 100, 1}},
                                   8,
                                   {{{0, 0}, {1, 6}}}},
                      // The same chain with a fourth picture near C: C leads its own group.
                      GroupingCase{"a picture left out of one group leads the next",
                                   {{A, 1000, 1},
                                    {flip(A, 6), 500, 1},
                                    {flip(flip(A, 6), 6, 20), 100, 1},
                                    {flip(flip(flip(A, 6), 6, 20), 2, 40), 50, 1}},
                                   8,
                                   {{{0, 0}, {1, 6}}, {{2, 0}, {3, 2}}}},
                      GroupingCase{"unrelated pictures form no group", {{A, 10, 1}, {B, 10, 1}}, 16, {}},
                      GroupingCase{"the distance is a bound, inclusive",
                                   {{A, 10, 1}, {flip(A, 8), 5, 1}, {flip(A, 9, 30), 4, 1}},
                                   8,
                                   {{{0, 0}, {1, 8}}}},
                      GroupingCase{
                          "members come nearest first, ties in the order given",
                          {{A, 99, 1}, {flip(A, 5), 1, 1}, {flip(A, 2), 2, 1}, {flip(A, 5, 40), 3, 1}},
                          8,
                          {{{0, 0}, {2, 2}, {1, 5}, {3, 5}}}}),
    [](const ::testing::TestParamInfo<GroupingCase>& info) { return "case" + std::to_string(info.index); });

TEST_P(PictureGrouping, GroupsAsExpected)
{
    const GroupingCase& c = GetParam();
    EXPECT_EQ(shapeOf(groupPictures(c.keys, c.maxDistance, 0)), c.expected) << c.what;
}

// The tree's radius queries find exactly what comparing every pair finds.
TEST(PictureGroupingTree, FindsWhatAllPairsFind)
{
    std::mt19937_64 random(7);
    std::vector<PictureKey> keys;
    for (int cluster = 0; cluster < 60; ++cluster) {
        const std::uint64_t base = random();
        for (int k = 0; k < 8; ++k) {
            std::uint64_t h = base;
            for (int f = 0; f < static_cast<int>(random() % 12); ++f)
                h ^= std::uint64_t{1} << (random() % 64);
            keys.push_back({h, random() % 1000, random() % 1000});
        }
    }
    const int radius = 8;
    const std::vector<PictureGroup> groups = groupPictures(keys, radius, 0);
    std::vector<int> seen(keys.size(), 0);
    for (const PictureGroup& g : groups) {
        ++seen[g.reference];
        for (const PictureMember& m : g.members) {
            ++seen[m.index];
            EXPECT_EQ(m.distance, hashDistance(keys[m.index].hash, keys[g.reference].hash));
            EXPECT_LE(m.distance, radius);
            EXPECT_GE(keys[g.reference].pixels, keys[m.index].pixels);
        }
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_LE(seen[i], 1) << "picture " << i << " is in two groups";
        if (seen[i] != 0)
            continue;
        // A picture in no group is far from every reference larger than it.
        for (const PictureGroup& g : groups) {
            if (keys[g.reference].pixels > keys[i].pixels) {
                EXPECT_GT(hashDistance(keys[g.reference].hash, keys[i].hash), radius) << i;
            }
        }
    }
}

// The second look at a pair the whole hash finds near: the hash of the middle and the mean
// luminance must be near too, each bound inclusive.
TEST(PictureGroupingSecondLook, TheMiddleAndTheMeanMustBeNearToo)
{
    constexpr std::uint64_t M = 0xfedcba9876543210ull;
    const int centreBound = maxCentreDistance(Similarity::High);
    struct Case {
        const char* what;
        PictureKey member;
        bool joins;
    };
    const std::vector<Case> cases = {
        {"the same middle and mean", {flip(A, 4), 50, 1, M, 100}, true},
        {"its middle at the bound", {flip(A, 4), 50, 1, flip(M, centreBound), 100}, true},
        {"its middle past the bound (an emblem)", {flip(A, 4), 50, 1, flip(M, centreBound + 1), 100}, false},
        {"its mean at the bound", {A, 50, 1, M, 100 + MaxMeanDifference}, true},
        {"darker past the bound (the dark form)", {A, 50, 1, M, 100 - MaxMeanDifference - 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PictureKey> keys = {{A, 100, 1, M, 100}, c.member};
        const std::vector<PictureGroup> groups =
            groupPictures(keys, maxDistance(Similarity::High), maxCentreDistance(Similarity::High));
        EXPECT_EQ(groups.size(), c.joins ? 1u : 0u);
    }
}

TEST(PictureSimilarity, SettingsGrowLooserAndNamesRoundTrip)
{
    EXPECT_LT(maxDistance(Similarity::VeryHigh), maxDistance(Similarity::High));
    EXPECT_LT(maxDistance(Similarity::High), maxDistance(Similarity::Medium));
    EXPECT_LT(maxDistance(Similarity::Medium), maxDistance(Similarity::Low));
    EXPECT_LT(maxCentreDistance(Similarity::VeryHigh), maxCentreDistance(Similarity::High));
    EXPECT_LT(maxCentreDistance(Similarity::High), maxCentreDistance(Similarity::Medium));
    EXPECT_LT(maxCentreDistance(Similarity::Medium), maxCentreDistance(Similarity::Low));
    EXPECT_EQ(similarityFromName("very-high"), Similarity::VeryHigh);
    EXPECT_EQ(similarityFromName("low"), Similarity::Low);
    EXPECT_EQ(similarityFromName("Low"), std::nullopt);
}

// The hash of a picture and of the same picture brighter, or scaled in its values, are near;
// two different pictures are far.
TEST(PictureHash, BrightnessMovesFewBitsAndContentMany)
{
    DecodedPicture waves;
    DecodedPicture brighter;
    DecodedPicture other;
    for (int y = 0; y < DecodedPicture::Side; ++y)
        for (int x = 0; x < DecodedPicture::Side; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * DecodedPicture::Side + x;
            const int v = 100 + (x * 7 + y * y) % 90;
            waves.luminance[i] = static_cast<std::uint8_t>(v);
            brighter.luminance[i] = static_cast<std::uint8_t>(std::min(255, v + v / 10));
            other.luminance[i] = static_cast<std::uint8_t>(100 + (x * x * 3 + y * 11) % 90);
        }
    EXPECT_LE(hashDistance(dctHash(waves), dctHash(brighter)), 2);
    EXPECT_GT(hashDistance(dctHash(waves), dctHash(other)), 16);
    EXPECT_LE(hashDistance(differenceHash(waves), differenceHash(brighter)), 2);
}

} // namespace
