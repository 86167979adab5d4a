// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window in German: the translation of the user's language is compiled into the program,
// found for a German locale, and reaches the menus, the controls, the status bar, the location
// dialog and Qt's own standard buttons. Texts stored in files (the location's "Yes") stay as
// they are. The reasons and messages the lower layers hand up to the window (file commands,
// the kept-copy check, session files, scan status) are German too.
#include "mainfrmwindow.h"
#include "menumnemonics.h"
#include "platform/fileops.h"
#include "platform/linkreplace.h"
#include "platform/settingsbackendmemory.h"
#include "results/fileoperations.h"
#include "results/keptcopy.h"
#include "results/resultmodel.h"
#include "results/scanstatus.h"
#include "session/sessionfile.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "tests/support/temptree.h"
#include "ui/folderfrm.h"
#include "ui/mainfrm.h"
#include "ui/markrulefrm.h"
#include "ui/searchlist.h"
#include "ui/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace twh;

class TstGerman : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        QCOMPARE(installTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))), 2);
    }
    void windowSpeaksGerman();
    void menusKeepTheirOwnMnemonics();
    void locationDialogAndStandardButtons();
    void markRuleDialogKeepsItsOwnMnemonics();
    void reasonsFromBelowTheWindow();
    void keptCopyProblemNamedInGerman();

private:
    QTemporaryDir m_config;
};

void TstGerman::windowSpeaksGerman()
{
    test::MainFrmWindow w(test::MainFrmWindow::Setup{{}, {}, {}, {}, QSize()});
    MainFrm& frm = *w.frm;

    QCOMPARE(frm.actions().MnuFile->title(), QStringLiteral("&Datei"));
    QCOMPARE(frm.actions().MAction->title(), QStringLiteral("&Aktion"));
    QCOMPARE(frm.actions().MScan->text(), QStringLiteral("&Suchen"));
    QCOMPARE(frm.actions().MPicViewer->text(), QStringLiteral("Bildbetrach&ter anzeigen"));
    QCOMPARE(frm.toolbarButton(7)->text(), QStringLiteral("Löschen"));
    QCOMPARE(frm.option(1)->text(), QStringLiteral("Byte für Byte"));
    QCOMPARE(frm.option(4)->text(), QStringLiteral("Dateien der Größe null"));
    QCOMPARE(frm.Frame1()->title(), QStringLiteral("Suchverfahren"));
    QCOMPARE(frm.chkIncludeHidden()->text(), QStringLiteral("Versteckte Ordner und Dateien einbeziehen"));
    QVERIFY(frm.panel(1)->text().startsWith(QStringLiteral("Suchpfad hinzufügen und auf")));
    frm.MNewSession_Click(); // the same text again
    QVERIFY(frm.panel(1)->text().startsWith(QStringLiteral("Suchpfad hinzufügen und auf")));
    QCOMPARE(frm.resultModel()->headerData(ColName, Qt::Horizontal).toString(), QStringLiteral("Dateiname"));
    QCOMPARE(frm.windowTitle(), QStringLiteral("Twinhound"));

    SearchList* list = frm.searchList();
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Unterordner"));
    list->addLocation(SearchLocation{"/srv/"});
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("Ja"));
    QVERIFY(list->location(0).subFolders);
    // The longer German captions still fit.
    for (int i = 1; i <= 4; ++i)
        QVERIFY(frm.option(i)->geometry().right() <= frm.Frame2()->width());
    QVERIFY(frm.chkIncludeHidden()->geometry().right() <= frm.Frame1()->width());
}

void TstGerman::menusKeepTheirOwnMnemonics()
{
    test::MainFrmWindow w;
    const QString bad = test::badMnemonic(*w.frm);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

void TstGerman::locationDialogAndStandardButtons()
{
    RecordingDialogs dialogs;
    SettingsBackendMemory backend;
    SettingsStore settings(backend);
    FolderFrm dialog(dialogs, settings);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ordner hinzufügen/ausschließen"));
    QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("Check1"))->text(),
             QStringLiteral("Unterordner einbeziehen"));
    // Qt's own translation: the buttons of standard dialogs.
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
             QStringLiteral("Abbrechen"));
    QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ja"));
}

