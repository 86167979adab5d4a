// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/resultrows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using namespace twh;

namespace {

std::int64_t localMoment(int y, int mo, int d, int h, int mi, int s)
{
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

struct DateCase {
    int y, mo, d, h, mi, s;
    const char* shown;
    const char* sortKey;
};

class ResultDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(ResultDates, ShownAndSortTexts)
{
    const DateCase c = GetParam();
    const std::int64_t t = localMoment(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(formatModified(t).toStdString(), c.shown);
    EXPECT_EQ(formatSortDate(t).toStdString(), c.sortKey);
}

INSTANTIATE_TEST_SUITE_P(Formats, ResultDates,
                         ::testing::Values(DateCase{2005, 3, 7, 21, 5, 7, "3/7/2005 9:05:7 PM", "20050307210507"},
                                           DateCase{2005, 3, 7, 0, 30, 5, "3/7/2005 12:30:5 AM", "20050307003005"},
                                           DateCase{2020, 12, 31, 12, 0, 59, "12/31/2020 12:00:59 PM", "20201231120059"}));

TEST(ResultCells, SizeAndGroupColumnsKeepTextOrder)
{
    ResultSet set;
    const std::uint32_t folder = set.folders->add("/data/");
    ResultRow row;
    row.name = "a.bin";
    row.folder = folder;
    row.size = 1234;
    row.group = 1;
    row.version = "N/A";
    EXPECT_EQ(cellText(set, row, ColSize), "1234");
    EXPECT_EQ(cellText(set, row, ColTempSize), "00000000000000001234");
    EXPECT_EQ(cellText(set, row, ColTempGrpNo), "00000000001");
    EXPECT_EQ(cellText(set, row, ColPath), "/data/");
    row.zeroSizeRow = true;
    EXPECT_EQ(cellText(set, row, ColVersion), "N/A");
    EXPECT_EQ(cellText(set, row, ColGroup), "N/A");
    EXPECT_EQ(cellText(set, row, ColTempGrpNo), "");
}

} // namespace
