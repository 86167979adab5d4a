// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The marking commands that work group by group, after the Mark menu's own:
//   "Mark by Rule..."         -> MMarkByRule_Click(model, choice)
//   "Invert Marks in Groups"  -> MInvertMarksInGroups_Click(model)
//   "Unmark Group"            -> MUnmarkGroup_Click(model, current)
// Each returns the marked-totals text for status panel 1, like the other marking commands,
// and costs O(n) for n rows with one model notification. Rows of the zero-size listing belong
// to no group and are left as they are.

#include "results/keeprules.h"
#include "results/resultmodel.h"

#include <QString>

#include <optional>

namespace twh {

// In every group, marks all members but the one the rule keeps, and unmarks that one. The
// list order for ties is the display order.
QString MMarkByRule_Click(ResultModel& model, const KeepChoice& choice);

// In every group that has a marked member, marked members become unmarked and the others
// marked. A group without marks stays unmarked: inverting it would mark every copy.
QString MInvertMarksInGroups_Click(ResultModel& model);

// Unmarks every member of the current row's group. Nothing, and no text, on an empty list,
// without a current row (`current` -1) or on a zero-size row.
std::optional<QString> MUnmarkGroup_Click(ResultModel& model, int current);

} // namespace twh
