// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/sound.h"

#include <optional>

namespace twh {

// Plays WAV files through libcanberra, the freedesktop event-sound library, which plays them on
// its own threads (through the sound server, or ALSA without one): play() never waits for the
// sound. A missing file, or one that is not a readable WAV, gives QApplication::beep(). Without
// a sound device or server libcanberra fails, and nothing is heard, nor written to stderr. All
// players share one libcanberra context, made at the first sound, so that a window that never
// plays connects to no sound server.
class SoundPlayer : public Sound {
public:
    void play(const QString& path) override;

    // The playing time that a RIFF/WAVE file's header declares, in milliseconds; nothing for a
    // file that is not a readable WAV.
    static std::optional<qint64> wavDurationMs(const QString& path);
};

} // namespace twh
