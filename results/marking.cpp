// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/marking.h"

#include "results/keeprules.h"
#include "results/liverows.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace twh {

QString FormatSize(std::optional<double> size)
{
    const double bytes = size.value_or(0.0);
    if (!std::isfinite(bytes))
        return QCoreApplication::translate("twh::Marking", "0 Bytes");
    // "#0.00": Western digits, no grouping, the locale's decimal separator only (a locale with
    // its own digits, Arabic say, would otherwise write those).
    const auto scaled = [](double value, const char* unit) {
        QString text = QString::number(value, 'f', 2);
        text.replace(QLatin1Char('.'), QLocale().decimalPoint());
        return text + QLatin1String(unit);
    };
    if (bytes >= 1073741824.0)
        return scaled(bytes / 1024 / 1024 / 1024, " GB");
    if (bytes >= 1048576.0)
        return scaled(bytes / 1024 / 1024, " MB");
    if (bytes >= 1024.0)
        return scaled(bytes / 1024, " KB");
    return QString::number(static_cast<long long>(std::trunc(bytes))) +
           QCoreApplication::translate("twh::Marking", " Bytes");
}

QString markedTotalsText(const MarkedTotals& totals)
{
    QString text = QCoreApplication::translate("twh::Marking", "Total Files Marked ") +
                   QString::number(totals.count) + QCoreApplication::translate("twh::Marking", " Size ") +
                   FormatSize(totals.size);
    if (totals.freed && *totals.freed != totals.size)
        text += QCoreApplication::translate("twh::Marking", " (frees %1, hard links counted once)")
                    .arg(FormatSize(*totals.freed));
    return text;
}

namespace {

// The totals text of a command's walk, with what the marks would really free when the list
// has hard links (one more walk over the rows, only then).
QString totalsText(const ResultModel& model, MarkedTotals totals)
{
    const HardLinks& links = model.hardLinks();
    if (links.any()) {
        const ResultSet& set = model.results();
        std::vector<bool> marked(set.rows.size());
        for (std::size_t r = 0; r < marked.size(); ++r)
            marked[r] = set.rows[r].marked;
        totals.freed = static_cast<double>(links.freedBytes(set, marked));
    }
    return markedTotalsText(totals);
}

void add(MarkedTotals& totals, const ResultRow& row)
{
    ++totals.count;
    totals.size += static_cast<double>(row.size);
}

// The selected display positions as one flag per position; overlapping ranges are fine.
std::vector<bool> selectionFlags(const PositionRanges& selected, int rows)
{
    std::vector<bool> flags(static_cast<std::size_t>(rows), false);
    for (const PositionRange& range : selected) {
        const int first = std::max(range.first, 0);
        const int last = std::min(range.last, rows - 1);
        for (int p = first; p <= last; ++p)
            flags[static_cast<std::size_t>(p)] = true;
    }
    return flags;
}

QString setSelected(ResultModel& model, const PositionRanges& selected, bool marked)
{
    const int rows = model.rowCount();
    const std::vector<bool> flags = selectionFlags(selected, rows);
    MarkedTotals totals;
    for (int p = 0; p < rows; ++p) {
        if (flags[static_cast<std::size_t>(p)])
            model.setMarkQuietly(p, marked);
        const ResultRow& row = model.rowAt(p);
        if (row.marked)
            add(totals, row);
    }
    model.notifyMarksChanged();
    return totalsText(model, totals);
}

} // namespace

MarkedTotals countMarked(const ResultModel& model)
{
    MarkedTotals totals;
    for (const ResultRow& row : model.results().rows) {
        if (row.marked)
            add(totals, row);
    }
    return totals;
}

QString markedTotalsText(const ResultModel& model)
{
    return totalsText(model, countMarked(model));
}

QString toggleMarkCommand(ResultModel& model, int position)
{
    model.toggleMark(position);
    return markedTotalsText(model);
}

QString MNone_Click(ResultModel& model)
{
    const int rows = model.rowCount();
    for (int p = 0; p < rows; ++p)
        model.setMarkQuietly(p, false);
    model.notifyMarksChanged();
    return markedTotalsText(MarkedTotals{});
}

QString MMarkAll_Click(ResultModel& model)
{
    const int rows = model.rowCount();
    MarkedTotals totals;
    for (int p = 0; p < rows; ++p) {
        model.setMarkQuietly(p, true);
        if (model.isMarked(p))
            add(totals, model.rowAt(p));
    }
    model.notifyMarksChanged();
    return totalsText(model, totals);
}

QString MMarkingSelected_Click(ResultModel& model, const PositionRanges& selected)
{
    return setSelected(model, selected, true);
}

QString mnuUnMarkSelected_Click(ResultModel& model, const PositionRanges& selected)
{
    return setSelected(model, selected, false);
}

std::optional<QString> MMarkFolder_Click(ResultModel& model, int current)
{
    const int rows = model.rowCount();
    if (rows == 0 || current < 0 || current >= rows)
        return std::nullopt;
    const ResultSet& set = model.results();
    const std::uint32_t folder = model.rowAt(current).folder;
    const std::string path = set.folders->path(folder);
    MarkedTotals totals;
    for (int p = 0; p < rows; ++p) {
        const ResultRow& row = model.rowAt(p);
        if (row.folder == folder || set.folderOf(row) == path)
            model.setMarkQuietly(p, true);
        if (row.marked)
            add(totals, row);
    }
    model.notifyMarksChanged();
    return totalsText(model, totals);
}

QString MMarkAllDuplicates_Click(ResultModel& model)
{
    model.setSortState(ColTempGrpNo, SortOrder::Ascending, true);
    const int rows = model.rowCount();
    // The first live row of each group in the sorted list is kept (a group with a file of a
    // reference location keeps that file instead), through the rules' own marking.
    std::vector<std::uint32_t> order(static_cast<std::size_t>(rows));
    std::vector<bool> gone(model.results().rows.size(), false);
    for (int p = 0; p < rows; ++p) {
        order[static_cast<std::size_t>(p)] = model.rowIndexAt(p);
        gone[model.rowIndexAt(p)] = model.isGone(p);
    }
    const KeepChoice first{KeepRule::FirstInList, {}};
    const std::vector<bool> marked =
        marksByRules(model.results(), std::span(&first, 1), liveRows(model.results(), gone), order).marked;
    MarkedTotals totals;
    for (int p = 0; p < rows; ++p) {
        model.setMarkQuietly(p, marked[model.rowIndexAt(p)]);
        if (model.rowAt(p).marked)
            add(totals, model.rowAt(p));
    }
    model.notifyMarksChanged();
    return totalsText(model, totals);
}

MarkMenuItems markMenuItemsFor(Method method)
{
    MarkMenuItems items;
    if (method == Method::ZeroSize) {
        items.MMarkAll = true;
        items.MarkSep1 = items.MMarkingSelected = items.mnuUnMarkSelected = false;
        items.MarkSep2 = items.MMarkFolder = items.MMarkAllDuplicates = false;
    }
    return items;
}

} // namespace twh
