// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/gui/desktopservices.h"
#include "platform/gui/qtclipboard.h"
#include "platform/gui/qtdialogs.h"
#include "platform/gui/soundplayer.h"
#include "platform/settingsbackendini.h"
#include "session/sessioncommands.h"
#include "session/settingsstore.h"
#include "ui/mainfrm.h"
#include "ui/mainfrmimages.h"
#include "ui/translations.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

// The data folder (help page, end-of-scan sound) lies at ../share/twinhound from the
// executable: in the build tree build/share/twinhound beside build/bin, and when installed
// PREFIX/share/twinhound beside PREFIX/bin.
static QString dataFolder()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/twinhound")));
}

// The only place that picks the concrete platform pieces; everything below takes them.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Twinhound"));
    QApplication::setOrganizationName(QStringLiteral("Twinhound"));
    QApplication::setApplicationVersion(QStringLiteral(TWH_VERSION));
    // The window matches its desktop entry (task bar, window switcher) and carries its icon.
    QApplication::setDesktopFileName(QStringLiteral("twinhound"));
    QApplication::setWindowIcon(twh::applicationIcon());
    // The texts in the user's language, Qt's standard buttons too; English without a translation.
    twh::installTranslations(app);

    twh::QtDialogs dialogs;
    twh::SoundPlayer sound;
    twh::SettingsBackendIni settingsFile;
    twh::SettingsStore settings(settingsFile);
    twh::DesktopShell shell(twh::desktopServices());
    twh::QtClipboard clipboard;
    twh::MainFrm window(dialogs, sound, settings, shell, clipboard);
    dialogs.setOwner(&window);
    window.setDataFolder(dataFolder());
    // After QApplication took its own options out of argv: the rest names a session file.
    window.setCommandLineSession(twh::commandLineSessionPath(argc, argv));
    window.show();
    // A settings file that cannot be read safely (a FIFO, a device, a huge file) is left alone;
    // the user learns why once the window is up.
    if (!settingsFile.problem().isEmpty()) {
        QTimer::singleShot(0, &window, [&dialogs, &settingsFile] {
            twh::MessageRequest request;
            request.text = settingsFile.problem();
            request.title = QCoreApplication::translate("twh::App", "Error");
            request.icon = twh::MsgIcon::Warning;
            dialogs.message(request);
        });
    }
    return app.exec();
}
