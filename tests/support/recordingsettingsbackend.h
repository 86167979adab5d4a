// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/settingsbackendmemory.h"

namespace twh {

// Settings in memory that count their commits; setting `failCommits` makes every commit fail,
// as a full or read-only disk would.
class RecordingSettingsBackend : public SettingsBackendMemory {
public:
    bool failCommits = false;
    int commits = 0; // commit() calls so far, failed ones included

    bool commit() override
    {
        ++commits;
        return !failCommits;
    }

    QString errorText() const override
    {
        return failCommits ? QStringLiteral("The settings could not be written.") : QString();
    }
};

} // namespace twh