// The German captions of the rules are longer and start with the same words ("Die Datei ..."):
// each still has a key of its own.
void TstGerman::markRuleDialogKeepsItsOwnMnemonics()
{
    RecordingDialogs dialogs;
    MarkRuleFrm dialog(dialogs, KeepChoice{});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Nach Regel markieren"));
    QSet<QChar> keys;
    int withKey = 0;
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp < 0)
            continue;
        ++withKey;
        const QChar key = text.at(amp + 1).toLower();
        QVERIFY2(!keys.contains(key), qPrintable(text));
        keys.insert(key);
    }
    QVERIFY(withKey >= 8); // the seven rules and Browse
}

namespace {

constexpr auto writeFile = &twh::testing::makeFile;

FileStamp stampOf(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return FileStamp();
    return FileStamp::of(st);
}

} // namespace

void TstGerman::reasonsFromBelowTheWindow()
{
    QCOMPARE(parseSession("").error->description,
             QStringLiteral("Die Datei ist leer; eine Sitzungsdatei hat mindestens drei Zeilen."));
    // The option's caption in the message is the one the window shows.
    QCOMPARE(parseSession("Byte to Byte\r\n7\r\n0\r\n").error->description,
             QStringLiteral("Zeile 2: 7 ist kein Wert dieser Option; diese Zeile enthält die Option "
                            "„Systemordner schützen“ als 1 (ein) oder 0 (aus)."));
    QCOMPARE(problemCountText(3),
             QStringLiteral("3 Dateien oder Ordner konnten nicht durchsucht oder verglichen werden"));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FileOpResult refused = deleteFilePermanently(QFile::encodeName(dir.path()).toStdString());
    QVERIFY(!refused.ok);
    QCOMPARE(refused.reason, QStringLiteral("keine reguläre Datei (Verknüpfungen, Ordner und Spezialdateien "
                                            "werden nie angetastet)"));
    QVERIFY(QDir(dir.path()).exists());
    // The link commands' own reasons, and a report that tells refusals from failures.
    const std::string folder = QFile::encodeName(dir.path()).toStdString();
    QCOMPARE(replaceWithHardLink(folder + "/a", FileStamp{}, folder + "/b", FileStamp{}).reason,
             QStringLiteral("von der Suche nicht gesehen"));
    FileOperationPlan plan;
    plan.kind = FileOperationKind::DeletePermanently;
    FileOperationReport report;
    report.done = 8;
    report.failed = {{"/x/a", QStringLiteral("seit der Suche geändert")},
                     {"/x/b", QStringLiteral("Keine Berechtigung"), false, true}};
    QCOMPARE(reportTitle(plan, report), QStringLiteral("8 Dateien gelöscht, 1 abgelehnt, 1 fehlgeschlagen"));
    QVERIFY(reportText(plan, report)
                .startsWith(QStringLiteral("1 von 10 Dateien abgelehnt, unverändert gelassen:")));
}

// The check names what became of a kept copy in a few words; it must still tell the cases
// apart when the reasons it receives are German.
void TstGerman::keptCopyProblemNamedInGerman()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString marked = dir.filePath(QStringLiteral("a.txt"));
    const QString kept = dir.filePath(QStringLiteral("b.txt"));
    writeFile(marked, "same bytes");
    writeFile(kept, "same bytes");
    const std::string markedPath = QFile::encodeName(marked).toStdString();
    const std::string keptPath = QFile::encodeName(kept).toStdString();
    const FileStamp markedSeen = stampOf(markedPath);
    const FileStamp keptSeen = stampOf(keptPath);
    writeFile(kept, "other bytes, longer");

    const KeptCopyVerdicts verdicts = checkKeptCopies({SeenFile{markedPath, markedSeen}},
                                                      {SeenFile{keptPath, keptSeen}}, [] { return true; });
    QCOMPARE(
        verdicts.refusals.at(0),
        QStringLiteral("ihre behaltene Kopie ist verschwunden oder hat sich seit der Suche geändert (%1: "
                       "geändert)")
            .arg(kept));
}

QTEST_MAIN(TstGerman)
#include "tst_german.moc"
