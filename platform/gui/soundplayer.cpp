#include "platform/gui/soundplayer.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <algorithm>

namespace twh {

namespace {
// Loading and starting a short effect takes a few tens of milliseconds; a longer wait means the
// backend is stuck, and the window must not stay blocked for it.
constexpr qint64 LoadAllowanceMs = 1500;
// The end-of-scan sound is short; a huge file must not freeze the window for minutes.
constexpr qint64 LongestWaitMs = 10000;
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

void SoundPlayer::playAndWait(const QString& path)
{
    const std::optional<qint64> duration = QFileInfo(path).isFile() ? wavDurationMs(path) : std::nullopt;
    if (!duration) {
        QApplication::beep();
        return;
    }
    if (QMediaDevices::audioOutputs().isEmpty())
        return;

    QSoundEffect effect;
    QEventLoop loop;
    bool failed = false;
    bool started = false;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error) {
            failed = true;
            loop.quit();
        }
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (effect.isPlaying())
            started = true;
        else if (started)
            loop.quit();
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(static_cast<int>(std::min(*duration, LongestWaitMs) + LoadAllowanceMs));

    effect.setSource(QUrl::fromLocalFile(path));
    effect.play();
    if (effect.status() == QSoundEffect::Error)
        failed = true;
    else
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    effect.stop();
    if (failed)
        QApplication::beep();
}

} // namespace twh
