// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The result list inside the main window, after real scans of a temporary folder: the Mark
// menu's commands write status panel 1, the list's clicks do too, the context menu is the
// Action menu, and the row shading follows the scans.
#include "platform/settingsbackendini.h"
#include "platform/settingsbackendmemory.h"
#include "results/exportcommands.h"
#include "results/gui/resultview.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingsound.h"
#include "ui/mainfrm.h"
#include "ui/searchlist.h"

#include "mainfrmwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using namespace twh;

namespace {

struct Window : twh::test::MainFrmWindow {
    // Two groups: 2 files of 10 bytes and 3 of 2 bytes; one file without a twin.
    void scanGroups()
    {
        write("a1.txt", QByteArray(10, 'a'));
        write("a2.txt", QByteArray(10, 'a'));
        write("b1.txt", "bb");
        write("b2.txt", "bb");
        write("b3.txt", "bb");
        write("single.txt", "c");
        scan(Method::ByteToByte);
    }

    void releaseOnList(Qt::MouseButton button, int twipsX, int position)
    {
        QWidget* viewport = view().viewport();
        const qreal x = twipsX * qreal(view().logicalDpiX()) / 1440.0;
        const qreal y = position >= 0 ? view().visualRect(model().index(position, 0)).center().y() : 5.0;
        const QPointF at(x, y);
        for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : button;
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
            QMouseEvent event(type, at, viewport->mapToGlobal(at), b, held, {});
            QApplication::sendEvent(viewport, &event);
        }
    }
};

} // namespace

