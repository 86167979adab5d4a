// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/elapsedtimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace twh;

namespace {

// A clock the test moves by hand.
struct FakeClock {
    std::shared_ptr<std::int64_t> now = std::make_shared<std::int64_t>(1'000'000);
    ElapsedTimer::Clock clock() const
    {
        auto n = now;
        return [n] { return *n; };
    }
};

TEST(ElapsedTimerClock, ElapsedCountsFromTheLastReset)
{
    FakeClock fake;
    ElapsedTimer timer(fake.clock());
    EXPECT_EQ(timer.Elapsed(), 0);
    *fake.now += 2;
    EXPECT_EQ(timer.Elapsed(), 2);
    *fake.now += 3720;
    EXPECT_EQ(timer.Elapsed(), 3722);
    timer.Reset();
    EXPECT_EQ(timer.Elapsed(), 0);
    *fake.now -= 50; // the clock set back
    EXPECT_EQ(timer.Elapsed(), 0);
}

struct RemainingCase {
    std::int64_t elapsed;
    std::int32_t done;
    std::int32_t total;
    std::optional<std::int64_t> seconds;
};

class RemainingTable : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingTable, Estimate)
{
    const RemainingCase c = GetParam();
    FakeClock fake;
    ElapsedTimer timer(fake.clock());
    *fake.now += c.elapsed;
    EXPECT_EQ(timer.Remaining(c.done, c.total), c.seconds);
}

// With 4 of 5 done the estimate is elapsed / 4 exactly: 0.5, 1.5 and 2.5 show the halves
// going to the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemainingTable,
    ::testing::Values(RemainingCase{10, 1, 2, 10}, RemainingCase{10, 1, 4, 30}, RemainingCase{2, 4, 5, 0},
                      RemainingCase{6, 4, 5, 2}, RemainingCase{10, 4, 5, 2}, RemainingCase{14, 4, 5, 4},
                      RemainingCase{3600, 1, 2, 3600}, RemainingCase{10, 5, 5, 0},
                      RemainingCase{10, 0, 5, std::nullopt}, RemainingCase{10, 6, 5, std::nullopt},
                      RemainingCase{10, 0, 0, std::nullopt}, RemainingCase{10, -1, 5, std::nullopt}));

} // namespace
