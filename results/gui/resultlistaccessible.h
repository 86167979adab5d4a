// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <map>
#include <utility>
#include <vector>

namespace twh {

class ResultView;

// What a screen reader sees of the result list: a table of the shown columns only (the hidden
// sort columns are left out), a header row first, then one row of cells per result row. Every
// cell of a row that can be marked is checkable, checked while the row is marked, with a
// toggle action that marks or unmarks it; a gone row's cells are disabled; the cell's
// description says whether the row is a reference file, gone or a hard link (the model's
// Qt::AccessibleDescriptionRole). Qt's own tree interface would expose every model column and no
// mark.
//
// Cells are made when asked for and kept by (position, column) until the list's rows or columns
// change; a cell reads the model each time, so it never shows a stale text.
class ResultListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ResultListAccessible(ResultView* view);
    ~ResultListAccessible() override;
    ResultListAccessible(const ResultListAccessible&) = delete;
    ResultListAccessible& operator=(const ResultListAccessible&) = delete;

    // Makes Qt's accessibility ask this class for every ResultView (once per program).
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int /*row*/) const override { return {}; }
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int /*column*/) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int /*column*/) override { return false; }
    bool unselectRow(int row) override;
    bool unselectColumn(int /*column*/) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    // The model columns shown, in the order they are shown.
    std::vector<int> shownColumns() const;
    ResultView* resultView() const;

private:
    // The cell at display position `position` (-1: the header) and shown column `column`.
    QAccessibleInterface* cell(int position, int column) const;
    void forgetCells();

    mutable std::map<std::pair<int, int>, QAccessible::Id> m_cells;
};

} // namespace twh