class TstMainFrmResults : public QObject {
    Q_OBJECT

private slots:
    void markMenuCommandsWriteTheTotals()
    {
        Window w;
        w.scanGroups();
        QCOMPARE(w.model().rowCount(), 5);
        QVERIFY(w.view().rowShadingInstalled());
        QVERIFY(w.frm->actions().MMarkAllDuplicates->isVisible());
        QVERIFY(!w.frm->actions().MMarkAll->isVisible());

        w.frm->actions().MMarkAllDuplicates->trigger();
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 3 Size 14 Bytes"));
        w.frm->actions().MNone->trigger();
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 0 Size 0 Bytes"));

        w.view().setCurrentIndex(w.model().index(1, 0));
        w.view().selectionModel()->select(w.model().index(4, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w.frm->actions().MMarkingSelected->trigger();
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 2 Size 12 Bytes"));
        w.frm->actions().mnuUnMarkSelected->trigger();
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 0 Size 0 Bytes"));
        w.frm->actions().MMarkFolder->trigger(); // every row is in the one folder
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 5 Size 26 Bytes"));
    }

    void listClicksWriteTheTotalsAndRightClickShowsTheActionMenu()
    {
        Window w;
        w.scanGroups();
        w.releaseOnList(Qt::LeftButton, 150, 0); // the first group holds the 2-byte files
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 1 Size 2 Bytes"));
        w.releaseOnList(Qt::RightButton, 2000, 1);
        QTRY_VERIFY(w.frm->actions().MAction->isVisible());
        w.frm->actions().MAction->hide();
    }

    // The link commands sit in the Action menu after Rename, ask first (No does nothing), and
    // leave the marked total with the replaced files unmarked and counted as one file each.
    void replaceWithHardLinkAsksAndUpdatesTheTotals()
    {
        Window w;
        w.scanGroups();
        const QList<QAction*> actions = w.frm->actions().MAction->actions();
        const qsizetype rename = actions.indexOf(w.frm->actions().MRename);
        QCOMPARE(actions.indexOf(w.frm->actions().MReplaceWithHardLink), rename + 1);
        QCOMPARE(actions.indexOf(w.frm->actions().MReplaceWithClone), rename + 2);
        QVERIFY(w.frm->actions().MReplaceWithHardLink->isVisible() &&
                w.frm->actions().MReplaceWithHardLink->isEnabled());

        w.frm->actions().MMarkAllDuplicates->trigger();
        w.dialogs.records.clear();
        w.dialogs.messageAnswers.push_back(MsgResult::No);
        w.frm->actions().MReplaceWithHardLink->trigger();
        QCOMPARE(w.dialogs.records.size(), std::size_t(1));
        QVERIFY(w.dialogs.records[0].message.text.startsWith(QStringLiteral(
            "Are you sure you want to replace these 3 files with hard links to their kept copies?")));
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 3 Size 14 Bytes"));

        w.dialogs.records.clear();
        w.dialogs.messageAnswers.push_back(MsgResult::Yes);
        w.frm->actions().MReplaceWithHardLink->trigger();
        QCOMPARE(w.dialogs.records.size(), std::size_t(1)); // nothing failed: no report
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 0 Size 0 Bytes"));
        struct stat a1 {
        }, a2{};
        QCOMPARE(::stat(QFile::encodeName(w.dir.filePath("a1.txt")).constData(), &a1), 0);
        QCOMPARE(::stat(QFile::encodeName(w.dir.filePath("a2.txt")).constData(), &a2), 0);
        QCOMPARE(a1.st_ino, a2.st_ino);

        // Every other member is now a name of the kept file: nothing is left to mark.
        w.frm->actions().MMarkAllDuplicates->trigger();
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 0 Size 0 Bytes"));

        w.write("empty.txt", QByteArray());
        w.scan(Method::ZeroSize);
        QCOMPARE(w.model().rowCount(), 1);
        QVERIFY(!w.frm->actions().MReplaceWithHardLink->isVisible());
        QVERIFY(!w.frm->actions().MReplaceWithClone->isVisible());
    }

    void noMenuOnAnEmptyList()
    {
        Window w;
        w.releaseOnList(Qt::RightButton, 2000, -1);
        QTest::qWait(50);
        QVERIFY(!w.frm->actions().MAction->isVisible());
    }

    void shadingOnlyAfterLoadedGroups()
    {
        Window w;
        w.write("z1.txt", QByteArray());
        w.write("z2.txt", QByteArray());
        w.scan(Method::ZeroSize);
        QCOMPARE(w.model().rowCount(), 2);
        QVERIFY(!w.view().rowShadingInstalled());
        QVERIFY(w.frm->actions().MMarkAll->isVisible());
        w.frm->actions().MMarkAll->trigger();
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 2 Size 0 Bytes"));
        w.write("lonely.txt", "x");
        w.scan(Method::SameName); // no two names alike: no group, the shading is on all the same
        QCOMPARE(w.model().rowCount(), 0);
        QVERIFY(w.view().rowShadingInstalled());
    }

    void scanClearsTheHeaderIconsAndSorting()
    {
        Window w;
        w.scanGroups();
        w.model().ColumnClick(ColSize);
        QCOMPARE(w.model().headerIcon(ColSize), HeaderIconDescending);
        w.scan(Method::ByteToByte);
        QCOMPARE(w.model().headerIcon(ColSize), HeaderIconNone);
        QVERIFY(!w.model().isSorted());
    }

    // The window's three exports and the command-line program's, on the same folder, are the
    // same bytes: rows, panels and the web address of the settings file alike, and the JSON file
    // is what --json prints. Only the time of "Generate on" may differ (a minute can turn
    // between the two).
    void exportsAreTheCommandLinesBytes()
    {
        Window w;
        // The user's file, in the window's own config folder: the one the child process reads too.
        SettingsBackendIni settingsFile;
        SettingsStore userSettings(settingsFile);
        QVERIFY(
            userSettings.save(SettingsStore::OptionsSection, WebAddressKey, "https://example.org/a?b=1&c=2"));
        QVERIFY(userSettings.save(SettingsStore::OptionsSection, WebHostKey, "example.org"));
        QVERIFY(
            w.settings.save(SettingsStore::OptionsSection, WebAddressKey, "https://example.org/a?b=1&c=2"));
        QVERIFY(w.settings.save(SettingsStore::OptionsSection, WebHostKey, "example.org"));
        w.write("x, y.txt", "same");
        w.write("<i>z.txt", "same");
        w.write("q.bin", QByteArray(2000, 'q'));
        w.write("r.bin", QByteArray(2000, 'q'));
        w.scanGroups();
        QVERIFY(w.model().rowCount() >= 9);

        QTemporaryDir out;
        const QString windowCsv = out.filePath("window.csv");
        const QString windowHtml = out.filePath("window.htm");
        const QString windowJson = out.filePath("window.json");
        w.dialogs.pathAnswers = {windowCsv, windowHtml, windowJson};
        w.frm->MCSV_Click();
        w.frm->MHTML_Click();
        w.frm->MJSON_Click();

        const QString cliCsv = out.filePath("cli.csv");
        const QString cliHtml = out.filePath("cli.htm");
        QProcess cli;
        cli.start(qEnvironmentVariable("TWH_BINARY_DIR") + "/bin/twinhound-cli",
                  {"--json", "--csv", cliCsv, "--html", cliHtml, w.dir.path()});
        QVERIFY(cli.waitForFinished(30000));
        QCOMPARE(cli.exitCode(), 0);

        auto bytes = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing: " + path.toUtf8());
        };
        QCOMPARE(bytes(cliCsv), bytes(windowCsv));
        // The JSON holds the groups, each file's path, size, time and identity.
        const QByteArray json = bytes(windowJson);
        QVERIFY(json.contains("\"path\": \"" + w.dir.filePath("<i>z.txt").toUtf8() + "\""));
        QVERIFY(json.contains("\"inode\": "));
        QCOMPARE(cli.readAllStandardOutput(), json);
        auto withoutTime = [&](const QString& path) {
            QByteArray page = bytes(path);
            const QByteArray from = "Generate on<br>";
            const qsizetype start = page.indexOf(from);
            const qsizetype end = page.indexOf("</font>", start);
            if (start >= 0 && end > start)
                page.remove(start + from.size(), end - start - from.size());
            return page;
        };
        const QByteArray page = withoutTime(windowHtml);
        QVERIFY(page.contains("<a href=\"https://example.org/a?b=1&amp;c=2\""));
        QVERIFY(page.contains("&lt;i&gt;z.txt"));
        QCOMPARE(withoutTime(cliHtml), page);

        // The zero-size listing is one group of every row, as --method zero prints it.
        w.write("empty1.txt", QByteArray());
        w.write("empty2.txt", QByteArray());
        w.scan(Method::ZeroSize);
        QCOMPARE(w.model().rowCount(), 2);
        const QString zeroJson = out.filePath("zero.json");
        w.dialogs.pathAnswers = {zeroJson};
        w.frm->MJSON_Click();
        QProcess zero;
        zero.start(qEnvironmentVariable("TWH_BINARY_DIR") + "/bin/twinhound-cli",
                   {"--method", "zero", "--json", w.dir.path()});
        QVERIFY(zero.waitForFinished(30000));
        QCOMPARE(zero.exitCode(), 0);
        QVERIFY(bytes(zeroJson).startsWith("{\"summary\": {\"groups\": 1, \"files\": 2,"));
        QCOMPARE(zero.readAllStandardOutput(), bytes(zeroJson));
    }
};

QTEST_MAIN(TstMainFrmResults)
#include "tst_mainfrm_results.moc"
