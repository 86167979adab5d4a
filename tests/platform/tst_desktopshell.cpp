// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's real services for the shell: the session bus and our own properties window.
// The shell's decisions over them are tested without a window in test_desktopshell.
#include "platform/gui/desktopservices.h"
#include "platform/gui/propertiesdialog.h"
#include "platform/shellfile.h"
#include "tests/support/temptree.h"

#include <QLocale>
#include <QMimeType>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace twh;
using twh::testing::TempTree;

class TstDesktopShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_tree.valid());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void busCallAnswersWithoutADesktop();
    void propertiesDialogShowsTheFile();

private:
    TempTree m_tree;
};

void TstDesktopShell::busCallAnswersWithoutADesktop()
{
    // A bus address that leads nowhere: the call fails at once and the fallback runs.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QByteArray::fromStdString(m_tree.path("no-bus")));
    int answers = 0;
    bool answered = true;
    fileManagerCall(QStringLiteral("ShowItems"), {QStringLiteral("file:///x")}, [&](bool ok) {
        ++answers;
        answered = ok;
    });
    QTRY_COMPARE(answers, 1);
    QVERIFY(!answered);
}

void TstDesktopShell::propertiesDialogShowsTheFile()
{
    const std::string file = m_tree.make("report \xff.txt", std::string(1536, 'a'));
    QCOMPARE(::chmod(file.c_str(), 0640), 0);
    PropertiesDialog dialog(file);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("report \uFFFD.txt Properties"));
    QCOMPARE(dialog.value("Name"), QStringLiteral("report \uFFFD.txt"));
    QCOMPARE(dialog.value("Folder"), m_tree.qroot());
    QCOMPARE(dialog.value("Kind"), QStringLiteral("File"));
    QVERIFY2(dialog.value("Type").endsWith(QStringLiteral("(text/plain)")), qPrintable(dialog.value("Type")));
    QVERIFY2(dialog.value("Size").endsWith(QStringLiteral("(1,536 bytes)")),
             qPrintable(dialog.value("Size")));
    QCOMPARE(dialog.value("Permissions"), QStringLiteral("-rw-r----- (0640)"));
    QVERIFY(dialog.value("Owner").contains(QString::number(::getuid())));
    QVERIFY(!dialog.value("Modified").isEmpty());

    // A FIFO is described by its name, never opened (that would block).
    const std::string fifo = m_tree.path("pipe.txt");
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    PropertiesDialog pipe(fifo);
    QCOMPARE(pipe.value("Kind"), QStringLiteral("Named pipe"));
    QCOMPARE(mimeTypeOfFile(fifo).name(), QStringLiteral("text/plain"));

    PropertiesDialog gone(m_tree.path("gone.txt"));
    // The system's own text for the error, in the user's language.
    QCOMPARE(gone.value("Error"), QString::fromLocal8Bit(std::strerror(ENOENT)));
    QVERIFY(gone.value("Size").isEmpty());
}

QTEST_MAIN(TstDesktopShell)
#include "tst_desktopshell.moc"
