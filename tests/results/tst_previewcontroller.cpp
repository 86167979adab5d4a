// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/fileinfofrm.h"
#include "results/gui/previewcontroller.h"

#include "platform/gui/twips.h"
#include "session/settingsstore.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingsettingsbackend.h"
#include "tests/support/temptree.h"

#include <QBuffer>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

using namespace twh;

namespace {

// A main window like the program's: the result list inside the central widget, below a strip.
struct Window {
    QMainWindow main;
    QTreeView* list = nullptr;
    RecordingDialogs dialogs;
    RecordingSettingsBackend backend;
    SettingsStore settings{backend};
    std::unique_ptr<PreviewController> preview;

    Window()
    {
        auto* client = new QWidget(&main);
        main.setCentralWidget(client);
        list = new QTreeView(client);
        list->setGeometry(10, 120, 600, 300);
        main.resize(900, 600);
        main.show();
        preview = std::make_unique<PreviewController>(&main, list, dialogs, settings);
    }

    QString stored() const { return settings.get(SettingsStore::OptionsSection, SettingsStore::DisplayKey); }
};

std::string bytesOf(const QString& path)
{
    return path.toStdString();
}

// A 6 x 4 picture, left half red and right half blue, in `format`.
QByteArray pictureBytes(const char* format)
{
    if (QByteArray(format) == "SVG")
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"6\" height=\"4\">"
               "<rect width=\"6\" height=\"4\" fill=\"#0000ff\"/><rect width=\"3\" height=\"4\" "
               "fill=\"#ff0000\"/></svg>";
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixelColor(x, y, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes bytes to a byte path (which need not be valid UTF-8).
void writeFile(const std::string& path, const QByteArray& bytes)
{
    twh::testing::TempTree::writeFile(path, bytes.toStdString());
}

void deleteDiscarded()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TstPreviewController : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_tree.valid()); }

    void pictureNameTest_data();
    void pictureNameTest();
    void pictureShowsAndOtherRowHides();
    void viewerGeometry();
    void listKeysGoToTheList();
    void resizeRule();
    void picturesLoadByContents_data();
    void picturesLoadByContents();
    void nonPictureShowsEmptyViewer();
    void switchOffPreviewsNothing();
    void closeBoxNoKeepsSwitchAndReopensAtPlace();
    void closeBoxYesSwitchesOff();
    void toggleWritesAndDiscards();
    void failedWriteIsReported();

private:
    QString path(const QString& name) const { return m_tree.qroot() + name; }
    twh::testing::TempTree m_tree;
};

void TstPreviewController::pictureNameTest_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("previewed");
    QTest::newRow("photo.JPG") << QByteArray("photo.JPG") << true;
    QTest::newRow("notes.txt") << QByteArray("notes.txt") << false;
    // Beyond the list: the whole extension after the last dot.
    QTest::newRow("jpeg") << QByteArray("holiday.jpeg") << true;
    QTest::newRow("png") << QByteArray("a.PNG") << true;
    QTest::newRow("webp") << QByteArray("a.webp") << true;
    QTest::newRow("tif") << QByteArray("scan.tif") << true;
    QTest::newRow("tiff") << QByteArray("scan.Tiff") << true;
    QTest::newRow("svg") << QByteArray("logo.svg") << true;
    QTest::newRow("svg, then another extension") << QByteArray("logo.svg.txt") << false;
    QTest::newRow("png without a dot") << QByteArray("png") << false;
    QTest::newRow("extension only starts so") << QByteArray("a.pngx") << false;
    QTest::newRow("bmp without a dot") << QByteArray("bmp") << true;
    QTest::newRow("short name, substring") << QByteArray("c") << true;
    QTest::newRow("each kind") << QByteArray("x.DiB") << true;
    QTest::newRow("wmf") << QByteArray("x.wmf") << true;
    QTest::newRow("cur") << QByteArray("x.cur") << true;
    QTest::newRow("spans two extensions") << QByteArray("xmp .d") << true;
    QTest::newRow("not UTF-8") << QByteArray("\xff\xfe.gif") << true;
    QTest::newRow("empty name") << QByteArray("") << true; // "" occurs in every text
}

void TstPreviewController::pictureNameTest()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, previewed);
    QCOMPARE(PreviewController::isPictureName(name.toStdString()), previewed);
}

