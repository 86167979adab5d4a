// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window and the location dialog by keyboard and screen reader: mnemonics, an
// accessible name on every control that takes the focus, folders dropped from a file manager
// and a typed path.
#include "mainfrmwindow.h"
#include "menumnemonics.h"
#include "platform/settingsbackendmemory.h"
#include "results/gui/resultview.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "ui/folderfrm.h"
#include "ui/mainfrm.h"
#include "ui/searchlist.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <memory>

using namespace twh;

namespace {

struct Window : test::MainFrmWindow {
    Window() : MainFrmWindow(Setup{{}, {}, {}, {}, QSize()}) {}
};

// Widgets of `root` that take the focus by Tab or click, and have no accessible name.
QStringList unnamedFocusable(QWidget* root)
{
    QStringList out;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        if (w->focusPolicy() == Qt::NoFocus || (!w->isVisibleTo(root) && w != root) ||
            (w->isWindow() && w != root))
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            out << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                 QString::fromLatin1(w->metaObject()->className()));
    }
    return out;
}

// Answers every "Add/Exclude Folders" dialog that opens with OK, noting its path.
struct FolderDialogs {
    QStringList paths;
    QTimer timer;
    FolderDialogs()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<FolderFrm*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            paths << dialog->pathText();
            dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        timer.start(10);
    }
};

} // namespace

class TstKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void everyMenuEntryHasItsOwnMnemonic();
    void altFOpensTheFileMenu();
    void everyFocusableControlHasAName();
    void droppedFoldersOpenTheDialogFilledIn();
    void typedPath();
    void shiftF10OpensTheActionMenuAtTheRow();
};

void TstKeyboard::everyMenuEntryHasItsOwnMnemonic()
{
    Window w;
    const QString bad = test::badMnemonic(*w.frm);
    QVERIFY2(bad.isEmpty(), qPrintable(bad));
}

void TstKeyboard::altFOpensTheFileMenu()
{
    Window w;
    QTest::keyClick(w.frm.get(), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(w.frm->actions().MnuFile->isVisible());
    QTest::keyClick(w.frm->actions().MnuFile, Qt::Key_Escape);
    QTRY_VERIFY(!w.frm->actions().MnuFile->isVisible());
    QTest::keyClick(w.frm.get(), Qt::Key_A, Qt::AltModifier);
    QTRY_VERIFY(w.frm->actions().MAction->isVisible());
    w.frm->actions().MAction->close();
}

void TstKeyboard::everyFocusableControlHasAName()
{
    Window w;
    QCOMPARE(unnamedFocusable(w.frm.get()), QStringList());
    QAccessibleInterface* add = QAccessible::queryAccessibleInterface(w.frm->cmdAdd());
    QCOMPARE(add->text(QAccessible::Name), QStringLiteral("Add a search location"));

    FolderFrm dialog(w.dialogs, w.settings, w.frm.get());
    dialog.setPath(QStringLiteral("/srv")); // no folder browser
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(unnamedFocusable(&dialog), QStringList());
    for (const char* button : {"cmdFileAdd", "cmdFileDelete", "Command2"})
        QVERIFY(!dialog.findChild<QToolButton*>(QString::fromLatin1(button))->accessibleName().isEmpty());
}

void TstKeyboard::droppedFoldersOpenTheDialogFilledIn()
{
    Window w;
    QTemporaryDir tree;
    QVERIFY(QDir(tree.path()).mkpath(QStringLiteral("Music")));
    QVERIFY(QDir(tree.path()).mkpath(QStringLiteral("Bilder mit Leerzeichen")));
    QFile file(tree.filePath(QStringLiteral("note.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString music = tree.filePath(QStringLiteral("Music"));
    const QString pictures = tree.filePath(QStringLiteral("Bilder mit Leerzeichen"));

    SearchList* list = w.frm->searchList();
    auto drag = [&](const QList<QUrl>& urls) {
        auto* mime = new QMimeData;
        mime->setUrls(urls);
        const QPoint at = list->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        bool dropped = false;
        if (enter.isAccepted()) {
            QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(list->viewport(), &drop);
            dropped = drop.isAccepted();
        }
        delete mime;
        return dropped;
    };
    // A file, a remote address: nothing to search.
    QVERIFY(
        !drag({QUrl::fromLocalFile(file.fileName()), QUrl(QStringLiteral("https://example.invalid/x/"))}));

    FolderDialogs answers;
    QVERIFY(drag(
        {QUrl::fromLocalFile(music), QUrl::fromLocalFile(file.fileName()), QUrl::fromLocalFile(pictures)}));
    QTRY_COMPARE(list->count(), 2);
    QCOMPARE(answers.paths, (QStringList{music, pictures}));
    QCOMPARE(QString::fromStdString(list->location(0).folder), music);
    QCOMPARE(QString::fromStdString(list->location(1).folder), pictures);
    QVERIFY(w.dialogs.records.empty()); // the folder browser did not open
}

void TstKeyboard::typedPath()
{
    RecordingDialogs dialogs;
    SettingsBackendMemory backend;
    SettingsStore settings(backend);
    FolderFrm dialog(dialogs, settings);
    auto* path = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"));
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(path, QStringLiteral("/srv/typed"));
    QCOMPARE(dialog.pathText(), QStringLiteral("/srv/typed"));
    QVERIFY(ok->isEnabled());
    path->clear();
    QTest::keyClicks(path, QStringLiteral("  "));
    QVERIFY(!ok->isEnabled());
}

void TstKeyboard::shiftF10OpensTheActionMenuAtTheRow()
{
    Window w;
    QTemporaryDir tree;
    for (const char* name : {"a.txt", "b.txt"}) {
        QFile f(tree.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("the same bytes");
    }
    w.frm->searchList()->addLocation(SearchLocation{tree.path().toStdString() + "/"});
    w.frm->MScan_Click();
    ResultView* list = w.frm->RLV();
    QCOMPARE(list->model()->rowCount(), 2);
    list->setFocus();
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(w.frm->actions().MAction->isVisible());
    const QRect row = list->visualRect(list->model()->index(1, 0));
    const QPoint top = list->viewport()->mapFromGlobal(w.frm->actions().MAction->pos());
    QVERIFY2(top.y() >= row.top() && top.y() <= row.bottom() + 1, qPrintable(QString::number(top.y())));
    w.frm->actions().MAction->close();
}

QTEST_MAIN(TstKeyboard)
#include "tst_keyboard.moc"
