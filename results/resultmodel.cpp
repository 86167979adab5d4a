// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/resultmodel.h"

#include "results/groupshades.h"
#include "results/resultmodelsort.h"

#include <QStringList>

#include <numeric>

namespace twh {

ResultModel::ResultModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultModel::setResults(ResultSet results)
{
    beginResetModel();
    m_results = std::move(results);
    m_links = HardLinks(m_results);
    m_shades = groupShades(m_results);
    m_gone.clear();
    m_order.resize(m_results.rows.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    for (auto& ranks : m_ranks)
        ranks = {};
    m_sorted = false;
    m_headerIcons.fill(HeaderIconNone);
    endResetModel();
    emitHeaderIconsChanged();
}

void ResultModel::clear()
{
    setResults(ResultSet{});
}

std::int16_t ResultModel::rowShadeAt(int position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= m_shades.size())
        return 0;
    return m_shades[static_cast<std::size_t>(position)];
}

void ResultModel::setRowName(int position, std::string name, const std::optional<FileStamp>& stamp)
{
    if (position < 0 || position >= rowCount())
        return;
    ResultRow& row = m_results.rows[m_order[static_cast<std::size_t>(position)]];
    row.name = std::move(name);
    if (stamp)
        row.stamp = *stamp;
    m_ranks[ColName] = {};
    const QModelIndex cell = index(position, ColName);
    emit dataChanged(cell, cell);
}

void ResultModel::setMark(int position, bool marked)
{
    if (position < 0 || position >= rowCount())
        return;
    setMarkQuietly(position, marked);
    const QModelIndex cell = index(position, ColName);
    emit dataChanged(cell, cell, {Qt::DecorationRole, MarkedRole});
}

void ResultModel::toggleMark(int position)
{
    if (position < 0 || position >= rowCount())
        return;
    setMark(position, !isMarked(position));
}

void ResultModel::setGone(const std::vector<std::uint32_t>& rows)
{
    if (rows.empty())
        return;
    m_gone.resize(m_results.rows.size(), false);
    for (const std::uint32_t row : rows) {
        if (row >= m_results.rows.size())
            continue;
        m_gone[row] = true;
        m_results.rows[row].marked = false;
    }
    // The greyed rows are spread over the list; one change of every cell is cheaper than one
    // signal per row for the view.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::DecorationRole, MarkedRole, GoneRole});
}

void ResultModel::updateStamps(const std::vector<std::pair<std::uint32_t, FileStamp>>& stamps,
                               const std::vector<std::uint32_t>& unmark)
{
    if (stamps.empty() && unmark.empty())
        return;
    // The shown date follows the file as it is now: a hard link has the kept file's times.
    for (const auto& [row, stamp] : stamps)
        if (row < m_results.rows.size()) {
            ResultRow& r = m_results.rows[row];
            r.stamp = stamp;
            if (stamp.known() && r.hasTime)
                r.mtime = stamp.mtimeSeconds();
        }
    for (const std::uint32_t row : unmark)
        if (row < m_results.rows.size())
            m_results.rows[row].marked = false;
    m_links = HardLinks(m_results);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::DisplayRole, Qt::DecorationRole, Qt::ToolTipRole, MarkedRole});
}

void ResultModel::notifyMarksChanged()
{
    if (rowCount() == 0)
        return;
    emit dataChanged(index(0, ColName), index(rowCount() - 1, ColName), {Qt::DecorationRole, MarkedRole});
}

void ResultModel::setSortState(int key, SortOrder order, bool sorted)
{
    if (key < 0 || key >= ResultColumnCount)
        return;
    m_sortKey = key;
    m_sortOrder = order;
    m_sorted = sorted;
    if (m_sorted)
        sortRows();
}

int ResultModel::headerIcon(int column) const
{
    return column >= 0 && column < ShownColumnCount ? m_headerIcons[static_cast<std::size_t>(column)]
                                                    : HeaderIconNone;
}

void ResultModel::emitHeaderIconsChanged()
{
    emit headerDataChanged(Qt::Horizontal, 0, ShownColumnCount - 1);
}

void ResultModel::ColumnClick(int column)
{
    if (column < 0 || column >= ShownColumnCount)
        return;
    m_headerIcons.fill(HeaderIconNone);
    if (column == ColGroup) {
        // The order does not toggle and the switch stays: with sorting off the rows keep their
        // current order (right after a scan, loading order, which is group order).
        m_headerIcons[ColGroup] = HeaderIconDescending;
        emitHeaderIconsChanged();
        setSortState(ColTempGrpNo, SortOrder::Ascending, m_sorted);
        return;
    }
    static constexpr int keyOf[ShownColumnCount] = {ColName,    ColTempSize,  ColTempDate,
                                                    ColVersion, ColTempGrpNo, ColPath};
    const int key = keyOf[column];
    SortOrder order;
    if (m_sortOrder == SortOrder::Ascending) {
        order = SortOrder::Descending;
        m_headerIcons[static_cast<std::size_t>(column)] = HeaderIconDescending;
    } else {
        order = SortOrder::Ascending;
        m_headerIcons[static_cast<std::size_t>(column)] = HeaderIconAscending;
    }
    emitHeaderIconsChanged();
    setSortState(key, order, true);
}

