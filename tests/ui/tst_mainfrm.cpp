// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window through its real widgets, offscreen: menus, shortcuts, toolbar, scan mode,
// the Scan and Cancel commands, layout, options, the protection question, sound, help, About
// and closing. Dialogs and sound are recorded; the scan is either the engine's or a scripted one.
#include "engine/digestcache/digestcache.h"
#include "engine/digestcachehandle.h"
#include "mainfrmwindow.h"
#include "platform/settingsbackendmemory.h"
#include "results/gui/previewcontroller.h"
#include "results/gui/resultview.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "tests/support/whenmodal.h"
#include "ui/aboutfrm.h"
#include "ui/folderfrm.h"
#include "ui/mainfrm.h"
#include "ui/mainfrmimages.h"
#include "ui/searchlist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindowStateChangeEvent>

#include <QFileInfo>

#include <functional>
#include <map>
#include <memory>

using namespace twh;

namespace {

// The window at the size it opens with; `beforeShow` runs between its making and its showing.
struct Window : test::MainFrmWindow {
    explicit Window(const std::map<QString, QString>& options = {}, const QByteArray& defaultSession = {},
                    const std::function<void(MainFrm&)>& beforeShow = {})
        : MainFrmWindow(Setup{options, {}, defaultSession, beforeShow, QSize()})
    {
    }
};

// A scan of `steps` steps that yields like the engine does, until it is cancelled. At step
// `userAt` it runs `user`: what the user does while the scan runs (keys, Cancel, closing).
struct SlowScan {
    int steps = 400;
    int userAt = 10;
    std::function<void()> user;
    int done = 0;
    bool sawCancel = false;

    ScanOutcome operator()(const SearchRequest&, ScanHost& host)
    {
        Yielder yielder(host);
        ScanOutcome outcome;
        for (done = 0; done < steps; ++done) {
            if (done == userAt && user)
                user();
            if (yielder.due())
                host.setStatusText(QStringLiteral("Scanning... step %1").arg(done));
            if (yielder.yield()) {
                sawCancel = true;
                break;
            }
        }
        outcome.filesFound = done;
        outcome.foldersFound = 1;
        outcome.cancelled = host.cancelRequested();
        return outcome;
    }
};

// Rows as the zero-size listing gives them: two empty files in one folder.
ScanOutcome zeroSizeOutcome()
{
    ScanOutcome outcome;
    outcome.filesFound = 2;
    outcome.foldersFound = 1;
    outcome.stageRan = true;
    const std::uint32_t folder = outcome.results.folders->add("/srv/zero/");
    for (const char* name : {"a.txt", "b.txt"}) {
        ResultRow row;
        row.name = name;
        row.folder = folder;
        row.zeroSizeRow = true;
        row.hasTime = true;
        row.mtime = 1700000000;
        outcome.results.rows.push_back(row);
    }
    return outcome;
}

// A caption as it reads, without the "&" that marks its mnemonic.
QString plain(const QAction* a)
{
    return QString(a->text()).remove(QLatin1Char('&'));
}

QStringList captionsOf(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : plain(a));
    return out;
}

} // namespace

class TstMainFrm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void menuTree();
    void entryStates_data();
    void entryStates();
    void shortcutsReachTheirEntries_data();
    void shortcutsReachTheirEntries();
    void toolbar();
    void toolbarDispatch();
    void statusBar();
    void controlsAtTheirPlaces_data();
    void controlsAtTheirPlaces();
    void resultListFollowsTheWindow();
    void captionRestoredOnResize();
    void scanModeSwitchesEverythingButCancel();
    void scanKeysWhileScanning();
    void noLocationAsksForOne();
    void cancelConfirmation_data();
    void cancelConfirmation();
    void escAndF6DoNothingWhenIdle();
    void zeroSizeScanShowsRowsAndHidesDuplicates();
    void markingMenusFollowTheMethod_data();
    void markingMenusFollowTheMethod();
    void progressTextsOnlyAtYields();
    void captionAfterMinimisedScan();
    void endOfScanSound();
    void optionCaptionBold();
    void protectConfirmation_data();
    void protectConfirmation();
    void helpTopics();
    void aboutWindow();
    void closeEndsEverything();
    void closeDuringScanCancelsIt();
    void addAndRemoveLocations();
    void switchesFromSettings_data();
    void switchesFromSettings();
    void switchToggles();
    void digestCacheSwitchAndClear();
    void fileCommandsReachTheirWork();
    void exportCommands();
    void realZeroSizeScan();
    void realScanCancelledDuringTheWalk_data();
    void realScanCancelledDuringTheWalk();
    void defaultSessionReadAtStartUp();
    void defaultSessionWrittenAtExit();
    void newSession();
    void saveAndLoadSession();
    void commandLineSessionScansAtOnce();
    void commandLineSessionMissing();
    void shellActionsOnTheCurrentRow();
    void elapsedTimeDuringAScan();
};

void TstMainFrm::menuTree()
{
    Window w;
    const QStringList bar = [&] {
        QStringList out;
        for (const QAction* a : w.frm->menuBar()->actions())
            out << plain(a);
        return out;
    }();
    QCOMPARE(bar, (QStringList{"File", "Action", "Help"}));
    QCOMPARE(captionsOf(w.frm->actions().MnuFile),
             (QStringList{"Scan", "Cancel", "-", "New Session", "Load Session", "Save Session", "-", "Export",
                          "-", "Show Picture Viewer", "Send to Recycle Bin", "Use Digest Cache",
                          "Clear Digest Cache...", "-", "Close"}));
    QCOMPARE(captionsOf(w.frm->actions().MExport),
             (QStringList{"Export in HTML", "Export in CSV", "Export in JSON"}));
    QCOMPARE(captionsOf(w.frm->actions().MAction), (QStringList{"Mark",
                                                                "-",
                                                                "Copy",
                                                                "Move ",
                                                                "Delete",
                                                                "Rename",
                                                                "Replace with Hard Link",
                                                                "Replace with Clone",
                                                                "-",
                                                                "Open File",
                                                                "Open Folder",
                                                                "-",
                                                                "Copy Path to Clipboard",
                                                                "-",
                                                                "File Properties",
                                                                "-",
                                                                "Scan Problems...",
                                                                "Find Files Missing from Reference...",
                                                                "Find Similar Pictures...",
                                                                "Find Duplicate Folders..."}));
    QCOMPARE(captionsOf(w.frm->actions().MMark),
             (QStringList{"None", "Mark All", "-", "Mark Selected", "UnMark Selected", "-", "Mark Folder",
                          "Mark All Duplicates", "-", "Mark by Rule...", "Invert Marks in Groups",
                          "Unmark Group"}));
    QCOMPARE(captionsOf(w.frm->actions().MHelp), (QStringList{"Help Topics", "-", "About Twinhound"}));
    // The two named separators are the ones the scan shows and hides.
    QCOMPARE(w.frm->actions().MMark->actions().at(2), w.frm->actions().MarkSep1);
    QCOMPARE(w.frm->actions().MMark->actions().at(5), w.frm->actions().MarkSep2);
    QCOMPARE(w.frm->actions().MnuFile->actions().at(7), w.frm->actions().MExport->menuAction());
    QCOMPARE(w.frm->actions().MAction->actions().at(0), w.frm->actions().MMark->menuAction());
}

void TstMainFrm::entryStates_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("checked"); // -1 not checkable

    const struct {
        const char* entry;
        const char* shortcut;
        bool enabled;
        int checked;
    } rows[] = {
        {"MScan", "F5", true, -1},
        {"MCancel", "F6", false, -1},
        {"MNewSession", "Ctrl+N", true, -1},
        {"MLoadSession", "Ctrl+L", true, -1},
        {"MSaveSession", "Ctrl+S", true, -1},
        {"MHTML", "", true, -1},
        {"MCSV", "", true, -1},
        {"MJSON", "", true, -1},
        {"MPicViewer", "", true, 1},
        {"MSendToRecycleBin", "", true, 1},
        {"MDigestCache", "", true, 1},
        {"MClearDigestCache", "", true, -1},
        {"MClose", "Ctrl+X", true, -1},
        {"MNone", "", true, -1},
        {"MMarkAll", "", true, -1},
        {"MMarkingSelected", "", true, -1},
        {"mnuUnMarkSelected", "", true, -1},
        {"MMarkFolder", "", true, -1},
        {"MMarkAllDuplicates", "", true, -1},
        {"MCopyMarkFiles", "Ctrl+C", true, -1},
        {"MMoveSelected", "Ctrl+M", true, -1},
        {"MDelete", "Del", true, -1},
        {"MRename", "Ctrl+R", true, -1},
        {"MOpenFile", "Ctrl+O", true, -1},
        {"MOpenFolder", "Ctrl+F", true, -1},
        {"MCopyPath", "Ctrl+W", true, -1},
        {"MFileProperties", "Ctrl+P", true, -1},
        {"MHelpTopics", "F1", true, -1},
        {"MAbout", "", true, -1},
    };
    for (const auto& r : rows)
        QTest::newRow(r.entry) << QString(r.entry) << QString(r.shortcut) << r.enabled << r.checked;
}

