// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/rowshadedelegate.h"

#include "results/resultmodel.h"

namespace twh {

RowShadeDelegate::RowShadeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void RowShadeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_on && index.data(RowShadeRole).toInt() != 1)
        option->backgroundBrush = shadeColor();
}

} // namespace twh