void TstPreviewController::pictureShowsAndOtherRowHides()
{
    Window w;
    const QString photo = path("photo.JPG");
    writeFile(bytesOf(photo), pictureBytes("JPG"));

    w.preview->preview("photo.JPG", bytesOf(photo));
    FileInfoFrm* viewer = w.preview->viewer();
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("Picture Viewer"));
    QCOMPARE(viewer->parentWidget(), &w.main);
    QVERIFY(viewer->isWindow());
    QCOMPARE(viewer->picture().size(), QSize(6, 4));
    QVERIFY(viewer->windowFlags().testFlag(Qt::Tool));
    // The picture as large as the viewer shows it, its aspect ratio (6 x 4) kept.
    const QPixmap shown = viewer->pic()->pixmap();
    QVERIFY(!shown.isNull());
    const QSizeF logical = shown.deviceIndependentSize();
    QVERIFY2(std::abs(logical.width() * 4 - logical.height() * 6) <= 6,
             qPrintable(QStringLiteral("%1x%2").arg(logical.width()).arg(logical.height())));
    QVERIFY(qAbs(logical.width() - viewer->pic()->width()) <= 1 ||
            qAbs(logical.height() - viewer->pic()->height()) <= 1);

    w.preview->preview("notes.txt", bytesOf(path("notes.txt")));
    QCOMPARE(w.preview->viewer(), viewer);
    QVERIFY(!viewer->isVisible());
    QCOMPARE(viewer->picture().size(), QSize(6, 4)); // keeps its last picture
    QVERIFY(w.dialogs.records.empty());
}

void TstPreviewController::viewerGeometry()
{
    Window w;
    const QString photo = path("a.bmp");
    writeFile(bytesOf(photo), pictureBytes("BMP"));
    const QRect area = w.main.screen()->availableGeometry();
    // A narrow window at the screen's left: the viewer stands beside it, level with the list.
    w.main.resize(area.width() / 3, 400);
    w.main.move(area.topLeft());
    QTRY_COMPARE(w.main.pos(), area.topLeft());
    w.preview->preview("a.bmp", bytesOf(photo));
    FileInfoFrm* viewer = w.preview->viewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->size(), twipsSize(1950, 2085, viewer));
    const int top = w.list->mapToGlobal(QPoint(0, 0)).y();
    QCOMPARE(viewer->frameGeometry().topLeft(), QPoint(w.main.frameGeometry().right() + 1, top));

    // It follows the main window.
    const QPoint before = viewer->pos();
    w.main.move(w.main.pos() + QPoint(30, 20));
    QTRY_COMPARE(viewer->pos(), before + QPoint(30, 20));

    // A visible viewer keeps the place the user gave it.
    viewer->move(40, 50);
    w.preview->preview("b.bmp", bytesOf(photo));
    QCOMPARE(viewer->pos(), QPoint(40, 50));

    // A window as wide as the screen: a hidden viewer shows again at its right edge inside it.
    w.preview->preview("b.txt", bytesOf(photo));
    w.main.setGeometry(area);
    QTRY_COMPARE(w.main.width(), area.width());
    w.preview->preview("b.bmp", bytesOf(photo));
    const int left = w.main.frameGeometry().left() + w.main.frameGeometry().width() -
                     (viewer->frameGeometry().width() + twipsToPixels(500, &w.main));
    QCOMPARE(viewer->frameGeometry().topLeft(), QPoint(left, w.list->mapToGlobal(QPoint(0, 0)).y()));
}

// The keys that move through the list go on to it when the viewer has the keyboard.
void TstPreviewController::listKeysGoToTheList()
{
    Window w;
    const QString photo = path("a.bmp");
    writeFile(bytesOf(photo), pictureBytes("BMP"));
    w.preview->preview("a.bmp", bytesOf(photo));
    FileInfoFrm* viewer = w.preview->viewer();
    QVERIFY(viewer);
    struct Recorder : QObject {
        QList<QPair<int, int>> keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
                keys.append({int(e->type()), static_cast<QKeyEvent*>(e)->key()});
            return false;
        }
    } recorder;
    w.list->installEventFilter(&recorder);
    QTest::keyClick(viewer, Qt::Key_Down);
    QTest::keyClick(viewer, Qt::Key_PageUp);
    QTest::keyClick(viewer, Qt::Key_A);
    const QList<QPair<int, int>> expected{{int(QEvent::KeyPress), Qt::Key_Down},
                                          {int(QEvent::KeyRelease), Qt::Key_Down},
                                          {int(QEvent::KeyPress), Qt::Key_PageUp},
                                          {int(QEvent::KeyRelease), Qt::Key_PageUp}};
    QCOMPARE(recorder.keys, expected);
}