const std::vector<std::uint32_t>& ResultModel::ranksOf(int column)
{
    std::vector<std::uint32_t>& ranks = m_ranks[static_cast<std::size_t>(column)];
    if (ranks.size() != m_results.rows.size())
        ranks = columnRanks(m_results, column);
    return ranks;
}

void ResultModel::sortRows()
{
    if (m_order.size() < 2)
        return;
    const std::vector<std::uint32_t>& ranks = ranksOf(m_sortKey);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<std::uint32_t> before = m_order;
    stableSortByRank(m_order, ranks, m_sortOrder == SortOrder::Descending);

    // Selection and the current row follow their rows, as in the list control.
    const QModelIndexList from = persistentIndexList();
    if (!from.isEmpty()) {
        std::vector<std::uint32_t> positionOf(m_order.size());
        for (std::size_t p = 0; p < m_order.size(); ++p)
            positionOf[m_order[p]] = static_cast<std::uint32_t>(p);
        QModelIndexList to;
        to.reserve(from.size());
        for (const QModelIndex& old : from) {
            const std::uint32_t row = before[static_cast<std::size_t>(old.row())];
            to.append(index(static_cast<int>(positionOf[row]), old.column()));
        }
        changePersistentIndexList(from, to);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ResultModel::setMarkDecorations(QVariant marked, QVariant unmarked)
{
    m_markedDecoration = std::move(marked);
    m_unmarkedDecoration = std::move(unmarked);
    notifyMarksChanged();
}

void ResultModel::setHeaderDecorations(QVariant ascending, QVariant descending)
{
    m_ascendingDecoration = std::move(ascending);
    m_descendingDecoration = std::move(descending);
    emitHeaderIconsChanged();
}

int ResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_order.size());
}

int ResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ResultColumnCount;
}

QVariant ResultModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return screenCellText(m_results, rowAt(index.row()), index.column(), m_locale);
    case Qt::DecorationRole:
        if (index.column() == ColSize && m_links.any() && m_links.linked(rowIndexAt(index.row())))
            return m_hardLinkDecoration;
        if (index.column() != ColName)
            return QVariant();
        if (rowAt(index.row()).reference && m_referenceDecoration.isValid())
            return m_referenceDecoration;
        return isMarked(index.row()) ? m_markedDecoration : m_unmarkedDecoration;
    case Qt::ToolTipRole: {
        const bool linked = m_links.any() && m_links.linked(rowIndexAt(index.row()));
        if (!rowAt(index.row()).reference)
            return linked ? QVariant(hardLinkToolTip(index.row())) : QVariant();
        return linked ? referenceToolTip() + QLatin1Char('\n') + hardLinkToolTip(index.row())
                      : referenceToolTip();
    }
    case Qt::AccessibleDescriptionRole:
        return accessibleDescription(index.row());
    case MarkedRole:
        return isMarked(index.row());
    case RowShadeRole:
        return int(rowShadeAt(index.row()));
    case GoneRole:
        return isGone(index.row());
    default:
        return QVariant();
    }
}

void ResultModel::setHardLinkDecoration(QVariant linked)
{
    m_hardLinkDecoration = std::move(linked);
}

void ResultModel::setReferenceDecoration(QVariant reference)
{
    m_referenceDecoration = std::move(reference);
}

void ResultModel::setLocale(const QLocale& locale)
{
    m_locale = locale;
    if (rowCount() > 0)
        emit dataChanged(index(0, ColModified), index(rowCount() - 1, ColModified), {Qt::DisplayRole});
}

QString ResultModel::accessibleDescription(int position) const
{
    QStringList states;
    if (rowAt(position).reference)
        states << tr("Reference file, never marked or changed");
    if (isGone(position))
        states << tr("File no longer there");
    if (m_links.any() && m_links.linked(rowIndexAt(position)))
        states << tr("Hard link: another name of a file in the list");
    return states.join(QStringLiteral("; "));
}

QString ResultModel::referenceToolTip()
{
    return tr("In a reference location: never marked or changed");
}

QString ResultModel::hardLinkToolTip(int position) const
{
    // A file may have thousands of names; the tip names the first few.
    constexpr std::size_t shown = 10;
    const std::vector<std::uint32_t> others = m_links.otherNames(rowIndexAt(position));
    QString tip = tr("Hard link: the same file as");
    for (std::size_t i = 0; i < others.size() && i < shown; ++i)
        tip += QLatin1Char('\n') + QString::fromUtf8(m_results.fullPath(m_results.rows[others[i]]));
    if (others.size() > shown)
        tip += QLatin1Char('\n') + tr("and %n more", nullptr, static_cast<int>(others.size() - shown));
    return tip;
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (section == ColVersion && m_results.similarPictures)
            return tr("Picture");
        return tr(resultColumnHeader(section).toUtf8().constData());
    case HeaderIconRole:
        return headerIcon(section);
    case Qt::DecorationRole:
        switch (headerIcon(section)) {
        case HeaderIconAscending:
            return m_ascendingDecoration;
        case HeaderIconDescending:
            return m_descendingDecoration;
        default:
            return QVariant();
        }
    default:
        return QVariant();
    }
}

} // namespace twh
