// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/groupmarking.h"

#include "results/liverows.h"
#include "results/marking.h"

namespace twh {

namespace {

// The display order as indices into the model's rows.
std::vector<std::uint32_t> displayOrder(const ResultModel& model)
{
    std::vector<std::uint32_t> order(static_cast<std::size_t>(model.rowCount()));
    for (std::size_t p = 0; p < order.size(); ++p)
        order[p] = model.rowIndexAt(static_cast<int>(p));
    return order;
}

} // namespace

QString MMarkByRule_Click(ResultModel& model, const KeepChoice& choice)
{
    // The kept member is chosen among the rows whose file is still there. A group with no member
    // inside the chosen folder keeps its first.
    KeepRules rules{choice};
    if (choice.rule == KeepRule::InsideFolder)
        rules.push_back(KeepChoice{KeepRule::FirstInList, {}});
    std::vector<bool> gone(model.results().rows.size(), false);
    for (int p = 0; p < model.rowCount(); ++p)
        gone[model.rowIndexAt(p)] = model.isGone(p);
    const std::vector<bool> marked =
        marksByRules(model.results(), rules, liveRows(model.results(), gone), displayOrder(model), false)
            .marked;
    for (int p = 0; p < model.rowCount(); ++p) {
        if (inGroup(model.rowAt(p)))
            model.setMarkQuietly(p, marked[model.rowIndexAt(p)]);
    }
    model.notifyMarksChanged();
    return markedTotalsText(model);
}

QString MInvertMarksInGroups_Click(ResultModel& model)
{
    const ResultSet& set = model.results();
    // Group numbers run from 1 and index the groups directly.
    std::vector<bool> hasMark;
    for (const ResultRow& row : set.rows) {
        if (!inGroup(row))
            continue;
        if (hasMark.size() <= row.group)
            hasMark.resize(row.group + 1, false);
        if (row.marked)
            hasMark[row.group] = true;
    }
    for (int p = 0; p < model.rowCount(); ++p) {
        const ResultRow& row = model.rowAt(p);
        if (inGroup(row) && hasMark[row.group])
            model.setMarkQuietly(p, !row.marked);
    }
    model.notifyMarksChanged();
    return markedTotalsText(model);
}

std::optional<QString> MUnmarkGroup_Click(ResultModel& model, int current)
{
    if (current < 0 || current >= model.rowCount() || !inGroup(model.rowAt(current)))
        return std::nullopt;
    const std::uint32_t group = model.rowAt(current).group;
    for (int p = 0; p < model.rowCount(); ++p) {
        if (inGroup(model.rowAt(p)) && model.rowAt(p).group == group)
            model.setMarkQuietly(p, false);
    }
    model.notifyMarksChanged();
    return markedTotalsText(model);
}

} // namespace twh
