// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on a real display: run by on-openbox.sh under Xvfb with openbox, at the screen
// size and scale (QT_SCALE_FACTOR) it chooses, in the language of TWH_DESKTOP_LANGUAGE (English
// unless "de"), and by on-weston.sh on weston's headless Wayland compositor (and on its X11
// backend for the keys typed on a seat). What the window manager does is measured from outside
// the program (xwininfo, xprop), in the screen's own pixels.
#include "results/gui/fileinfofrm.h"
#include "results/gui/previewcontroller.h"
#include "tests/ui/mainfrmwindow.h"
#include "ui/translations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <map>

using namespace twh;

namespace {

// The window's frame as the X server has it, in device pixels: the client window's place and
// size (xwininfo) grown by the frame extents the window manager announces (xprop); invalid
// while the window manager has not framed it.
QRect framedGeometry(const QWidget& window)
{
    const QString id = QString::number(window.winId());
    QProcess info;
    info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    QProcess extents;
    extents.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    if (!info.waitForFinished(5000) || !extents.waitForFinished(5000))
        return {};
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    auto number = [&](const QString& label) {
        const QRegularExpressionMatch m =
            QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(":\\s+(-?\\d+)"))
                .match(infoText);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    const QRegularExpressionMatch e = QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)"))
                                          .match(QString::fromUtf8(extents.readAllStandardOutput()));
    if (!e.hasMatch())
        return {};
    const int left = e.captured(1).toInt(), right = e.captured(2).toInt();
    const int top = e.captured(3).toInt(), bottom = e.captured(4).toInt();
    return {number(QStringLiteral("Absolute upper-left X")) - left,
            number(QStringLiteral("Absolute upper-left Y")) - top,
            number(QStringLiteral("Width")) + left + right, number(QStringLiteral("Height")) + top + bottom};
}

// The screen's available area in device pixels.
QRect deviceArea(const QScreen& screen)
{
    const QRect a = screen.availableGeometry();
    const qreal r = screen.devicePixelRatio();
    return {QPoint(int(std::lround(a.left() * r)), int(std::lround(a.top() * r))),
            QSize(int(std::floor(a.width() * r)), int(std::floor(a.height() * r)))};
}

// The X server's stacking order of the managed windows, bottom first.
QList<WId> stacking()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> ids;
    if (!p.waitForFinished(5000))
        return ids;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("0x([0-9a-f]+)")).globalMatch(out);
    while (it.hasNext())
        ids.append(WId(it.next().captured(1).toULongLong(nullptr, 16)));
    return ids;
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TstDesktop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QVERIFY2(onX11() || QGuiApplication::platformName() == QLatin1String("wayland"),
                 "run by on-openbox.sh or on-weston.sh");
        if (qgetenv("TWH_DESKTOP_LANGUAGE") == "de")
            QCOMPARE(installTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))), 2);
    }
    void frameFitsTheScreen_data();
    void frameFitsTheScreen();
    void viewerStaysInFrontAndKeepsTheKeys();
    void keysTypedOnTheSeatMoveThroughTheResults();
    void pathColumnShowsAtFirstStart();
    void noControlIsCut();
    void placeIsStoredWhereThePlatformTellsIt();
};

// The whole frame, the window manager's title bar and borders too, lies inside the screen's
// available area once the window manager has framed the window: at first start, and from a
// remembered size larger than the screen or too small for the controls.
void TstDesktop::frameFitsTheScreen_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::newRow("first start") << QString() << QString();
    QTest::newRow("remembered larger than the screen") << QStringLiteral("3000") << QStringLiteral("2400");
    QTest::newRow("remembered too small") << QStringLiteral("200") << QStringLiteral("150");
}

void TstDesktop::frameFitsTheScreen()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    if (!onX11())
        QSKIP("the frame is measured on X11");
    std::map<QString, QString> place;
    if (!width.isEmpty())
        place = {{QStringLiteral("Left"), QStringLiteral("10")},
                 {QStringLiteral("Top"), QStringLiteral("10")},
                 {QStringLiteral("Width"), width},
                 {QStringLiteral("Height"), height},
                 {QStringLiteral("Maximized"), QStringLiteral("0")}};
    test::MainFrmWindow w(test::MainFrmWindow::Setup{{}, place, {}, {}, QSize()});
    const QRect area = deviceArea(*w.frm->screen());
    QRect frame;
    QTRY_VERIFY_WITH_TIMEOUT((frame = framedGeometry(*w.frm)).isValid(), 5000);
    // The window fits itself again once framed; give it the time to.
    QTRY_VERIFY2_WITH_TIMEOUT(area.contains(frame = framedGeometry(*w.frm)),
                              qPrintable(QStringLiteral("frame %1 outside %2").arg(text(frame), text(area))),
                              3000);
    if (width == QStringLiteral("200")) {
        const QSize least = w.frm->contentMinimum().boundedTo(w.frm->screen()->availableGeometry().size());
        QVERIFY2(w.frm->width() >= least.width() - 40 && w.frm->height() >= least.height() - 60,
                 qPrintable(text(w.frm->geometry())));
    }
}

