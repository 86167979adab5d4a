// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QGuiApplication>
#include <QLatin1String>

namespace twh {

// Whether the platform lets a window place itself and tells it where it is. A Wayland
// compositor places every window itself and tells no client where: a move() is ignored and
// pos() means nothing there.
inline bool platformPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace twh
