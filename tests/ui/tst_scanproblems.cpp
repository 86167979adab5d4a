// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a scan could not search or compare, as the window tells it: a count in the status panel
// (only when there is one), the Scan Problems list with its Copy button, and the message about
// locations inside a protected system folder.
#include "mainfrmwindow.h"

#include "engine/scanrun.h"
#include "ui/scanproblemsfrm.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <cerrno>
#include <cstring>

using namespace twh;
using namespace twh::test;

class TstScanProblems : public QObject {
    Q_OBJECT
private slots:
    void noProblemsLeaveTheWindowAsItWas();
    void problemsAreCountedListedAndCopied();
    void protectedLocationIsNamedInAMessage();
    void protectedLocationIsSaidBeforeTheWalk();
    void searchedInsideReferenceIsSaidBeforeTheWalk();
    void realScanReportsAnUnreadableLocation();
};

namespace {

ScanProblem problem(std::string path, ScanProblem::Kind kind, int error = 0)
{
    ScanProblem p;
    p.path = std::move(path);
    p.kind = kind;
    p.error = error;
    return p;
}

// A window with one location, scanning through `outcome` instead of the engine.
void scanWith(MainFrmWindow& w, ScanOutcome outcome)
{
    SearchRequest request;
    SearchLocation location;
    location.folder = w.dir.path().toStdString();
    request.locations.push_back(location);
    w.frm->showSearch(request);
    w.frm->setScanFunction([outcome](const SearchRequest&, ScanHost&) { return outcome; });
    w.frm->MScan_Click();
}

} // namespace

void TstScanProblems::noProblemsLeaveTheWindowAsItWas()
{
    MainFrmWindow w;
    QVERIFY(!w.frm->actions().MScanProblems->isEnabled());
    ScanOutcome outcome;
    outcome.stageRan = true;
    scanWith(w, outcome);
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    QVERIFY(!w.frm->actions().MScanProblems->isEnabled());
    QVERIFY(w.dialogs.messageTexts().isEmpty());
    w.frm->actions().MScanProblems->trigger();
    QVERIFY(!w.frm->scanProblemsFrm());
}

void TstScanProblems::problemsAreCountedListedAndCopied()
{
    // The reason is the system's own text, in the user's language.
    const QString denied = QString::fromLocal8Bit(std::strerror(EACCES));
    MainFrmWindow w;
    ScanOutcome outcome;
    outcome.stageRan = true;
    outcome.problems = {problem("/data/closed/", ScanProblem::Kind::Unreadable, EACCES),
                        problem("/data/song.mp3", ScanProblem::Kind::Changed)};
    scanWith(w, outcome);
    QCOMPARE(w.frm->panel(1)->text(),
             QStringLiteral("Search Completed. 2 problems (Action, Scan Problems...)"));
    QVERIFY(w.frm->actions().MScanProblems->isEnabled());

    w.frm->actions().MScanProblems->trigger();
    ScanProblemsFrm* frm = w.frm->scanProblemsFrm();
    QVERIFY(frm);
    QTRY_VERIFY(frm->isVisible());
    QCOMPARE(frm->windowTitle(), QStringLiteral("Scan Problems"));
    QTreeWidget* list = frm->list();
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("/data/closed/"));
    QCOMPARE(list->topLevelItem(0)->text(1), denied);
    QCOMPARE(list->topLevelItem(1)->text(1), QStringLiteral("changed during the scan"));

    frm->cmdCopy()->click();
    QCOMPARE(w.clipboard.text(), QStringLiteral("/data/closed/: ") + denied +
                                     QStringLiteral("\n"
                                                    "/data/song.mp3: changed during the scan\n"));
    frm->cmdClose()->click();
    QTRY_VERIFY(!w.frm->scanProblemsFrm());

    // New Session drops them with the results; the next scan without problems takes the
    // count, the command and the list away.
    w.frm->MNewSession_Click();
    QVERIFY(w.frm->scanProblems().empty());
    QVERIFY(!w.frm->actions().MScanProblems->isEnabled());
    scanWith(w, outcome);
    QVERIFY(w.frm->actions().MScanProblems->isEnabled());
    w.frm->actions().MScanProblems->trigger();
    QVERIFY(w.frm->scanProblemsFrm());
    ScanOutcome clean;
    clean.stageRan = true;
    scanWith(w, clean);
    QTRY_VERIFY(!w.frm->scanProblemsFrm());
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    QVERIFY(!w.frm->actions().MScanProblems->isEnabled());
}