namespace {
QAction* entryNamed(MainFrm& frm, const QString& name)
{
    const std::pair<const char*, QAction * MainActions::*> entries[] = {
        {"MScan", &MainActions::MScan},
        {"MCancel", &MainActions::MCancel},
        {"MNewSession", &MainActions::MNewSession},
        {"MLoadSession", &MainActions::MLoadSession},
        {"MSaveSession", &MainActions::MSaveSession},
        {"MHTML", &MainActions::MHTML},
        {"MCSV", &MainActions::MCSV},
        {"MJSON", &MainActions::MJSON},
        {"MPicViewer", &MainActions::MPicViewer},
        {"MSendToRecycleBin", &MainActions::MSendToRecycleBin},
        {"MDigestCache", &MainActions::MDigestCache},
        {"MClearDigestCache", &MainActions::MClearDigestCache},
        {"MClose", &MainActions::MClose},
        {"MNone", &MainActions::MNone},
        {"MMarkAll", &MainActions::MMarkAll},
        {"MMarkingSelected", &MainActions::MMarkingSelected},
        {"mnuUnMarkSelected", &MainActions::mnuUnMarkSelected},
        {"MMarkFolder", &MainActions::MMarkFolder},
        {"MMarkAllDuplicates", &MainActions::MMarkAllDuplicates},
        {"MCopyMarkFiles", &MainActions::MCopyMarkFiles},
        {"MMoveSelected", &MainActions::MMoveSelected},
        {"MDelete", &MainActions::MDelete},
        {"MRename", &MainActions::MRename},
        {"MOpenFile", &MainActions::MOpenFile},
        {"MOpenFolder", &MainActions::MOpenFolder},
        {"MCopyPath", &MainActions::MCopyPath},
        {"MFileProperties", &MainActions::MFileProperties},
        {"MHelpTopics", &MainActions::MHelpTopics},
        {"MAbout", &MainActions::MAbout},
    };
    for (const auto& [n, get] : entries)
        if (name == QLatin1String(n))
            return frm.actions().*get;
    return nullptr;
}
} // namespace

void TstMainFrm::entryStates()
{
    QFETCH(QString, entry);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(int, checked);
    Window w;
    QAction* a = entryNamed(*w.frm, entry);
    QVERIFY(a);
    QCOMPARE(a->shortcut(), QKeySequence(shortcut));
    QCOMPARE(a->isEnabled(), enabled);
    QCOMPARE(a->isCheckable(), checked >= 0);
    if (checked >= 0)
        QCOMPARE(a->isChecked(), checked == 1);
    QVERIFY(a->isVisible());
}

void TstMainFrm::shortcutsReachTheirEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("focus"); // the widget that has the focus: list or rlv

    const std::pair<const char*, QKeySequence> rows[] = {
        {"MNewSession", QKeySequence("Ctrl+N")},     {"MLoadSession", QKeySequence("Ctrl+L")},
        {"MSaveSession", QKeySequence("Ctrl+S")},    {"MCopyMarkFiles", QKeySequence("Ctrl+C")},
        {"MMoveSelected", QKeySequence("Ctrl+M")},   {"MDelete", QKeySequence(Qt::Key_Delete)},
        {"MRename", QKeySequence("Ctrl+R")},         {"MOpenFile", QKeySequence("Ctrl+O")},
        {"MOpenFolder", QKeySequence("Ctrl+F")},     {"MCopyPath", QKeySequence("Ctrl+W")},
        {"MFileProperties", QKeySequence("Ctrl+P")},
    };
    for (const auto& [entry, keys] : rows) {
        QTest::newRow(qPrintable(QStringLiteral("%1 in result list").arg(entry)))
            << QString(entry) << keys << "rlv";
        QTest::newRow(qPrintable(QStringLiteral("%1 in location list").arg(entry)))
            << QString(entry) << keys << "list";
    }
}

// The keys that open no window of their own: the entry's triggered signal proves the way from
// the key to its command, whichever list has the focus (the lists have their own Ctrl+C and Del).
void TstMainFrm::shortcutsReachTheirEntries()
{
    QFETCH(QString, entry);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, focus);
    Window w;
    w.addLocation();
    QWidget* target = focus == "rlv" ? static_cast<QWidget*>(w.frm->RLV()) : w.frm->searchList();
    target->setFocus();
    QSignalSpy spy(entryNamed(*w.frm, entry), &QAction::triggered);
    QTest::keySequence(target, keys);
    QCOMPARE(spy.count(), 1);
}

void TstMainFrm::toolbar()
{
    Window w;
    const QStringList captions{"Scan",   "Cancel", "", "Mark",   "Copy",   "Move",
                               "Delete", "Rename", "", "Export", "Viewer", "Recycle"};
    QCOMPARE(w.frm->Toolbar1()->actions().size(), 12);
    for (int i = 1; i <= 12; ++i) {
        QAction* b = w.frm->toolbarButton(i);
        QVERIFY(b);
        QCOMPARE(w.frm->Toolbar1()->actions().at(i - 1), b);
        QCOMPARE(b->isSeparator(), i == 3 || i == 9);
        if (b->isSeparator())
            continue;
        QCOMPARE(b->text(), captions[i - 1]);
        QVERIFY2(!b->icon().isNull(), qPrintable(captions[i - 1]));
        QVERIFY(!b->icon().pixmap(16, 16).isNull());
        QCOMPARE(b->isEnabled(), i != 2);
    }
    // Every picture is drawn for device pixel ratios 1 to 3, so none is enlarged from a smaller
    // one: the toolbar's in both states of the switches, the row marks and the banner.
    std::vector<QIcon> pictures{viewerSwitchIcon(false), recycleSwitchIcon(false), imageListIcon(17),
                                imageListIcon(18)};
    for (int i = 1; i <= 12; ++i)
        pictures.push_back(w.frm->toolbarButton(i)->icon());
    for (const QIcon& picture : pictures) {
        if (picture.isNull())
            continue; // a separator
        for (const int size : {16, 32, 48})
            QVERIFY2(picture.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
    QCOMPARE(bannerPixmap(3.0).size(), QSize(588, 117));
    QCOMPARE(bannerPixmap(2.5).devicePixelRatio(), 3.0);
    QCOMPARE(w.frm->Toolbar1()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The program's own icon is built in, so a run from the build tree shows it too.
    QVERIFY(!applicationIcon().pixmap(64, 64).isNull());
    // The switches start on.
    QVERIFY(w.frm->viewerOn());
    QVERIFY(w.frm->recycleOn());
    w.frm->setViewerOn(false);
    QVERIFY(!w.frm->actions().MPicViewer->isChecked());
    QVERIFY(!w.frm->previewController()->isOn()); // the preview follows the window
    w.frm->setRecycleOn(false);
    QVERIFY(!w.frm->actions().MSendToRecycleBin->isChecked());
    w.frm->setRecycleOn(true);
    QVERIFY(w.frm->actions().MSendToRecycleBin->isChecked());
}

void TstMainFrm::toolbarDispatch()
{
    Window w;
    auto click = [&](int index) {
        QWidget* button = w.frm->Toolbar1()->widgetForAction(w.frm->toolbarButton(index));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // Button 1 is Scan: with no location it says so, and opens the location dialog.
    bool dialogSeen = false;
    twh::testing::whenModal<FolderFrm>([](FolderFrm* f) { f->close(); }, &dialogSeen);
    click(1);
    QVERIFY(dialogSeen);
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Please add search path first."});
    // Mark shows its menu only when the result list has rows; Export always shows its menu.
    click(4);
    QVERIFY(!w.frm->actions().MMark->isVisible());
    click(10);
    QTRY_VERIFY(w.frm->actions().MExport->isVisible());
    // The menu drops down from under its button, wherever the pointer is.
    QWidget* exportButton = w.frm->Toolbar1()->widgetForAction(w.frm->toolbarButton(10));
    QCOMPARE(w.frm->actions().MExport->pos(), exportButton->mapToGlobal(QPoint(0, exportButton->height())));
    w.frm->actions().MExport->hide();
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) { return zeroSizeOutcome(); });
    w.addLocation();
    w.frm->MScan_Click();
    QCOMPARE(w.frm->resultModel()->rowCount(), 2);
    click(4);
    QTRY_VERIFY(w.frm->actions().MMark->isVisible());
    w.frm->actions().MMark->hide();
}

void TstMainFrm::statusBar()
{
    Window w;
    for (int p = 1; p <= 5; ++p) {
        QVERIFY(w.frm->panel(p));
        QCOMPARE(w.frm->panel(p)->textFormat(), Qt::PlainText); // a folder named <i>x shows as named
    }
    QCOMPARE(w.frm->panel(1)->text(),
             QStringLiteral("Add search path and click on the scan button to start search."));
    QCOMPARE(w.frm->panel(5)->text(), QStringLiteral("00:00:00"));
    QVERIFY(w.frm->panel(1)->isVisible());
    QVERIFY(w.frm->panel(5)->isVisible());
    for (int p = 2; p <= 4; ++p)
        QVERIFY(!w.frm->panel(p)->isVisible());
    // Panels are permanent widgets: a transient status message does not hide them.
    w.frm->statusBar()->showMessage(QStringLiteral("transient"));
    QVERIFY(w.frm->panel(1)->isVisible());
    QCOMPARE(w.frm->panel(1)->x() < w.frm->panel(5)->x(), true);
}

void TstMainFrm::controlsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("SearchList") << "SearchList" << QRect(0, 675, 5490, 1380);
    QTest::newRow("cmdAdd") << "cmdAdd" << QRect(5475, 690, 315, 315);
    QTest::newRow("cmdRemove") << "cmdRemove" << QRect(5475, 1020, 315, 315);
    QTest::newRow("Frame1") << "Frame1" << QRect(5955, 615, 5850, 1425);
    QTest::newRow("Frame2") << "Frame2" << QRect(90, 210, 3420, 1170);
    QTest::newRow("Picture1") << "Picture1" << QRect(8880, 60, 2940, 585);
}

void TstMainFrm::controlsAtTheirPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    Window w;
    MainFrm& f = *w.frm;
    QWidget* widget = control == "SearchList"  ? static_cast<QWidget*>(f.searchList())
                      : control == "cmdAdd"    ? static_cast<QWidget*>(f.cmdAdd())
                      : control == "cmdRemove" ? static_cast<QWidget*>(f.cmdRemove())
                      : control == "Frame1"    ? static_cast<QWidget*>(f.Frame1())
                      : control == "Frame2"    ? f.Frame2()
                                               : static_cast<QWidget*>(f.Picture1());
    // At the drawn width (a narrower window reflows its top, see the desktop check).
    f.resize(f.px(12300), f.px(9000));
    QCoreApplication::processEvents();
    QCOMPARE(widget->geometry(),
             QRect(f.px(twips.x()), f.px(twips.y()), f.px(twips.width()), f.px(twips.height())));
    QVERIFY(f.layoutDpi() >= f.logicalDpiY());
}

