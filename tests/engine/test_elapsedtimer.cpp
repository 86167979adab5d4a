// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/elapsedtimer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace twh;

namespace {

struct FormatCase {
    std::int64_t seconds;
    const char* text;
};

class FormatSecondsTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSecondsTable, Text)
{
    EXPECT_EQ(ElapsedTimer::FormatSeconds(GetParam().seconds).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatSecondsTable,
                         ::testing::Values(FormatCase{0, "00:00:00"}, FormatCase{7, "00:00:07"},
                                           FormatCase{59, "00:00:59"}, FormatCase{60, "00:01:00"},
                                           FormatCase{125, "00:02:05"}, FormatCase{3599, "00:59:59"},
                                           FormatCase{3600, "1:0:00"}, FormatCase{3720, "1:2:00"},
                                           FormatCase{3725, "1:2:05"}, FormatCase{36000, "10:0:00"},
                                           FormatCase{360000 + 59 * 60 + 9, "100:59:09"}));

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
    EXPECT_EQ(timer.Elapsed(), "00:00:00");
    *fake.now += 2;
    EXPECT_EQ(timer.Elapsed(), "00:00:02");
    *fake.now += 3720;
    EXPECT_EQ(timer.Elapsed(), "1:2:02");
    timer.Reset();
    EXPECT_EQ(timer.Elapsed(), "00:00:00");
    *fake.now -= 50; // the clock set back
    EXPECT_EQ(timer.Elapsed(), "00:00:00");
}

struct RemainingCase {
    std::int64_t elapsed;
    std::int32_t done;
    std::int32_t total;
    const char* text;
};

class RemainingTable : public ::testing::TestWithParam<RemainingCase> {};

TEST_P(RemainingTable, Estimate)
{
    const RemainingCase c = GetParam();
    FakeClock fake;
    ElapsedTimer timer(fake.clock());
    *fake.now += c.elapsed;
    EXPECT_EQ(timer.Remaining(c.done, c.total).toStdString(), c.text);
}

// With 4 of 5 done the estimate is elapsed / 4 exactly: 0.5, 1.5 and 2.5 show the halves
// going to the even neighbour.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemainingTable,
    ::testing::Values(RemainingCase{10, 1, 2, "00:00:10"}, RemainingCase{10, 1, 4, "00:00:30"},
                      RemainingCase{2, 4, 5, "00:00:00"}, RemainingCase{6, 4, 5, "00:00:02"},
                      RemainingCase{10, 4, 5, "00:00:02"}, RemainingCase{14, 4, 5, "00:00:04"},
                      RemainingCase{3600, 1, 2, "1:0:00"}, RemainingCase{10, 5, 5, "00:00:00"},
                      RemainingCase{10, 0, 5, ""}, RemainingCase{10, 6, 5, ""}, RemainingCase{10, 0, 0, ""},
                      RemainingCase{10, -1, 5, ""}));

} // namespace
