// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcachehandle.h"
#include "platform/gui/desktopservices.h"
#include "platform/gui/qtclipboard.h"
#include "platform/gui/qtdialogs.h"
#include "platform/gui/soundplayer.h"
#include "platform/mallocarenas.h"
#include "platform/settingsbackendini.h"
#include "session/sessioncommands.h"
#include "session/settingsstore.h"
#include "startupreport.h"
#include "ui/mainfrm.h"
#include "ui/mainfrmimages.h"
#include "ui/translations.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

// The data folder (help page, end-of-scan sound) lies at ../share/twinhound from the
// executable: in the build tree build/share/twinhound beside build/bin, and when installed
// PREFIX/share/twinhound beside PREFIX/bin.
static QString dataFolder()
{
    return QDir::cleanPath(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/twinhound")));
}

// "twinhound --help" and "twinhound --version" answer on stdout and exit, without a display;
// any other command line names a session file. Returns whether it answered.
static bool answeredInfoOption(int argc, char* argv[])
{
    if (argc != 2 || (std::strcmp(argv[1], "--help") != 0 && std::strcmp(argv[1], "--version") != 0))
        return false;
    if (std::strcmp(argv[1], "--version") == 0) {
        std::fputs("twinhound " TWH_VERSION "\n", stdout);
        return true;
    }
    QCoreApplication app(argc, argv);
    twh::installTranslations(app);
    const QString usage =
        QCoreApplication::translate("twh::App", "usage: twinhound [FILE.twh]\n"
                                                "Finds duplicate files and helps you get rid of them. With a "
                                                "session file, loads it\n"
                                                "and starts its search at once.\n"
                                                "\n"
                                                "  --help       show this text and exit\n"
                                                "  --version    show the version and exit\n"
                                                "\n"
                                                "Qt's own options (-platform, -style, ...) are understood "
                                                "too.\n");
    std::fputs(usage.toLocal8Bit().constData(), stdout);
    return true;
}

// The only place that picks the concrete platform pieces; everything below takes them.
int main(int argc, char* argv[])
{
    twh::limitMallocArenas();
    if (answeredInfoOption(argc, argv))
        return 0;
    // Without any display the next line ends the program; a menu launch sees why.
    twh::installStartupReport();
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
    twh::DigestCacheHandle digestCache;
    twh::MainFrm window(dialogs, sound, settings, shell, clipboard);
    window.setDigestCache(&digestCache);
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
