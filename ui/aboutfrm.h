// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>

class QLabel;

namespace twh {

// The settings key (section "Options") of the support address the About window links to; the
// web page is the project's "WebAddress", which the HTML export links to as well.
inline const QString SupportMailKey = QStringLiteral("SupportMail");

// The About window: the program's name, version and banner. A click anywhere on the window
// closes it. A web page and a support address are shown as links only when given (from the
// settings), never built in.
class AboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit AboutFrm(QWidget* parent = nullptr, const QString& webPage = QString(),
                      const QString& supportMail = QString());

    QLabel* webLink() const { return m_webLink; }
    QLabel* mailLink() const { return m_mailLink; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_webLink = nullptr;
    QLabel* m_mailLink = nullptr;
};

} // namespace twh
