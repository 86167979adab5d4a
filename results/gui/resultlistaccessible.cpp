// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/resultlistaccessible.h"

#include "results/gui/resultview.h"
#include "results/resultmodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QWindow>

#include <algorithm>

namespace twh {

namespace {

// One cell of the result list, or one header cell (position -1), by display position and
// model column.
class ResultCellAccessible : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface {
public:
    ResultCellAccessible(ResultView* view, int position, int column)
        : m_view(view), m_position(position), m_column(column)
    {
    }

    bool isValid() const override
    {
        const ResultModel* model = m_view ? m_view->resultModel() : nullptr;
        return model && m_position < model->rowCount() && m_column < model->columnCount() &&
               !m_view->isColumnHidden(m_column);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QAccessible::Role role() const override
    {
        return header() ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const ResultModel& model = *m_view->resultModel();
        if (header())
            return t == QAccessible::Name ? model.headerData(m_column, Qt::Horizontal).toString() : QString();
        const QModelIndex index = model.index(m_position, m_column);
        switch (t) {
        case QAccessible::Name:
            return index.data(Qt::DisplayRole).toString();
        case QAccessible::Description:
            return index.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (header()) {
            const QHeaderView* h = m_view->header();
            const QRect r(h->sectionViewportPosition(m_column), 0, h->sectionSize(m_column), h->height());
            return QRect(h->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QRect r = m_view->visualRect(m_view->resultModel()->index(m_position, m_column));
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (!header() && !m_view->viewport()->rect().intersects(
                             m_view->visualRect(m_view->resultModel()->index(m_position, m_column))))
            s.invisible = true;
        if (header())
            return s;
        const ResultModel& model = *m_view->resultModel();
        s.selectable = true;
        s.extSelectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = m_view->currentPosition() == m_position;
        if (markable()) {
            s.checkable = true;
            s.checked = model.isMarked(m_position);
        }
        if (model.isGone(m_position))
            s.disabled = true;
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && !header())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QAccessibleInterface* list = parent();
        auto* table = list ? list->tableInterface() : nullptr;
        if (!table || header())
            return {};
        return {static_cast<ResultListAccessible*>(list)->child(columnIndex())};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override
    {
        QAccessibleInterface* list = parent();
        if (!list || !list->tableInterface())
            return -1;
        const std::vector<int> shown = static_cast<ResultListAccessible*>(list)->shownColumns();
        const auto at = std::find(shown.begin(), shown.end(), m_column);
        return at == shown.end() ? -1 : int(at - shown.begin());
    }
    int rowIndex() const override { return m_position; }
    bool isSelected() const override
    {
        return !header() && isValid() && m_view->selectionModel() &&
               m_view->selectionModel()->isRowSelected(m_position, QModelIndex());
    }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: a markable row's cell toggles the row's mark.
    QStringList actionNames() const override
    {
        return markable() ? QStringList{toggleAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && markable())
            m_view->toggleMarkAt(m_position);
    }
    QStringList keyBindingsForAction(const QString& /*name*/) const override { return {}; }

    int position() const { return m_position; }
    int column() const { return m_column; }

private:
    bool header() const { return m_position < 0; }
    bool markable() const
    {
        if (header() || !isValid())
            return false;
        const ResultModel& model = *m_view->resultModel();
        return !model.isGone(m_position) && !model.rowAt(m_position).reference;
    }

    QPointer<ResultView> m_view;
    int m_position;
    int m_column;
};

QAccessibleInterface* resultListFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("twh::ResultView") && object && object->isWidgetType())
        return new ResultListAccessible(static_cast<ResultView*>(object));
    return nullptr;
}

} // namespace

ResultListAccessible::ResultListAccessible(ResultView* view) : QAccessibleWidget(view, QAccessible::Table) {}

ResultListAccessible::~ResultListAccessible()
{
    forgetCells();
}

void ResultListAccessible::install()
{
    static const bool installed = (QAccessible::installFactory(resultListFactory), true);
    (void)installed;
}

ResultView* ResultListAccessible::resultView() const
{
    return static_cast<ResultView*>(widget());
}

void* ResultListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

std::vector<int> ResultListAccessible::shownColumns() const
{
    std::vector<int> shown;
    const ResultView* view = resultView();
    if (!view || !view->model())
        return shown;
    const QHeaderView* h = view->header();
    for (int visual = 0; visual < h->count(); ++visual) {
        const int logical = h->logicalIndex(visual);
        if (logical >= 0 && !view->isColumnHidden(logical))
            shown.push_back(logical);
    }
    return shown;
}

int ResultListAccessible::columnCount() const
{
    return int(shownColumns().size());
}

int ResultListAccessible::rowCount() const
{
    const ResultView* view = resultView();
    return view && view->model() ? view->model()->rowCount() : 0;
}

int ResultListAccessible::childCount() const
{
    return (rowCount() + 1) * columnCount();
}

QAccessibleInterface* ResultListAccessible::cell(int position, int column) const
{
    const std::vector<int> shown = shownColumns();
    if (column < 0 || column >= int(shown.size()) || position < -1 || position >= rowCount())
        return nullptr;
    const std::pair<int, int> key(position, shown[static_cast<std::size_t>(column)]);
    const auto found = m_cells.find(key);
    if (found != m_cells.end())
        return QAccessible::accessibleInterface(found->second);
    auto* made = new ResultCellAccessible(resultView(), key.first, key.second);
    m_cells[key] = QAccessible::registerAccessibleInterface(made);
    return made;
}

QAccessibleInterface* ResultListAccessible::child(int index) const
{
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    return cell(index / columns - 1, index % columns);
}

QAccessibleInterface* ResultListAccessible::cellAt(int row, int column) const
{
    return row >= 0 ? cell(row, column) : nullptr;
}

int ResultListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const QAccessibleTableCellInterface* c =
        child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
    if (!c || child->parent() == nullptr || child->parent()->object() != object())
        return -1;
    const int row = child->role() == QAccessible::ColumnHeader ? -1 : c->rowIndex();
    return (row + 1) * columnCount() + c->columnIndex();
}

QAccessibleInterface* ResultListAccessible::childAt(int x, int y) const
{
    const ResultView* view = resultView();
    if (!view)
        return nullptr;
    const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(QPoint(x, y)));
    if (!index.isValid())
        return nullptr;
    const std::vector<int> shown = shownColumns();
    const auto at = std::find(shown.begin(), shown.end(), index.column());
    return at == shown.end() ? nullptr : cell(index.row(), int(at - shown.begin()));
}

QAccessibleInterface* ResultListAccessible::focusChild() const
{
    const ResultView* view = resultView();
    const std::vector<int> shown = shownColumns();
    if (!view || shown.empty() || view->currentPosition() < 0)
        return nullptr;
    return cell(view->currentPosition(), 0);
}

int ResultListAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

int ResultListAccessible::selectedCellCount() const
{
    return selectedRowCount() * columnCount();
}

QString ResultListAccessible::columnDescription(int column) const
{
    const std::vector<int> shown = shownColumns();
    if (column < 0 || column >= int(shown.size()))
        return {};
    return resultView()
        ->model()
        ->headerData(shown[static_cast<std::size_t>(column)], Qt::Horizontal)
        .toString();
}

QList<QAccessibleInterface*> ResultListAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const int columns = columnCount();
    for (int row : selectedRows())
        for (int c = 0; c < columns; ++c)
            cells.append(cell(row, c));
    return cells;
}

QList<int> ResultListAccessible::selectedRows() const
{
    QList<int> rows;
    const ResultView* view = resultView();
    if (!view || !view->selectionModel())
        return rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool ResultListAccessible::isRowSelected(int row) const
{
    const ResultView* view = resultView();
    return view && view->selectionModel() && view->selectionModel()->isRowSelected(row, QModelIndex());
}

bool ResultListAccessible::selectRow(int row)
{
    ResultView* view = resultView();
    if (!view || !view->selectionModel() || row < 0 || row >= rowCount())
        return false;
    view->selectionModel()->select(view->model()->index(row, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

bool ResultListAccessible::unselectRow(int row)
{
    ResultView* view = resultView();
    if (!view || !view->selectionModel() || row < 0 || row >= rowCount())
        return false;
    view->selectionModel()->select(view->model()->index(row, 0),
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

// The cells are kept by position: after any change of rows or columns they stand elsewhere.
void ResultListAccessible::modelChange(QAccessibleTableModelChangeEvent* /*event*/)
{
    forgetCells();
}

void ResultListAccessible::forgetCells()
{
    for (const auto& [key, id] : m_cells)
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

} // namespace twh
