// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end-of-scan sound player: WAV headers, that the sound really reaches the sound device,
// and that playing never waits or fails loudly, whatever the machine's audio (tests run
// without a sound device).
#include "platform/gui/soundplayer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <optional>

using namespace twh;

class TstSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    // First: ALSA reads its configuration once a process, at the first sound.
    void samplesReachTheDevice();
    void durationFromHeader_data();
    void durationFromHeader();
    void playingReturns_data();
    void playingReturns();
};

namespace {
QString shippedSound()
{
    return QDir(qEnvironmentVariable("TWH_SOURCE_DIR")).filePath(QStringLiteral("data/end.wav"));
}

QByteArray wav(quint32 byteRate, quint32 dataBytes, bool extraChunk)
{
    QByteArray out("RIFF\0\0\0\0WAVE", 12);
    auto u32 = [&out](quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](quint16 v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    if (extraChunk) {
        out.append("LIST");
        u32(3);
        out.append("abc\0", 4); // odd size, padded to even
    }
    out.append("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(byteRate / 2);
    u32(byteRate);
    u16(2);
    u16(16);
    out.append("data");
    u32(dataBytes);
    out.append(QByteArray(int(dataBytes), '\0'));
    return out;
}
} // namespace

// ALSA's default device is routed into a file (its file plugin over the null device), through a
// configuration in a HOME of the test's own: every sample of the shipped sound arrives there.
void TstSoundPlayer::samplesReachTheDevice()
{
    QFile wavFile(shippedSound());
    QVERIFY(wavFile.open(QIODevice::ReadOnly));
    const QByteArray wavBytes = wavFile.readAll();
    const qsizetype dataChunk = wavBytes.indexOf("data");
    QVERIFY(dataChunk > 0);
    const qint64 sampleBytes = qFromLittleEndian<quint32>(wavBytes.constData() + dataChunk + 4);

    QTemporaryDir home;
    const QString out = home.filePath(QStringLiteral("device.raw"));
    QFile asoundrc(home.filePath(QStringLiteral(".asoundrc")));
    QVERIFY(asoundrc.open(QIODevice::WriteOnly));
    asoundrc.write(
        QStringLiteral("pcm.!default { type file slave.pcm \"null\" file \"%1\" format \"raw\" }\n")
            .arg(out)
            .toUtf8());
    asoundrc.close();
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    // libcanberra's ALSA driver, not a sound server the tester's machine may run.
    qputenv("CANBERRA_DRIVER", "alsa");
    {
        SoundPlayer player;
        player.play(shippedSound());
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(out).size(), sampleBytes, 10000);
    }
    qputenv("HOME", oldHome);
    qunsetenv("CANBERRA_DRIVER");
}

void TstSoundPlayer::durationFromHeader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("ms"); // -1: not a WAV
    QTest::newRow("half a second") << wav(44100, 22050, false) << qint64(500);
    QTest::newRow("chunk before fmt") << wav(8000, 8000, true) << qint64(1000);
    QTest::newRow("not RIFF") << QByteArray("ID3\x03 some mp3 bytes") << qint64(-1);
    QTest::newRow("empty") << QByteArray() << qint64(-1);
    QTest::newRow("cut after header") << wav(44100, 100, false).left(20) << qint64(-1);
}

void TstSoundPlayer::durationFromHeader()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, ms);
    QTemporaryDir dir;
    QFile f(dir.filePath("x.wav"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const auto duration = SoundPlayer::wavDurationMs(f.fileName());
    QCOMPARE(duration.has_value(), ms >= 0);
    if (ms >= 0)
        QCOMPARE(*duration, ms);
}

void TstSoundPlayer::playingReturns_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("shipped end.wav") << "shipped";
    QTest::newRow("a 20-second sound") << "long";
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a sound") << "garbage";
}

// Playing the shipped sound, a 20-second sound, a missing file or a file that is no sound comes
// back at once, with or without an audio device. The bound is half the long sound, which a
// player that waited for the sound could not keep, and far from what a loaded machine or a
// sanitizer build costs (the shipped sound itself is shorter than such a pause).
void TstSoundPlayer::playingReturns()
{
    QFETCH(QString, which);
    QTemporaryDir dir;
    QString path = dir.filePath("none.wav");
    if (which == "shipped") {
        path = shippedSound();
        const auto duration = SoundPlayer::wavDurationMs(path);
        QVERIFY(duration.has_value());
        QVERIFY(*duration > 100 && *duration < 2000);
    } else if (which == "garbage") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("RIFF....WAVEjunk");
    } else if (which == "long") {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wav(88200, 88200 * 20, false));
        f.close();
        QCOMPARE(SoundPlayer::wavDurationMs(path), std::optional<qint64>(20000));
    }
    SoundPlayer player;
    QElapsedTimer clock;
    clock.start();
    player.play(path);
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TstSoundPlayer)
#include "tst_soundplayer.moc"