void TstMainFrm::resultListFollowsTheWindow()
{
    Window w;
    MainFrm& f = *w.frm;
    f.resize(f.px(12300), f.px(9000));
    QCoreApplication::processEvents();
    QCOMPARE(f.RLV()->pos(), QPoint(f.px(15), f.px(2205)));
    // The hidden sort columns are hidden, the six others shown.
    for (int c = 0; c < ResultColumnCount; ++c)
        QCOMPARE(f.RLV()->isColumnHidden(c), c >= ColTempSize);
    QVERIFY(f.RLV()->uniformRowHeights());
    QVERIFY(!f.RLV()->rootIsDecorated());

    auto expect = [&](QSize size) {
        f.resize(size);
        QCoreApplication::processEvents();
        const QRect outer = f.frameGeometry();
        return QSize(outer.width() - f.px(200), outer.height() - f.px(3300));
    };
    QSize wanted = expect(QSize(f.px(13000), f.px(9500)));
    QTRY_COMPARE(f.RLV()->size(), wanted);
    wanted = expect(QSize(f.px(12000), f.px(6000)));
    QTRY_COMPARE(f.RLV()->size(), wanted);
    // Too low for the rule: the list keeps its height, the width still follows.
    const int lastHeight = f.RLV()->height();
    f.resize(f.px(8000), f.px(2000));
    QTRY_COMPARE(f.RLV()->width(), f.frameGeometry().width() - f.px(200));
    QCOMPARE(f.RLV()->height(), lastHeight);

    // Where the frame around the client area is thicker than the allowance foresees (here a
    // tall status bar), the list still ends above the status bar.
    f.statusBar()->setFixedHeight(f.px(3000));
    f.resize(f.px(12000), f.px(9000));
    QTRY_COMPARE(f.RLV()->geometry().bottom(), f.centralWidget()->height() - 1);
    QVERIFY(f.RLV()->height() < f.frameGeometry().height() - f.px(3300));
}

void TstMainFrm::captionRestoredOnResize()
{
    Window w;
    w.frm->setWindowTitle(QStringLiteral("42% of /home"));
    w.frm->resize(w.frm->width() + 30, w.frm->height() + 20);
    QTRY_COMPARE(w.frm->windowTitle(), QStringLiteral("Twinhound"));
}

void TstMainFrm::scanModeSwitchesEverythingButCancel()
{
    Window w;
    w.addLocation();
    w.frm->searchList()->selectLocation(0);
    MainFrm& f = *w.frm;
    const QList<QWidget*> controls{f.searchList(),       f.cmdAdd(),  f.cmdRemove(), f.option(1),
                                   f.option(2),          f.option(3), f.option(4),   f.chkProtect(),
                                   f.chkIncludeHidden(), f.RLV()};
    const QList<QAction*> menus{f.actions().MScan,
                                f.actions().MNewSession,
                                f.actions().MSaveSession,
                                f.actions().MLoadSession,
                                f.actions().MExport->menuAction(),
                                f.actions().MClose,
                                f.actions().MAction->menuAction(),
                                f.actions().MHelp->menuAction(),
                                f.actions().MnuFile->menuAction()};
    f.SetScanMode(true);
    for (int i : {1, 4, 5, 6, 7, 8, 10, 11, 12})
        QVERIFY2(!f.toolbarButton(i)->isEnabled(), qPrintable(QString::number(i)));
    QVERIFY(f.toolbarButton(2)->isEnabled());
    QVERIFY(f.actions().MCancel->isEnabled());
    for (QAction* a : menus)
        QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
    for (QWidget* c : controls)
        QVERIFY(!c->isEnabled());
    for (int p = 2; p <= 4; ++p)
        QVERIFY(!f.panel(p)->isVisible());

    f.SetScanMode(false);
    for (int i : {1, 4, 5, 6, 7, 8, 10, 11, 12})
        QVERIFY(f.toolbarButton(i)->isEnabled());
    QVERIFY(!f.toolbarButton(2)->isEnabled());
    QVERIFY(!f.actions().MCancel->isEnabled());
    for (QAction* a : menus)
        QVERIFY(a->isEnabled());
    for (QWidget* c : controls)
        QVERIFY(c->isEnabled());
    for (int p = 2; p <= 4; ++p)
        QVERIFY(f.panel(p)->isVisible());
    QCOMPARE(f.windowTitle(), QStringLiteral("Twinhound"));

    // After a zero-size search panel 2 stays hidden.
    f.option(4)->setChecked(true);
    f.SetScanMode(true);
    f.SetScanMode(false);
    QVERIFY(!f.panel(2)->isVisible());
    QVERIFY(f.panel(3)->isVisible());
}

