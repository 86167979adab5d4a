// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws Twinhound's toolbar and list images, the banner of the main window, and the
// end-of-scan sound. The outputs are committed; run this only to change them:
//   cmake --build build --target twinhound_images
//   QT_QPA_PLATFORM=offscreen build/bin/twinhound-images .
// Every image is drawn at 16x16 (and 32x32 and 48x48 for device pixel ratios of 2 and 3,
// name@2x.png and name@3x.png) on a grid of 16 units, in the flat, outlined style of the common
// freedesktop icon themes.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor Outline(0x55, 0x57, 0x53);
const QColor Paper(0xfb, 0xfb, 0xfa);
const QColor PaperLine(0xba, 0xbd, 0xb6);
const QColor Red(0xcc, 0x00, 0x00);
const QColor RedLight(0xef, 0x29, 0x29);
const QColor Green(0x4e, 0x9a, 0x06);
const QColor GreenLight(0x73, 0xd2, 0x16);
const QColor Blue(0x20, 0x4a, 0x87);
const QColor BlueLight(0x72, 0x9f, 0xcf);
const QColor Yellow(0xed, 0xd4, 0x00);
const QColor Sky(0xb8, 0xd4, 0xee);
const QColor Grey(0x88, 0x8a, 0x85);
const QColor GreyLight(0xd3, 0xd7, 0xcf);

using Drawing = std::function<void(QPainter&)>;

QPen pen(const QColor& c, qreal w = 1.0)
{
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// A page with a folded corner, its top-left at (x, y), w by h units.
void page(QPainter& p, qreal x, qreal y, qreal w, qreal h, bool lines = true)
{
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + w - 3, y);
    path.lineTo(x + w, y + 3);
    path.lineTo(x + w, y + h);
    path.lineTo(x, y + h);
    path.closeSubpath();
    p.setPen(pen(Outline));
    p.setBrush(Paper);
    p.drawPath(path);
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
    if (lines) {
        p.setPen(pen(PaperLine));
        for (qreal ly = y + 5; ly < y + h - 1; ly += 2)
            p.drawLine(QPointF(x + 2, ly), QPointF(x + w - 2, ly));
    }
}

void arrowRight(QPainter& p, qreal x, qreal y, qreal len, const QColor& fill, const QColor& edge)
{
    QPainterPath a;
    a.moveTo(x, y - 1.5);
    a.lineTo(x + len - 3.5, y - 1.5);
    a.lineTo(x + len - 3.5, y - 4);
    a.lineTo(x + len, y);
    a.lineTo(x + len - 3.5, y + 4);
    a.lineTo(x + len - 3.5, y + 1.5);
    a.lineTo(x, y + 1.5);
    a.closeSubpath();
    p.setPen(pen(edge));
    p.setBrush(fill);
    p.drawPath(a);
}

void cross(QPainter& p, QPointF c, qreal r, const QColor& color, qreal width)
{
    p.setPen(pen(color, width));
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

void checkMark(QPainter& p, qreal x, qreal y, qreal s, const QColor& color, qreal width)
{
    p.setPen(pen(color, width));
    p.setBrush(Qt::NoBrush);
    QPainterPath c;
    c.moveTo(x, y + s * 0.5);
    c.lineTo(x + s * 0.38, y + s * 0.88);
    c.lineTo(x + s, y);
    p.drawPath(c);
}

void trashCan(QPainter& p)
{
    p.setPen(pen(Outline));
    QLinearGradient g(3, 0, 13, 0);
    g.setColorAt(0, GreyLight);
    g.setColorAt(1, Grey.lighter(120));
    p.setBrush(g);
    QPainterPath body;
    body.moveTo(3.5, 4.5);
    body.lineTo(12.5, 4.5);
    body.lineTo(11.5, 14.5);
    body.lineTo(4.5, 14.5);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(GreyLight);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 2), 0.8, 0.8);
    p.drawLine(QPointF(6.5, 2.5), QPointF(6.5, 1.5));
    p.drawLine(QPointF(6.5, 1.5), QPointF(9.5, 1.5));
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 2.5));
}

