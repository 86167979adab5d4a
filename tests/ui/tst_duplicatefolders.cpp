// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Action > "Find Duplicate Folders...": the groups of folders of equal content in a list of
// their own, whose Delete removes the checked folders whole through the folder plan.
#include "mainfrmwindow.h"

#include "ui/duplicatefoldersfrm.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

using namespace twh;
using namespace twh::test;

class TstDuplicateFolders : public QObject {
    Q_OBJECT
private slots:
    void listsTheGroupsAndDeletesACheckedFolder();
    void movesACheckedFolderWhole();
    void refusesWhatThePlanRefuses_data();
    void refusesWhatThePlanRefuses();
    void withoutASearchedFolderItSaysWhatItNeeds();
};

namespace {

// photos/ and "photos (copy)/" hold the same two files; other/ one of its own.
void makeFolders(MainFrmWindow& w)
{
    for (const char* folder : {"photos/", "photos (copy)/"}) {
        w.write(QString::fromUtf8(folder) + "a.jpg", "picture a");
        w.write(QString::fromUtf8(folder) + "2020/b.jpg", "picture b");
    }
    w.write("other/c.jpg", "picture c");
    SearchRequest request;
    SearchLocation location;
    location.folder = w.dir.path().toStdString();
    request.locations.push_back(location);
    request.options.protect = false;
    w.frm->showSearch(request);
    w.frm->setRecycleOn(false);
}

DuplicateFoldersFrm* findFolders(MainFrmWindow& w)
{
    w.frm->actions().MFindDuplicateFolders->trigger();
    DuplicateFoldersFrm* frm = w.frm->duplicateFoldersFrm();
    if (frm != nullptr && !QTest::qWaitFor([frm] { return frm->isVisible(); }, 5000))
        return nullptr;
    return frm;
}

} // namespace

void TstDuplicateFolders::listsTheGroupsAndDeletesACheckedFolder()
{
    MainFrmWindow w;
    makeFolders(w);
    // The last entry of the Action menu, so that no other entry moved.
    QCOMPARE(w.frm->actions().MAction->actions().last(), w.frm->actions().MFindDuplicateFolders);
    QCOMPARE(w.frm->actions().MFindDuplicateFolders->text(), QStringLiteral("Find D&uplicate Folders..."));
    DuplicateFoldersFrm* frm = findFolders(w);
    QVERIFY(frm);
    QCOMPARE(frm->windowTitle(), QStringLiteral("Duplicate Folders"));
    QCOMPARE(frm->intro()->text(), QStringLiteral("1 group(s) of folders with the same content, the largest "
                                                  "first. Check the folders to remove; each group keeps at "
                                                  "least one."));
    QCOMPARE(frm->list()->topLevelItemCount(), 1);
    QTreeWidgetItem* group = frm->list()->topLevelItem(0);
    QCOMPARE(group->text(0), QStringLiteral("2 folder(s) with the same content"));
    QCOMPARE(group->childCount(), 2);
    QTreeWidgetItem* copy = frm->folderItem(0, 0);
    QCOMPARE(copy->text(0), w.dir.filePath("photos (copy)") + "/");
    QCOMPARE(copy->text(1), QStringLiteral("2"));
    QCOMPARE(frm->folderItem(0, 1)->text(0), w.dir.filePath("photos") + "/");
    // A folder row opens to its files.
    copy->setExpanded(true);
    QCOMPARE(copy->childCount(), 2);
    QCOMPARE(copy->child(0)->text(0), QStringLiteral("2020/b.jpg"));
    QCOMPARE(copy->child(1)->text(0), QStringLiteral("a.jpg"));

    // Nothing checked: it asks for a folder first.
    frm->cmdDelete()->click();
    QCOMPARE(w.dialogs.messageTexts().last(), QStringLiteral("Please check the folders to delete first!"));

    copy->setCheckState(0, Qt::Checked);
    w.dialogs.messageAnswers = {MsgResult::Yes};
    frm->cmdDelete()->click();
    const QStringList texts = w.dialogs.messageTexts();
    QVERIFY2(texts.at(texts.size() - 2).startsWith("Delete 1 folder(s) for good?"),
             qPrintable(texts.join("|")));
    QCOMPARE(w.dialogs.records.back().message.title, QStringLiteral("1 folder(s) deleted"));
    QVERIFY(!QFile::exists(w.dir.filePath("photos (copy)")));
    QVERIFY(QFile::exists(w.dir.filePath("photos/2020/b.jpg")));
    QVERIFY(QFile::exists(w.dir.filePath("other/c.jpg")));
    // The folder that went can no longer be checked.
    QVERIFY(copy->isDisabled());
    QCOMPARE(copy->checkState(0), Qt::Unchecked);
    QCOMPARE(w.model().rowCount(), 0); // the result list keeps what it showed
    frm->cmdClose()->click();
    QTRY_VERIFY(!w.frm->duplicateFoldersFrm());
}

