// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/sound.h"

#include <QStringList>

namespace twh {

// A Sound that only records what it was asked to play.
class RecordingSound : public Sound {
public:
    QStringList played;

    void play(const QString& path) override { played << path; }
};

} // namespace twh