void picture(QPainter& p, bool colour)
{
    auto tone = [colour](const QColor& c) {
        if (colour)
            return c;
        const int g = qGray(c.rgb());
        return QColor(g, g, g);
    };
    p.setPen(pen(tone(Outline)));
    p.setBrush(tone(Sky));
    p.drawRect(QRectF(1.5, 3.5, 13, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(tone(Yellow));
    p.drawEllipse(QPointF(11, 6.5), 1.6, 1.6);
    QPainterPath hill;
    hill.moveTo(2, 13);
    hill.lineTo(6, 8);
    hill.lineTo(9, 11);
    hill.lineTo(10.5, 9.5);
    hill.lineTo(14, 13);
    hill.closeSubpath();
    p.setBrush(tone(Green));
    p.drawPath(hill);
    p.setPen(pen(tone(Outline)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 3.5, 13, 10));
}

void checkBox(QPainter& p, bool marked)
{
    p.setPen(pen(marked ? Blue : Outline));
    if (marked) {
        QLinearGradient g(0, 2, 0, 14);
        g.setColorAt(0, BlueLight);
        g.setColorAt(1, Blue.lighter(130));
        p.setBrush(g);
    } else {
        p.setBrush(Paper);
    }
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 11), 1.5, 1.5);
    if (marked)
        checkMark(p, 4.5, 5, 7, Qt::white, 2);
}

// Drawings by image-list number: the toolbar's 1 to 12 and the row marks 17 and 18 (the
// location marks 15 and 16 are drawn by the location list).
struct Image {
    QString name;
    Drawing draw;
};

QList<Image> images()
{
    return {
        {"01",
         [](QPainter& p) { // Scan: a magnifying glass
             p.setPen(pen(Outline, 2.6));
             p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
             p.setPen(pen(QColor(0x8f, 0x59, 0x02), 1.6));
             p.drawLine(QPointF(10.5, 10.5), QPointF(13.8, 13.8));
             QRadialGradient g(QPointF(5, 5), 6);
             g.setColorAt(0, Qt::white);
             g.setColorAt(1, BlueLight);
             p.setPen(pen(Outline, 1.4));
             p.setBrush(g);
             p.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
         }},
        {"02",
         [](QPainter& p) { // Cancel: a red stop badge
             QRadialGradient g(QPointF(6, 6), 8);
             g.setColorAt(0, RedLight);
             g.setColorAt(1, Red);
             p.setPen(pen(Red.darker(140)));
             p.setBrush(g);
             p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
             cross(p, QPointF(8, 8), 2.8, Qt::white, 2);
         }},
        {"03",
         [](QPainter& p) { // Mark: a page with a tick
             page(p, 2.5, 1.5, 10, 13);
             checkMark(p, 5, 6, 8.5, Green, 2.2);
         }},
        {"04",
         [](QPainter& p) { // Copy: two pages
             page(p, 1.5, 1.5, 8, 10);
             page(p, 6.5, 4.5, 8, 10);
         }},
        {"05",
         [](QPainter& p) { // Move: a page and an arrow leaving it
             page(p, 1.5, 1.5, 9, 12);
             arrowRight(p, 5.5, 10.5, 9.5, BlueLight, Blue);
         }},
        {"06",
         [](QPainter& p) { // Delete: a page struck out
             page(p, 2.5, 1.5, 10, 13);
             cross(p, QPointF(8.5, 9.5), 3.5, Red, 2.4);
         }},
        {"07",
         [](QPainter& p) { // Rename: a text field and a pencil
             p.setPen(pen(Outline));
             p.setBrush(Paper);
             p.drawRect(QRectF(0.5, 8.5, 12, 5));
             p.setPen(pen(Outline, 1));
             p.drawLine(QPointF(3, 10.5), QPointF(3, 11.5));
             p.drawLine(QPointF(5, 10), QPointF(5, 12));
             p.drawLine(QPointF(7, 10.5), QPointF(7, 11.5));
             p.save();
             p.translate(10.5, 7);
             p.rotate(-45);
             p.setPen(pen(QColor(0xce, 0x5c, 0x00)));
             p.setBrush(QColor(0xfc, 0xaf, 0x3e));
             p.drawRect(QRectF(-1.5, -5.5, 3, 8));
             p.setBrush(QColor(0xe9, 0xb9, 0x6e));
             QPainterPath tip;
             tip.moveTo(-1.5, 2.5);
             tip.lineTo(0, 5.5);
             tip.lineTo(1.5, 2.5);
             tip.closeSubpath();
             p.drawPath(tip);
             p.setBrush(RedLight);
             p.drawRect(QRectF(-1.5, -7, 3, 1.5));
             p.restore();
         }},
        {"08",
         [](QPainter& p) { // Export: a page with an arrow going out at its top right
             page(p, 1.5, 3.5, 9, 11);
             p.save();
             p.translate(7, 9);
             p.rotate(-45);
             arrowRight(p, 0, 0, 8.5, GreenLight, Green);
             p.restore();
         }},
        {"09",
         [](QPainter& p) { // Viewer off: a grey picture, struck out
             picture(p, false);
             p.setPen(pen(Red, 1.8));
             p.drawLine(QPointF(2.5, 14), QPointF(14, 2.5));
         }},
        {"10", [](QPainter& p) { picture(p, true); }}, // Viewer on
        {"11",
         [](QPainter& p) { // Recycle off: deletions are permanent
             trashCan(p);
             cross(p, QPointF(8, 9.5), 2.8, Red, 2);
         }},
        {"12",
         [](QPainter& p) { // Recycle on: deletions go to the Trash
             trashCan(p);
             p.setPen(pen(Green, 1.6));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(5, 6.5, 6, 6), 30 * 16, 260 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(Green);
             QPainterPath head;
             head.moveTo(10.8, 6.2);
             head.lineTo(11.6, 9.6);
             head.lineTo(8.6, 8.6);
             head.closeSubpath();
             p.drawPath(head);
         }},
        {"17", [](QPainter& p) { checkBox(p, true); }},  // a marked row
        {"18", [](QPainter& p) { checkBox(p, false); }}, // an unmarked row
    };
}

