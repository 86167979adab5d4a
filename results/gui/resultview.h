// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "results/marking.h"

#include <QPoint>
#include <QTreeView>

namespace twh {

class ResultModel;
class RowShadeDelegate;

// The result list RLV: a QTreeView on a ResultModel with uniform row heights (a million rows
// paint in a tenth of a second; without it scrolling takes seconds per step), the hidden sort
// columns 6 to 8 and the list's own behaviour:
// - a header click sorts (ResultModel::ColumnClick) and the headers show the sort icons;
// - the pointer's x over the list is remembered in twips at every move (and press);
// - a left click on a row with pointer x at most 300 twips (the marking zone, where the mark
//   icon is drawn) toggles the current row's mark;
// - Space and a double click in the marking zone run "Mark Selected" when the current row is
//   unmarked, else "UnMark Selected", on every selected row;
// - a double click outside the zone asks to open the current row's file (openRequested);
// - a right button release over a list with rows asks for the context menu, and so do the Menu
//   key and Shift+F10 (at the current row); any other button
//   release, and the release of Up or Down, asks for the preview of the current row;
// - after every change of marks it made, marksChanged() carries the new totals text.
// The window connects the requests: the desktop open, the Action menu, the picture viewer
// (which it shows only while its viewer switch is on).
class ResultView : public QTreeView {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);

    // A ResultModel gets the mark and header icons, the hidden columns and the opening widths.
    void setModel(QAbstractItemModel* model) override;
    ResultModel* resultModel() const { return m_model; }

    // The row shading (see RowShadeDelegate): on when the rows are loaded, off when a scan
    // starts, at New Session and on closing.
    void installRowShading();
    void removeRowShading();
    bool rowShadingInstalled() const; // for the tests

    // Pointer x in twips from the list's left edge at the last pointer move; starts at 0.
    int pointerX() const { return m_pointerX; }
    static constexpr int MarkingZoneTwips = 300;

    // The current row's display position, -1 when there is none.
    int currentPosition() const;
    // The selected display positions.
    PositionRanges selectedPositions() const;

    bool pointerInMarkingZone() const { return m_pointerX <= MarkingZoneTwips; }

    // "Mark Selected" / "UnMark Selected" on the selected rows; emit marksChanged().
    void markSelected();
    void unmarkSelected();
    // "Mark Selected" when the current row is unmarked, else "UnMark Selected" (Space, and a
    // double click in the marking zone); nothing without a current row.
    void markOrUnmarkSelected();
    // The double-click action: outside the marking zone (by the remembered pointer x)
    // openRequested() for the current row of a list with rows; inside it
    // markOrUnmarkSelected(). "Open File" from the menus is the same action.
    void runDoubleClickAction();
    // Marks or unmarks the row at `position` alone, as a click in its marking zone does (a
    // screen reader's toggle action).
    void toggleMarkAt(int position);

    // Column widths when the list opens, in twips, for the six shown columns (0 for the hidden
    // ones): the one table of them, which the main window scales by its own layout dpi.
    static int openingWidthTwips(int column);
    // Twips and pixels at this widget's logical dpi (15 twips a pixel at 96 dpi).
    int twipsToPixels(int twips) const;
    int pixelsToTwips(qreal pixels) const;

signals:
    void marksChanged(const QString& totalsText);
    void openRequested(int position);
    void previewRequested(int position);
    void contextMenuRequested(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void itemClicked();
    void openContextMenuAtCurrentRow();
    void storePointerX(const QPointF& position);

    ResultModel* m_model = nullptr;
    RowShadeDelegate* m_shade = nullptr;
    int m_pointerX = 0;
};

} // namespace twh
