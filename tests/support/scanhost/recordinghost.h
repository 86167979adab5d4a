// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/scanhost.h"
#include "results/scanstatus.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace twh::testing {

// A host that records what a piece of work shows: its status texts and captions (the scan's
// steps as the window words them), its progress, and its yields. It yields at every item
// unless told otherwise, and may press Cancel at a chosen yield or when a chosen text shows.
class RecordingHost : public StatusTextHost {
public:
    int yieldIntervalMs() const override { return yieldInterval; }
    bool isMinimised() const override { return minimised; }
    void processEvents() override;
    void setCaption(const QString& text) override;
    void setStatusText(const QString& text) override;
    void setProgress(const ScanProgress& step) override { progress.push_back(step); }

    // Milliseconds between real yields: 0 yields at every item, more as the window throttles.
    int yieldInterval = 0;
    bool minimised = false;
    // Cancel is requested at this yield (counted from 1); 0 never.
    long cancelAtYield = 0;
    // Cancel is requested when a status text holding this shows; empty never.
    QString cancelAtText;

    long yields = 0;
    QStringList statusTexts;
    QStringList captions;
    std::vector<ScanProgress> progress;
    // For every yield, whether a status text or caption was set since the one before.
    std::vector<bool> yieldsWithText;

private:
    bool m_textSinceYield = false;
};

} // namespace twh::testing
