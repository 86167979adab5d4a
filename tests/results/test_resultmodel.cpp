// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/resultmodel.h"
#include "results/resultmodelsort.h"

#include "resultsetbuilder.h"

#include <QItemSelectionModel>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

using namespace twh;
using twh::testing::makeResultSet;
using twh::testing::RowPlan;

namespace {

constexpr std::int64_t T = 1110229507;

// Loading order b, A, c, a: sizes, dates, versions and folders chosen so that every column
// orders them differently, with ties that show whether the sort is stable.
ResultSet fourRows()
{
    return makeResultSet({
        {"b.txt", "/x/", 10, 1, "9.0.0.0", T + 100},
        {"A.txt", "/Y/", 9, 1, "10.0.0.0", T},
        {"c.txt", "/y/b/", 100, 2, "", T + 50},
        {"a.txt", "/x/", 9, 2, "10.0.0.0", T + 100},
    });
}

std::string namesInOrder(const ResultModel& model)
{
    std::string out;
    for (int p = 0; p < model.rowCount(); ++p)
        out += (p ? " " : "") + model.rowAt(p).name.substr(0, 1);
    return out;
}

std::string headerIcons(const ResultModel& model)
{
    std::string out;
    for (int c = 0; c < ShownColumnCount; ++c)
        out += char('0' + model.headerIcon(c));
    return out;
}

struct ClickCase {
    const char* label;
    std::vector<int> clicks; // header columns, 0-based
    const char* order;       // first letters of the names in display order
    const char* icons;       // header icons of columns 0..5
    bool sorted;
    int key;
};

class ColumnClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ColumnClickTest, SortsAndShowsIcons)
{
    const ClickCase& c = GetParam();
    ResultModel model;
    model.setResults(fourRows());
    for (int column : c.clicks)
        model.ColumnClick(column);
    EXPECT_EQ(namesInOrder(model), c.order);
    EXPECT_EQ(headerIcons(model), c.icons);
    EXPECT_EQ(model.isSorted(), c.sorted);
    EXPECT_EQ(model.sortKey(), c.key);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ColumnClickTest,
    ::testing::Values(
        // The initial order is ascending, so the first click sorts descending.
        ClickCase{"SizeOnce", {ColSize}, "c b A a", "020000", true, ColTempSize},
        ClickCase{"SizeTwice", {ColSize, ColSize}, "A a b c", "010000", true, ColTempSize},
        // Letter case is ignored; A and a are equal and keep their order.
        ClickCase{"NameOnce", {ColName}, "c b A a", "200000", true, ColName},
        // The order is the list's, not the column's: Name after Size toggles back to ascending.
        ClickCase{"SizeThenName", {ColSize, ColName}, "A a b c", "100000", true, ColName},
        // Versions sort as text: "10.0.0.0" < "9.0.0.0" < "N/A" (shown for c, which has none).
        ClickCase{"VersionOnce", {ColVersion}, "c b A a", "000200", true, ColVersion},
        ClickCase{"VersionTwice", {ColVersion, ColVersion}, "A a b c", "000100", true, ColVersion},
        ClickCase{"Modified", {ColModified}, "b a c A", "002000", true, ColTempDate},
        ClickCase{"Path", {ColPath}, "c A b a", "000002", true, ColPath},
        // Right after a scan "Grp.No." only sets the key: the loading order stays.
        ClickCase{"GroupAfterScan", {ColGroup}, "b A c a", "000020", false, ColTempGrpNo},
        // With sorting on, it re-sorts by group ascending; b and A keep their order.
        ClickCase{"SizeThenGroup", {ColSize, ColGroup}, "b A c a", "000020", true, ColTempGrpNo},
        ClickCase{"GroupThenSize", {ColGroup, ColSize}, "c b A a", "020000", true, ColTempSize},
        ClickCase{"SizeGroupSize", {ColSize, ColGroup, ColSize}, "c b A a", "020000", true, ColTempSize}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.label); });

TEST(ResultModelTest, NineBytesSortBeforeTen)
{
    ResultModel model;
    model.setResults(
        makeResultSet({{"ten", "/a/", 10, 1}, {"nine", "/a/", 9, 1}, {"hundred", "/a/", 100, 1}}));
    model.setSortState(ColTempSize, SortOrder::Ascending, true);
    EXPECT_EQ(namesInOrder(model), "n t h");
}

TEST(ResultModelTest, ShadeStaysWithDisplayPositions)
{
    ResultModel model;
    model.setResults(fourRows());
    std::vector<int> before;
    for (int p = 0; p < model.rowCount(); ++p)
        before.push_back(model.index(p, ColSize).data(RowShadeRole).toInt());
    model.ColumnClick(ColSize);
    ASSERT_EQ(namesInOrder(model), "c b A a");
    for (int p = 0; p < model.rowCount(); ++p)
        EXPECT_EQ(model.index(p, ColPath).data(RowShadeRole).toInt(), before[static_cast<std::size_t>(p)])
            << p;
    EXPECT_EQ(model.rowShadeAt(model.rowCount()), 0); // past the rows
    EXPECT_EQ(model.rowShadeAt(100), 0);
}