void TstDuplicateFolders::movesACheckedFolderWhole()
{
    MainFrmWindow w;
    makeFolders(w);
    DuplicateFoldersFrm* frm = findFolders(w);
    QVERIFY(frm);
    frm->folderItem(0, 0)->setCheckState(0, Qt::Checked);
    // Not into itself: nothing is moved.
    w.dialogs.pathAnswers = {w.dir.filePath("photos (copy)/2020")};
    frm->cmdMove()->click();
    QVERIFY2(w.dialogs.messageTexts().last().startsWith("The folders cannot be moved into one of themselves"),
             qPrintable(w.dialogs.messageTexts().last()));
    QVERIFY(QFile::exists(w.dir.filePath("photos (copy)/a.jpg")));

    w.write("archive/keep.txt", "already there");
    w.dialogs.pathAnswers = {w.dir.filePath("archive")};
    frm->cmdMove()->click();
    QCOMPARE(w.dialogs.records.back().message.title, QStringLiteral("1 folder(s) moved"));
    QVERIFY(!QFile::exists(w.dir.filePath("photos (copy)")));
    QCOMPARE(testing::readAll(w.dir.filePath("archive/photos (copy)/2020/b.jpg").toStdString()),
             std::string("picture b"));
    QVERIFY(QFile::exists(w.dir.filePath("archive/photos (copy)/a.jpg")));
    QVERIFY(QFile::exists(w.dir.filePath("photos/a.jpg")));
    QVERIFY(frm->folderItem(0, 0)->isDisabled());
}

void TstDuplicateFolders::refusesWhatThePlanRefuses_data()
{
    QTest::addColumn<QString>("change"); // what happens between the search and Delete
    QTest::addColumn<bool>("checkBoth");
    QTest::addColumn<QString>("says");
    QTest::newRow("every folder checked")
        << QString() << true << QStringLiteral("Every folder of a group is checked");
    QTest::newRow("changed since the search")
        << QStringLiteral("photos (copy)/2020/b.jpg") << false
        << QStringLiteral("1 folder(s) refused; nothing in them was touched:");
    QTest::newRow("kept twin gone") << QStringLiteral("photos/a.jpg") << false
                                    << QStringLiteral("1 folder(s) refused; nothing in them was touched:");
}

void TstDuplicateFolders::refusesWhatThePlanRefuses()
{
    QFETCH(QString, change);
    QFETCH(bool, checkBoth);
    QFETCH(QString, says);
    MainFrmWindow w;
    makeFolders(w);
    DuplicateFoldersFrm* frm = findFolders(w);
    QVERIFY(frm);
    frm->folderItem(0, 0)->setCheckState(0, Qt::Checked);
    if (checkBoth)
        frm->folderItem(0, 1)->setCheckState(0, Qt::Checked);
    if (change.startsWith("photos/"))
        QVERIFY(QFile::remove(w.dir.filePath(change)));
    else if (!change.isEmpty())
        w.write(change, "picture b, edited");
    w.dialogs.messageAnswers = {MsgResult::Yes};
    frm->cmdDelete()->click();
    QVERIFY2(w.dialogs.messageTexts().last().startsWith(says), qPrintable(w.dialogs.messageTexts().last()));
    // Nothing of the checked folder went.
    QVERIFY(QFile::exists(w.dir.filePath("photos (copy)/a.jpg")));
    QVERIFY(QFile::exists(w.dir.filePath("photos (copy)/2020/b.jpg")));
    QVERIFY(QFile::exists(w.dir.filePath("photos/2020/b.jpg")));
}

void TstDuplicateFolders::withoutASearchedFolderItSaysWhatItNeeds()
{
    MainFrmWindow w;
    w.frm->actions().MFindDuplicateFolders->trigger();
    QCOMPARE(
        w.dialogs.messageTexts(),
        QStringList{"Please add a searched folder first: the folders below it whose whole content is the "
                    "same are listed."});
    QVERIFY(!w.frm->duplicateFoldersFrm());
}

QTEST_MAIN(TstDuplicateFolders)
#include "tst_duplicatefolders.moc"
