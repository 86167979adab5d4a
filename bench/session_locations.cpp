// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a large session costs the main window: the real MainFrm, started with a default session
// of N search locations (600,000 by default, about 16 MiB, near the reader's limit), shown and
// painted. Prints the resident memory before and after, the peak, and the bytes per location.
//
//   build/bench/session_locations [N]
//
// Settings and the default session go to a temporary folder. Run offscreen
// (QT_QPA_PLATFORM=offscreen) or under xvfb-run.
#include "platform/settingsbackendmemory.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "ui/mainfrm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Twinhound"));
    QApplication::setOrganizationName(QStringLiteral("Twinhound"));
    const long count = argc > 1 ? std::stol(argv[1]) : 600000;

    QDir().mkpath(home.path() + "/config/Twinhound");
    {
        std::ofstream out((home.path() + "/config/Twinhound/default.twh").toStdString(), std::ios::binary);
        out << "Option1\r\n1\r\n0\r\n";
        char line[96];
        for (long i = 0; i < count; ++i) {
            std::snprintf(line, sizeof line, "/srv/p/%07ld,%s,%s,%d\r\n", i, i % 3 ? "Yes" : "No",
                          i % 5 ? "*.*" : ".jpg;.png", i % 7 ? 15 : 16);
            out << line;
        }
    }
    const qint64 fileBytes = QFile(home.path() + "/config/Twinhound/default.twh").size();

    twh::RecordingDialogs dialogs;
    twh::RecordingSound sound;
    twh::SettingsBackendMemory settingsBackend;
    twh::SettingsStore settings(settingsBackend);
    const long rssBefore = statusKiB("VmRSS");
    QElapsedTimer clock;
    clock.start();
    twh::RecordingShell shell;
    twh::RecordingClipboard clipboard;
    twh::MainFrm window(dialogs, sound, settings, shell, clipboard);
    window.show();
    QTimer::singleShot(500, &app, [&] { app.quit(); }); // a few frames painted with the list in place
    app.exec();
    const qint64 ms = clock.elapsed();
    const long rssAfter = statusKiB("VmRSS");
    const long peak = statusKiB("VmHWM");
    std::printf("locations %ld (session file %lld bytes), loaded and shown in %lld ms (500 ms of it idle)\n",
                count, static_cast<long long>(fileBytes), static_cast<long long>(ms));
    std::printf("RSS before %ld KiB, after %ld KiB, peak %ld KiB: %.0f bytes a location\n", rssBefore,
                rssAfter, peak,
                count > 0 ? (rssAfter - rssBefore) * 1024.0 / static_cast<double>(count) : 0.0);
    window.hide();
    return 0;
}
