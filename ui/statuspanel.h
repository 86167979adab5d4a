// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

namespace twh {

// A panel of the main window's status bar: a sunken label whose text, when the panel is too
// narrow for it, loses its middle rather than its end, so that a long path still shows the
// folder's own name. text() stays the whole text. The panel asks for `preferredWidth` (or its
// text's width) but can be squeezed down to a few characters, so that in a narrow window the
// panels share the bar instead of lying on top of each other.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    void setPreferredWidth(int pixels);
    // The text as painted at the panel's present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;

    int m_preferredWidth = 0;
};

} // namespace twh
