#pragma once

#include <QString>

namespace twh {

// Plays the program's sounds. The window calls it; tests hand in a RecordingSound.
class Sound {
public:
    virtual ~Sound() = default;

    // Plays the sound file at `path` and returns when it has finished. A file that is missing or
    // cannot be played gives the desktop's default event sound instead; without a sound device
    // nothing is heard. Never reports an error and never waits much longer than the sound lasts.
    virtual void playAndWait(const QString& path) = 0;
};

} // namespace twh
