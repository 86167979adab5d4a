// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/marking.h"

#include "resultsetbuilder.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace twh;
using twh::testing::groupsOfSizes;
using twh::testing::makeResultSet;

namespace {

struct SizeCase {
    double bytes;
    const char* text;
};

class FormatSizeTest : public ::testing::TestWithParam<SizeCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
};

TEST_P(FormatSizeTest, Text)
{
    EXPECT_EQ(FormatSize(GetParam().bytes).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatSizeTest,
                         ::testing::Values(SizeCase{0, "0 Bytes"}, SizeCase{1023, "1023 Bytes"},
                                           SizeCase{1023.9, "1023 Bytes"}, SizeCase{1024, "1.00 KB"},
                                           SizeCase{1536, "1.50 KB"}, SizeCase{1048575, "1024.00 KB"},
                                           SizeCase{1048576, "1.00 MB"}, SizeCase{1572864, "1.50 MB"},
                                           SizeCase{1073741823, "1024.00 MB"},
                                           SizeCase{1073741824, "1.00 GB"},
                                           SizeCase{5.0 * 1073741824, "5.00 GB"},
                                           SizeCase{1024.0 * 1073741824 * 3, "3072.00 GB"}));

TEST(FormatSizeEdges, EmptyAndUnformattable)
{
    EXPECT_EQ(FormatSize(std::nullopt), "0 Bytes");
    EXPECT_EQ(FormatSize(std::numeric_limits<double>::quiet_NaN()), "0 Bytes");
    EXPECT_EQ(FormatSize(std::numeric_limits<double>::infinity()), "0 Bytes");
}

TEST(FormatSizeEdges, UsesTheLocaleDecimalSeparatorWithoutGrouping)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatSize(1572864), "1,50 MB");
    EXPECT_EQ(FormatSize(1048575), "1024,00 KB");
    // A locale with digits of its own still gets Western digits, with its own separator.
    const QLocale arabic(QLocale::Arabic, QLocale::Egypt);
    QLocale::setDefault(arabic);
    EXPECT_EQ(FormatSize(1536), QStringLiteral("1") + arabic.decimalPoint() + QStringLiteral("50 KB"));
    QLocale::setDefault(QLocale::c());
}

class MarkingTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }

    std::string marks() const
    {
        std::string out;
        for (int p = 0; p < model.rowCount(); ++p)
            out += model.isMarked(p) ? 'x' : '.';
        return out;
    }

    ResultModel model;
};

TEST_F(MarkingTest, NoneClearsEveryMark)
{
    model.setResults(groupsOfSizes({2, 2}));
    MMarkAll_Click(model);
    EXPECT_EQ(MNone_Click(model), "Total Files Marked 0 Size 0 Bytes");
    EXPECT_EQ(marks(), "....");
    ResultModel empty;
    EXPECT_EQ(MNone_Click(empty), "Total Files Marked 0 Size 0 Bytes");
}

TEST_F(MarkingTest, MarkAllCountsEveryRow)
{
    model.setResults(makeResultSet({{"a", "/a/", 100, 1}, {"b", "/a/", 200, 1}, {"c", "/a/", 300, 1}}));
    EXPECT_EQ(MMarkAll_Click(model), "Total Files Marked 3 Size 600 Bytes");
    EXPECT_EQ(marks(), "xxx");
    EXPECT_EQ(markedTotalsText(model), "Total Files Marked 3 Size 600 Bytes");
}

TEST_F(MarkingTest, MarkSelectedCountsEarlierMarksToo)
{
    model.setResults(makeResultSet(
        {{"a", "/a/", 1024, 1}, {"b", "/a/", 512, 1}, {"c", "/a/", 1024, 2}, {"d", "/a/", 7, 2}}));
    model.setMark(1, true);
    EXPECT_EQ(MMarkingSelected_Click(model, {{0, 0}, {2, 2}}), "Total Files Marked 3 Size 2.50 KB");
    EXPECT_EQ(marks(), "xxx.");
}

TEST_F(MarkingTest, UnMarkSelectedCountsTheRowsStillMarked)
{
    model.setResults(makeResultSet(
        {{"a", "/a/", 1024, 1}, {"b", "/a/", 512, 1}, {"c", "/a/", 1024, 2}, {"d", "/a/", 7, 2}}));
    MMarkAll_Click(model);
    // Overlapping and out-of-range ranges are fine.
    EXPECT_EQ(mnuUnMarkSelected_Click(model, {{0, 1}, {1, 2}, {9, 12}}), "Total Files Marked 1 Size 7 Bytes");
    EXPECT_EQ(marks(), "...x");
}

