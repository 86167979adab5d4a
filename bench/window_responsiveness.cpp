// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How the main window answers while it scans a large tree: the real MainFrm, started the way
// "twinhound SESSION" starts (a session file that names TREE, loaded and scanned at the first
// activation), with a 1 ms timer and a small widget that asks for a repaint at every tick.
//
//   window_responsiveness TREE [--method byte|crc|name|zero] [--cancel-after MS]
//
// The scan runs on the window's thread and yields to the event loop; every gap between two
// ticks of the timer is time in which the window could neither repaint nor see a click. The
// figures: the largest gaps (with the status text before and after, which names the step), the
// median and 99th percentile, the repaint gaps of the probe widget, the scan's wall time, the
// peak resident memory per file, and with --cancel-after the time from Cancel (answered Yes)
// to the window being idle again with the groups found so far loaded.
//
// Settings and the default session go to a temporary folder. Run offscreen
// (QT_QPA_PLATFORM=offscreen) or under xvfb-run.
#include "platform/settingsbackendmemory.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "ui/mainfrm.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

long statusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

class PaintProbe : public QWidget {
public:
    std::vector<qint64> paints; // ms since the clock started
    const QElapsedTimer* clock = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), (paints.size() % 2) ? Qt::black : Qt::white);
        paints.push_back(clock->elapsed());
    }
};

struct Gap {
    qint64 ms;
    QString before, after;
};

double percentile(std::vector<qint64> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return static_cast<double>(
        v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))]);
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

    QStringList args = QApplication::arguments();
    args.removeFirst();
    QString tree, method = QStringLiteral("byte");
    int cancelAfter = -1;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--method" && i + 1 < args.size())
            method = args[++i];
        else if (args[i] == "--cancel-after" && i + 1 < args.size())
            cancelAfter = args[++i].toInt();
        else
            tree = args[i];
    }
    if (tree.isEmpty()) {
        std::fprintf(stderr,
                     "usage: window_responsiveness TREE [--method byte|crc|name|zero] [--cancel-after MS]\n");
        return 1;
    }
    const QString option = method == "crc"    ? "Option2"
                           : method == "name" ? "Option3"
                           : method == "zero" ? "Option4"
                                              : "Option1";
    const QString session = home.path() + "/bench.twh";
    QFile file(session);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // Protection off and hidden files in, as the command-line benchmarks run.
    file.write((option + "\r\n0\r\n1\r\n" + tree + ",Yes,*.*,15\r\n").toUtf8());
    file.close();

    twh::RecordingDialogs dialogs;
    dialogs.messageAnswers.push_back(twh::MsgResult::Yes); // "Are you sure to cancel searching?"
    twh::RecordingSound sound;
    twh::SettingsBackendMemory settingsBackend;
    twh::SettingsStore settings(settingsBackend);
    const long rssBefore = statusKiB("VmRSS");
    twh::RecordingShell shell;
    twh::RecordingClipboard clipboard;
    twh::MainFrm window(dialogs, sound, settings, shell, clipboard);
    window.setCommandLineSession(session.toStdString());

    QElapsedTimer clock;
    clock.start();
    PaintProbe probe;
    probe.clock = &clock;
    probe.resize(16, 16);
    probe.show();

    std::vector<Gap> gaps;
    std::vector<qint64> gapMs;
    qint64 last = -1, scanStart = -1, scanEnd = -1, cancelAt = -1;
    std::size_t paintsAtStart = 0, paintsAtEnd = 0;
    QString lastStatus;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        const QString status = window.panel(1)->text();
        if (window.isScanning()) {
            if (scanStart < 0) {
                scanStart = now;
                paintsAtStart = probe.paints.size();
            } else {
                gaps.push_back({now - last, lastStatus, status});
                gapMs.push_back(now - last);
            }
            if (cancelAfter >= 0 && cancelAt < 0 && now - scanStart >= cancelAfter) {
                cancelAt = clock.elapsed();
                window.MCancel_Click();
            }
        } else if (scanStart >= 0 && scanEnd < 0) {
            scanEnd = now;
            paintsAtEnd = probe.paints.size();
            QTimer::singleShot(700, &app, [&] {
                window.close();
                app.quit();
            });
        }
        last = now;
        lastStatus = status;
        probe.update();
    });
    tick.start();
    window.show();
    window.activateWindow();
    app.exec();

    if (scanStart < 0 || scanEnd < 0) {
        std::fprintf(stderr, "the scan did not run\n");
        return 1;
    }
    const qint64 files = window.panel(3)->text().section(':', 1).trimmed().toLongLong();
    std::printf("tree            %s\n", qPrintable(tree));
    std::printf("method          %s   %s   %s\n", qPrintable(method), qPrintable(window.panel(3)->text()),
                qPrintable(window.panel(2)->text()));
    std::printf("rows loaded     %d\n", window.resultModel()->rowCount());
    std::printf("scan wall time  %.2f s (activation to idle)\n",
                static_cast<double>(scanEnd - scanStart) / 1000.0);
    std::printf(
        "event-loop gaps %zu; median %.0f ms, p99 %.0f ms, max %.0f ms; over 50 ms: %ld, over 100 ms: %ld\n",
        gapMs.size(), percentile(gapMs, 0.5), percentile(gapMs, 0.99), percentile(gapMs, 1.0),
        static_cast<long>(std::count_if(gapMs.begin(), gapMs.end(), [](qint64 g) { return g > 50; })),
        static_cast<long>(std::count_if(gapMs.begin(), gapMs.end(), [](qint64 g) { return g > 100; })));
    std::vector<Gap> largest = gaps;
    std::sort(largest.begin(), largest.end(), [](const Gap& a, const Gap& b) { return a.ms > b.ms; });
    for (std::size_t i = 0; i < std::min<std::size_t>(5, largest.size()); ++i)
        std::printf("  gap %4lld ms  after \"%s\"  before \"%s\"\n", static_cast<long long>(largest[i].ms),
                    qPrintable(largest[i].before.left(60)), qPrintable(largest[i].after.left(60)));
    std::vector<qint64> paintGaps;
    for (std::size_t i = paintsAtStart + 1; i < paintsAtEnd; ++i)
        paintGaps.push_back(probe.paints[i] - probe.paints[i - 1]);
    std::printf("repaints        %zu during the scan; gap median %.0f ms, p99 %.0f ms, max %.0f ms\n",
                paintGaps.size(), percentile(paintGaps, 0.5), percentile(paintGaps, 0.99),
                percentile(paintGaps, 1.0));
    if (cancelAt >= 0)
        std::printf("cancel          asked at %lld ms into the scan; idle %lld ms later\n",
                    static_cast<long long>(cancelAt - scanStart), static_cast<long long>(scanEnd - cancelAt));
    const long peak = statusKiB("VmHWM");
    std::printf("memory          peak RSS %.1f MiB (%.1f MiB before the window)", peak / 1024.0,
                rssBefore / 1024.0);
    if (files > 0)
        std::printf("; %.0f bytes per file scanned above that",
                    (peak - rssBefore) * 1024.0 / static_cast<double>(files));
    std::printf("\n");
    return 0;
}
