// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture viewer inside the main window, after real scans of a temporary folder: the preview
// follows the current row on Up and Down, the viewer switch on toolbar button 11 and the menu,
// the viewer's close box and the window's own close. (The Action menu's shell commands are
// tested in tst_mainfrm.cpp.)
#include "platform/gui/twips.h"
#include "platform/settingsbackendmemory.h"
#include "results/gui/fileinfofrm.h"
#include "results/gui/previewcontroller.h"
#include "results/gui/resultview.h"
#include "results/resultmodel.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "ui/mainfrm.h"
#include "ui/searchlist.h"

#include "mainfrmwindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <memory>

using namespace twh;

namespace {

struct Window : twh::test::MainFrmWindow {
    explicit Window(const std::map<QString, QString>& options = {}) : MainFrmWindow(options) {}

    // Two pictures that are twins, two texts that are twins, one picture named .jpeg with a twin.
    void scanPicturesAndTexts()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(200, 40, 40));
        QVERIFY(image.save(dir.filePath("photo.JPG"), "JPG"));
        QVERIFY(QFile::copy(dir.filePath("photo.JPG"), dir.filePath("copy.jpg")));
        write("notes.txt", "some notes\n");
        write("notes2.txt", "some notes\n");
        QVERIFY(image.save(dir.filePath("big.jpeg"), "PNG"));
        QVERIFY(QFile::copy(dir.filePath("big.jpeg"), dir.filePath("big2.jpeg")));
        SearchLocation location;
        location.folder = dir.path().toStdString();
        frm->searchList()->addLocation(location);
        frm->MScan_Click();
        QCOMPARE(model().rowCount(), 6);
    }

    PreviewController& preview() const { return *frm->previewController(); }
    FileInfoFrm* viewer() const { return preview().viewer(); }

    int rowOf(const char* name) const
    {
        for (int p = 0; p < model().rowCount(); ++p)
            if (model().rowAt(p).name == name)
                return p;
        return -1;
    }
    std::string pathOf(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }

    // Makes `name` the current row with an arrow key from its neighbour, as the user would.
    void arrowOnto(const char* name)
    {
        const int target = rowOf(name);
        QVERIFY(target >= 0);
        const bool down = target > 0;
        view().setCurrentIndex(model().index(down ? target - 1 : target + 1, 0));
        view().setFocus();
        QTest::keyClick(&view(), down ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(view().currentPosition(), target);
    }

    void clickToolbar(int index) const
    {
        QTest::mouseClick(frm->Toolbar1()->widgetForAction(frm->toolbarButton(index)), Qt::LeftButton);
    }

    QString stored() const { return settings.get("Options", "Display"); }
};

} // namespace

class TstMainFrmShell : public QObject {
    Q_OBJECT

private slots:
    void previewFollowsTheCurrentRow()
    {
        Window w;
        w.scanPicturesAndTexts();
        w.arrowOnto("photo.JPG");
        FileInfoFrm* viewer = w.viewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        QCOMPARE(viewer->picture().size(), QSize(40, 30));
        QCOMPARE(viewer->frameGeometry().topLeft(), w.preview().viewerPlace());
        // Level with the result list, on the screen, beside the window or at its right edge.
        QCOMPARE(w.preview().viewerPlace().y(), w.view().mapToGlobal(QPoint(0, 0)).y());
        const QRect main = w.frm->frameGeometry();
        const int beside = main.right() + 1;
        const QRect area = w.frm->screen()->availableGeometry();
        const int inside = std::clamp(main.left() + main.width() -
                                          (viewer->frameGeometry().width() + twipsToPixels(500, w.frm.get())),
                                      area.left(), area.right() + 1 - viewer->frameGeometry().width());
        QVERIFY2(w.preview().viewerPlace().x() == beside || w.preview().viewerPlace().x() == inside,
                 qPrintable(QString::number(w.preview().viewerPlace().x())));

        w.arrowOnto("notes.txt");
        QVERIFY(!viewer->isVisible());
        w.arrowOnto("big.jpeg"); // not by the four-character test, but a kind the viewer also shows
        QVERIFY(viewer->isVisible());
        w.arrowOnto("notes.txt");
        QVERIFY(!viewer->isVisible());
        w.arrowOnto("copy.jpg");
        QVERIFY(viewer->isVisible());
        QCOMPARE(w.viewer(), viewer);
        QVERIFY(w.dialogs.records.empty());
    }

    void closeBoxNoKeepsTheSwitchYesTurnsItOff()
    {
        Window w;
        w.scanPicturesAndTexts();
        w.arrowOnto("photo.JPG");
        QVERIFY(w.viewer());

        w.dialogs.messageAnswers = {MsgResult::No};
        QVERIFY(w.viewer()->close());
        QCOMPARE(w.dialogs.messageTexts(), QStringList{"Do you want to disable picture viewer."});
        QVERIFY(w.frm->viewerOn());
        QVERIFY(w.frm->actions().MPicViewer->isChecked());
        QVERIFY(!w.viewer());
        w.arrowOnto("copy.jpg");
        QVERIFY(w.viewer() && w.viewer()->isVisible());
        QCOMPARE(w.viewer()->frameGeometry().topLeft(), w.preview().viewerPlace());

        w.dialogs.messageAnswers = {MsgResult::Yes};
        QVERIFY(w.viewer()->close());
        QVERIFY(!w.frm->viewerOn());
        QVERIFY(!w.frm->actions().MPicViewer->isChecked());
        QCOMPARE(w.stored(), QStringLiteral("9"));
        w.arrowOnto("photo.JPG");
        QVERIFY(!w.viewer());
    }

    void viewerSwitchOnTheToolbarAndMenu()
    {
        Window w;
        w.scanPicturesAndTexts();
        w.arrowOnto("photo.JPG");
        QPointer<FileInfoFrm> viewer = w.viewer();
        QVERIFY(viewer);

        w.clickToolbar(11);
        QVERIFY(!w.frm->viewerOn());
        QVERIFY(!w.frm->actions().MPicViewer->isChecked());
        QCOMPARE(w.stored(), QStringLiteral("9"));
        QVERIFY(!w.viewer());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!viewer);
        w.arrowOnto("copy.jpg");
        QVERIFY(!w.viewer());

        w.frm->actions().MPicViewer->trigger();
        QVERIFY(w.frm->viewerOn());
        QVERIFY(w.frm->actions().MPicViewer->isChecked());
        QCOMPARE(w.stored(), QStringLiteral("10"));
        QVERIFY(!w.viewer()); // nothing until the next key
        w.arrowOnto("photo.JPG");
        QVERIFY(w.viewer() && w.viewer()->isVisible());
        QVERIFY(w.dialogs.records.empty());
    }

    void storedOffPreviewsNothing()
    {
        Window w(std::map<QString, QString>{{"Display", "9"}});
        QVERIFY(!w.frm->actions().MPicViewer->isChecked());
        w.scanPicturesAndTexts();
        w.arrowOnto("photo.JPG");
        QVERIFY(!w.viewer());
    }

    void closingTheWindowClosesTheViewerWithoutAsking()
    {
        Window w;
        w.scanPicturesAndTexts();
        w.arrowOnto("photo.JPG");
        QPointer<FileInfoFrm> viewer = w.viewer();
        QVERIFY(viewer && viewer->isVisible());
        w.frm->close();
        QVERIFY(!viewer || !viewer->isVisible());
        QVERIFY(w.dialogs.records.empty());
        QVERIFY(w.frm->viewerOn());
    }
};

QTEST_MAIN(TstMainFrmShell)
#include "tst_mainfrm_shell.moc"
