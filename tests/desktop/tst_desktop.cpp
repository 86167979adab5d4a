// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on a real display with a window manager: run by on-openbox.sh under Xvfb with
// openbox, at the screen size and scale (QT_SCALE_FACTOR) it chooses, in the language of
// TWH_DESKTOP_LANGUAGE (English unless "de"). What the window manager does is measured from
// outside the program (xwininfo, xprop), in the screen's own pixels.
#include "tests/ui/mainfrmwindow.h"
#include "ui/translations.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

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
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by on-openbox.sh");
        if (qgetenv("TWH_DESKTOP_LANGUAGE") == "de")
            QCOMPARE(installTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE"))), 2);
    }
    void frameFitsTheScreen_data();
    void frameFitsTheScreen();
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

QTEST_MAIN(TstDesktop)
#include "tst_desktop.moc"
