#pragma once

#include "platform/gui/sound.h"

#include <optional>

struct ca_context;

namespace twh {

// Plays WAV files through libcanberra, the freedesktop event-sound library, which plays them on
// its own threads (through the sound server, or ALSA without one): play() never waits for the
// sound. A missing file, or one that is not a readable WAV, gives QApplication::beep(). Without
// a sound device or server libcanberra fails, and nothing is heard.
class SoundPlayer : public Sound {
public:
    SoundPlayer();
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(const QString& path) override;

    // The playing time that a RIFF/WAVE file's header declares, in milliseconds; nothing for a
    // file that is not a readable WAV.
    static std::optional<qint64> wavDurationMs(const QString& path);

private:
    // Made on the first play, so that a window that never plays connects to no sound server.
    ca_context* m_context = nullptr;
};

} // namespace twh
