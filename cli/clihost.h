// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "results/scanstatus.h"

namespace twh {

// The command-line program's host: no event loop; progress goes to stderr as one line that is
// rewritten in place, and only when stderr is a terminal.
class CliHost : public StatusTextHost {
public:
    CliHost();
    ~CliHost() override;

    int yieldIntervalMs() const override { return 100; }
    void setStatusText(const QString& text) override;
    void setCaption(const QString& text) override { setStatusText(text); }

    // Clears the progress line before the results and counts are written.
    void endProgress();

private:
    bool m_terminal = false;
    bool m_lineShown = false;
};

} // namespace twh
