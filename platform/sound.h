// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace twh {

// Plays the program's sounds. The window calls it; tests hand in a RecordingSound
// (tests/support). The real one is SoundPlayer (platform/gui/soundplayer.h).
class Sound {
public:
    virtual ~Sound() = default;

    // Starts the sound file at `path` and returns at once: the sound plays on while the window
    // goes on. A file that is missing or is no sound gives the window system's beep instead;
    // without a sound device nothing is heard. Never reports an error.
    virtual void play(const QString& path) = 0;
};

} // namespace twh