TEST_F(MarkingTest, MarkFolderMatchesTheExactFolderOnly)
{
    model.setResults(makeResultSet({{"1", "/a/", 10, 1},
                                    {"2", "/a/b/", 10, 1},
                                    {"3", "/A/", 10, 2},
                                    {"4", "/a/", 10, 2},
                                    {"5", "/b/", 1000, 3}}));
    model.setMark(4, true);
    const std::optional<QString> text = MMarkFolder_Click(model, 3);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Total Files Marked 3 Size 1020 Bytes");
    EXPECT_EQ(marks(), "x..xx");
}

TEST_F(MarkingTest, MarkFolderOnAnEmptyListOrWithoutCurrentRowDoesNothing)
{
    EXPECT_FALSE(MMarkFolder_Click(model, 0).has_value());
    model.setResults(groupsOfSizes({2}));
    EXPECT_FALSE(MMarkFolder_Click(model, -1).has_value());
    EXPECT_EQ(marks(), "..");
}

TEST_F(MarkingTest, MarkAllDuplicatesKeepsTheFirstOfEachGroup)
{
    model.setResults(groupsOfSizes({2, 3, 4}));
    model.setMark(0, true);     // the first of a group ends unmarked
    model.ColumnClick(ColName); // descending by name: groups reversed, members too
    const std::string iconsBefore = "200000";
    EXPECT_EQ(MMarkAllDuplicates_Click(model), "Total Files Marked 6 Size 600 Bytes");
    std::string order;
    for (int p = 0; p < model.rowCount(); ++p)
        order += model.rowAt(p).name + " ";
    // Sorted by group ascending; within a group the rows keep the descending name order, so
    // the last member by name is the one kept.
    EXPECT_EQ(order, "g1-2 g1-1 g2-3 g2-2 g2-1 g3-4 g3-3 g3-2 g3-1 ");
    EXPECT_EQ(marks(), ".x.xx.xxx");
    EXPECT_TRUE(model.isSorted());
    EXPECT_EQ(model.sortKey(), ColTempGrpNo);
    EXPECT_EQ(model.sortOrder(), SortOrder::Ascending);
    std::string icons;
    for (int c = 0; c < ShownColumnCount; ++c)
        icons += char('0' + model.headerIcon(c));
    EXPECT_EQ(icons, iconsBefore); // the header icons are not touched
}

TEST_F(MarkingTest, MarkAllDuplicatesOnAnEmptyList)
{
    EXPECT_EQ(MMarkAllDuplicates_Click(model), "Total Files Marked 0 Size 0 Bytes");
}

TEST_F(MarkingTest, ToggleRecountsAllRows)
{
    model.setResults(makeResultSet({{"a", "/a/", 1048576, 1}, {"b", "/a/", 524288, 1}, {"c", "/a/", 0, 2}}));
    model.setMark(1, true);
    EXPECT_EQ(toggleMarkCommand(model, 0), "Total Files Marked 2 Size 1.50 MB");
    EXPECT_EQ(toggleMarkCommand(model, 1), "Total Files Marked 1 Size 1.00 MB");
}

TEST(MarkMenuTest, ItemsPerMethod)
{
    const MarkMenuItems zero = markMenuItemsFor(Method::ZeroSize);
    EXPECT_TRUE(zero.MNone && zero.MMarkAll);
    EXPECT_FALSE(zero.MarkSep1 || zero.MMarkingSelected || zero.mnuUnMarkSelected || zero.MarkSep2 ||
                 zero.MMarkFolder || zero.MMarkAllDuplicates);
    for (Method method : {Method::ByteToByte, Method::Crc32, Method::SameName}) {
        const MarkMenuItems items = markMenuItemsFor(method);
        EXPECT_FALSE(items.MMarkAll);
        EXPECT_TRUE(items.MNone && items.MarkSep1 && items.MMarkingSelected && items.mnuUnMarkSelected &&
                    items.MarkSep2 && items.MMarkFolder && items.MMarkAllDuplicates);
    }
}

} // namespace