void TstPreviewController::resizeRule()
{
    RecordingDialogs dialogs;
    QWidget owner;
    FileInfoFrm viewer(dialogs, &owner);
    viewer.show();
    const int less = twipsToPixels(300, &viewer);
    QCOMPARE(viewer.pic()->pos(), QPoint(0, 0));
    QCOMPARE(viewer.pic()->size(),
             QSize(viewer.frameGeometry().width(), viewer.frameGeometry().height() - less));

    // Outer sizes: the frame's margins (if the platform draws any) count.
    const QMargins frame(viewer.geometry().left() - viewer.frameGeometry().left(),
                         viewer.geometry().top() - viewer.frameGeometry().top(),
                         viewer.frameGeometry().right() - viewer.geometry().right(),
                         viewer.frameGeometry().bottom() - viewer.geometry().bottom());
    const int extraWidth = frame.left() + frame.right();
    const int extraHeight = frame.top() + frame.bottom();
    viewer.resize(300, 400);
    QCOMPARE(viewer.pic()->size(), QSize(300 + extraWidth, 400 + extraHeight - less));
    // An outer height below 300 twips would make the picture's height negative: only the
    // width applies.
    viewer.resize(200, less - extraHeight - 5);
    QCOMPARE(viewer.pic()->size(), QSize(200 + extraWidth, 400 + extraHeight - less));
}

void TstPreviewController::picturesLoadByContents_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("bmp") << QByteArray("BMP") << QByteArray("a.bmp");
    QTest::newRow("jpg") << QByteArray("JPG") << QByteArray("a.jpg");
    QTest::newRow("ico") << QByteArray("ICO") << QByteArray("a.ico");
    QTest::newRow("cur") << QByteArray("CUR") << QByteArray("a.cur");
    QTest::newRow("png named .gif") << QByteArray("PNG") << QByteArray("a.gif");
    QTest::newRow("bmp named bmp") << QByteArray("BMP") << QByteArray("bmp");
    QTest::newRow("name not UTF-8") << QByteArray("PNG") << QByteArray("\xff\xfe.bmp");
    QTest::newRow("png") << QByteArray("PNG") << QByteArray("a.png");
    QTest::newRow("webp") << QByteArray("WEBP") << QByteArray("a.webp");
    QTest::newRow("tiff") << QByteArray("TIFF") << QByteArray("a.tiff");
    QTest::newRow("svg") << QByteArray("SVG") << QByteArray("a.svg");
}

void TstPreviewController::picturesLoadByContents()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, name);
    const std::string file = m_tree.path(name.toStdString());
    writeFile(file, pictureBytes(format.constData()));
    const QImage image = FileInfoFrm::readPicture(file);
    QCOMPARE(image.size(), QSize(6, 4));
    if (format != "JPG" && format != "WEBP") { // lossy
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(image.pixelColor(5, 3), QColor(Qt::blue));
    }
}

void TstPreviewController::nonPictureShowsEmptyViewer()
{
    Window w;
    const QString fake = path("fake.jpg");
    writeFile(bytesOf(fake), "this is text, not a picture\n");
    const QString real = path("real.gif");
    writeFile(bytesOf(real), pictureBytes("PNG"));
    const std::string fifo = bytesOf(path("pipe.bmp"));
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);

    w.preview->preview("real.gif", bytesOf(real));
    FileInfoFrm* viewer = w.preview->viewer();
    QVERIFY(viewer && !viewer->picture().isNull());

    // A file that is not a picture, a missing one and a FIFO (never opened, so nothing blocks)
    // each leave the viewer showing nothing, with no message.
    for (const std::string& file : {bytesOf(fake), bytesOf(path("gone.bmp")), fifo}) {
        w.preview->preview("x.bmp", real.toStdString());
        QVERIFY(!viewer->picture().isNull());
        w.preview->preview("x.bmp", file);
        QVERIFY(viewer->isVisible());
        QVERIFY(viewer->picture().isNull());
        QVERIFY(viewer->pic()->pixmap().isNull());
    }
    QVERIFY(w.dialogs.records.empty());
}

void TstPreviewController::switchOffPreviewsNothing()
{
    Window w;
    w.preview->setOn(false);
    const QString photo = path("a.bmp");
    writeFile(bytesOf(photo), pictureBytes("BMP"));
    w.preview->preview("a.bmp", bytesOf(photo));
    QVERIFY(!w.preview->viewer());
}

