// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/rowshadedelegate.h"

#include "results/resultmodel.h"

#include <QPalette>

#include <cmath>

namespace twh {

namespace {

// Relative luminance of an sRGB colour (0 black, 1 white).
double luminance(const QColor& c)
{
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

RowShadeDelegate::RowShadeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

double RowShadeDelegate::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The theme's own text colour when it reads well on the light blue (a light theme); otherwise
// (a dark theme's light text) the darker of the theme's dark colours, or black.
QColor RowShadeDelegate::textColorOnShade(const QPalette& palette)
{
    const QColor shade = shadeColor();
    for (const QColor& c : {palette.color(QPalette::Text), palette.color(QPalette::WindowText),
                            palette.color(QPalette::Base), palette.color(QPalette::Window)})
        if (contrast(c, shade) >= MinimumContrast)
            return c;
    return QColor(Qt::black);
}

void RowShadeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_on && index.data(RowShadeRole).toInt() != 1) {
        option->backgroundBrush = shadeColor();
        // The live text only: the Disabled group keeps the theme's greyed colours.
        const QColor text = textColorOnShade(option->palette);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Text, text);
            option->palette.setColor(group, QPalette::WindowText, text);
        }
    }
    // A row whose file is gone keeps its place in its group but is drawn as the style draws a
    // disabled item, so it reads as no longer there and not to be marked.
    if (index.data(GoneRole).toBool()) {
        option->state &= ~QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Disabled);
        option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::Disabled, QPalette::Text));
    }
}

} // namespace twh
