// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The status bar's progress bar during a scan: shown for the comparison and the loading, with
// the time the stage still needs, and gone when the scan ends; and where the scan's steps show.
#include "mainfrmwindow.h"

#include "ui/searchlist.h"

#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>

using namespace twh;

class TstMainFrmProgress : public QObject {
    Q_OBJECT
private slots:
    void barFollowsTheStages();
    void minimisedWindowShowsStepsInItsCaption_data();
    void minimisedWindowShowsStepsInItsCaption();
};

void TstMainFrmProgress::barFollowsTheStages()
{
    test::MainFrmWindow w;
    MainFrm& f = *w.frm;
    f.searchList()->addLocation(SearchLocation{std::string(w.dir.path().toStdString() + "/")});
    QProgressBar* bar = f.progressBar();
    QVERIFY(!bar->isVisible());

    struct Seen {
        bool visible;
        int percent;
        QString text;
    };
    std::vector<Seen> seen;
    QString panel;
    auto look = [&] {
        const int percent = bar->maximum() > 0 ? qRound(100.0 * bar->value() / bar->maximum()) : -1;
        seen.push_back({bar->isVisible(), percent, bar->text()});
    };
    f.setScanFunction([&](const SearchRequest&, ScanHost& host) {
        host.setStatusText(QStringLiteral("Scanning... /x/"));
        host.processEvents();
        look(); // the walk: no bar
        host.setProgress({ScanProgress::Stage::Comparing, 0, 4000});
        host.processEvents();
        look();
        w.clock.advance(1000);
        host.setProgress({ScanProgress::Stage::Comparing, 1000, 4000});
        host.processEvents();
        look(); // a second in: still estimating
        w.clock.advance(2000);
        host.setProgress({ScanProgress::Stage::Comparing, 2000, 4000});
        host.setProgress({ScanProgress::Stage::Comparing, 3000, 4000}); // only the latest is shown
        look();                                                         // nothing before a yield
        ScanStatus comparing;
        comparing.step = ScanStatus::Step::ComparingContent;
        comparing.done = 3;
        comparing.total = 4;
        host.setScanStatus(comparing);
        host.processEvents();
        look();
        panel = f.panel(1)->text();
        host.setProgress({ScanProgress::Stage::Loading, 5, 10});
        host.processEvents();
        look();
        return ScanOutcome{};
    });
    f.MScan_Click();
    QCOMPARE(seen.size(), std::size_t(6));
    QVERIFY(!seen[0].visible);
    QVERIFY(seen[1].visible);
    QCOMPARE(seen[1].percent, 0);
    QCOMPARE(seen[1].text, QStringLiteral("0% - estimating...")); // nothing done yet: no estimate
    QCOMPARE(seen[2].percent, 25);
    QCOMPARE(seen[2].text, QStringLiteral("25% - estimating...")); // too early for one
    QCOMPARE(seen[3].percent, 25);
    QCOMPARE(seen[4].percent, 75);
    const QRegularExpression left(QStringLiteral("^75% - \\d+:\\d+:\\d\\d left$"));
    QVERIFY2(left.match(seen[4].text).hasMatch(), qPrintable(seen[4].text));
    // One percentage: the bar's; the panel gives the counts.
    QCOMPARE(panel, QStringLiteral("Searching for duplicates...(3/4)"));
    QCOMPARE(seen[5].percent, 50);
    QVERIFY(!bar->isVisible());
    QVERIFY(!f.isScanning());
}

void TstMainFrmProgress::minimisedWindowShowsStepsInItsCaption_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QString>("panel");   // status panel 1 after the yield
    QTest::addColumn<QString>("caption"); // the window title after the yield
    const QString before = QStringLiteral("before");
    const QString name = QStringLiteral("Twinhound");
    using Step = ScanStatus::Step;
    QTest::newRow("content") << false << int(Step::ComparingContent) << false
                             << QStringLiteral("Searching for duplicates...(17/40)") << name;
    QTest::newRow("content minimised")
        << true << int(Step::ComparingContent) << false << before << QStringLiteral("42.5% (17/40)");
    QTest::newRow("minor name step") << false << int(Step::ComparingNames) << true << before << name;
    QTest::newRow("minor name step minimised")
        << true << int(Step::ComparingNames) << true << before << QStringLiteral("42.5% (17/40)");
    QTest::newRow("pictures minimised") << true << int(Step::HashingPictures) << false
                                        << QStringLiteral("Searching for duplicates...(17/40)") << name;
    QTest::newRow("loading minimised") << true << int(Step::LoadingCount) << false
                                       << QStringLiteral("Loading Searched Result...(17/40)") << name;
}

// The window decides where the engine's steps go: the caption while it is minimised, for the
// walk's and the comparisons' steps, and status panel 1 otherwise.
void TstMainFrmProgress::minimisedWindowShowsStepsInItsCaption()
{
    QFETCH(bool, minimised);
    QFETCH(int, step);
    QFETCH(bool, minor);
    QFETCH(QString, panel);
    QFETCH(QString, caption);
    test::MainFrmWindow w;
    MainFrm& f = *w.frm;
    f.searchList()->addLocation(SearchLocation{std::string(w.dir.path().toStdString() + "/")});
    if (minimised)
        f.setWindowState(Qt::WindowMinimized);
    QString panelSeen, captionSeen;
    f.setScanFunction([&](const SearchRequest&, ScanHost& host) {
        host.setStatusText(QStringLiteral("before"));
        host.processEvents();
        host.setScanStatus({static_cast<ScanStatus::Step>(step), 17, 40, {}, {}, minor});
        host.processEvents();
        panelSeen = f.panel(1)->text();
        captionSeen = f.windowTitle();
        return ScanOutcome{};
    });
    f.MScan_Click();
    QCOMPARE(panelSeen, panel);
    QCOMPARE(captionSeen, caption);
}

QTEST_MAIN(TstMainFrmProgress)
#include "tst_mainfrm_progress.moc"
