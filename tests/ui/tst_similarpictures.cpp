// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Action > "Find Similar Pictures...": the Similarity dialog, the list of the picture search, the
// viewer's pair, and Delete's "not a copy" question.
#include "mainfrmwindow.h"

#include "results/gui/fileinfofrm.h"
#include "results/gui/previewcontroller.h"
#include "tests/support/whenmodal.h"
#include "ui/markrulefrm.h"
#include "ui/similarpicturesfrm.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace twh;
using namespace twh::test;

namespace {

void convertPicture(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/convert"), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
}

} // namespace

class TestSimilarPictures : public QObject {
    Q_OBJECT
private slots:
    void findsThePictureGroupAndDeletesOnlyAfterTheNotACopyQuestion();
    void jsonExportIsWhatTheCommandLinePrints();
};

void TestSimilarPictures::findsThePictureGroupAndDeletesOnlyAfterTheNotACopyQuestion()
{
    MainFrmWindow w;
    const QString photo = w.dir.filePath("photo.png");
    const QString small = w.dir.filePath("small.jpg");
    convertPicture({"-seed", "4", "-size", "200x150", "plasma:fractal", "-resize", "400x300", photo});
    convertPicture({photo, "-resize", "50%", small});
    w.write("notes.txt", "not a picture");
    w.addLocation(w.dir.path());
    // The picture search forms groups whatever method the options show.
    w.frm->selectMethod(Method::ZeroSize);

    bool seen = false;
    twh::testing::whenModal<SimilarPicturesFrm>(
        [](SimilarPicturesFrm* d) {
            QComboBox* box = d->similarityBox();
            QCOMPARE(box->count(), 4);
            QCOMPARE(box->currentText(), QStringLiteral("High"));
            QVERIFY(box->itemData(1, Qt::ToolTipRole).toString().contains(QStringLiteral("8 of 64 bits")));
            box->setCurrentIndex(2); // "Medium"
            d->accept();
        },
        &seen);
    w.frm->actions().MFindSimilarPictures->trigger();
    QVERIFY(seen);

    ResultModel& model = *w.frm->resultModel();
    QCOMPARE(model.rowCount(), 2);
    QVERIFY(w.frm->actions().MMarkAllDuplicates->isVisible());
    QVERIFY(w.frm->panel(2)->isVisible());
    QCOMPARE(model.headerData(ColVersion, Qt::Horizontal).toString(), QStringLiteral("Picture"));
    QCOMPARE(model.data(model.index(0, ColName)).toString(), QStringLiteral("photo.png"));
    QCOMPARE(model.data(model.index(0, ColVersion)).toString(),
             QStringLiteral("400 x 300 PNG, the reference"));
    QVERIFY(model.data(model.index(1, ColVersion))
                .toString()
                .startsWith(QStringLiteral("200 x 150 JPEG, distance ")));
    // The column opens wide enough for its texts.
    const int textWidth =
        w.view().fontMetrics().horizontalAdvance(model.data(model.index(1, ColVersion)).toString());
    QVERIFY2(w.view().columnWidth(ColVersion) > textWidth,
             qPrintable(QStringLiteral("%1 <= %2").arg(w.view().columnWidth(ColVersion)).arg(textWidth)));

    // The member beside its reference, at one scale.
    w.frm->RLV()->setCurrentIndex(model.index(0, 0));
    w.frm->RLV()->setFocus();
    QTest::keyClick(w.frm->RLV(), Qt::Key_Down);
    FileInfoFrm* viewer = w.frm->previewController()->viewer();
    QVERIFY(viewer != nullptr);
    QCOMPARE(viewer->referencePicture().size(), QSize(400, 300));
    QCOMPARE(viewer->picture().size(), QSize(200, 150));

    // Mark by Rule offers the picture rules: the largest picture is kept, the smaller marked; by
    // quality, the fewer bytes per pixel are marked.
    for (const KeepRule rule : {KeepRule::LargestPicture, KeepRule::BestQuality}) {
        twh::testing::whenModal<MarkRuleFrm>(
            [rule](MarkRuleFrm* d) {
                QVERIFY(d->ruleButton(rule) != nullptr);
                d->ruleButton(rule)->setChecked(true);
                d->okButton()->click();
            },
            &seen);
        w.frm->actions().MMarkByRule->trigger();
        const double photoQuality = double(QFileInfo(photo).size()) / (400 * 300);
        const double smallQuality = double(QFileInfo(small).size()) / (200 * 150);
        const bool photoKept = rule == KeepRule::LargestPicture || photoQuality >= smallQuality;
        QCOMPARE(model.isMarked(0), !photoKept);
        QCOMPARE(model.isMarked(1), photoKept);
    }
    w.frm->actions().MNone->trigger();

    // Delete (to the Trash, the default) asks first whether to remove a picture that has no
    // byte-equal copy; No changes nothing.
    model.setMark(1, true);
    w.dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
    w.frm->actions().MDelete->trigger();
    QVERIFY(QFile::exists(small));
    const std::vector<MessageRequest> asked = w.messages();
    QVERIFY(!asked.empty());
    QVERIFY(asked.back().text.startsWith(
        QStringLiteral("1 marked picture has no byte-equal copy left unmarked")));
    QCOMPARE(asked.back().defaultButton, MsgResult::No);

    // Replace with Hard Link refuses it: similar pictures are not copies.
    w.dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Ok};
    w.frm->actions().MReplaceWithHardLink->trigger();
    QVERIFY(QFile::exists(small));
}

// Export > "Export in JSON" after a picture search writes what twinhound-cli --similar-pictures
// --json prints for the same folder: each picture with its pixel size, format, distance from its
// reference and whether it is a byte copy.
void TestSimilarPictures::jsonExportIsWhatTheCommandLinePrints()
{
    MainFrmWindow w;
    const QString photo = w.dir.filePath("photo.png");
    convertPicture({"-seed", "7", "-size", "160x120", "plasma:fractal", photo});
    convertPicture({photo, "-resize", "50%", w.dir.filePath("small.jpg")});
    QVERIFY(QFile::copy(photo, w.dir.filePath("copy.png")));
    w.addLocation(w.dir.path());
    bool seen = false;
    twh::testing::whenModal<SimilarPicturesFrm>([](SimilarPicturesFrm* d) { d->accept(); }, &seen);
    w.frm->actions().MFindSimilarPictures->trigger();
    QVERIFY(seen);
    QCOMPARE(w.frm->resultModel()->rowCount(), 3);

    const QString json = w.dir.filePath("out.json");
    w.dialogs.pathAnswers = {json};
    w.frm->actions().MJSON->trigger();
    QFile written(json);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray window = written.readAll();
    QVERIFY(window.contains("\"width\": 160, \"height\": 120, \"format\": \"png\", \"distance\": 0"));
    QVERIFY(window.contains("\"byte_copy\": true"));

    QVERIFY(written.remove());
    QProcess cli;
    cli.start(qEnvironmentVariable("TWH_BINARY_DIR") + "/bin/twinhound-cli",
              {"--similar-pictures", "--json", w.dir.path()});
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(cli.readAllStandardOutput(), window);
}

QTEST_MAIN(TestSimilarPictures)
#include "tst_similarpictures.moc"
