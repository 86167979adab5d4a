// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/markicons.h"

#include "engine/resultrows.h"
#include "results/resultmodel.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace twh {

namespace {

// Draws at `scale` device pixels per unit on a transparent pixmap of w x h units.
template <class Draw> QPixmap drawn(int w, int h, qreal scale, Draw draw)
{
    QPixmap pixmap(qRound(w * scale), qRound(h * scale));
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.scale(scale, scale);
        draw(painter);
    }
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

void drawMark(QPainter& painter, bool marked)
{
    // A 12x12 box whose 1-pixel border lies on whole pixels (2..13), so it stays crisp at 16x16.
    const QRectF box(2.5, 2.5, 11, 11);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (marked) {
        painter.setPen(QPen(QColor(0x1d, 0x5e, 0x20), 1));
        painter.setBrush(QColor(0x2e, 0x8b, 0x32));
        painter.drawRoundedRect(box, 1.5, 1.5);
        QPainterPath check;
        check.moveTo(4.8, 8.2);
        check.lineTo(7.0, 10.5);
        check.lineTo(11.3, 5.2);
        painter.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(check);
    } else {
        painter.setPen(QPen(QColor(0x7a, 0x7a, 0x7a), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 1.5, 1.5);
    }
}

void drawPadlock(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The shackle, then the body over its ends.
    painter.setPen(QPen(QColor(0x5a, 0x5a, 0x5a), 1.6));
    painter.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(5.3, 8);
    shackle.lineTo(5.3, 5.6);
    shackle.arcTo(QRectF(5.3, 2.6, 5.4, 5.4), 180, -180);
    shackle.lineTo(10.7, 8);
    painter.drawPath(shackle);
    painter.setPen(QPen(QColor(0x7a, 0x5a, 0x10), 1));
    painter.setBrush(QColor(0xe0, 0xb0, 0x30));
    painter.drawRoundedRect(QRectF(3.5, 7.5, 9, 6), 1.2, 1.2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x7a, 0x5a, 0x10));
    painter.drawEllipse(QPointF(8, 10.3), 1.1, 1.1);
}

void drawTriangle(QPainter& painter, bool up)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x50, 0x50, 0x50));
    const QPolygonF triangle = up ? QPolygonF({QPointF(6, 1.5), QPointF(11, 8.5), QPointF(1, 8.5)})
                                  : QPolygonF({QPointF(1, 1.5), QPointF(11, 1.5), QPointF(6, 8.5)});
    painter.drawPolygon(triangle);
}

} // namespace

QIcon resultMarkIcon(bool marked)
{
    QIcon result;
    for (const qreal scale : {1.0, 2.0}) {
        const QPixmap pixmap = drawn(16, 16, scale, [marked](QPainter& p) { drawMark(p, marked); });
        result.addPixmap(pixmap, QIcon::Normal);
        // The same picture on a selected row: a style would tint it with the highlight colour,
        // and the empty box would no longer read as unmarked.
        result.addPixmap(pixmap, QIcon::Selected);
    }
    return result;
}

QIcon resultReferenceIcon()
{
    QIcon result;
    for (const qreal scale : {1.0, 2.0}) {
        const QPixmap pixmap = drawn(16, 16, scale, [](QPainter& p) { drawPadlock(p); });
        result.addPixmap(pixmap, QIcon::Normal);
        result.addPixmap(pixmap, QIcon::Selected);
    }
    return result;
}

QIcon headerSortIcon(int icon)
{
    if (icon != HeaderIconAscending && icon != HeaderIconDescending)
        return QIcon();
    const bool up = icon == HeaderIconAscending;
    QIcon result;
    for (const qreal scale : {1.0, 2.0})
        result.addPixmap(drawn(12, 10, scale, [up](QPainter& p) { drawTriangle(p, up); }));
    return result;
}

} // namespace twh
