// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/groupmarking.h"
#include "results/marking.h"

#include "resultsetbuilder.h"

#include <QLocale>

#include <functional>

#include <gtest/gtest.h>

using namespace twh;
using twh::testing::makeResultSet;
using twh::testing::RowPlan;

namespace {

// Two groups in loading order: group 1 a (300 s), b (100 s), c (200 s); group 2 d, e.
ResultSet twoGroups()
{
    return makeResultSet({
        RowPlan{.name = "a", .size = 100, .group = 1, .mtime = 300},
        RowPlan{.name = "b", .size = 100, .group = 1, .mtime = 100},
        RowPlan{.name = "c (2)", .size = 100, .group = 1, .mtime = 200},
        RowPlan{.name = "d", .size = 1024, .group = 2},
        RowPlan{.name = "e", .size = 1024, .group = 2},
    });
}

// The marks by name, in loading order: "a- b+ ..." ('+' marked).
std::string marks(const ResultModel& model)
{
    std::string out;
    for (const ResultRow& row : model.results().rows)
        out += (out.empty() ? "" : " ") + row.name.substr(0, 1) + (row.marked ? "+" : "-");
    return out;
}

void setMarks(ResultModel& model, const std::string& pattern) // one '+' or '-' per loaded row
{
    for (int p = 0; p < model.rowCount(); ++p)
        model.setMark(p, pattern[model.rowIndexAt(p)] == '+');
}

class GroupMarking : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        model.setResults(twoGroups());
    }
    ResultModel model;
};

TEST_F(GroupMarking, MarkByRuleReplacesTheMarksOfEveryGroup)
{
    setMarks(model, "+----");
    EXPECT_EQ(MMarkByRule_Click(model, {KeepRule::Oldest, {}}), "Total Files Marked 3 Size 1.20 KB");
    EXPECT_EQ(marks(model), "a+ b- c+ d- e+");
    // After a sort by name descending the display order is e d c b a: ties go to e.
    model.ColumnClick(ColName);
    MMarkByRule_Click(model, {KeepRule::FirstInList, {}});
    EXPECT_EQ(marks(model), "a+ b+ c- d+ e-");
}

TEST_F(GroupMarking, InvertOnlyInGroupsThatHaveMarks)
{
    struct Case {
        const char* before;
        const char* after;
        const char* text;
    };
    const Case cases[] = {
        {"+----", "a- b+ c+ d- e-", "Total Files Marked 2 Size 200 Bytes"},
        {"-++-+", "a+ b- c- d+ e-", "Total Files Marked 2 Size 1.10 KB"},
        {"-----", "a- b- c- d- e-", "Total Files Marked 0 Size 0 Bytes"},
        {"+++++", "a- b- c- d- e-", "Total Files Marked 0 Size 0 Bytes"},
    };
    for (const Case& c : cases) {
        setMarks(model, c.before);
        EXPECT_EQ(MInvertMarksInGroups_Click(model), c.text) << c.before;
        EXPECT_EQ(marks(model), c.after) << c.before;
    }
}

TEST_F(GroupMarking, UnmarkGroupOfTheCurrentRow)
{
    setMarks(model, "++-++");
    EXPECT_EQ(MUnmarkGroup_Click(model, 1), "Total Files Marked 2 Size 2.00 KB");
    EXPECT_EQ(marks(model), "a- b- c- d+ e+");
    EXPECT_FALSE(MUnmarkGroup_Click(model, -1).has_value());
    ResultModel empty;
    EXPECT_FALSE(MUnmarkGroup_Click(empty, 0).has_value());
}

