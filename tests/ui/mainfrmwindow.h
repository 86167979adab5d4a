// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window as the window tests use it: built on recording dialogs, sound, shell and
// clipboard, on settings in memory and on a clock the test advances; shown and active, so that
// its shortcuts work; with a config folder of its own (where it reads and writes its default
// session) and a temporary folder to scan.
#include "results/gui/resultview.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"
#include "tests/support/manualclock.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingsettingsbackend.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "tests/support/temptree.h"
#include "ui/mainfrm.h"
#include "ui/searchlist.h"
#include "ui/statuspanel.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace twh::test {

struct MainFrmWindow {
    // What the window finds when it starts.
    struct Setup {
        std::map<QString, QString> options; // the "Options" section
        std::map<QString, QString> place;   // the window's own section (place and size)
        QByteArray defaultSession;          // the default session's bytes; null: none
        std::function<void(MainFrm&)> beforeShow;
        QSize size{1100, 700}; // resized to before it is shown; invalid: the size it opens with
    };

    QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir config;
    bool configSet = (qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()), true);
    RecordingDialogs dialogs;
    RecordingSound sound;
    RecordingShell shell;
    RecordingClipboard clipboard;
    ManualClock clock;
    RecordingSettingsBackend settingsBackend;
    SettingsStore settings{settingsBackend};
    std::unique_ptr<MainFrm> frm;
    QTemporaryDir dir;

    MainFrmWindow() : MainFrmWindow(Setup{}) {}
    explicit MainFrmWindow(std::map<QString, QString> options)
        : MainFrmWindow(Setup{std::move(options), {}, {}, {}, QSize(1100, 700)})
    {
    }
    explicit MainFrmWindow(const Setup& setup)
    {
        if (!setup.defaultSession.isNull()) {
            QDir(config.path()).mkpath("Twinhound");
            QFile f(config.filePath("Twinhound/default.twh"));
            if (!f.open(QIODevice::WriteOnly) || f.write(setup.defaultSession) != setup.defaultSession.size())
                qWarning("the default session could not be written");
        }
        for (const auto& [key, text] : setup.options)
            settingsBackend.sections["Options"][key] = text;
        for (const auto& [key, text] : setup.place)
            settingsBackend.sections[MainFrm::WindowSection][key] = text;
        frm = std::make_unique<MainFrm>(dialogs, sound, settings, shell, clipboard, &clock);
        if (setup.size.isValid())
            frm->resize(setup.size);
        if (setup.beforeShow)
            setup.beforeShow(*frm);
        frm->show();
        frm->activateWindow();
        if (!QTest::qWaitForWindowActive(frm.get()))
            qWarning("window did not become active");
    }

    // The window goes first: closing, it writes its default session into its own folder.
    ~MainFrmWindow()
    {
        frm.reset();
        qputenv("XDG_CONFIG_HOME", configBefore);
    }
    MainFrmWindow(const MainFrmWindow&) = delete;
    MainFrmWindow& operator=(const MainFrmWindow&) = delete;

    void write(const QString& name, const QByteArray& bytes) { testing::makeFile(dir.filePath(name), bytes); }

    void addLocation(const QString& folder = QStringLiteral("/nowhere"))
    {
        SearchLocation location;
        location.folder = folder.toStdString();
        frm->searchList()->addLocation(location);
    }

    // Scans the temporary folder by `method` (added as the location while the list holds none),
    // as the Scan command does.
    void scan(Method method)
    {
        if (frm->searchList()->topLevelItemCount() == 0)
            addLocation(dir.path());
        frm->selectMethod(method);
        frm->MScan_Click();
    }

    // The text of status panel 1.
    QString panel1() const { return frm->panel(1)->text(); }

    // The message boxes shown so far.
    std::vector<MessageRequest> messages() const
    {
        std::vector<MessageRequest> out;
        for (const auto& r : dialogs.records)
            if (r.kind == RecordingDialogs::Record::Message)
                out.push_back(r.message);
        return out;
    }

    ResultModel& model() const { return *frm->resultModel(); }
    ResultView& view() const { return *frm->RLV(); }
};

} // namespace twh::test
