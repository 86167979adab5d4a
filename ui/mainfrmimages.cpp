// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/mainfrmimages.h"

#include "session/locationfields.h"
#include "ui/locationicons.h"

#include <QFile>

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
    if (devicePixelRatio > 1.0) {
        QPixmap sharp(QStringLiteral(":/twinhound/images/banner@2x.png"));
        sharp.setDevicePixelRatio(2.0);
        return sharp;
    }
    return QPixmap(QStringLiteral(":/twinhound/images/banner.png"));
}

} // namespace twh
