#pragma once

#include "engine/resultrows.h"

#include <QAbstractTableModel>

#include <vector>

namespace twh {

// The result list's model: the rows of the last scan, shown in display order. The view is a
// QTreeView with uniform row heights, so a million rows cost no widget each.
class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultModel(QObject* parent = nullptr);

    // Replaces every row (a new scan, New Session); display order becomes loading order.
    void setResults(ResultSet results);
    void clear();

    const ResultSet& results() const { return m_results; }
    // The row shown at display position `position` (0-based).
    const ResultRow& rowAt(int position) const { return m_results.rows[m_order[static_cast<std::size_t>(position)]]; }

    // Gives the row at display position `position` a new file name (bytes), as after a rename;
    // the row's other columns stay as they are.
    void setRowName(int position, std::string name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ResultSet m_results;
    std::vector<std::uint32_t> m_order; // display position -> index into m_results.rows
};

} // namespace twh