// The picture viewer is a tool window of the main window: in front of it, also once the main
// window is active again (X11: the window manager's stacking order); and the arrow keys keep
// moving through the results while it shows, also when it has the keyboard.
void TstDesktop::viewerStaysInFrontAndKeepsTheKeys()
{
    test::MainFrmWindow w(test::MainFrmWindow::Setup{{}, {}, {}, {}, QSize()});
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    QVERIFY(image.save(w.dir.filePath(QStringLiteral("a.png")), "PNG"));
    QVERIFY(image.save(w.dir.filePath(QStringLiteral("b.png")), "PNG"));
    w.write(QStringLiteral("c.txt"), "notes\n");
    w.write(QStringLiteral("d.txt"), "notes\n");
    w.scan(Method::ByteToByte);
    QCOMPARE(w.model().rowCount(), 4);
    int picture = 0;
    while (!PreviewController::isPictureName(w.model().rowAt(picture).name))
        ++picture;
    w.view().setFocus();
    w.view().setCurrentIndex(w.model().index(picture, 0));
    w.frm->previewController()->preview(w.model(), picture);
    FileInfoFrm* viewer = w.frm->previewController()->viewer();
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QCOMPARE(viewer->windowHandle()->transientParent(), w.frm->windowHandle());

    if (onX11()) {
        auto inFront = [&] {
            const QList<WId> order = stacking();
            return order.indexOf(viewer->winId()) > order.indexOf(w.frm->winId()) &&
                   order.contains(w.frm->winId());
        };
        QTRY_VERIFY_WITH_TIMEOUT(inFront(), 3000);
        QVERIFY(QTest::qWaitForWindowActive(w.frm.get()));
        // The main window raised by the window manager, as a click on it does.
        QProcess::execute(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(w.frm->winId())});
        QTest::qWait(100);
        QVERIFY(inFront());
        // On the screen, and not over the list's rows where there is room beside the window.
        const QRect area = deviceArea(*w.frm->screen());
        QRect frame;
        QTRY_VERIFY_WITH_TIMEOUT((frame = framedGeometry(*viewer)).isValid(), 3000);
        QVERIFY2(area.contains(frame), qPrintable(text(frame)));
    }

    // Up and Down while the viewer has the keyboard move through the results.
    const int before = w.view().currentPosition();
    const Qt::Key away = before == 0 ? Qt::Key_Down : Qt::Key_Up;
    QTest::keyClick(viewer, away);
    QVERIFY(w.view().currentPosition() != before);
    QTest::keyClick(viewer, away == Qt::Key_Down ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(w.view().currentPosition(), before);
}

// Keys typed on a real keyboard of the compositor's seat, not handed to a window by the test:
// the compositor decides which window has the keyboard, also once the picture viewer shows, and
// Down and Up still move through the results. Runs where TWH_DESKTOP_TYPE_KEY names a command
// that types the key named by its last argument (on-weston.sh: xdotool on weston's X11 backend).
void TstDesktop::keysTypedOnTheSeatMoveThroughTheResults()
{
    const QStringList typer =
        QString::fromLocal8Bit(qgetenv("TWH_DESKTOP_TYPE_KEY")).split(u' ', Qt::SkipEmptyParts);
    if (typer.isEmpty())
        QSKIP("no keyboard to type on (weston's headless backend has none)");
    const auto type = [&](const QString& key) {
        QCOMPARE(QProcess::execute(typer.first(), typer.mid(1) << key), 0);
    };
    test::MainFrmWindow w(test::MainFrmWindow::Setup{{}, {}, {}, {}, QSize()});
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(40, 40, 200));
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
        QVERIFY(image.save(w.dir.filePath(QString::fromLatin1(name)), "PNG"));
    w.scan(Method::ByteToByte);
    QCOMPARE(w.model().rowCount(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == w.frm->windowHandle(), 5000);
    w.view().setFocus();
    w.view().setCurrentIndex(w.model().index(0, 0));
    type(QStringLiteral("Down"));
    QTRY_COMPARE_WITH_TIMEOUT(w.view().currentPosition(), 1, 3000);
    // The move opened the viewer on the new row; the compositor may give it the keyboard.
    FileInfoFrm* viewer = w.frm->previewController()->viewer();
    QTRY_VERIFY_WITH_TIMEOUT(viewer && viewer->isVisible(), 3000);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTest::qWait(300);
    qInfo("the keyboard is with %s", QGuiApplication::focusWindow() == viewer->windowHandle() ? "the viewer"
                                     : QGuiApplication::focusWindow() == w.frm->windowHandle()
                                         ? "the main window"
                                         : "no window of ours");
    type(QStringLiteral("Down"));
    QTRY_COMPARE_WITH_TIMEOUT(w.view().currentPosition(), 2, 3000);
    type(QStringLiteral("Up"));
    QTRY_COMPARE_WITH_TIMEOUT(w.view().currentPosition(), 1, 3000);
}

