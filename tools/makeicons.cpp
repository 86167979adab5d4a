// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's icon at the hicolor sizes that desktops ask for, from the same shapes as
// packaging/twinhound.svg (a 64-unit grid): two pages, the front one lined, and a magnifier.
// Run at build time: twinhound-icons OUTPUT-FOLDER writes OUTPUT-FOLDER/NxN/apps/twinhound.png.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <cstdio>

namespace {

QImage icon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    const QColor ink(0x2b, 0x5d, 0x8a);
    const QColor lens(0xe0, 0x7b, 0x00);
    p.setPen(QPen(ink, 2.5));
    p.setBrush(QColor(0xd5, 0xe9, 0xf9));
    p.drawRoundedRect(QRectF(6, 10, 30, 38), 3, 3);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(24, 18, 30, 38), 3, 3);
    p.drawLine(QLineF(30, 28, 48, 28));
    p.drawLine(QLineF(30, 35, 48, 35));
    p.drawLine(QLineF(30, 42, 42, 42));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lens, 3.5));
    p.drawEllipse(QPointF(46, 46), 9, 9);
    p.setPen(QPen(lens, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QLineF(52.5, 52.5, 60, 60));
    return img;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: twinhound-icons OUTPUT-FOLDER\n");
        return 1;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString path = folder + QStringLiteral("/twinhound.png");
        if (!QDir().mkpath(folder) || !icon(size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