// While a scan runs, only Cancel answers: F5 and the other entries' keys are dead, F6 and Esc
// reach the Cancel command.
void TstMainFrm::scanKeysWhileScanning()
{
    Window w;
    w.addLocation();
    SlowScan scan;
    scan.steps = 300;
    w.frm->setScanFunction(std::ref(scan));
    QSignalSpy scanSpy(w.frm->actions().MScan, &QAction::triggered);
    QSignalSpy newSpy(w.frm->actions().MNewSession, &QAction::triggered);
    QSignalSpy copySpy(w.frm->actions().MCopyMarkFiles, &QAction::triggered);
    scan.user = [&] {
        QTest::keyClick(w.frm.get(), Qt::Key_F5);
        QTest::keyClick(w.frm.get(), Qt::Key_N, Qt::ControlModifier);
        QTest::keyClick(w.frm.get(), Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(w.frm.get(), Qt::Key_F6); // answered No by default
        QTest::keyClick(w.frm.get(), Qt::Key_Escape);
    };
    w.frm->MScan_Click();
    QCOMPARE(scanSpy.count(), 0);
    QCOMPARE(newSpy.count(), 0);
    QCOMPARE(copySpy.count(), 0);
    QCOMPARE(w.dialogs.messageTexts(),
             (QStringList{"Are you sure to cancel searching?", "Are you sure to cancel searching?"}));
    QCOMPARE(scan.done, 300);
}

void TstMainFrm::noLocationAsksForOne()
{
    Window w;
    w.dialogs.pathAnswers.push_back(QStringLiteral("/srv/music"));
    bool dialogSeen = false;
    // The location dialog opens its folder browser at once; OK then adds the row.
    twh::testing::whenModal<FolderFrm>([](FolderFrm* f) { f->findChild<QPushButton*>("cmdOK")->click(); },
                                       &dialogSeen,
                                       [&](FolderFrm*) { return w.dialogs.records.size() == 2; });
    QTest::keyClick(w.frm.get(), Qt::Key_F5);
    QVERIFY(dialogSeen);
    const auto messages = w.messages();
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(messages[0].text, QStringLiteral("Please add search path first."));
    QCOMPARE(messages[0].title, QStringLiteral("Error"));
    QCOMPARE(messages[0].icon, MsgIcon::Information);
    QCOMPARE(messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(w.dialogs.records.at(1).kind, RecordingDialogs::Record::Folder);
    QCOMPARE(w.frm->searchList()->count(), 1);
    QCOMPARE(w.frm->searchRequest().locations.at(0).folder, std::string("/srv/music"));
    QVERIFY(w.frm->cmdRemove()->isEnabled());
    // Nothing of a scan started.
    QVERIFY(!w.frm->Timer1()->isActive());
    QVERIFY(!w.frm->Timer2()->isActive());
    QVERIFY(!w.frm->panel(3)->isVisible());
    QCOMPARE(w.frm->panel(1)->text(),
             QStringLiteral("Add search path and click on the scan button to start search."));
}

void TstMainFrm::cancelConfirmation_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    for (const char* how : {"F6", "Esc", "toolbar", "menu"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 No").arg(how))) << QString(how) << false;
        QTest::newRow(qPrintable(QStringLiteral("%1 Yes").arg(how))) << QString(how) << true;
    }
}

void TstMainFrm::cancelConfirmation()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    Window w;
    w.addLocation();
    SlowScan scan;
    w.frm->setScanFunction(std::ref(scan));
    w.dialogs.messageAnswers.push_back(yes ? MsgResult::Yes : MsgResult::No);
    scan.user = [&] {
        QVERIFY(w.frm->isScanning());
        QVERIFY(w.frm->Timer1()->isActive());
        if (how == "F6")
            QTest::keyClick(w.frm.get(), Qt::Key_F6);
        else if (how == "Esc")
            QTest::keyClick(w.frm.get(), Qt::Key_Escape);
        else if (how == "toolbar")
            QTest::mouseClick(w.frm->Toolbar1()->widgetForAction(w.frm->toolbarButton(2)), Qt::LeftButton);
        else
            w.frm->actions().MCancel->trigger();
    };
    w.frm->MScan_Click();

    const auto messages = w.messages();
    QCOMPARE(messages.size(), std::size_t(1));
    QCOMPARE(messages[0].text, QStringLiteral("Are you sure to cancel searching?"));
    QCOMPARE(messages[0].title, QStringLiteral("Cancel Search"));
    QCOMPARE(messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(messages[0].defaultButton, MsgResult::No);
    QCOMPARE(messages[0].icon, MsgIcon::None);
    QCOMPARE(scan.sawCancel, yes);
    // A Yes stops the scan at the step it was given in.
    QCOMPARE(scan.done, yes ? scan.userAt : scan.steps);
    QCOMPARE(w.frm->panel(1)->text(),
             yes ? QStringLiteral("Search Terminated.") : QStringLiteral("Search Completed."));
    QCOMPARE(w.frm->panel(3)->text(), QStringLiteral("Files : %1").arg(scan.done));
    QVERIFY(!w.frm->isScanning());
    QVERIFY(!w.frm->Timer1()->isActive());
    QVERIFY(w.frm->actions().MScan->isEnabled());
}

void TstMainFrm::escAndF6DoNothingWhenIdle()
{
    Window w;
    QTest::keyClick(w.frm.get(), Qt::Key_Escape);
    QTest::keyClick(w.frm.get(), Qt::Key_F6);
    w.frm->Command1_Click();
    QVERIFY(w.dialogs.records.empty());
    QVERIFY(!w.frm->cancelRequested());
}

void TstMainFrm::zeroSizeScanShowsRowsAndHidesDuplicates()
{
    Window w;
    w.addLocation(QStringLiteral("/srv/zero"));
    w.frm->option(4)->setChecked(true);
    SearchRequest seen;
    w.frm->setScanFunction([&](const SearchRequest& request, ScanHost&) {
        seen = request;
        return zeroSizeOutcome();
    });
    w.frm->MScan_Click();
    QCOMPARE(seen.options.method, Method::ZeroSize);
    QCOMPARE(seen.locations.size(), std::size_t(1));
    QCOMPARE(seen.locations[0].folder, std::string("/srv/zero"));

    QAbstractItemModel* model = w.frm->RLV()->model();
    QCOMPARE(model->rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(model->index(r, ColSize).data().toString(), QStringLiteral("0"));
        QCOMPARE(model->index(r, ColVersion).data().toString(), QStringLiteral("N/A"));
        QCOMPARE(model->index(r, ColGroup).data().toString(), QStringLiteral("N/A"));
        QCOMPARE(model->index(r, ColPath).data().toString(), QStringLiteral("/srv/zero/"));
    }
    QCOMPARE(model->index(0, ColName).data().toString(), QStringLiteral("a.txt"));
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    QCOMPARE(w.frm->panel(3)->text(), QStringLiteral("Files : 2"));
    QCOMPARE(w.frm->panel(4)->text(), QStringLiteral("Folders : 1"));
    QCOMPARE(w.frm->panel(2)->text(), QStringLiteral("Duplicates : 0"));
    QVERIFY(!w.frm->panel(2)->isVisible());
    QVERIFY(w.frm->panel(1)->isVisible());
    QVERIFY(w.frm->panel(3)->isVisible());
    QVERIFY(w.frm->panel(4)->isVisible());
    QVERIFY(w.frm->panel(5)->isVisible());
    QVERIFY(w.frm->RLV()->isEnabled());
}

void TstMainFrm::markingMenusFollowTheMethod_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<bool>("stageRan");
    QTest::addColumn<bool>("groupEntries"); // MMarkAllDuplicates and friends shown, MMarkAll hidden
    QTest::newRow("byte to byte") << 1 << true << true;
    QTest::newRow("crc") << 2 << true << true;
    QTest::newRow("same name") << 3 << true << true;
    QTest::newRow("zero size") << 4 << true << false;
    // No file found or cancelled in the walk: the menus stay as the previous (zero-size) scan left them.
    QTest::newRow("no stage") << 1 << false << false;
}

void TstMainFrm::markingMenusFollowTheMethod()
{
    QFETCH(int, method);
    QFETCH(bool, stageRan);
    QFETCH(bool, groupEntries);
    Window w;
    w.addLocation();
    w.frm->selectMethod(Method::ZeroSize);
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) { return zeroSizeOutcome(); });
    w.frm->MScan_Click();
    w.frm->selectMethod(static_cast<Method>(method));
    w.frm->setScanFunction([stageRan](const SearchRequest&, ScanHost&) {
        ScanOutcome o;
        o.stageRan = stageRan;
        return o;
    });
    w.frm->MScan_Click();
    MainFrm& f = *w.frm;
    QCOMPARE(f.actions().MMarkAll->isVisible(), !groupEntries);
    for (QAction* a :
         {f.actions().MMarkAllDuplicates, f.actions().MMarkingSelected, f.actions().mnuUnMarkSelected,
          f.actions().MMarkFolder, f.actions().MarkSep1, f.actions().MarkSep2})
        QCOMPARE(a->isVisible(), groupEntries);
    QVERIFY(f.actions().MNone->isVisible());
}

// Progress texts reach the panel and the caption only when the engine yields.
void TstMainFrm::progressTextsOnlyAtYields()
{
    Window w;
    w.addLocation();
    QStringList panelAtYield;
    w.frm->setScanFunction([&](const SearchRequest&, ScanHost& host) {
        host.setStatusText(QStringLiteral("Scanning... /a/"));
        panelAtYield << w.frm->panel(1)->text();
        host.processEvents();
        panelAtYield << w.frm->panel(1)->text();
        host.setStatusText(QStringLiteral("Starting search engine, please wait..."));
        return ScanOutcome{};
    });
    w.frm->MScan_Click();
    QCOMPARE(panelAtYield.at(1), QStringLiteral("Scanning... /a/"));
    QVERIFY(panelAtYield.at(0) != panelAtYield.at(1));
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    QCOMPARE(w.frm->panel(5)->text(), QStringLiteral("00:00:00"));
}