TEST(ResultModelTest, SelectionAndCurrentRowFollowTheirRows)
{
    ResultModel model;
    model.setResults(fourRows());
    QItemSelectionModel selection(&model);
    selection.setCurrentIndex(model.index(2, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selection.select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model.ColumnClick(ColSize); // c b A a: c (was 2) is now 0, A (was 1) is now 2
    EXPECT_EQ(selection.currentIndex().row(), 0);
    EXPECT_TRUE(selection.isRowSelected(0));
    EXPECT_TRUE(selection.isRowSelected(2));
    EXPECT_FALSE(selection.isRowSelected(1));
    EXPECT_FALSE(selection.isRowSelected(3));
}

TEST(ResultModelTest, SelectedRangeIsSplitWhenItsRowsPart)
{
    ResultModel model;
    model.setResults(fourRows()); // b A c a
    QItemSelectionModel selection(&model);
    selection.select(QItemSelection(model.index(0, 0), model.index(2, ResultColumnCount - 1)),
                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    model.setSortState(ColName, SortOrder::Ascending, true); // A a b c
    ASSERT_EQ(namesInOrder(model), "A a b c");
    EXPECT_TRUE(selection.isRowSelected(0));
    EXPECT_FALSE(selection.isRowSelected(1));
    EXPECT_TRUE(selection.isRowSelected(2));
    EXPECT_TRUE(selection.isRowSelected(3));
}

TEST(ResultModelTest, NewRowsStartUnsortedWithoutIconsButKeepTheOrder)
{
    ResultModel model;
    model.setResults(fourRows());
    model.ColumnClick(ColSize); // descending
    model.setResults(fourRows());
    EXPECT_FALSE(model.isSorted());
    EXPECT_EQ(headerIcons(model), "000000");
    EXPECT_EQ(namesInOrder(model), "b A c a");
    EXPECT_EQ(model.sortOrder(), SortOrder::Descending);
    model.ColumnClick(ColName); // toggles the list's order back to ascending
    EXPECT_EQ(namesInOrder(model), "A a b c");
    EXPECT_EQ(headerIcons(model), "100000");
}

TEST(ResultModelTest, RenamedRowSortsByItsNewName)
{
    ResultModel model;
    model.setResults(fourRows());
    model.setSortState(ColName, SortOrder::Ascending, true);
    ASSERT_EQ(namesInOrder(model), "A a b c");
    model.setRowName(3, "0.txt");              // c.txt
    EXPECT_EQ(namesInOrder(model), "A a b 0"); // a rename does not move the row
    model.setSortState(ColName, SortOrder::Ascending, true);
    EXPECT_EQ(namesInOrder(model), "0 A a b");
}

TEST(ResultModelTest, MarksAndTheirDecorations)
{
    ResultModel model;
    model.setResults(fourRows());
    model.setMarkDecorations(QStringLiteral("marked"), QStringLiteral("unmarked"));
    EXPECT_EQ(model.index(0, ColName).data(MarkedRole).toBool(), false);
    EXPECT_EQ(model.index(0, ColName).data(Qt::DecorationRole).toString(), "unmarked");
    EXPECT_FALSE(model.index(0, ColSize).data(Qt::DecorationRole).isValid());
    model.toggleMark(0);
    EXPECT_TRUE(model.isMarked(0));
    EXPECT_EQ(model.index(0, ColName).data(Qt::DecorationRole).toString(), "marked");
    model.setMark(1, 5); // any icon but 18 counts as marked for a toggle
    model.toggleMark(1);
    EXPECT_FALSE(model.isMarked(1));
    model.toggleMark(0);
    EXPECT_FALSE(model.isMarked(0));
}

// A reference row shows its own picture instead of a mark, and says why in its tool tip on
// every column; the other rows have no tool tip.
TEST(ResultModelTest, ReferenceRowsShowWhatTheyAre)
{
    ResultSet set = fourRows();
    set.rows[1].reference = true;
    ResultModel model;
    model.setResults(std::move(set));
    model.setMarkDecorations(QStringLiteral("marked"), QStringLiteral("unmarked"));
    model.setReferenceDecoration(QStringLiteral("reference"));
    EXPECT_EQ(model.index(1, ColName).data(Qt::DecorationRole).toString(), "reference");
    EXPECT_EQ(model.index(0, ColName).data(Qt::DecorationRole).toString(), "unmarked");
    for (const int column : {ColName, ColPath})
        EXPECT_EQ(model.index(1, column).data(Qt::ToolTipRole).toString(),
                  "In a reference location: never marked or changed");
    EXPECT_FALSE(model.index(0, ColName).data(Qt::ToolTipRole).isValid());
}

TEST(ResultModelTest, HeaderDecorationFollowsTheIcon)
{
    ResultModel model;
    model.setResults(fourRows());
    model.setHeaderDecorations(QStringLiteral("up"), QStringLiteral("down"));
    model.ColumnClick(ColSize);
    EXPECT_EQ(model.headerData(ColSize, Qt::Horizontal, Qt::DecorationRole).toString(), "down");
    EXPECT_EQ(model.headerData(ColSize, Qt::Horizontal, HeaderIconRole).toInt(), HeaderIconDescending);
    EXPECT_FALSE(model.headerData(ColName, Qt::Horizontal, Qt::DecorationRole).isValid());
    model.ColumnClick(ColSize);
    EXPECT_EQ(model.headerData(ColSize, Qt::Horizontal, Qt::DecorationRole).toString(), "up");
}

TEST(ResultModelTest, ZeroSizeListingKeepsItsOrderOnHiddenKeys)
{
    ResultSet set = makeResultSet({{"z", "/a/", 0, 0}, {"y", "/a/", 0, 0}, {"x", "/a/", 0, 0}});
    for (ResultRow& row : set.rows)
        row.zeroSizeRow = true;
    ResultModel model;
    model.setResults(std::move(set));
    model.ColumnClick(ColSize);
    EXPECT_EQ(namesInOrder(model), "z y x");
    model.ColumnClick(ColName);
    EXPECT_EQ(namesInOrder(model), "x y z");
}

TEST(SortKeyTest, IgnoresCaseAndShowsInvalidBytesAsReplacement)
{
    EXPECT_EQ(textSortKey(std::string_view("ReadMe.TXT")), "readme.txt");
    EXPECT_EQ(textSortKey(std::string_view("\xc3\x89mile")), textSortKey(std::string_view("\xc3\xa9mile")));
    EXPECT_EQ(textSortKey(std::string_view("bad\xff")), "bad\xef\xbf\xbd");
    EXPECT_EQ(textSortKey(QStringView(u"\u00c9MILE")), textSortKey(std::string_view("\xc3\xa9mile")));
}

// Every key column against a plain reference: a stable sort of the display positions by the
// column's shown text (folded for the text columns, as is for the digit columns).
TEST(SortKeyTest, RanksGiveTheOrderOfTheColumnText)
{
    std::mt19937 rng(7);
    std::vector<RowPlan> plans;
    const char* folders[] = {"/a/", "/A/", "/a/b/", "/b/", "/\xc3\xa9t\xc3\xa9/", "/Z/"};
    const char* versions[] = {"", "1.0.0.0", "10.0.0.0", "9.0.0.0", "1.2.3.4"};
    const char* stems[] = {"img", "IMG", "song", "Song", "\xc3\xa9t\xc3\xa9", "a b", "a-b", "a_b", "Zed"};
    for (int i = 0; i < 3000; ++i) {
        RowPlan plan;
        plan.name = std::string(stems[rng() % 9]) + std::to_string(rng() % 40);
        plan.folder = folders[rng() % 6];
        plan.size = rng() % 3 == 0 ? rng() % 20 : std::uint64_t(rng()) * 4099;
        plan.group = 1 + rng() % 300;
        plan.version = versions[rng() % 5];
        plan.mtime = T + std::int64_t(rng() % 100000000);
        plans.push_back(plan);
    }
    for (int column : {int(ColName), int(ColVersion), int(ColPath), int(ColTempSize), int(ColTempDate),
                       int(ColTempGrpNo)}) {
        for (SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
            ResultModel model;
            model.setResults(makeResultSet(plans));
            model.ColumnClick(ColModified); // start from some other order
            const ResultSet& set = model.results();
            std::vector<const ResultRow*> expected;
            for (int p = 0; p < model.rowCount(); ++p)
                expected.push_back(&model.rowAt(p));
            const bool text = column == ColName || column == ColVersion || column == ColPath;
            const auto key = [&](const ResultRow* row) {
                const QString shown = cellText(set, *row, column);
                return text ? textSortKey(QStringView(shown)) : shown.toStdString();
            };
            std::stable_sort(expected.begin(), expected.end(), [&](const ResultRow* a, const ResultRow* b) {
                return order == SortOrder::Ascending ? key(a) < key(b) : key(b) < key(a);
            });
            model.setSortState(column, order, true);
            for (int p = 0; p < model.rowCount(); ++p)
                ASSERT_EQ(&model.rowAt(p), expected[static_cast<std::size_t>(p)])
                    << "column " << column << " position " << p;
        }
    }
}

TEST(SortKeyTest, StableCountingSortBothWays)
{
    const std::vector<std::uint32_t> rank = {2, 0, 1, 0, 2, 1};
    std::vector<std::uint32_t> order = {5, 4, 3, 2, 1, 0};
    stableSortByRank(order, rank, false);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 1, 5, 2, 4, 0}));
    stableSortByRank(order, rank, true);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{4, 0, 5, 2, 3, 1}));
}

} // namespace
