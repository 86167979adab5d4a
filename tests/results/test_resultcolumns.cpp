// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/resultcolumns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using namespace twh;

namespace {

// The system locale is read once, at its first use, so this file's tests start in German: the
// zero-size rows' date then has one known form whatever the tester's own settings. ctest sets
// it for this file's entry alone, as the lines below ask (the folder's tests share a program).
// ctest environment: LC_ALL=de_DE.UTF-8
// ctest environment: LANG=de_DE.UTF-8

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

INSTANTIATE_TEST_SUITE_P(
    Formats, ResultDates,
    ::testing::Values(DateCase{2005, 3, 7, 21, 5, 7, "3/7/2005 9:05:7 PM", "20050307210507"},
                      DateCase{2005, 3, 7, 0, 30, 5, "3/7/2005 12:30:5 AM", "20050307003005"},
                      DateCase{2020, 12, 31, 12, 0, 59, "12/31/2020 12:00:59 PM", "20201231120059"}));

// The window shows the date as the user's locale writes it, unless the locale is English; the
// exports keep the form above in every locale.
struct ScreenDateCase {
    const char* locale;
    const char* shown;
};

class ScreenDates : public ::testing::TestWithParam<ScreenDateCase> {};

TEST_P(ScreenDates, FollowTheLocaleUnlessEnglish)
{
    const ScreenDateCase c = GetParam();
    const std::int64_t t = localMoment(2005, 3, 7, 21, 5, 7);
    EXPECT_EQ(screenModified(t, QLocale(QString::fromLatin1(c.locale))).toStdString(), c.shown) << c.locale;
    ResultSet set;
    ResultRow row;
    row.mtime = t;
    row.hasTime = true;
    EXPECT_EQ(cellText(set, row, ColModified).toStdString(), "3/7/2005 9:05:7 PM");
    EXPECT_EQ(screenCellText(set, row, ColModified, QLocale(QString::fromLatin1(c.locale))).toStdString(),
              c.shown);
}

INSTANTIATE_TEST_SUITE_P(Locales, ScreenDates,
                         ::testing::Values(ScreenDateCase{"en_US", "3/7/2005 9:05:7 PM"},
                                           ScreenDateCase{"en_GB", "3/7/2005 9:05:7 PM"},
                                           ScreenDateCase{"C", "3/7/2005 9:05:7 PM"},
                                           ScreenDateCase{"de_DE", "07.03.05 21:05:07"},
                                           ScreenDateCase{"fr_FR", "07/03/2005 21:05:07"}));

ResultRow rowOf(std::uint32_t folder, std::uint64_t size, std::uint32_t group, std::int64_t mtime)
{
    ResultRow row;
    row.name = "a.bin";
    row.folder = folder;
    row.size = size;
    row.group = group;
    row.mtime = mtime;
    row.hasTime = true;
    return row;
}

// The list sorts the hidden columns as texts: their text order must be the order of the sizes,
// moments and group numbers they stand for, across every change in the count of digits.
TEST(ResultCells, SortColumnsOrderAsTextsAsTheirValuesDo)
{
    ResultSet set;
    const std::uint32_t folder = set.folders->add("/data/");
    const auto text = [&](const ResultRow& row, int column) {
        return cellText(set, row, column).toStdString();
    };

    const std::vector<std::uint64_t> sizes = {
        0,          1,          9,          10,           999,           1000,      2147483647,
        2147483648, 4294967295, 4294967296, 999999999999, 1000000000000, UINT64_MAX};
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        const ResultRow a = rowOf(folder, sizes[i], 1, 0);
        const ResultRow b = rowOf(folder, sizes[i + 1], 1, 0);
        EXPECT_LT(text(a, ColTempSize), text(b, ColTempSize)) << sizes[i] << " < " << sizes[i + 1];
        EXPECT_EQ(text(a, ColSize), std::to_string(sizes[i]));
    }
    EXPECT_EQ(text(rowOf(folder, 1234, 1, 0), ColTempSize), "00000000000000001234");

    const std::vector<std::uint32_t> groups = {1, 9, 10, 99, 100, 2147483647u, 2147483648u, UINT32_MAX};
    for (std::size_t i = 0; i + 1 < groups.size(); ++i)
        EXPECT_LT(text(rowOf(folder, 5, groups[i], 0), ColTempGrpNo),
                  text(rowOf(folder, 5, groups[i + 1], 0), ColTempGrpNo))
            << groups[i] << " < " << groups[i + 1];
    EXPECT_EQ(text(rowOf(folder, 5, 1, 0), ColTempGrpNo), "00000000001");

    // Midnight, the hours either side of ten and of noon, a two-digit month, a new year.
    const std::vector<std::int64_t> moments = {
        localMoment(1999, 12, 31, 23, 59, 59), localMoment(2000, 1, 1, 0, 0, 0),
        localMoment(2000, 1, 1, 9, 59, 59),    localMoment(2000, 1, 1, 10, 0, 0),
        localMoment(2000, 1, 1, 11, 59, 59),   localMoment(2000, 1, 1, 12, 0, 0),
        localMoment(2000, 1, 1, 13, 0, 0),     localMoment(2000, 9, 30, 0, 0, 0),
        localMoment(2000, 10, 1, 0, 0, 0)};
    for (std::size_t i = 0; i + 1 < moments.size(); ++i)
        EXPECT_LT(text(rowOf(folder, 5, 1, moments[i]), ColTempDate),
                  text(rowOf(folder, 5, 1, moments[i + 1]), ColTempDate))
            << i;
    EXPECT_EQ(text(rowOf(folder, 5, 1, 0), ColPath), "/data/");
}

// A file's version shows as it was read; a file without one, and every row of the zero-size
// listing, shows "N/A".
TEST(ResultCells, VersionText)
{
    ResultSet set;
    ResultRow row = rowOf(set.folders->add("/data/"), 5, 1, 0);
    EXPECT_EQ(cellText(set, row, ColVersion), "N/A");
    row.version = "5.1.2600.0";
    EXPECT_EQ(cellText(set, row, ColVersion), "5.1.2600.0");
    row.zeroSizeRow = true;
    EXPECT_EQ(cellText(set, row, ColVersion), "N/A");
}

// A row of the zero-size listing shows its time in the system's own short date-time form (here
// German, set before anything asks for the system locale), "N/A" as version and group, and
// leaves the three sort columns empty; a file that had gone has no time at all.
TEST(ResultCells, ZeroSizeRowsShowTheSystemDateAndNoSortKeys)
{
    ResultSet set;
    ResultRow row = rowOf(set.folders->add("/data/"), 0, 0, localMoment(2005, 3, 7, 21, 5, 7));
    row.zeroSizeRow = true;
    EXPECT_EQ(cellText(set, row, ColModified), "07.03.05 21:05");
    EXPECT_EQ(cellText(set, row, ColSize), "0");
    EXPECT_EQ(cellText(set, row, ColVersion), "N/A");
    EXPECT_EQ(cellText(set, row, ColGroup), "N/A");
    for (const int column : {ColTempSize, ColTempDate, ColTempGrpNo})
        EXPECT_EQ(cellText(set, row, column), "") << column;
    row.hasTime = false;
    EXPECT_EQ(cellText(set, row, ColModified), "");
}

} // namespace
