// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as the window tests use it: built on recording dialogs, sound, shell and
// clipboard and on settings in memory, shown and exposed, with a temporary folder to scan.
#include "platform/settingsbackendmemory.h"
#include "results/gui/resultview.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "ui/mainfrm.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

namespace twh::test {

struct MainFrmWindow {
    RecordingDialogs dialogs;
    RecordingSound sound;
    RecordingShell shell;
    RecordingClipboard clipboard;
    SettingsBackendMemory settingsBackend;
    SettingsStore settings{settingsBackend};
    std::unique_ptr<MainFrm> frm;
    QTemporaryDir dir;

    // `options` are stored in the "Options" section before the window reads its settings.
    explicit MainFrmWindow(const std::map<QString, QString>& options = {})
    {
        for (const auto& [key, text] : options)
            settingsBackend.sections["Options"][key] = text;
        frm = std::make_unique<MainFrm>(dialogs, sound, settings, shell, clipboard);
        frm->resize(1100, 700);
        frm->show();
        frm->activateWindow();
        if (!QTest::qWaitForWindowExposed(frm.get()))
            qWarning("window not exposed");
    }

    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    ResultModel& model() const { return *frm->resultModel(); }
    ResultView& view() const { return *frm->RLV(); }
};

} // namespace twh::test
