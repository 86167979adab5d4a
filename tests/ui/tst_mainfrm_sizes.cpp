// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's size and place on a scaled screen, remembered between runs, and its
// controls under a larger desktop font and in a narrow window. The offscreen platform is given
// a 1600x1000 screen at 150 % scaling before the application starts.
#include "mainfrmwindow.h"
#include "platform/settingsbackendmemory.h"
#include "session/settingsstore.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"
#include "tests/support/recordingsound.h"
#include "ui/folderfrm.h"
#include "ui/mainfrm.h"
#include "ui/searchlist.h"
#include "ui/statuspanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

using namespace twh;

namespace {

// The window at the size it opens with, from the place and size stored in `place`.
struct Window : test::MainFrmWindow {
    explicit Window(const std::map<QString, QString>& place = {})
        : MainFrmWindow(Setup{{}, place, {}, {}, QSize()})
    {
        QCoreApplication::processEvents();
    }
    SettingsBackendMemory& backend = settingsBackend;
};

bool inside(const QRect& inner, const QRect& outer)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

} // namespace

class TstMainFrmSizes : public QObject {
    Q_OBJECT
private slots:
    void screenIsScaled();
    void opensInsideTheScreen_data();
    void opensInsideTheScreen();
    void fitIntoArea_data();
    void fitIntoArea();
    void remembersPlaceAndSize();
    void largerFontKeepsCaptionsWhole();
    void narrowWindowShareOfThePanels();
    void narrowListShowsWholeDates();
};

void TstMainFrmSizes::screenIsScaled()
{
    QScreen* s = QGuiApplication::primaryScreen();
    QCOMPARE(s->devicePixelRatio(), 1.5);
    QCOMPARE(s->availableGeometry().size(), QSize(1067, 667));
}

// The drawn size (12300 x 9000 twips) is taller than the scaled screen once a larger font has
// enlarged the layout; the window still opens inside the screen's available area.
void TstMainFrmSizes::opensInsideTheScreen_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::newRow("desktop font") << 0;
    QTest::newRow("large font") << 14;
}

void TstMainFrmSizes::opensInsideTheScreen()
{
    QFETCH(int, pointSize);
    const QFont before = QApplication::font();
    if (pointSize > 0) {
        QFont f = before;
        f.setPointSize(pointSize);
        QApplication::setFont(f);
    }
    {
        Window w;
        const QRect area = w.frm->screen()->availableGeometry();
        QVERIFY2(inside(w.frm->frameGeometry(), area), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                      .arg(w.frm->x())
                                                                      .arg(w.frm->y())
                                                                      .arg(w.frm->width())
                                                                      .arg(w.frm->height())));
        // Only the dimension that does not fit gives way.
        QCOMPARE(w.frm->width(), std::min(w.frm->px(12300), area.width() - 8));
    }
    QApplication::setFont(before);
}

void TstMainFrmSizes::fitIntoArea_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("expected");
    // The area is (0, 0, 1000, 600), with a frame of 5 around and a title of 30.
    QTest::newRow("fits") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
    QTest::newRow("too tall") << QRect(100, 100, 400, 900) << QRect(100, 30, 400, 565);
    QTest::newRow("too wide") << QRect(0, 40, 2000, 300) << QRect(5, 40, 990, 300);
    QTest::newRow("off to the right") << QRect(3000, 100, 400, 300) << QRect(595, 100, 400, 300);
    QTest::newRow("above the top") << QRect(100, -200, 400, 300) << QRect(100, 30, 400, 300);
    QTest::newRow("second screen left") << QRect(-900, 100, 400, 300) << QRect(5, 100, 400, 300);
}

void TstMainFrmSizes::fitIntoArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, expected);
    QCOMPARE(MainFrm::fitIntoArea(wanted, QRect(0, 0, 1000, 600), QMargins(5, 30, 5, 5)), expected);
}

void TstMainFrmSizes::remembersPlaceAndSize()
{
    std::map<QString, QString> stored;
    {
        Window w;
        QVERIFY(w.backend.sections.find(MainFrm::WindowSection) == w.backend.sections.end());
        w.frm->resize(960, 560);
        w.frm->move(40, 50);
        QTRY_VERIFY(w.frm->width() == 960 && w.frm->pos() == QPoint(40, 50));
        // Written a moment after the last change, not at every step of a drag.
        w.clock.advance(499);
        QVERIFY(w.backend.sections.find(MainFrm::WindowSection) == w.backend.sections.end());
        w.clock.advance(1);
        stored = w.backend.sections[MainFrm::WindowSection];
        QCOMPARE(stored[QStringLiteral("Height")], QStringLiteral("560"));
        QCOMPARE(stored[QStringLiteral("Left")], QStringLiteral("40"));
        QCOMPARE(stored[QStringLiteral("Top")], QStringLiteral("50"));
        QCOMPARE(stored[QStringLiteral("Maximized")], QStringLiteral("0"));
        // The switches the window keeps elsewhere are not touched.
        QVERIFY(w.backend.sections.find(SettingsStore::OptionsSection) == w.backend.sections.end());
    }
    {
        Window w(stored);
        QCOMPARE(w.frm->pos(), QPoint(40, 50));
        QCOMPARE(w.frm->size(), QSize(960, 560));
    }
    {
        // A size too small for the controls (a run with a smaller font) grows to what they need.
        std::map<QString, QString> small = stored;
        small[QStringLiteral("Width")] = QStringLiteral("300");
        small[QStringLiteral("Height")] = QStringLiteral("200");
        Window w(small);
        QCOMPARE(w.frm->size(), w.frm->contentMinimum());
    }
    // A place on a screen that is no longer there comes back inside this one.
    stored[QStringLiteral("Left")] = QStringLiteral("4000");
    stored[QStringLiteral("Height")] = QStringLiteral("2000");
    Window w(stored);
    QVERIFY(inside(w.frm->frameGeometry(), w.frm->screen()->availableGeometry()));
    QCOMPARE(w.frm->width(), 960);
}

