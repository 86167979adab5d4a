// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QStyledItemDelegate>

namespace twh {

// Draws the result list's row shading: while switched on, every cell of a display position
// whose row-shade value (ResultModel's RowShadeRole) is not 1 gets the light-blue background,
// so the groups alternate between the plain and the light-blue background in loading order.
// The shading belongs to the position, not to the row: after a sort it stays where it was.
// The window switches it on when the rows are loaded and off when a scan starts, at New
// Session and on closing.
class RowShadeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RowShadeDelegate(QObject* parent = nullptr);

    void setShadingOn(bool on) { m_on = on; }
    bool shadingOn() const { return m_on; }

    // The light blue: red 213, green 233, blue 249.
    static QColor shadeColor() { return QColor(213, 233, 249); }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    bool m_on = false;
};

} // namespace twh
