// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gui/soundplayer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <alsa/asoundlib.h>
#include <canberra.h>

#include <algorithm>

namespace twh {

namespace {

// alsa-lib's errors go nowhere. Without a sound card, or with a device it cannot open, libcanberra's
// ALSA driver fails as it should, but alsa-lib's default handler first writes each step of the
// failure to stderr ("ALSA lib pcm.c:...: Unknown PCM default"); a missing device is silence.
void silentAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                     const char* /*fmt*/, ...)
{
}

// One context for the whole program, made at the first sound and never destroyed. Destroying it
// would unload libcanberra's driver module and with it libasound, whose thread-local storage
// LeakSanitizer then trips over when it scans the threads at exit; a sound still playing when
// the program ends simply ends with it.
ca_context* programContext()
{
    static ca_context* const context = [] {
        // The one alsa-lib of the process: libcanberra's driver module loads the same library.
        snd_lib_error_set_handler(silentAlsaError);
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS)
            return static_cast<ca_context*>(nullptr);
        ca_context_change_props(made, CA_PROP_APPLICATION_NAME, "Twinhound", CA_PROP_APPLICATION_ID,
                                "twinhound", nullptr);
        return made;
    }();
    return context;
}

} // namespace

std::optional<qint64> SoundPlayer::wavDurationMs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    quint32 byteRate = 0;
    // Walk the chunks: "fmt " carries the byte rate, "data" the length of the samples.
    for (int guard = 0; guard < 64; ++guard) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return std::nullopt;
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("fmt ")) {
            const QByteArray fmt = file.read(std::min<quint32>(size, 64));
            if (fmt.size() < 16)
                return std::nullopt;
            byteRate = qFromLittleEndian<quint32>(fmt.constData() + 8);
            if (!file.seek(file.pos() - fmt.size() + size + (size & 1)))
                return std::nullopt;
        } else if (chunk.startsWith("data")) {
            if (byteRate == 0)
                return std::nullopt;
            return qint64(size) * 1000 / byteRate;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void SoundPlayer::play(const QString& path)
{
    if (!QFileInfo(path).isFile() || !wavDurationMs(path)) {
        QApplication::beep();
        return;
    }
    ca_context* context = programContext();
    if (!context)
        return;
    // Asynchronous: libcanberra opens the device and plays on its own thread. Every error it can
    // give here (no driver, no device, no server) means there is nothing to play on: silence.
    ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, QFile::encodeName(path).constData(),
                    CA_PROP_EVENT_DESCRIPTION, "Search finished", CA_PROP_CANBERRA_CACHE_CONTROL, "never",
                    nullptr);
}

} // namespace twh