void TstMainFrm::captionAfterMinimisedScan()
{
    Window w;
    w.addLocation();
    w.frm->setScanFunction([](const SearchRequest&, ScanHost& host) {
        host.setCaption(QStringLiteral("Scanning 37%"));
        host.processEvents();
        return ScanOutcome{};
    });
    w.frm->MScan_Click();
    QCOMPARE(w.frm->windowTitle(), QStringLiteral("100% Completed"));
    // A plain scan leaves the caption alone, once restoring the window has put the name back.
    QWindowStateChangeEvent restored(Qt::WindowMinimized);
    QCoreApplication::sendEvent(w.frm.get(), &restored);
    QCOMPARE(w.frm->windowTitle(), QStringLiteral("Twinhound"));
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) { return ScanOutcome{}; });
    w.frm->MScan_Click();
    QCOMPARE(w.frm->windowTitle(), QStringLiteral("Twinhound"));
}

void TstMainFrm::endOfScanSound()
{
    Window w;
    QTemporaryDir data;
    w.frm->setDataFolder(data.path());
    w.addLocation();
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) { return ScanOutcome{}; });
    w.frm->MScan_Click();
    QVERIFY(w.frm->Timer2()->isActive());
    QCOMPARE(w.frm->Timer2()->interval(), 500);
    w.clock.advance(499);
    QVERIFY(w.sound.played.isEmpty());
    w.clock.advance(1);
    QCOMPARE(w.sound.played, QStringList{QDir(data.path()).filePath("end.wav")});
    QVERIFY(!w.frm->Timer2()->isActive());
    w.clock.advance(5000);
    QCOMPARE(w.sound.played.size(), 1);
}

void TstMainFrm::optionCaptionBold()
{
    Window w;
    MainFrm& f = *w.frm;
    QCOMPARE(f.option(1)->text(), QStringLiteral("Byte to Byte"));
    QCOMPARE(f.option(2)->text(), QStringLiteral("Cyclic Redundancy Check (CRC32)"));
    QCOMPARE(f.option(3)->text(), QStringLiteral("Same Name Files"));
    QCOMPARE(f.option(4)->text(), QStringLiteral("Zero Size Files"));
    auto boldOnly = [&](int n) {
        for (int i = 1; i <= 4; ++i)
            if (f.option(i)->font().bold() != (i == n) || f.option(i)->isChecked() != (i == n))
                return false;
        return true;
    };
    QVERIFY(boldOnly(1));
    QTest::mouseClick(f.option(3), Qt::LeftButton);
    QVERIFY(boldOnly(3));
    QCOMPARE(f.selectedMethod(), Method::SameName);
    f.selectMethod(Method::Crc32); // as a session being loaded does
    QVERIFY(boldOnly(2));
    QCOMPARE(f.searchOptions().method, Method::Crc32);
    // The option texts are shown whole, also in bold.
    for (int i = 1; i <= 4; ++i) {
        QFont bold = f.option(i)->font();
        bold.setBold(true);
        QVERIFY(f.option(i)->width() >= QFontMetrics(bold).horizontalAdvance(f.option(i)->text()));
        QVERIFY(f.option(i)->geometry().right() <= f.Frame2()->width());
    }
    QVERIFY(f.chkIncludeHidden()->geometry().right() <= f.Frame1()->width());
}

void TstMainFrm::protectConfirmation_data()
{
    QTest::addColumn<ProtectTag>("tag");
    QTest::addColumn<bool>("uncheck"); // false: the box is checked again after being unchecked quietly
    QTest::addColumn<int>("answer");   // MsgResult given to the question
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("checkedAfter");
    QTest::newRow("Direct, Yes keeps it checked")
        << ProtectTag::Direct << true << int(MsgResult::Yes) << true << true;
    QTest::newRow("Direct, No unchecks") << ProtectTag::Direct << true << int(MsgResult::No) << true << false;
    QTest::newRow("ThruFile never asks")
        << ProtectTag::ThruFile << true << int(MsgResult::Yes) << false << false;
    QTest::newRow("checking never asks")
        << ProtectTag::Direct << false << int(MsgResult::Yes) << false << true;
}

void TstMainFrm::protectConfirmation()
{
    QFETCH(ProtectTag, tag);
    QFETCH(bool, uncheck);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, checkedAfter);
    Window w;
    MainFrm& f = *w.frm;
    QCOMPARE(f.protectTag(), ProtectTag::Direct);
    QVERIFY(f.chkProtect()->isChecked());
    QCOMPARE(f.chkProtect()->text(), QStringLiteral("Protect Windows Folders"));
    QVERIFY(!f.chkIncludeHidden()->isChecked());
    if (!uncheck) {
        f.setProtectTag(ProtectTag::ThruFile);
        f.chkProtect()->setChecked(false);
        f.setProtectTag(ProtectTag::Direct);
        w.dialogs.records.clear();
    }
    f.setProtectTag(tag);
    w.dialogs.messageAnswers.push_back(static_cast<MsgResult>(answer));
    QTest::mouseClick(f.chkProtect(), Qt::LeftButton);
    const auto messages = w.messages();
    QCOMPARE(messages.size(), std::size_t(asked ? 1 : 0));
    if (asked) {
        QCOMPARE(messages[0].text,
                 QStringLiteral("It is highly recommended to leave this option checked to prevent "
                                "loss of data.\nDo you want to leave this option"));
        QCOMPARE(messages[0].title, QStringLiteral("Confirm"));
        QCOMPARE(messages[0].icon, MsgIcon::Critical);
        QCOMPARE(messages[0].buttons, MsgButtons::YesNo);
        QCOMPARE(messages[0].defaultButton, MsgResult::No);
    }
    QCOMPARE(f.chkProtect()->isChecked(), checkedAfter);
    QCOMPARE(f.searchOptions().protect, checkedAfter);
}

