// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The end-of-scan sound without a device to play on is silent on stderr too: alsa-lib's own
// messages about the failure ("ALSA lib pcm.c:...: Unknown PCM default") go nowhere. A program
// of its own, since ALSA reads its configuration once a process.
#include "platform/gui/soundplayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace twh;

class TstSoundSilence : public QObject {
    Q_OBJECT
private slots:
    void noDeviceWritesNothing();
};

// ALSA's default device refers to one that no configuration defines, through a configuration
// in a HOME of the test's own: alsa-lib's default handler would write five lines. libcanberra's
// ALSA driver opens the device before play() returns, so whatever it writes is written by then.
void TstSoundSilence::noDeviceWritesNothing()
{
    QTemporaryDir home;
    QFile asoundrc(home.filePath(QStringLiteral(".asoundrc")));
    QVERIFY(asoundrc.open(QIODevice::WriteOnly));
    asoundrc.write("pcm.!default { @func refer name \"pcm.twinhound_no_such_device\" }\n");
    asoundrc.close();
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("CANBERRA_DRIVER", "alsa");

    const QString errPath = home.filePath(QStringLiteral("stderr.txt"));
    const int saved = ::dup(STDERR_FILENO);
    QVERIFY(saved >= 0);
    const int err = ::open(QFile::encodeName(errPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QVERIFY(err >= 0);
    QVERIFY(::dup2(err, STDERR_FILENO) >= 0);
    ::close(err);
    {
        SoundPlayer player;
        player.play(QDir(qEnvironmentVariable("TWH_SOURCE_DIR")).filePath(QStringLiteral("data/end.wav")));
    }
    QVERIFY(::dup2(saved, STDERR_FILENO) >= 0);
    ::close(saved);

    QFile written(errPath);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(written.readAll()), QString());
}

QTEST_MAIN(TstSoundSilence)
#include "tst_soundsilence.moc"