void TstPreviewController::closeBoxNoKeepsSwitchAndReopensAtPlace()
{
    Window w;
    QSignalSpy changed(w.preview.get(), &PreviewController::viewerSwitched);
    const QString photo = path("a.ico");
    writeFile(bytesOf(photo), pictureBytes("ICO"));
    w.preview->preview("a.ico", bytesOf(photo));
    QPointer<FileInfoFrm> first = w.preview->viewer();
    QVERIFY(first);
    const QPoint place = first->frameGeometry().topLeft();
    first->move(3, 4);

    w.dialogs.messageAnswers.push_back(MsgResult::No);
    QVERIFY(first->close());
    QCOMPARE(w.dialogs.records.size(), std::size_t(1));
    const MessageRequest& asked = w.dialogs.records[0].message;
    QCOMPARE(asked.text, QStringLiteral("Do you want to disable picture viewer."));
    QCOMPARE(asked.title, QStringLiteral("Confirm"));
    QCOMPARE(asked.icon, MsgIcon::Question);
    QCOMPARE(asked.buttons, MsgButtons::YesNo);
    QCOMPARE(asked.defaultButton, MsgResult::No);

    QVERIFY(w.preview->isOn());
    QVERIFY(w.stored().isNull());
    QCOMPARE(changed.count(), 0);
    QVERIFY(!w.preview->viewer());
    deleteDiscarded();
    QVERIFY(!first); // discarded

    // The next preview makes a new viewer at the computed place.
    w.preview->preview("a.ico", bytesOf(photo));
    FileInfoFrm* second = w.preview->viewer();
    QVERIFY(second && second->isVisible());
    QCOMPARE(second->frameGeometry().topLeft(), place);
    QCOMPARE(w.dialogs.records.size(), std::size_t(1));
}

void TstPreviewController::closeBoxYesSwitchesOff()
{
    Window w;
    QSignalSpy changed(w.preview.get(), &PreviewController::viewerSwitched);
    const QString photo = path("a.bmp");
    writeFile(bytesOf(photo), pictureBytes("BMP"));
    w.preview->preview("a.bmp", bytesOf(photo));
    QPointer<FileInfoFrm> viewer = w.preview->viewer();

    w.dialogs.messageAnswers.push_back(MsgResult::Yes);
    QVERIFY(viewer->close());
    QVERIFY(!w.preview->isOn());
    QCOMPARE(w.stored(), QStringLiteral("9"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
    deleteDiscarded();
    QVERIFY(!viewer);

    w.preview->preview("a.bmp", bytesOf(photo));
    QVERIFY(!w.preview->viewer());
}

void TstPreviewController::toggleWritesAndDiscards()
{
    Window w;
    QSignalSpy changed(w.preview.get(), &PreviewController::viewerSwitched);
    const QString photo = path("a.bmp");
    writeFile(bytesOf(photo), pictureBytes("BMP"));
    w.preview->preview("a.bmp", bytesOf(photo));
    QPointer<FileInfoFrm> viewer = w.preview->viewer();
    QVERIFY(viewer);

    QVERIFY(!w.preview->toggle());
    QCOMPARE(w.stored(), QStringLiteral("9"));
    QVERIFY(!w.preview->viewer());
    QVERIFY(!viewer->isVisible());
    deleteDiscarded();
    QVERIFY(!viewer);
    QVERIFY(w.dialogs.records.empty()); // the program's own close asks nothing

    QVERIFY(w.preview->toggle());
    QCOMPARE(w.stored(), QStringLiteral("10"));
    QVERIFY(!w.preview->viewer()); // nothing shown until the next key or click
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toBool(), true);

    w.preview->preview("a.bmp", bytesOf(photo));
    QVERIFY(w.preview->viewer() && w.preview->viewer()->isVisible());
}

void TstPreviewController::failedWriteIsReported()
{
    Window w;
    w.backend.failCommits = true;
    QVERIFY(!w.preview->toggle());
    QCOMPARE(w.dialogs.records.size(), std::size_t(1));
    QCOMPARE(w.dialogs.records[0].message.title, QStringLiteral("Error"));
    QVERIFY(w.dialogs.records[0].message.text.contains(QStringLiteral("could not be written")));
}

QTEST_MAIN(TstPreviewController)
#include "tst_previewcontroller.moc"