void TstMainFrm::helpTopics()
{
    Window w;
    QList<QUrl> opened;
    w.frm->setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QTemporaryDir data;
    w.frm->setDataFolder(data.path());
    QTest::keyClick(w.frm.get(), Qt::Key_F1);
    QVERIFY(opened.isEmpty());
    QVERIFY(w.dialogs.records.empty());

    QFile help(QDir(data.path()).filePath("help.html"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("<html></html>");
    help.close();
    QTest::keyClick(w.frm.get(), Qt::Key_F1);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(help.fileName())});

    // The shipped page explains every command of the menus.
    QFile shipped(QDir(qEnvironmentVariable("TWH_SOURCE_DIR")).filePath("data/help.html"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(shipped.readAll());
    for (QMenu* menu : {w.frm->actions().MnuFile, w.frm->actions().MExport, w.frm->actions().MAction,
                        w.frm->actions().MMark, w.frm->actions().MHelp})
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                QVERIFY2(page.contains(plain(a).trimmed()), qPrintable(a->text()));
    // ... and the location dialog, control by control.
    for (const char* caption : {"Add/Exclude Folders", "Path :", "Include Sub Folders", "Scan All Files",
                                "Scans the following files", "Exclude Folder"})
        QVERIFY2(page.contains(QLatin1String(caption)), caption);
}

void TstMainFrm::aboutWindow()
{
    Window w;
    QString title;
    bool closedByClick = false;
    QTimer::singleShot(50, w.frm.get(), [&] {
        auto* about = qobject_cast<AboutFrm*>(QApplication::activeModalWidget());
        if (!about)
            return;
        title = about->windowTitle();
        QVERIFY(!about->webLink());
        QVERIFY(!about->mailLink());
        QVERIFY(about->isModal());
        QCOMPARE(about->parentWidget(), w.frm.get());
        QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(5, 5));
        closedByClick = !about->isVisible();
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    guard.start(3000);
    w.frm->actions().MAbout->trigger();
    QCOMPARE(title, QStringLiteral("About Twinhound"));
    QVERIFY(closedByClick);

    // The two links come from the settings, when set there.
    QVERIFY(w.settings.save(SettingsStore::OptionsSection, QStringLiteral("WebAddress"),
                            QStringLiteral("https://example.invalid/home")));
    QVERIFY(w.settings.save(SettingsStore::OptionsSection, SupportMailKey,
                            QStringLiteral("desk@example.invalid")));
    QString web, mail;
    QTimer::singleShot(50, w.frm.get(), [&] {
        auto* about = qobject_cast<AboutFrm*>(QApplication::activeModalWidget());
        if (!about)
            return;
        if (about->webLink())
            web = about->webLink()->text();
        if (about->mailLink())
            mail = about->mailLink()->text();
        about->close();
    });
    guard.start(3000);
    w.frm->actions().MAbout->trigger();
    QVERIFY(web.contains("https://example.invalid/home"));
    QVERIFY(mail.contains("mailto:desk@example.invalid"));

    AboutFrm withLinks(nullptr, QStringLiteral("https://example.invalid/twinhound"),
                       QStringLiteral("help@example.invalid"));
    QVERIFY(withLinks.webLink());
    QVERIFY(withLinks.webLink()->text().contains("https://example.invalid/twinhound"));
    QVERIFY(withLinks.mailLink()->text().contains("mailto:help@example.invalid"));
}

void TstMainFrm::closeEndsEverything()
{
    Window w;
    QWidget other;
    other.setWindowTitle(QStringLiteral("Picture Viewer"));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    w.frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
    QTest::keyClick(w.frm.get(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(!w.frm->isVisible());
    QVERIFY(!other.isVisible());
}

void TstMainFrm::closeDuringScanCancelsIt()
{
    Window w;
    w.addLocation();
    SlowScan scan;
    w.frm->setScanFunction(std::ref(scan));
    scan.user = [&] { w.frm->close(); };
    w.frm->MScan_Click();
    QVERIFY(scan.sawCancel);
    QVERIFY(!w.frm->isVisible());
    QVERIFY(!w.frm->Timer2()->isActive());
    QVERIFY(w.dialogs.records.empty());
}

// The buttons beside the location list: Add through the location dialog, Remove of the selected
// row, Remove enabled only while there is a row; the scan mode does not change that rule.
void TstMainFrm::addAndRemoveLocations()
{
    Window w;
    QVERIFY(!w.frm->cmdRemove()->isEnabled());
    QVERIFY(!w.frm->cmdAdd()->icon().isNull());
    QVERIFY(!w.frm->cmdRemove()->icon().isNull());
    w.dialogs.pathAnswers.push_back(QStringLiteral("/srv/photos"));
    bool seen = false;
    twh::testing::whenModal<FolderFrm>([](FolderFrm* f) { f->findChild<QPushButton*>("cmdOK")->click(); },
                                       &seen, [&](FolderFrm*) { return w.dialogs.records.size() == 1; });
    QTest::mouseClick(w.frm->cmdAdd(), Qt::LeftButton);
    QVERIFY(seen);
    const auto locations = w.frm->searchRequest().locations;
    QCOMPARE(locations.size(), std::size_t(1));
    QCOMPARE(locations[0].folder, std::string("/srv/photos"));
    QVERIFY(locations[0].subFolders);
    QVERIFY(locations[0].allTypes);
    QVERIFY(!locations[0].isExclusion());
    QVERIFY(w.frm->cmdRemove()->isEnabled());
    w.frm->searchList()->selectLocation(0);
    QTest::mouseClick(w.frm->cmdRemove(), Qt::LeftButton);
    QCOMPARE(w.frm->searchList()->count(), 0);
    QVERIFY(!w.frm->cmdRemove()->isEnabled());
    w.frm->SetScanMode(true);
    w.frm->SetScanMode(false);
    QVERIFY(!w.frm->cmdRemove()->isEnabled());
}

void TstMainFrm::switchesFromSettings_data()
{
    QTest::addColumn<QString>("display"); // stored text, "" for none
    QTest::addColumn<QString>("recycle");
    QTest::addColumn<bool>("viewerOn");
    QTest::addColumn<bool>("recycleOn");
    QTest::newRow("first start") << ""
                                 << "" << true << true;
    QTest::newRow("both off") << "9"
                              << "11" << false << false;
    QTest::newRow("not numbers") << "on"
                                 << "yes" << true << true;
}

void TstMainFrm::switchesFromSettings()
{
    QFETCH(QString, display);
    QFETCH(QString, recycle);
    QFETCH(bool, viewerOn);
    QFETCH(bool, recycleOn);
    std::map<QString, QString> options;
    if (!display.isEmpty())
        options["Display"] = display;
    if (!recycle.isEmpty())
        options["RecycleBin"] = recycle;
    Window w(options);
    QCOMPARE(w.frm->viewerOn(), viewerOn);
    QCOMPARE(w.frm->previewController()->isOn(), viewerOn);
    QCOMPARE(w.frm->recycleOn(), recycleOn);
    QCOMPARE(w.frm->actions().MPicViewer->isChecked(), viewerOn);
    QCOMPARE(w.frm->actions().MSendToRecycleBin->isChecked(), recycleOn);
    // Reading writes nothing.
    QCOMPARE(w.settingsBackend.commits, 0);
}

// The cache switch comes from the settings (on unless stored off), goes into every scan's
// options and is stored when clicked; Clear asks first; a note from the cache follows the final
// status.
void TstMainFrm::digestCacheSwitchAndClear()
{
    {
        Window off(std::map<QString, QString>{{"DigestCache", "0"}});
        QVERIFY(!off.frm->actions().MDigestCache->isChecked());
    }
    Window w;
    QVERIFY(w.frm->actions().MDigestCache->isChecked());
    std::vector<bool> used;
    w.frm->setScanFunction([&](const SearchRequest& request, ScanHost&) {
        used.push_back(request.options.useDigestCache);
        ScanOutcome outcome;
        outcome.stageRan = true;
        outcome.cacheNote = used.size() == 1 ? QStringLiteral("The digest cache is off.") : QString();
        return outcome;
    });
    w.addLocation();
    w.frm->MScan_Click();
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed. The digest cache is off."));
    w.frm->actions().MDigestCache->trigger();
    QCOMPARE(w.settingsBackend.sections["Options"]["DigestCache"], QStringLiteral("0"));
    w.frm->MScan_Click();
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    QCOMPARE(used, (std::vector<bool>{true, false}));
    w.frm->actions().MDigestCache->trigger();
    QCOMPARE(w.settingsBackend.sections["Options"]["DigestCache"], QStringLiteral("1"));

    QTemporaryDir folder;
    DigestCache::Options options;
    options.folder = folder.path().toStdString();
    options.racyWindowNs = 0;
    options.writebackWindowNs = 0;
    options.trustsDevice = [](std::uint64_t) { return true; };
    DigestCache cache(options);
    FileStamp stamp;
    stamp.identity = FileIdentity{1, 2};
    stamp.size = 3;
    QVERIFY(cache.store(stamp, FileDigests{}, QDateTime::currentMSecsSinceEpoch() * 1000000));
    cache.flush();
    DigestCacheHandle handle(cache);
    w.frm->setDigestCache(&handle);
    w.dialogs.records.clear();
    w.dialogs.messageAnswers = {MsgResult::No, MsgResult::Yes};
    w.frm->actions().MClearDigestCache->trigger();
    QCOMPARE(cache.entryCount(), 1u);
    w.frm->actions().MClearDigestCache->trigger();
    QCOMPARE(cache.entryCount(), 0u);
    const auto asked = w.messages();
    QCOMPARE(asked.size(), std::size_t(2));
    QCOMPARE(asked[0].title, QStringLiteral("Clear Digest Cache"));
    QCOMPARE(asked[0].buttons, MsgButtons::YesNo);
    QCOMPARE(asked[0].defaultButton, MsgResult::No);
    QCOMPARE(asked[0].text, QStringLiteral("Forget the digests of every file read in earlier scans?\n"
                                           "The next scan reads all files again."));
}

// Button 12 and its menu entry toggle the recycle switch (asking before it goes off), button 11
// and its entry the viewer switch; each stores its new image.
void TstMainFrm::switchToggles()
{
    Window w;
    auto click = [&](int index) {
        QTest::mouseClick(w.frm->Toolbar1()->widgetForAction(w.frm->toolbarButton(index)), Qt::LeftButton);
    };
    w.dialogs.messageAnswers = {MsgResult::No};
    click(12);
    QCOMPARE(w.dialogs.messageTexts().size(), 1);
    QVERIFY(w.frm->recycleOn());
    QVERIFY(w.frm->actions().MSendToRecycleBin->isChecked());
    QCOMPARE(w.settingsBackend.sections["Options"]["RecycleBin"], QStringLiteral("12"));
    w.dialogs.messageAnswers = {MsgResult::Yes};
    w.frm->actions().MSendToRecycleBin->trigger();
    QVERIFY(!w.frm->recycleOn());
    QVERIFY(!w.frm->actions().MSendToRecycleBin->isChecked());
    QCOMPARE(w.settingsBackend.sections["Options"]["RecycleBin"], QStringLiteral("11"));
    click(12); // off turns on without asking
    QCOMPARE(w.dialogs.messageTexts().size(), 2);
    QVERIFY(w.frm->recycleOn());

    click(11);
    QVERIFY(!w.frm->viewerOn());
    QVERIFY(!w.frm->actions().MPicViewer->isChecked());
    QCOMPARE(w.settingsBackend.sections["Options"]["Display"], QStringLiteral("9"));
    w.frm->actions().MPicViewer->trigger();
    QVERIFY(w.frm->viewerOn());
    QVERIFY(w.frm->actions().MPicViewer->isChecked());
    QCOMPARE(w.settingsBackend.sections["Options"]["Display"], QStringLiteral("10"));

    // A store that cannot be written says so.
    w.settingsBackend.failCommits = true;
    w.dialogs.records.clear();
    w.frm->actions().MPicViewer->trigger();
    QCOMPARE(w.messages().size(), std::size_t(1));
    QCOMPARE(w.messages()[0].title, QStringLiteral("Error"));
    QVERIFY(!w.frm->viewerOn());
}

void TstMainFrm::fileCommandsReachTheirWork()
{
    Window w;
    QTest::keyClick(w.frm.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(w.frm.get(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(w.frm.get(), Qt::Key_Delete);
    auto click = [&](int index) {
        QTest::mouseClick(w.frm->Toolbar1()->widgetForAction(w.frm->toolbarButton(index)), Qt::LeftButton);
    };
    click(5);
    click(6);
    click(7);
    QCOMPARE(w.dialogs.messageTexts(),
             (QStringList{"Please mark files before copying!", "Please mark files before moving!",
                          "Please mark files before deleting!", "Please mark files before copying!",
                          "Please mark files before moving!", "Please mark files before deleting!"}));
    // Rename works on the current row: with no rows nothing is asked.
    QTest::keyClick(w.frm.get(), Qt::Key_R, Qt::ControlModifier);
    click(8);
    QCOMPARE(w.dialogs.records.size(), std::size_t(6));
    w.addLocation();
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) { return zeroSizeOutcome(); });
    w.frm->MScan_Click();
    w.frm->RLV()->setCurrentIndex(w.frm->resultModel()->index(1, 0));
    QTest::keyClick(w.frm.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(w.dialogs.records.back().kind, RecordingDialogs::Record::Input);
    QVERIFY(w.dialogs.records.back().prompt.contains(QStringLiteral("b.txt")));
    w.dialogs.records.clear();
    click(8);
    QCOMPARE(w.dialogs.records.size(), std::size_t(1));
    QCOMPARE(w.dialogs.records.back().kind, RecordingDialogs::Record::Input);
    QCOMPARE(w.dialogs.records.back().title, QStringLiteral("Rename"));
}

void TstMainFrm::exportCommands()
{
    Window w;
    // An empty list exports nothing and asks nothing.
    w.frm->actions().MCSV->trigger();
    w.frm->actions().MHTML->trigger();
    QVERIFY(w.dialogs.records.empty());
    w.addLocation();
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) { return zeroSizeOutcome(); });
    w.frm->MScan_Click();
    QTemporaryDir out;
    const QString csv = QDir(out.path()).filePath("list.csv");
    w.dialogs.pathAnswers = {csv, QString()};
    w.frm->actions().MCSV->trigger();
    QCOMPARE(w.dialogs.records.at(0).kind, RecordingDialogs::Record::Save);
    QCOMPARE(w.dialogs.records.at(0).title, QStringLiteral("Export Result"));
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("b.txt"));
    w.frm->actions().MHTML->trigger(); // cancelled at its save dialog
    QCOMPARE(w.dialogs.records.back().kind, RecordingDialogs::Record::Save);
}

namespace {
using twh::testing::makeFile;

// Scans search the temporary folder whatever system folder it lies in.
void searchEverywhere(MainFrm& frm)
{
    frm.setProtectTag(ProtectTag::ThruFile);
    frm.chkProtect()->setChecked(false);
    frm.setProtectTag(ProtectTag::Direct);
}
} // namespace

// The engine's own run over a small tree: the zero-size rows as the window shows them.
void TstMainFrm::realZeroSizeScan()
{
    QTemporaryDir tree;
    makeFile(tree.filePath("empty one.txt"), "");
    makeFile(tree.filePath("sub/Empty.log"), "");
    makeFile(tree.filePath("sub/full.txt"), "not empty");
    Window w;
    searchEverywhere(*w.frm);
    w.addLocation(tree.path());
    w.frm->selectMethod(Method::ZeroSize);
    QTest::keyClick(w.frm.get(), Qt::Key_F5);
    QAbstractItemModel* model = w.frm->RLV()->model();
    QCOMPARE(model->rowCount(), 2);
    QStringList names;
    for (int r = 0; r < 2; ++r) {
        names << model->index(r, ColName).data().toString();
        QCOMPARE(model->index(r, ColSize).data().toString(), QStringLiteral("0"));
        QCOMPARE(model->index(r, ColVersion).data().toString(), QStringLiteral("N/A"));
        QCOMPARE(model->index(r, ColGroup).data().toString(), QStringLiteral("N/A"));
        QVERIFY(!model->index(r, ColModified).data().toString().isEmpty());
    }
    QCOMPARE(names, (QStringList{"Empty.log", "empty one.txt"}));
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    QCOMPARE(w.frm->panel(3)->text(), QStringLiteral("Files : 2"));
    QCOMPARE(w.frm->panel(4)->text(), QStringLiteral("Folders : 1"));
    QVERIFY(!w.frm->panel(2)->isVisible());
    QVERIFY(w.frm->actions().MMarkAll->isVisible());
    QVERIFY(!w.frm->actions().MMarkAllDuplicates->isVisible());
}

void TstMainFrm::realScanCancelledDuringTheWalk_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No carries on") << false;
    QTest::newRow("Yes terminates") << true;
}

// A deep tree takes the walk many yields; F6 pressed at the first of them asks, and the answer
// decides whether the walk goes on.
void TstMainFrm::realScanCancelledDuringTheWalk()
{
    QFETCH(bool, yes);
    // One tree for both rows: 200 nested folders of 60 files each.
    const int depths = 200;
    const int files = depths * 60;
    static QTemporaryDir tree;
    if (!QFileInfo::exists(tree.filePath("level0"))) {
        QString folder = tree.path();
        for (int depth = 0; depth < depths; ++depth) {
            folder += QStringLiteral("/level%1").arg(depth);
            for (int i = 0; i < 60; ++i)
                makeFile(QStringLiteral("%1/f%2.txt").arg(folder).arg(i), QByteArray::number(i));
        }
    }
    Window w;
    searchEverywhere(*w.frm);
    w.addLocation(tree.path());
    w.dialogs.messageAnswers = {yes ? MsgResult::Yes : MsgResult::No};
    bool askedWhileScanning = false;
    QTimer::singleShot(0, w.frm.get(), [&] {
        askedWhileScanning = w.frm->isScanning();
        QTest::keyClick(w.frm.get(), Qt::Key_F6);
    });
    QTest::keyClick(w.frm.get(), Qt::Key_F5);
    QVERIFY(askedWhileScanning);
    QCOMPARE(w.dialogs.messageTexts(), QStringList{"Are you sure to cancel searching?"});
    if (yes) {
        QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Terminated."));
        QCOMPARE(w.frm->resultModel()->rowCount(), 0);
        QVERIFY(w.frm->panel(3)->text() != QStringLiteral("Files : %1").arg(files));
    } else {
        QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
        QCOMPARE(w.frm->panel(3)->text(), QStringLiteral("Files : %1").arg(files));
        QCOMPARE(w.frm->panel(4)->text(), QStringLiteral("Folders : %1").arg(depths));
    }
    QVERIFY(!w.frm->isScanning());
    QVERIFY(w.frm->actions().MScan->isEnabled());
}

void TstMainFrm::defaultSessionReadAtStartUp()
{
    Window w({}, "Option3\r\n0\r\n1\r\n/srv/a,No,*.*,16\r\n/srv/b,Yes,.mp3;.jpg,15\r\n");
    MainFrm& f = *w.frm;
    QCOMPARE(f.selectedMethod(), Method::SameName);
    QVERIFY(f.option(3)->font().bold());
    QVERIFY(!f.option(1)->font().bold());
    QVERIFY(!f.chkProtect()->isChecked());
    QVERIFY(f.chkIncludeHidden()->isChecked());
    QCOMPARE(f.protectTag(), ProtectTag::Direct);
    QVERIFY(w.dialogs.records.empty()); // unchecked by the session: no question
    const auto locations = f.searchRequest().locations;
    QCOMPARE(locations.size(), std::size_t(2));
    QVERIFY(locations[0].isExclusion());
    QVERIFY(!locations[1].allTypes);
    QCOMPARE(locations[1].fileTypes, (QStringList{".mp3", ".jpg"}));
    QVERIFY(f.cmdRemove()->isEnabled());
    QCOMPARE(f.resultModel()->rowCount(), 0);
    // No scan starts from the default session.
    QTest::qWait(50);
    QVERIFY(!f.panel(3)->isVisible());
}

void TstMainFrm::defaultSessionWrittenAtExit()
{
    Window w;
    const QString path = w.config.filePath("Twinhound/default.twh");
    QVERIFY(!QFile::exists(path));
    w.frm->close();
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("Option1\r\n1\r\n0\r\n"));
    written.close();

    Window again;
    qputenv("XDG_CONFIG_HOME", w.config.path().toLocal8Bit());
    again.frm->option(2)->setChecked(true);
    again.addLocation(QStringLiteral("/srv/music"));
    QTest::keyClick(again.frm.get(), Qt::Key_X, Qt::ControlModifier);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("Option2\r\n1\r\n0\r\n/srv/music,Yes,*.*,15\r\n"));
}

void TstMainFrm::newSession()
{
    Window w;
    MainFrm& f = *w.frm;
    w.addLocation();
    f.option(4)->setChecked(true);
    f.chkIncludeHidden()->setChecked(true);
    w.dialogs.messageAnswers = {MsgResult::No};
    f.chkProtect()->setChecked(false);
    f.setScanFunction([](const SearchRequest&, ScanHost&) { return zeroSizeOutcome(); });
    f.MScan_Click();
    QCOMPARE(f.resultModel()->rowCount(), 2);
    QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(f.searchList()->count(), 0);
    QCOMPARE(f.resultModel()->rowCount(), 0);
    QCOMPARE(f.selectedMethod(), Method::ByteToByte);
    QVERIFY(f.option(1)->font().bold());
    QVERIFY(!f.option(4)->font().bold());
    QVERIFY(f.chkProtect()->isChecked());
    QVERIFY(!f.chkIncludeHidden()->isChecked());
    QVERIFY(!f.cmdRemove()->isEnabled());
    QCOMPARE(f.panel(1)->text(),
             QStringLiteral("Add search path and click on the scan button to start search."));
    for (int p = 2; p <= 4; ++p)
        QVERIFY(!f.panel(p)->isVisible());
    QCOMPARE(f.panel(5)->text(), QStringLiteral("00:00:00"));
    QCOMPARE(w.messages().size(), std::size_t(1)); // only the protection question
}

void TstMainFrm::saveAndLoadSession()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("music.twh");
    {
        Window w;
        w.addLocation(QStringLiteral("/srv/music"));
        w.frm->selectMethod(Method::Crc32);
        w.dialogs.pathAnswers = {path};
        QTest::keyClick(w.frm.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.dialogs.records.at(0).kind, RecordingDialogs::Record::Save);
        QCOMPARE(w.dialogs.records.at(0).title, QStringLiteral("Search Session"));
        QVERIFY(w.dialogs.records.at(0).file.filter.startsWith(QStringLiteral("Twinhound Files|*.twh")));
        QVERIFY(QFile::exists(path));
    }
    Window w;
    w.dialogs.pathAnswers = {path};
    QTest::keyClick(w.frm.get(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(w.dialogs.records.at(0).kind, RecordingDialogs::Record::Open);
    QCOMPARE(w.dialogs.records.at(0).title, QStringLiteral("Search Session"));
    QCOMPARE(w.frm->selectedMethod(), Method::Crc32);
    QCOMPARE(w.frm->searchList()->count(), 1);
    QCOMPARE(w.frm->searchRequest().locations.at(0).folder, std::string("/srv/music"));
    QVERIFY(w.frm->cmdRemove()->isEnabled());
    // A load is not a scan.
    QTest::qWait(50);
    QVERIFY(!w.frm->panel(3)->isVisible());
}

void TstMainFrm::commandLineSessionScansAtOnce()
{
    QTemporaryDir tree;
    makeFile(tree.filePath("empty.txt"), "");
    makeFile(tree.filePath("full.txt"), "x");
    const QString session = tree.filePath("zero.twh");
    makeFile(session, QStringLiteral("Option4\r\n0\r\n0\r\n%1,Yes,*.*,15\r\n").arg(tree.path()).toUtf8());
    Window w({}, {}, [&](MainFrm& f) { f.setCommandLineSession(session.toStdString()); });
    QTRY_COMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    QCOMPARE(w.frm->selectedMethod(), Method::ZeroSize);
    // The session file itself is not empty, so the listing holds one file.
    QCOMPARE(w.frm->resultModel()->rowCount(), 1);
    QCOMPARE(w.frm->panel(3)->text(), QStringLiteral("Files : 1"));
    QVERIFY(w.dialogs.records.empty());
    // Later activations do nothing more.
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) {
        qFatal("scanned again");
        return ScanOutcome{};
    });
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.frm->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
    QTest::qWait(20);
}

