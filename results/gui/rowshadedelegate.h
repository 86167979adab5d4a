// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>
#include <QStyledItemDelegate>

namespace twh {

// Draws the result list's row shading: while switched on, every cell of a display position
// whose row-shade value (ResultModel's RowShadeRole) is not 1 gets the light-blue background,
// so the groups alternate between the plain and the light-blue background in loading order.
// The shading belongs to the position, not to the row: after a sort it stays where it was.
// The window switches it on when the rows are loaded and off when a scan starts, at New
// Session and on closing. Rows whose file is gone (GoneRole) are drawn greyed, shading or not.
class RowShadeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowShadeDelegate(QObject* parent = nullptr);

    void setShadingOn(bool on) { m_on = on; }
    bool shadingOn() const { return m_on; }

    // The light blue: red 213, green 233, blue 249.
    static QColor shadeColor() { return QColor(213, 233, 249); }

    // The text of shaded cells keeps at least this contrast ratio against the shade, whatever
    // the colour scheme: a dark scheme's light text would be unreadable on the light blue.
    static constexpr double MinimumContrast = 4.5;
    static QColor textColorOnShade(const QPalette& palette);
    // The contrast ratio of two colours by their relative luminance, from 1 to 21.
    static double contrast(const QColor& a, const QColor& b);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool m_on = false;
};

} // namespace twh