// A desktop font half as large again as the layout was drawn for: the location list's column
// captions and every control of "Add/Exclude Folders" are shown whole.
void TstMainFrmSizes::largerFontKeepsCaptionsWhole()
{
    const QFont before = QApplication::font();
    QFont big = before;
    big.setPointSizeF(before.pointSizeF() * 1.6);
    QApplication::setFont(big);
    {
        Window w;
        SearchList* list = w.frm->searchList();
        for (int c = 0; c < 2; ++c)
            QVERIFY2(list->columnWidth(c) >= list->header()->sectionSizeHint(c),
                     qPrintable(QString::number(c)));

        RecordingDialogs dialogs;
        SettingsBackendMemory backend;
        SettingsStore settings(backend);
        FolderFrm dlg(dialogs, settings);
        auto* label = dlg.findChild<QLabel*>(QStringLiteral("Label1"));
        auto* path = dlg.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QCOMPARE(label->text(), QStringLiteral("Path :"));
        QVERIFY(label->width() >= label->sizeHint().width());
        QVERIFY(label->geometry().right() < path->x());
        QVERIFY(dlg.layoutDpi() > dlg.logicalDpiY());
        const QList<QWidget*> children = dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* c : children) {
            QVERIFY2(inside(c->geometry(), dlg.rect()), qPrintable(c->objectName()));
            if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c))
                QVERIFY2(c->width() >= c->sizeHint().width() && c->height() >= c->sizeHint().height() - 2,
                         qPrintable(c->objectName()));
        }
    }
    QApplication::setFont(before);
}

// In a narrow window the five status panels share the bar without overlapping, and a long
// folder path in the first one loses its middle: the folder's own name still shows.
void TstMainFrmSizes::narrowWindowShareOfThePanels()
{
    Window w;
    MainFrm& f = *w.frm;
    for (int p = 2; p <= 4; ++p) {
        f.panel(p)->setText(QStringLiteral("Files: 123456"));
        f.panel(p)->setVisible(true);
    }
    const QString path =
        QStringLiteral("Scanning... /home/someone/a/very/deep/path/of/folders/the-folder-named-last/");
    f.panel(1)->setText(path);
    f.resize(560, f.height());
    QTRY_COMPARE(f.statusBar()->width(), 560);
    QCoreApplication::processEvents();
    const QRect bar = f.statusBar()->rect();
    for (int a = 1; a <= 5; ++a) {
        QVERIFY2(inside(f.panel(a)->geometry(), bar), qPrintable(QString::number(a)));
        for (int b = a + 1; b <= 5; ++b)
            QVERIFY2(!f.panel(a)->geometry().intersects(f.panel(b)->geometry()),
                     qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
    }
    QCOMPARE(f.panel(1)->text(), path);
    const QString shown = f.panel(1)->shownText();
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY2(shown.startsWith(QStringLiteral("Scan")), qPrintable(shown));
    QVERIFY2(shown.endsWith(QStringLiteral("last/")), qPrintable(shown));

    // With room to spare the text is shown whole.
    f.resize(1000, f.height());
    QTRY_COMPARE(f.panel(1)->shownText(), path);
}

// Where the opening window is narrower than the drawn columns, the columns before "Path" give
// way, the date's no further than a whole date and time (two-digit month, day and hour), and
// "Path" keeps a third of the list.
void TstMainFrmSizes::narrowListShowsWholeDates()
{
    Window w({{QStringLiteral("Left"), QStringLiteral("0")},
              {QStringLiteral("Top"), QStringLiteral("0")},
              {QStringLiteral("Width"), QStringLiteral("700")},
              {QStringLiteral("Height"), QStringLiteral("600")},
              {QStringLiteral("Maximized"), QStringLiteral("0")}});
    QVERIFY(w.frm->width() < 1000);
    const QDateTime late(QDate(2026, 12, 28), QTime(22, 58, 58));
    for (const char* name : {"a.txt", "b.txt"}) {
        w.write(QString::fromLatin1(name), "same bytes\n");
        QFile file(w.dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(late, QFileDevice::FileModificationTime));
    }
    w.scan(Method::ByteToByte);
    QCOMPARE(w.model().rowCount(), 2);
    const QHeaderView* header = w.view().header();
    // What the rows' dates take: the list's own measure of its cells.
    const int dates = static_cast<const QAbstractItemView&>(w.view()).sizeHintForColumn(ColModified);
    QVERIFY2(header->sectionSize(ColModified) >= dates,
             qPrintable(QStringLiteral("%1 < %2").arg(header->sectionSize(ColModified)).arg(dates)));
    // The others give more instead: "Path" has a third of the list, unless the columns before
    // it need more than the rest even at their narrowest.
    int needed = 0;
    for (int c = 0; c < ColPath; ++c)
        needed += c == ColModified ? dates : header->sectionSizeHint(c);
    const int path = header->sectionViewportPosition(ColPath);
    const int twoThirds = w.view().width() - w.view().width() / 3;
    QVERIFY2(
        path <= std::max(twoThirds, needed) + 2,
        qPrintable(
            QStringLiteral("Path at %1, two thirds %2, needed %3").arg(path).arg(twoThirds).arg(needed)));
}

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": 1600, "height": 1000,
                                 "logicalDpi": 144, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TstMainFrmSizes test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainfrm_sizes.moc"