void TstMainFrm::commandLineSessionMissing()
{
    QTemporaryDir dir;
    const std::string missing = dir.filePath("no such.twh").toStdString();
    bool scanned = false;
    Window w({}, {}, [&](MainFrm& f) {
        f.setCommandLineSession(missing);
        f.setScanFunction([&](const SearchRequest&, ScanHost&) {
            scanned = true;
            return ScanOutcome{};
        });
    });
    QTRY_COMPARE(w.messages().size(), std::size_t(1));
    QCOMPARE(w.messages()[0].title, QStringLiteral("File Not Found"));
    QCOMPARE(w.messages()[0].text, QStringLiteral("\"%1\"").arg(QString::fromStdString(missing)));
    QCOMPARE(w.messages()[0].icon, MsgIcon::Critical);
    QVERIFY(!scanned);
}

void TstMainFrm::shellActionsOnTheCurrentRow()
{
    Window w;
    // On an empty list the actions do nothing.
    for (int key : {Qt::Key_O, Qt::Key_F, Qt::Key_W, Qt::Key_P})
        QTest::keyClick(w.frm.get(), Qt::Key(key), Qt::ControlModifier);
    QVERIFY(w.shell.calls.empty());
    QVERIFY(w.clipboard.texts.isEmpty());

    w.addLocation();
    w.frm->setScanFunction([](const SearchRequest&, ScanHost&) { return zeroSizeOutcome(); });
    w.frm->MScan_Click();
    ResultView* list = w.frm->RLV();
    list->setCurrentIndex(w.frm->resultModel()->index(1, 0));
    QTest::keyClick(w.frm.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(w.frm.get(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(w.frm.get(), Qt::Key_W, Qt::ControlModifier);
    using Call = RecordingShell::Call;
    QCOMPARE(w.shell.calls,
             (std::vector<Call>{{Call::Reveal, "/srv/zero/b.txt"}, {Call::Properties, "/srv/zero/b.txt"}}));
    QCOMPARE(w.clipboard.texts, QStringList{"/srv/zero/b.txt"});

    // Open File with the pointer last in the marking zone marks instead of opening...
    QVERIFY(list->pointerInMarkingZone());
    QTest::keyClick(w.frm.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.shell.calls.size(), std::size_t(2));
    QVERIFY(w.frm->resultModel()->rowAt(1).marked);
    QVERIFY(w.frm->panel(1)->text().startsWith(QStringLiteral("Total Files Marked 1")));
    // ...and opens the file when the pointer was over the text; the same for a double click.
    QTest::mouseMove(list->viewport(), QPoint(list->viewport()->width() / 2, 5));
    QTRY_VERIFY(!list->pointerInMarkingZone());
    QTest::keyClick(w.frm.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(w.shell.calls.back(), (Call{Call::Open, "/srv/zero/b.txt"}));
    w.shell.openAnswer = Shell::OpenResult::NoAssociation;
    const QRect first = list->visualRect(w.frm->resultModel()->index(0, ColSize));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(w.shell.calls.back(), (Call{Call::Open, "/srv/zero/a.txt"}));
    QCOMPARE(w.dialogs.messageTexts().last(),
             QStringLiteral("There is no program associated with the specified type of file."));
}

// Timer1 ticks every second while a scan runs and shows the elapsed time in panel 5; after the
// scan the last time shown stays.
void TstMainFrm::elapsedTimeDuringAScan()
{
    Window w;
    w.addLocation();
    QStringList shown;
    w.frm->setScanFunction([&](const SearchRequest&, ScanHost&) {
        // The scan starts on a second boundary of the window's clock.
        for (const int ms : {0, 999, 1, 1300}) {
            w.clock.advance(ms);
            shown << w.frm->panel(5)->text();
        }
        return ScanOutcome{};
    });
    QCOMPARE(w.frm->Timer1()->interval(), 1000);
    w.frm->MScan_Click();
    QCOMPARE(shown, (QStringList{QStringLiteral("00:00:00"), QStringLiteral("00:00:00"),
                                 QStringLiteral("00:00:01"), QStringLiteral("00:00:02")}));
    QVERIFY(!w.frm->Timer1()->isActive());
    w.clock.advance(5000);
    QCOMPARE(w.frm->panel(5)->text(), QStringLiteral("00:00:02"));
}

QTEST_MAIN(TstMainFrm)
#include "tst_mainfrm.moc"
