#include "results/gui/rowshadedelegate.h"

#include "results/resultmodel.h"

namespace twh {

RowShadeDelegate::RowShadeDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void RowShadeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_on && index.data(RowShadeRole).toInt() != 1)
        option->backgroundBrush = shadeColor();
    // A row whose file is gone keeps its place in its group but is drawn as the style draws a
    // disabled item, so it reads as no longer there and not to be marked.
    if (index.data(GoneRole).toBool()) {
        option->state &= ~QStyle::State_Enabled;
        option->palette.setCurrentColorGroup(QPalette::Disabled);
        option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::Disabled, QPalette::Text));
    }
}

} // namespace twh
