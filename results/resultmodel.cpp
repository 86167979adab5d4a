#include "results/resultmodel.h"

#include <numeric>

namespace twh {

ResultModel::ResultModel(QObject* parent) : QAbstractTableModel(parent) {}

void ResultModel::setResults(ResultSet results)
{
    beginResetModel();
    m_results = std::move(results);
    m_order.resize(m_results.rows.size());
    std::iota(m_order.begin(), m_order.end(), 0u);
    endResetModel();
}

void ResultModel::clear()
{
    setResults(ResultSet{});
}

void ResultModel::setRowName(int position, std::string name)
{
    if (position < 0 || position >= rowCount())
        return;
    m_results.rows[m_order[static_cast<std::size_t>(position)]].name = std::move(name);
    const QModelIndex cell = index(position, ColName);
    emit dataChanged(cell, cell);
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
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return cellText(m_results, rowAt(index.row()), index.column());
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    return resultColumnHeader(section);
}

} // namespace twh