QImage render(const Drawing& draw, int scale)
{
    QImage img(16 * scale, 16 * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    return img;
}

// The banner at the top right of the main window: two equal pages and the program's name.
QImage banner(int scale)
{
    const int w = 196, h = 39;
    QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    QLinearGradient bg(0, 0, w, 0);
    bg.setColorAt(0, QColor(0x20, 0x4a, 0x87));
    bg.setColorAt(1, QColor(0x34, 0x65, 0xa4));
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 5, 5);
    p.save();
    p.translate(6, 4);
    p.scale(1.8, 1.8);
    page(p, 0.5, 1.5, 8, 10);
    page(p, 5.5, 4.5, 8, 10);
    p.setPen(pen(Green, 1.4));
    p.drawLine(QPointF(7.5, 8.5), QPointF(11.5, 8.5));
    p.drawLine(QPointF(7.5, 11), QPointF(11.5, 11));
    p.restore();
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(19);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRectF(38, 2, w - 40, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Twinhound"));
    QFont tag(QStringLiteral("DejaVu Sans"));
    tag.setPixelSize(9);
    p.setFont(tag);
    p.setPen(QColor(0xdd, 0xe6, 0xf2));
    p.drawText(QRectF(39, 24, w - 40, 12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("finds duplicate files"));
    return img;
}

// A short two-note chime, mono 16-bit PCM at 22050 Hz, about 0.4 s.
QByteArray chime()
{
    const int rate = 22050;
    const double notes[][3] = {{880.0, 0.0, 0.16}, {1318.5, 0.12, 0.28}}; // frequency, start, length (s)
    const int frames = int(rate * 0.42);
    QByteArray pcm(frames * 2, '\0');
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / rate;
        double v = 0;
        for (const auto& n : notes) {
            const double local = t - n[1];
            if (local < 0 || local > n[2] + 0.1)
                continue;
            const double attack = std::min(1.0, local / 0.005);
            const double decay = std::exp(-local * 9.0);
            v += 0.32 * attack * decay *
                 (std::sin(2 * M_PI * n[0] * local) + 0.25 * std::sin(4 * M_PI * n[0] * local));
        }
        const double fade = std::min(1.0, (frames - i) / (rate * 0.01));
        qToLittleEndian<qint16>(qint16(std::lround(std::clamp(v * fade, -1.0, 1.0) * 32000)),
                                pcm.data() + 2 * i);
    }
    QByteArray wav;
    auto u32 = [&wav](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        wav.append(b, 4);
    };
    auto u16 = [&wav](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        wav.append(b, 2);
    };
    wav.append("RIFF");
    u32(36 + quint32(pcm.size()));
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2); // byte rate
    u16(2);        // block align
    u16(16);       // bits per sample
    wav.append("data");
    u32(quint32(pcm.size()));
    wav.append(pcm);
    return wav;
}

bool save(const QImage& img, const QString& path)
{
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: twinhound-images SOURCE-FOLDER\n");
        return 1;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString imageDir = root.filePath(QStringLiteral("ui/images"));
    QDir().mkpath(imageDir);
    bool ok = true;
    for (const Image& image : images()) {
        ok &= save(render(image.draw, 1), imageDir + '/' + image.name + ".png");
        ok &= save(render(image.draw, 2), imageDir + '/' + image.name + "@2x.png");
        ok &= save(render(image.draw, 3), imageDir + '/' + image.name + "@3x.png");
    }
    ok &= save(banner(1), imageDir + "/banner.png");
    ok &= save(banner(2), imageDir + "/banner@2x.png");
    ok &= save(banner(3), imageDir + "/banner@3x.png");
    QFile wav(root.filePath(QStringLiteral("data/end.wav")));
    if (!wav.open(QIODevice::WriteOnly) || wav.write(chime()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(wav.fileName()));
        ok = false;
    }
    return ok ? 0 : 1;
}
