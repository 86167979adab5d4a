// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/mainfrmimages.h"

#include "session/locationfields.h"
#include "ui/locationicons.h"

#include <QCoreApplication>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>

// Resources of a static library must be registered by hand (its initializer would otherwise be
// dropped by the linker); Q_INIT_RESOURCE has to be called outside any namespace.
static void initMainFrmResources()
{
    Q_INIT_RESOURCE(mainfrm);
}

namespace twh {

namespace {

void ensureResources()
{
    static const bool registered = (initMainFrmResources(), true);
    Q_UNUSED(registered);
}

QIcon iconNamed(const QString& name)
{
    ensureResources();
    const QString base = QStringLiteral(":/twinhound/images/") + name;
    if (!QFile::exists(base + QStringLiteral(".png")))
        return QIcon();
    QIcon icon;
    icon.addFile(base + QStringLiteral(".png"), QSize(16, 16));
    icon.addFile(base + QStringLiteral("@2x.png"), QSize(32, 32));
    icon.addFile(base + QStringLiteral("@3x.png"), QSize(48, 48));
    return icon;
}

} // namespace

QIcon imageListIcon(int number)
{
    // The location marks are drawn by the location list itself, so both places show the same.
    if (number == LocationIconSearched || number == LocationIconExcluded)
        return LocationIcons::location(*locationKindOfIcon(number));
    return iconNamed(QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
}

QIcon viewerSwitchIcon(bool on)
{
    return imageListIcon(on ? 10 : 9);
}

QIcon recycleSwitchIcon(bool on)
{
    return imageListIcon(on ? 12 : 11);
}

QIcon applicationIcon()
{
    ensureResources();
    QIcon builtIn;
    builtIn.addFile(QStringLiteral(":/twinhound/images/twinhound.png"), QSize(64, 64));
    return QIcon::fromTheme(QStringLiteral("twinhound"), builtIn);
}

QPixmap bannerPixmap(qreal devicePixelRatio)
{
    ensureResources();
    // The picture drawn for the smallest ratio at or above the one asked for (or the largest).
    const int ratio = devicePixelRatio > 2.0 ? 3 : devicePixelRatio > 1.0 ? 2 : 1;
    QPixmap banner(ratio == 1 ? QStringLiteral(":/twinhound/images/banner.png")
                              : QStringLiteral(":/twinhound/images/banner@%1x.png").arg(ratio));
    banner.setDevicePixelRatio(ratio);
    // The tag line is drawn into the picture in English (tools/makeimages.cpp); in another
    // language it is painted over with its translation, on the same gradient, in the same font.
    const QString english = QStringLiteral("finds duplicate files");
    const QString tag = QCoreApplication::translate("twh::MainFrm", "finds duplicate files");
    if (banner.isNull() || tag == english)
        return banner;
    const qreal w = 196; // the picture's size in its own units, 196 x 39
    QPainter p(&banner);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(banner.width() / banner.devicePixelRatio() / w, banner.width() / banner.devicePixelRatio() / w);
    QLinearGradient background(0, 0, w, 0);
    background.setColorAt(0, QColor(0x20, 0x4a, 0x87));
    background.setColorAt(1, QColor(0x34, 0x65, 0xa4));
    p.fillRect(QRectF(38, 23, w - 45, 14), background);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(QColor(0xdd, 0xe6, 0xf2));
    p.drawText(QRectF(39, 24, w - 46, 12), Qt::AlignLeft | Qt::AlignVCenter, tag);
    return banner;
}

} // namespace twh
