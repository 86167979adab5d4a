// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/mainfrmcommandhost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>

namespace twh {

void MainFrmCommandHost::processEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainFrmCommandHost::setStatusText(const QString& text)
{
    if (m_panel1)
        m_panel1->setText(text);
}

} // namespace twh
