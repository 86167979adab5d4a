// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The marking commands of the Mark menu (Action > Mark, and the toolbar's Mark button), the
// marked totals of status panel 1 and FormatSize.
//
// How the main window uses this: each menu item's handler runs the command of the same name on
// the result model, with the view's selected display positions or current row where the command
// needs them, and writes the returned text into status panel 1:
//   MNone              -> MNone_Click(model)
//   MMarkAll           -> MMarkAll_Click(model)
//   MMarkingSelected   -> MMarkingSelected_Click(model, selected)   (also Space, double click)
//   mnuUnMarkSelected  -> mnuUnMarkSelected_Click(model, selected)  (also Space, double click)
//   MMarkFolder        -> MMarkFolder_Click(model, current)         (nothing on an empty list)
//   MMarkAllDuplicates -> MMarkAllDuplicates_Click(model)
// Every command walks the rows once and changes the marks in that walk, with one model
// notification and one status text at the end: O(n) for n rows. "Mark All Duplicates" first
// sorts the list by group number (a counting sort, O(n) once the group order is known).

#include "engine/searchoptions.h"
#include "results/resultmodel.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace twh {

// Display positions first to last (inclusive), as a view's selection gives them.
struct PositionRange {
    int first = 0;
    int last = -1;
};
using PositionRanges = std::vector<PositionRange>;

// A byte count as " Bytes", " KB", " MB" or " GB" text: from 1024 on, divided by 1024 per step
// and written with two decimals and the decimal separator of the default locale (QLocale()),
// without digit grouping: 1048575 gives "1024.00 KB", 1048576 "1.00 MB". Below 1024 the integer part and
// " Bytes". An empty size (nullopt), or one that cannot be formatted, gives "0 Bytes".
QString FormatSize(std::optional<double> size);

// The marked totals: how many rows are marked and their sizes summed. When some marked rows
// are hard links, `freed` is what deleting them would really free (each file once, nothing
// for a file that keeps an unmarked name); it stays empty for a list without hard links.
struct MarkedTotals {
    std::int64_t count = 0;
    double size = 0;
    std::optional<double> freed;
};

// "Total Files Marked " + count + " Size " + FormatSize(size), and, only when `freed` differs
// from the size, " (frees " + FormatSize(freed) + ", hard links counted once)".
QString markedTotalsText(const MarkedTotals& totals);
// The totals of the rows marked now, as text: the refresh after a mark changed.
MarkedTotals countMarked(const ResultModel& model);
QString markedTotalsText(const ResultModel& model);

// Item click in the marking zone: toggles the mark of display position `position`, returns
// the new totals text.
QString toggleMarkCommand(ResultModel& model, int position);

QString MNone_Click(ResultModel& model);
QString MMarkAll_Click(ResultModel& model);
QString MMarkingSelected_Click(ResultModel& model, const PositionRanges& selected);
QString mnuUnMarkSelected_Click(ResultModel& model, const PositionRanges& selected);
// Marks every row whose folder is exactly the current row's folder (bytes compared, letter
// case counts, sub-folders are other folders). Nothing, and no text, on an empty list or
// without a current row (`current` -1).
std::optional<QString> MMarkFolder_Click(ResultModel& model, int current);
// Sorts by group number ("TempGrpNo", ascending, sorting on; the header icons stay) and marks
// every row but the first of each group; marks elsewhere are cleared. A group that holds a file
// of a reference location keeps that one instead: its first row is marked too.
QString MMarkAllDuplicates_Click(ResultModel& model);

// Which items of the Mark menu the last search method offers: after "Zero Size Files" "None"
// and "Mark All"; after the other methods every item but "Mark All".
struct MarkMenuItems {
    bool MNone = true;
    bool MMarkAll = false;
    bool MarkSep1 = true;
    bool MMarkingSelected = true;
    bool mnuUnMarkSelected = true;
    bool MarkSep2 = true;
    bool MMarkFolder = true;
    bool MMarkAllDuplicates = true;
};
MarkMenuItems markMenuItemsFor(Method method);

} // namespace twh