// Rows of reference locations (a and e here) are never marked, by any command; a group that has
// one keeps it under Mark All Duplicates, and a keep rule may keep it. The totals count only
// the rows that got a mark.
TEST_F(GroupMarking, ReferenceRowsAreNeverMarked)
{
    ResultSet set = twoGroups();
    set.rows[0].reference = true;
    set.rows[4].reference = true;
    const QString allButReference = QStringLiteral("Total Files Marked 3 Size 1.20 KB");
    const struct {
        const char* name;
        std::function<QString(ResultModel&)> command;
        const char* after;
        QString text;
    } cases[] = {
        {"mark_all", [](ResultModel& m) { return MMarkAll_Click(m); }, "a- b+ c+ d+ e-", allButReference},
        {"mark_selected",
         [](ResultModel& m) {
             return MMarkingSelected_Click(m, {{0, 4}});
         },
         "a- b+ c+ d+ e-", allButReference},
        {"toggle_each",
         [](ResultModel& m) {
             QString text;
             for (int p = 0; p < m.rowCount(); ++p)
                 text = toggleMarkCommand(m, p);
             return text;
         },
         "a- b+ c+ d+ e-", allButReference},
        {"mark_folder", [](ResultModel& m) { return *MMarkFolder_Click(m, 0); }, "a- b+ c+ d+ e-",
         allButReference},
        {"mark_all_duplicates", [](ResultModel& m) { return MMarkAllDuplicates_Click(m); }, "a- b+ c+ d+ e-",
         allButReference},
        {"rule_keeps_reference",
         [](ResultModel& m) {
             return MMarkByRule_Click(m, {KeepRule::Newest, {}});
         },
         "a- b+ c+ d- e-", QStringLiteral("Total Files Marked 2 Size 200 Bytes")},
        {"rule_keeps_other",
         [](ResultModel& m) {
             return MMarkByRule_Click(m, {KeepRule::Oldest, {}});
         },
         "a- b- c+ d- e-", QStringLiteral("Total Files Marked 1 Size 100 Bytes")},
        {"invert",
         [](ResultModel& m) {
             setMarks(m, "+++++");
             return MInvertMarksInGroups_Click(m);
         },
         "a- b- c- d- e-", QStringLiteral("Total Files Marked 0 Size 0 Bytes")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        model.setResults(set);
        EXPECT_EQ(c.command(model), c.text);
        EXPECT_EQ(marks(model), c.after);
    }
}

// a, b and c are one file under three names; d and e are two files.
class HardLinkTotals : public GroupMarking {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        ResultSet set = twoGroups();
        const std::uint64_t inodes[] = {7, 7, 7, 8, 9};
        for (std::size_t r = 0; r < set.rows.size(); ++r)
            set.rows[r].stamp.identity = FileIdentity{1, inodes[r]};
        model.setResults(std::move(set));
    }
};

TEST_F(HardLinkTotals, MarkedTotalsSayWhatDeletingWouldFree)
{
    struct Case {
        const char* marks;
        const char* text;
    };
    const Case cases[] = {
        {"-----", "Total Files Marked 0 Size 0 Bytes"},
        {"-+---", "Total Files Marked 1 Size 100 Bytes (frees 0 Bytes, hard links counted once)"},
        {"+++--", "Total Files Marked 3 Size 300 Bytes (frees 100 Bytes, hard links counted once)"},
        {"---++", "Total Files Marked 2 Size 2.00 KB"},
        {"-++-+", "Total Files Marked 3 Size 1.20 KB (frees 1.00 KB, hard links counted once)"},
    };
    for (const Case& c : cases) {
        setMarks(model, c.marks);
        EXPECT_EQ(markedTotalsText(model), c.text) << c.marks;
    }
    // The marking commands write the same text.
    setMarks(model, "-----");
    EXPECT_EQ(MMarkingSelected_Click(model, {{1, 2}, {4, 4}}),
              "Total Files Marked 3 Size 1.20 KB (frees 1.00 KB, hard links counted once)");
}

TEST_F(HardLinkTotals, LinkedRowsShowTheirOtherNames)
{
    model.setHardLinkDecoration(QStringLiteral("link"));
    EXPECT_EQ(model.index(0, ColSize).data(Qt::DecorationRole).toString(), "link");
    EXPECT_EQ(model.index(1, ColName).data(Qt::ToolTipRole).toString(),
              "Hard link: the same file as\n/a/a\n/a/c (2)");
    EXPECT_FALSE(model.index(3, ColSize).data(Qt::DecorationRole).isValid());
    EXPECT_FALSE(model.index(3, ColName).data(Qt::ToolTipRole).isValid());
    // The cells' texts stay as they are.
    EXPECT_EQ(model.index(0, ColName).data().toString(), "a");
    EXPECT_EQ(model.index(0, ColGroup).data().toString(), "1");
}

} // namespace