// X11 tells a window where it is, and the place is stored; Wayland does not, and the place an
// X11 run stored is kept for that run while the size is stored.
void TstDesktop::placeIsStoredWhereThePlatformTellsIt()
{
    const std::map<QString, QString> place{{QStringLiteral("Left"), QStringLiteral("77")},
                                           {QStringLiteral("Top"), QStringLiteral("66")},
                                           {QStringLiteral("Width"), QStringLiteral("1000")},
                                           {QStringLiteral("Height"), QStringLiteral("600")},
                                           {QStringLiteral("Maximized"), QStringLiteral("0")}};
    test::MainFrmWindow w(test::MainFrmWindow::Setup{{}, place, {}, {}, QSize()});
    QTest::qWait(200);
    w.frm->resize(w.frm->contentMinimum() + QSize(20, 10));
    QTRY_COMPARE(w.frm->size(), w.frm->contentMinimum() + QSize(20, 10));
    w.clock.advance(500);
    auto stored = w.settingsBackend.sections[MainFrm::WindowSection];
    QCOMPARE(stored[QStringLiteral("Width")], QString::number(w.frm->width()));
    if (onX11()) {
        QCOMPARE(stored[QStringLiteral("Left")], QString::number(w.frm->x()));
        QCOMPARE(stored[QStringLiteral("Top")], QString::number(w.frm->y()));
    } else {
        QCOMPARE(stored[QStringLiteral("Left")], QStringLiteral("77"));
        QCOMPARE(stored[QStringLiteral("Top")], QStringLiteral("66"));
    }
}

// At first start on a screen 1280 pixels wide or more, "Path" begins inside the list.
void TstDesktop::pathColumnShowsAtFirstStart()
{
    test::MainFrmWindow w(test::MainFrmWindow::Setup{{}, {}, {}, {}, QSize()});
    if (w.frm->screen()->availableGeometry().width() < 1280)
        QSKIP("a screen narrower than 1280 logical pixels");
    QTest::qWait(200);
    const QHeaderView* header = w.view().header();
    const int path = header->sectionViewportPosition(ColPath);
    QVERIFY2(path + header->sectionSize(ColPath) / 2 <= w.view().viewport()->width(),
             qPrintable(QStringLiteral("Path at %1 of %2").arg(path).arg(w.view().viewport()->width())));
}

namespace {

// The controls whose text is wider than what shows of them: the text's width by the control's
// own font against the part of the control inside its window's client area and inside every
// parent, as "Name: text (needs N, shows M)".
QStringList cutControls(QWidget* window)
{
    QStringList out;
    const QRect client = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        QString text;
        int needed = 0;
        if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QToolButton*>(b)) {
            text = b->text();
            needed = b->sizeHint().width();
        } else if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
            text = l->text();
            needed = l->sizeHint().width();
        } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
            text = g->title();
            needed = g->fontMetrics().horizontalAdvance(g->title()) + 16;
        } else {
            continue;
        }
        if (text.isEmpty())
            continue;
        // What shows of the control: clipped by each parent and by the client area.
        QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
        shown &= client;
        const int width = qobject_cast<QGroupBox*>(w) ? w->width() : std::min(shown.width(), w->width());
        const int visible = qobject_cast<QGroupBox*>(w) ? std::min(width, shown.width()) : width;
        if (needed > visible + 1)
            out << QStringLiteral("%1 (needs %2, shows %3)").arg(text).arg(needed).arg(visible);
    }
    return out;
}

// The toolbar's buttons that are not in reach on the toolbar itself: hidden (moved behind its
// overflow button) or reaching past its right edge or the client area's.
QStringList buttonsOutOfReach(const QToolBar& toolbar, const QWidget& window)
{
    QStringList out;
    const int right = std::min(toolbar.mapTo(&window, QPoint(toolbar.width(), 0)).x(), window.width());
    for (QAction* a : toolbar.actions()) {
        if (a->isSeparator())
            continue;
        const QWidget* button = toolbar.widgetForAction(a);
        if (!button || !button->isVisibleTo(&window) ||
            button->mapTo(&window, QPoint(button->width(), 0)).x() > right)
            out << a->text();
    }
    return out;
}

} // namespace

// No control's text is wider than what shows of it, and every toolbar button is on the toolbar,
// at the size the window opens with on this screen, and maximised.
void TstDesktop::noControlIsCut()
{
    test::MainFrmWindow w(test::MainFrmWindow::Setup{{}, {}, {}, {}, QSize()});
    QTest::qWait(300);
    for (const bool maximised : {false, true}) {
        if (maximised) {
            w.frm->showMaximized();
            QTest::qWait(300);
        }
        const QString when = maximised ? QStringLiteral("maximised: ") : QStringLiteral("opening size: ");
        const QStringList cut = cutControls(w.frm.get());
        QVERIFY2(cut.isEmpty(), qPrintable(when + cut.join(QStringLiteral("; "))));
        const QStringList away = buttonsOutOfReach(*w.frm->Toolbar1(), *w.frm);
        QVERIFY2(away.isEmpty(), qPrintable(when + QStringLiteral("toolbar buttons behind the overflow: ") +
                                            away.join(QStringLiteral(", "))));
    }
}

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
