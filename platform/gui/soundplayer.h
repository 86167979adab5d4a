#pragma once

#include "platform/gui/sound.h"

#include <optional>

namespace twh {

// Plays WAV files through QSoundEffect. Without an audio output it returns at once, silently;
// a missing or undecodable file gives QApplication::beep(). The wait is bounded by the length
// that the file's header declares, because QSoundEffect without a device reports "playing" for
// ever. While it waits, only non-user events are handled: the window is blocked as it would be
// by a synchronous system sound.
class SoundPlayer : public Sound {
public:
    void playAndWait(const QString& path) override;

    // The playing time that a RIFF/WAVE file's header declares, in milliseconds; nothing for a
    // file that is not a readable WAV.
    static std::optional<qint64> wavDurationMs(const QString& path);
};

} // namespace twh
