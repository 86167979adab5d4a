// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/statuspanel.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace twh {

StatusPanel::StatusPanel(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setIndent(3);
    setTextFormat(Qt::PlainText); // status texts carry file and folder names
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void StatusPanel::setPreferredWidth(int pixels)
{
    m_preferredWidth = pixels;
    updateGeometry();
}

QSize StatusPanel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    return QSize(std::max(hint.width(), m_preferredWidth), hint.height());
}

QSize StatusPanel::minimumSizeHint() const
{
    const int frame = 2 * frameWidth() + 2 * std::max(indent(), 0) + 2;
    return QSize(frame + fontMetrics().horizontalAdvance(QStringLiteral("00:00")),
                 QLabel::sizeHint().height());
}

QRect StatusPanel::textRect() const
{
    const int in = std::max(indent(), 0);
    return contentsRect().adjusted(in, 0, -in, 0);
}

QString StatusPanel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, textRect().width());
}

void StatusPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}

} // namespace twh
