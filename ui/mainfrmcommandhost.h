// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"

#include <QPointer>

class QLabel;

namespace twh {

// The host of the commands that work on the result list's files (file operations, exports).
// Their progress texts go to status panel 1 at their yields. User input is held back while
// they run, because they walk the list's rows and the list must not change under them.
class MainFrmCommandHost : public ScanHost {
public:
    explicit MainFrmCommandHost(QLabel* panel1) : m_panel1(panel1) {}

    void processEvents() override;
    void setStatusText(const QString& text) override;

private:
    QPointer<QLabel> m_panel1;
};

} // namespace twh
