// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/bytecompare.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

using namespace twh;

namespace {

// Bytes in memory; notes every read and can fail at an offset.
class TextReader final : public ByteReader {
public:
    explicit TextReader(std::string text, std::int64_t failAt = -1)
        : m_text(std::move(text)), m_failAt(failAt)
    {
    }
    std::int64_t readAt(std::uint64_t offset, void* buffer, std::size_t length) override
    {
        reads.push_back(length);
        if (m_failAt >= 0 && offset + length > static_cast<std::uint64_t>(m_failAt))
            return -1;
        const std::size_t n = offset >= m_text.size() ? 0 : std::min(length, m_text.size() - offset);
        std::memcpy(buffer, m_text.data() + offset, n);
        return static_cast<std::int64_t>(n);
    }
    int lastError() const override { return EIO; }
    std::vector<std::size_t> reads;

private:
    std::string m_text;
    std::int64_t m_failAt;
};

using Classes = std::vector<std::vector<std::uint32_t>>;

struct LockStepCase {
    const char* name;
    std::vector<std::string> texts;
    std::vector<std::int64_t> failAt; // per text, -1 none
    bool followFirst;
    Classes classes;
    std::vector<std::uint32_t> failed;
};

class LockStepCases : public ::testing::TestWithParam<LockStepCase> {};

TEST_P(LockStepCases, ClassesAndFailures)
{
    const LockStepCase& c = GetParam();
    std::vector<TextReader> readers;
    for (std::size_t i = 0; i < c.texts.size(); ++i)
        readers.emplace_back(c.texts[i], i < c.failAt.size() ? c.failAt[i] : -1);
    std::vector<ByteReader*> files;
    for (TextReader& r : readers)
        files.push_back(&r);
    LockStepPlan plan;
    plan.budget = 16;
    plan.firstChunk = plan.minChunk = 4;
    plan.maxChunk = 8;
    plan.followFirst = c.followFirst;
    ChunkBuffer buffer;
    const LockStepOutcome out = compareInLockStep(files, plan, buffer);
    EXPECT_EQ(out.classes, c.classes);
    EXPECT_EQ(out.failed, c.failed);
    EXPECT_FALSE(out.cancelled);
}

const std::string Long = "0123456789abcdefghij"; // several chunks of 4 and 8 bytes

INSTANTIATE_TEST_SUITE_P(
    Cases, LockStepCases,
    ::testing::Values(
        LockStepCase{"TwoClassesInterleaved",
                     {"aaaa", "bbbb", "aaaa", "bbbb", "cccc"},
                     {},
                     false,
                     {{0, 2}, {1, 3}},
                     {}},
        LockStepCase{"DifferAtTheLastByteOfALaterChunk",
                     {Long, Long.substr(0, 19) + "X", Long, Long + "+"},
                     {},
                     false,
                     {{0, 2}},
                     {}},
        LockStepCase{
            "ChunkBoundaryLengths", {"", "", "abcd", "abcd", "abcdefgh"}, {}, false, {{0, 1}, {2, 3}}, {}},
        LockStepCase{"FailedReadLeavesItsClass", {Long, Long, Long}, {-1, 10, -1}, false, {{0, 2}}, {1}},
        LockStepCase{
            "FollowFirstDropsOtherClasses", {"aaaa", "bbbb", "aaaa", "bbbb"}, {}, true, {{0, 2}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// With followFirst a file is not read past the chunk where it left the first file's class; the
// chunk grows as files split off when asked to, else stays as the first count set it.
TEST(LockStep, ReadsFollowTheFilesStillCompared)
{
    for (const bool grow : {false, true}) {
        std::vector<TextReader> readers;
        readers.emplace_back(std::string(64, 'x'));
        readers.emplace_back(std::string(64, 'x'));
        readers.emplace_back("y" + std::string(63, 'x'));
        readers.emplace_back(std::string(6, 'x') + std::string(58, 'y'));
        std::vector<ByteReader*> files;
        for (TextReader& r : readers)
            files.push_back(&r);
        LockStepPlan plan;
        plan.budget = 32;
        plan.firstChunk = plan.minChunk = 4;
        plan.maxChunk = 16;
        plan.growChunk = grow;
        plan.followFirst = true;
        ChunkBuffer buffer;
        const LockStepOutcome out = compareInLockStep(files, plan, buffer);
        EXPECT_EQ(out.classes, (Classes{{0, 1}})) << grow;
        EXPECT_EQ(readers[2].reads, std::vector<std::size_t>{4}) << grow;
        EXPECT_EQ(readers[3].reads, (std::vector<std::size_t>{4, 8})) << grow;
        // After the split, two files share 32 bytes: 16 each when the chunk grows, else 8.
        EXPECT_EQ(readers[0].reads[2], grow ? 16u : 8u) << grow;
    }
}

// A plan with a length compares that range alone: files equal over it but not at their end
// are `going`, files that end inside it are classes.
TEST(LockStep, ARangeEndsInGoingClasses)
{
    TextReader a(Long), b(Long), c(Long.substr(0, 17) + "XYZ"), d("0123"), e("0123");
    ByteReader* files[] = {&a, &b, &c, &d, &e};
    LockStepPlan plan;
    plan.firstChunk = plan.minChunk = 4;
    plan.start = 2;
    plan.length = 12;
    ChunkBuffer buffer;
    const LockStepOutcome out = compareInLockStep(files, plan, buffer);
    EXPECT_EQ(out.going, (Classes{{0, 1, 2}}));
    EXPECT_EQ(out.classes, (Classes{{3, 4}}));
    EXPECT_EQ(a.reads, (std::vector<std::size_t>{4, 8})); // the last read stops at the range's end
}

TEST(LockStep, CancelStopsBeforeTheNextRound)
{
    TextReader a(Long), b(Long);
    ByteReader* files[] = {&a, &b};
    int asked = 0;
    LockStepPlan plan;
    plan.budget = 8;
    plan.firstChunk = plan.minChunk = plan.maxChunk = 4;
    plan.keepGoing = [&] { return ++asked < 3; };
    ChunkBuffer buffer;
    const LockStepOutcome out = compareInLockStep(files, plan, buffer);
    EXPECT_TRUE(out.cancelled);
    EXPECT_TRUE(out.classes.empty());
    EXPECT_EQ(out.open, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(a.reads.size(), 2u);
    EXPECT_EQ(compareTwo(a, b, buffer, [] { return false; }), -3);
    TextReader c(Long, 5);
    EXPECT_EQ(compareTwo(a, c, buffer), -2);
    EXPECT_EQ(compareTwo(c, a, buffer), -1);
}

} // namespace
