// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPaintDevice>
#include <QRect>
#include <QSize>
#include <QtMath>

namespace twh {

// Window geometry is laid out in twips (1/1440 inch): 15 twips are one pixel at 96 dpi, and
// the pixel count grows with the screen's logical dpi so that a large-font desktop gets
// proportionally larger controls.
inline int twipsToPixels(int twips, qreal logicalDpi = 96.0)
{
    return qRound(twips * logicalDpi / 1440.0);
}

// The same for the logical dpi of a widget (or any paint device); a null device counts as
// 96 dpi.
inline int twipsToPixels(int twips, const QPaintDevice* device)
{
    return twipsToPixels(twips, device ? qreal(device->logicalDpiY()) : 96.0);
}

inline QSize twipsSize(int width, int height, const QPaintDevice* device)
{
    return QSize(twipsToPixels(width, device), twipsToPixels(height, device));
}

// left / top / width / height in twips, as a rectangle in pixels.
inline QRect twipsRect(int left, int top, int width, int height, const QPaintDevice* device)
{
    return QRect(twipsToPixels(left, device), twipsToPixels(top, device), twipsToPixels(width, device),
                 twipsToPixels(height, device));
}

} // namespace twh
