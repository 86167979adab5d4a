// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/resultview.h"

#include "platform/gui/twips.h"
#include "results/gui/markicons.h"
#include "results/gui/resultlistaccessible.h"
#include "results/gui/rowshadedelegate.h"
#include "results/resultmodel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

#include <algorithm>

namespace twh {

namespace {

constexpr int OpeningWidths[ShownColumnCount] = {5997, 1764, 3704, 1764, 1411, 7408};

} // namespace

ResultView::ResultView(QWidget* parent) : QTreeView(parent), m_shade(new RowShadeDelegate(this))
{
    ResultListAccessible::install();
    setItemDelegate(m_shade);
    setUniformRowHeights(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setIconSize(QSize(16, 16));
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    header()->setSortIndicatorShown(false);
    viewport()->setMouseTracking(true);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex&) { itemClicked(); });
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (m_model)
            m_model->ColumnClick(section);
    });
}

void ResultView::setModel(QAbstractItemModel* model)
{
    QTreeView::setModel(model);
    m_model = qobject_cast<ResultModel*>(model);
    if (!m_model)
        return;
    m_model->setMarkDecorations(resultMarkIcon(true), resultMarkIcon(false));
    m_model->setHeaderDecorations(headerSortIcon(HeaderIconAscending), headerSortIcon(HeaderIconDescending));
    m_model->setHardLinkDecoration(style()->standardIcon(QStyle::SP_FileLinkIcon));
    m_model->setReferenceDecoration(resultReferenceIcon());
    for (int c = 0; c < ResultColumnCount; ++c) {
        if (c < ShownColumnCount)
            setColumnWidth(c, twipsToPixels(OpeningWidths[c]));
        else
            setColumnHidden(c, true);
    }
}

void ResultView::installRowShading()
{
    m_shade->setShadingOn(true);
    viewport()->update();
}

void ResultView::removeRowShading()
{
    m_shade->setShadingOn(false);
    viewport()->update();
}

bool ResultView::rowShadingInstalled() const
{
    return m_shade->shadingOn();
}

int ResultView::currentPosition() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

PositionRanges ResultView::selectedPositions() const
{
    PositionRanges ranges;
    if (!selectionModel())
        return ranges;
    const QItemSelection selection = selectionModel()->selection();
    ranges.reserve(static_cast<std::size_t>(selection.size()));
    for (const QItemSelectionRange& range : selection)
        ranges.push_back({range.top(), range.bottom()});
    return ranges;
}

void ResultView::markSelected()
{
    if (m_model)
        emit marksChanged(MMarkingSelected_Click(*m_model, selectedPositions()));
}

void ResultView::unmarkSelected()
{
    if (m_model)
        emit marksChanged(mnuUnMarkSelected_Click(*m_model, selectedPositions()));
}

void ResultView::markOrUnmarkSelected()
{
    const int current = currentPosition();
    if (!m_model || current < 0)
        return;
    if (!m_model->isMarked(current))
        markSelected();
    else
        unmarkSelected();
}

int ResultView::openingWidthTwips(int column)
{
    return column >= 0 && column < ShownColumnCount ? OpeningWidths[column] : 0;
}

int ResultView::twipsToPixels(int twips) const
{
    return twh::twipsToPixels(twips, qreal(logicalDpiX()));
}

int ResultView::pixelsToTwips(qreal pixels) const
{
    return qRound(pixels * 1440.0 / qreal(logicalDpiX()));
}

void ResultView::storePointerX(const QPointF& position)
{
    m_pointerX = pixelsToTwips(position.x());
}

void ResultView::mousePressEvent(QMouseEvent* event)
{
    // A press is a pointer position too (a test or a touch screen may press where the pointer
    // never moved).
    storePointerX(event->position());
    QTreeView::mousePressEvent(event);
}

void ResultView::mouseMoveEvent(QMouseEvent* event)
{
    storePointerX(event->position());
    QTreeView::mouseMoveEvent(event);
}

void ResultView::itemClicked()
{
    const int current = currentPosition();
    if (!m_model || !pointerInMarkingZone() || current < 0)
        return;
    emit marksChanged(toggleMarkCommand(*m_model, current));
}

void ResultView::toggleMarkAt(int position)
{
    if (m_model && position >= 0 && position < m_model->rowCount())
        emit marksChanged(toggleMarkCommand(*m_model, position));
}

void ResultView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event); // a left click on a row comes through clicked()
    if (!m_model || m_model->rowCount() == 0)
        return;
    if (event->button() == Qt::RightButton) {
        emit contextMenuRequested(event->globalPosition().toPoint());
        return;
    }
    if (currentPosition() >= 0)
        emit previewRequested(currentPosition());
}

void ResultView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        runDoubleClickAction();
}

void ResultView::runDoubleClickAction()
{
    if (!m_model)
        return;
    if (!pointerInMarkingZone()) {
        if (m_model->rowCount() > 0 && currentPosition() >= 0)
            emit openRequested(currentPosition());
        return;
    }
    markOrUnmarkSelected();
}

// The Menu key and Shift+F10 open the context menu at the current row (its first cell's lower
// left corner, kept inside the viewport), as a right click would at the pointer.
void ResultView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        event->accept(); // the right button's release asks for the menu
        return;
    }
    openContextMenuAtCurrentRow();
    event->accept();
}

void ResultView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        openContextMenuAtCurrentRow();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ResultView::openContextMenuAtCurrentRow()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    QPoint at(0, 0);
    if (currentPosition() >= 0) {
        scrollTo(currentIndex());
        const QRect row = visualRect(m_model->index(currentPosition(), 0));
        at = QPoint(row.left() + row.height() / 2, row.bottom());
        at.setY(std::clamp(at.y(), 0, viewport()->height() - 1));
    }
    emit contextMenuRequested(viewport()->mapToGlobal(at));
}

void ResultView::keyReleaseEvent(QKeyEvent* event)
{
    QTreeView::keyReleaseEvent(event);
    if (event->isAutoRepeat() || !m_model)
        return;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_model->rowCount() > 0 && currentPosition() >= 0)
            emit previewRequested(currentPosition());
        break;
    case Qt::Key_Space:
        markOrUnmarkSelected();
        break;
    default:
        break;
    }
}

} // namespace twh
