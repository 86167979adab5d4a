// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/gui/fileoperationsprogress.h"

#include "results/fileoperations.h"
#include "results/resultmodel.h"
#include "tests/support/manualclock.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/temptree.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

using namespace twh;

namespace {

// Yields at every file, so that a short command sees the click at once.
class EagerProgress : public FileOperationsProgress {
public:
    using FileOperationsProgress::FileOperationsProgress;
    int yieldIntervalMs() const override { return 0; }
};

} // namespace

class TstFileOperationsProgress : public QObject {
    Q_OBJECT
private slots:
    void staysHiddenForShortWork();
    void showsTextsAndCancels();
    void waitCountsFromTheFirstYield();
    void cancelStopsACommandBetweenFiles();
};

void TstFileOperationsProgress::staysHiddenForShortWork()
{
    QMainWindow window;
    window.show();
    ManualClock clock;
    FileOperationsProgress progress(&window, clock, 10000);
    progress.processEvents();
    clock.advance(9999);
    progress.setStatusText(QStringLiteral("Copying 1 of 2: a.txt"));
    progress.processEvents();
    QVERIFY(!progress.dialog()->isVisible());
    QVERIFY(!progress.cancelRequested());
}

void TstFileOperationsProgress::showsTextsAndCancels()
{
    QMainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ManualClock clock;
    FileOperationsProgress progress(&window, clock, 0);
    progress.setStatusText(QStringLiteral("Moving 2 of 5: b.txt"));
    progress.processEvents();
    QVERIFY(progress.dialog()->isVisible());
    QCOMPARE(progress.dialog()->windowModality(), Qt::WindowModal);
    QCOMPARE(progress.dialog()->findChild<QLabel*>()->text(), QStringLiteral("Moving 2 of 5: b.txt"));
    QCOMPARE(progress.dialog()->findChild<QLabel*>()->textFormat(), Qt::PlainText); // names stay names

    QPushButton* cancel = progress.dialog()->findChild<QPushButton*>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    progress.processEvents();
    QVERIFY(progress.cancelRequested());

    // The command's closing empty text ends the work: the dialog goes before any report box.
    progress.setStatusText(QString());
    QVERIFY(!progress.dialog()->isVisible());
    QCOMPARE(progress.dialog()->findChild<QLabel*>()->text(), QStringLiteral("Moving 2 of 5: b.txt"));
}

// The wait before the dialog counts from the first yield: time spent earlier (the user reading
// a question) does not bring it up for work that then takes no time.
void TstFileOperationsProgress::waitCountsFromTheFirstYield()
{
    QMainWindow window;
    window.show();
    ManualClock clock;
    FileOperationsProgress progress(&window, clock, 300);
    clock.advance(400);
    progress.processEvents();
    QVERIFY(!progress.dialog()->isVisible());
    clock.advance(299);
    progress.processEvents();
    QVERIFY(!progress.dialog()->isVisible());
    clock.advance(1);
    progress.processEvents();
    QVERIFY(progress.dialog()->isVisible());
}

void TstFileOperationsProgress::cancelStopsACommandBetweenFiles()
{
    twh::testing::TempTree tree;
    const std::string& root = tree.root();
    ResultSet set;
    const std::uint32_t folder = set.folders->add(root);
    for (const char* name : {"a.txt", "b.txt"}) {
        tree.make(name, "");
        ResultRow row;
        row.name = name;
        row.folder = folder;
        row.marked = true;
        set.rows.push_back(row);
    }
    ResultModel model;
    model.setResults(set);
    tree.folder("dst");

    QMainWindow window;
    window.show();
    RecordingDialogs dialogs;
    dialogs.pathAnswers.push_back(QString::fromStdString(root + "dst"));
    ManualClock clock;
    EagerProgress progress(&window, clock, 0);
    QTimer::singleShot(0, progress.dialog(), &QProgressDialog::cancel); // runs at the first yield
    FileOperations operations(dialogs, progress);
    operations.copyMarked(model);
    QVERIFY(operations.lastReport().cancelled);
    QCOMPARE(operations.lastReport().notStarted, std::size_t(2));
    QVERIFY(::access((root + "dst/a.txt").c_str(), F_OK) != 0);
    QCOMPARE(dialogs.messageTexts().last(), QStringLiteral("Cancelled: 2 files were not copied."));
}

QTEST_MAIN(TstFileOperationsProgress)
#include "tst_fileoperationsprogress.moc"