void TstScanProblems::protectedLocationIsNamedInAMessage()
{
    MainFrmWindow w;
    ScanOutcome outcome;
    outcome.protectedLocations = {"/etc/"};
    scanWith(w, outcome);
    QCOMPARE(w.dialogs.records.size(), std::size_t(1));
    const MessageRequest& note = w.dialogs.records[0].message;
    QCOMPARE(note.title, QStringLiteral("Protect Windows Folders"));
    QCOMPARE(note.icon, MsgIcon::Information);
    QCOMPARE(note.text,
             QStringLiteral("Nothing was searched in /etc/: it lies inside a system folder, which "
                            "\"Protect Windows Folders\" keeps out of the search. Uncheck \"Protect "
                            "Windows Folders\" to search it."));
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
}

// A location that is a system folder itself is named before the walk starts, once; and the
// results, when there are any, take the focus after the scan.
void TstScanProblems::protectedLocationIsSaidBeforeTheWalk()
{
    MainFrmWindow w;
    w.write("a.txt", "same");
    w.write("b.txt", "same");
    SearchRequest request;
    for (const QString& folder : {QStringLiteral("/etc/"), w.dir.path()}) {
        SearchLocation location;
        location.folder = folder.toStdString();
        request.locations.push_back(location);
    }
    w.frm->showSearch(request);
    std::size_t messagesAtTheWalk = 99;
    w.frm->setScanFunction([&](const SearchRequest& r, ScanHost& host) {
        messagesAtTheWalk = w.dialogs.records.size();
        return runScan(r, host);
    });
    w.frm->searchList()->setFocus();
    w.frm->MScan_Click();
    QCOMPARE(messagesAtTheWalk, std::size_t(1));
    QCOMPARE(w.dialogs.records.size(), std::size_t(1));
    QCOMPARE(w.dialogs.records[0].message.title, QStringLiteral("Protect Windows Folders"));
    QVERIFY(w.dialogs.records[0].message.text.startsWith(QStringLiteral("Nothing was searched in /etc/:")));
    QCOMPARE(w.model().rowCount(), 2);
    QVERIFY(w.view().hasFocus());
}

// A searched folder inside a reference folder gives no group of its own: a message says so
// before the walk, as for a protected folder.
void TstScanProblems::searchedInsideReferenceIsSaidBeforeTheWalk()
{
    MainFrmWindow w;
    w.write("photos/a.txt", "same");
    w.write("photos/b.txt", "same");
    SearchRequest request;
    SearchLocation reference;
    reference.folder = w.dir.path().toStdString();
    reference.kind = LocationKind::Reference;
    SearchLocation searched;
    searched.folder = w.dir.path().toStdString() + "/photos/";
    request.locations = {reference, searched};
    w.frm->showSearch(request);
    std::size_t messagesAtTheWalk = 99;
    w.frm->setScanFunction([&](const SearchRequest& r, ScanHost& host) {
        messagesAtTheWalk = w.dialogs.records.size();
        return runScan(r, host);
    });
    w.frm->MScan_Click();
    QCOMPARE(messagesAtTheWalk, std::size_t(1));
    QCOMPARE(w.dialogs.records.size(), std::size_t(1));
    const MessageRequest& note = w.dialogs.records[0].message;
    QCOMPARE(note.title, QStringLiteral("Reference location"));
    QCOMPARE(note.icon, MsgIcon::Information);
    QCOMPARE(note.text,
             QString::fromStdString(searched.folder) +
                 QStringLiteral(" lies inside a reference location: its files are compared, but never "
                                "marked or changed, and a group wholly inside reference locations is "
                                "not shown."));
}

// The engine's own scan: a location that is not there is one problem.
void TstScanProblems::realScanReportsAnUnreadableLocation()
{
    MainFrmWindow w;
    w.write("a.txt", "same");
    w.write("b.txt", "same");
    SearchRequest request;
    for (const QString& folder : {w.dir.filePath("missing"), w.dir.path()}) {
        SearchLocation location;
        location.folder = folder.toStdString();
        request.locations.push_back(location);
    }
    request.options.protect = false;
    w.frm->showSearch(request);
    w.frm->MScan_Click();
    QCOMPARE(w.model().rowCount(), 2);
    QCOMPARE(w.frm->scanProblems().size(), std::size_t(1));
    QCOMPARE(w.frm->scanProblems()[0].path, w.dir.filePath("missing/").toStdString());
    QCOMPARE(w.frm->panel(1)->text(),
             QStringLiteral("Search Completed. 1 problem (Action, Scan Problems...)"));
}

QTEST_MAIN(TstScanProblems)
#include "tst_scanproblems.moc"
