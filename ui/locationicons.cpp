// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/locationicons.h"

#include "engine/searchoptions.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace twh {

namespace {

// Draws `paint` on a 16-unit square canvas at 16, 32 and 48 pixels (device pixel ratios 1 to 3).
QIcon drawIcon(const std::function<void(QPainter&)>& paint)
{
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        paint(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void drawFolder(QPainter& p, const QColor& fill, const QColor& line)
{
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 12.5);
    back.lineTo(1.5, 12.5);
    back.closeSubpath();
    p.setPen(QPen(line, 1));
    p.setBrush(fill.darker(115));
    p.drawPath(back);
    p.setBrush(fill);
    p.drawRect(QRectF(1.5, 6.5, 12, 6));
}

void drawOpenFolder(QPainter& p)
{
    const QColor line(0x9a, 0x6f, 0x10);
    QPainterPath back;
    back.moveTo(1.5, 2.5);
    back.lineTo(5.5, 2.5);
    back.lineTo(7, 4);
    back.lineTo(12.5, 4);
    back.lineTo(12.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.setPen(QPen(line, 1));
    p.setBrush(QColor(0xe0, 0xa8, 0x28));
    p.drawPath(back);
    QPainterPath front;
    front.moveTo(3.5, 7.5);
    front.lineTo(15.5, 7.5);
    front.lineTo(13, 13.5);
    front.lineTo(1.5, 13.5);
    front.closeSubpath();
    p.setBrush(QColor(0xf8, 0xd0, 0x50));
    p.drawPath(front);
}

// A plain glyph in `fill` with a light rim: the fill stands out on a light button and the rim on
// a dark one, each by more than 3:1.
void drawGlyph(QPainter& p, const QPainterPath& glyph, const QColor& fill)
{
    p.setPen(QPen(QColor(0xf4, 0xf4, 0xf2), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyph);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(glyph);
}

} // namespace

QIcon LocationIcons::location(LocationKind kind)
{
    switch (kind) {
    case LocationKind::Excluded:
        return excludedFolder();
    case LocationKind::Reference:
        return referenceFolder();
    case LocationKind::Searched:
        break;
    }
    return searchedFolder();
}

QIcon LocationIcons::searchedFolder()
{
    return drawIcon([](QPainter& p) {
        drawFolder(p, QColor(0xf6, 0xc8, 0x45), QColor(0x9a, 0x6f, 0x10));
        // magnifying glass, bottom right
        p.setPen(QPen(QColor(0x1d, 0x4e, 0x9e), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(QColor(0xd8, 0xec, 0xff));
        p.drawEllipse(QPointF(10.5, 9.5), 2.6, 2.6);
        p.setPen(QPen(QColor(0x1d, 0x4e, 0x9e), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12.5, 11.5), QPointF(14.8, 13.8));
    });
}

QIcon LocationIcons::excludedFolder()
{
    return drawIcon([](QPainter& p) {
        drawFolder(p, QColor(0xc8, 0xc4, 0xb8), QColor(0x70, 0x6c, 0x64));
        // no-entry sign, bottom right
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        p.drawEllipse(QPointF(11, 10.8), 4.4, 4.4);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.2, 10, 5.6, 1.6));
    });
}

QIcon LocationIcons::referenceFolder()
{
    return drawIcon([](QPainter& p) {
        drawFolder(p, QColor(0x9c, 0xc4, 0xe8), QColor(0x2c, 0x5a, 0x8a));
        // padlock, bottom right
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.4));
        p.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        shackle.moveTo(9.2, 10);
        shackle.lineTo(9.2, 8.2);
        shackle.arcTo(QRectF(9.2, 6.2, 4, 4), 180, -180);
        shackle.lineTo(13.2, 10);
        p.drawPath(shackle);
        p.setPen(QPen(QColor(0x7a, 0x5a, 0x10), 1));
        p.setBrush(QColor(0xf0, 0xc0, 0x30));
        p.drawRoundedRect(QRectF(7.7, 9.7, 7, 5.3), 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x7a, 0x5a, 0x10));
        p.drawEllipse(QPointF(11.2, 12.3), 0.9, 0.9);
    });
}

QIcon LocationIcons::add()
{
    return drawIcon([](QPainter& p) {
        QPainterPath plus;
        plus.addRoundedRect(QRectF(6.5, 2, 3, 12), 0.8, 0.8);
        plus.addRoundedRect(QRectF(2, 6.5, 12, 3), 0.8, 0.8);
        drawGlyph(p, plus.simplified(), QColor(0x1f, 0x8a, 0x2e));
    });
}

QIcon LocationIcons::remove()
{
    return drawIcon([](QPainter& p) {
        QPainterPath minus;
        minus.addRoundedRect(QRectF(2, 6.5, 12, 3), 0.8, 0.8);
        drawGlyph(p, minus, QColor(0xc0, 0x24, 0x24));
    });
}

QIcon LocationIcons::browse()
{
    return drawIcon(drawOpenFolder);
}

} // namespace twh
