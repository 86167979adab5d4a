// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The group-wise marking commands in the main window, after real scans of a temporary folder:
// their place in the Mark menu, "Mark by Rule..." through its dialog (answered by script, the
// folder browser through the recording dialog layer), and hard links in the list.
#include "results/gui/resultview.h"
#include "results/resultmodel.h"
#include "ui/markrulefrm.h"
#include "ui/searchlist.h"

#include "mainfrmwindow.h"
#include "tests/support/whenmodal.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <unistd.h>

using namespace twh;

namespace {

struct Window : twh::test::MainFrmWindow {
    // One group of three 4-byte files, one in keep/; one group of two 2-byte files.
    void scanTree()
    {
        QVERIFY(QDir(dir.path()).mkpath("keep"));
        QVERIFY(QDir(dir.path()).mkpath("other"));
        write("a.txt", "same");
        write("keep/b.txt", "same");
        write("other/c.txt", "same");
        write("x.bin", "xx");
        write("other/y.bin", "xx");
        scan(Method::ByteToByte);
    }

    // The marked rows' paths below the temporary folder, sorted.
    QStringList markedPaths() const
    {
        QStringList paths;
        const ResultSet& set = model().results();
        for (const ResultRow& row : set.rows) {
            if (row.marked)
                paths << QString::fromStdString(set.fullPath(row)).mid(dir.path().size() + 1);
        }
        paths.sort();
        return paths;
    }
};

} // namespace

class TstMainFrmGroupMarking : public QObject {
    Q_OBJECT

private slots:
    // The menu's order is checked with the whole menu tree; here: the zero-size listing has
    // no groups and so offers none of these commands.
    void hiddenAfterTheZeroSizeListing()
    {
        Window w;
        w.write("e1", "");
        w.write("e2", "");
        w.write("f1", "f");
        w.write("f2", "f");
        w.scan(Method::ZeroSize);
        QVERIFY(!w.frm->actions().MMarkByRule->isVisible());
        QVERIFY(!w.frm->actions().MUnmarkGroup->isVisible());
        w.scan(Method::ByteToByte);
        QVERIFY(w.frm->actions().MMarkByRule->isVisible());
        QVERIFY(w.frm->actions().MInvertMarksInGroups->isVisible());
    }

    void markByRuleAsksAndMarksAllButTheKeptFile()
    {
        Window w;
        w.scanTree();
        QCOMPARE(w.model().rowCount(), 5);
        const QString keep = QDir(w.dir.path()).filePath("keep");
        w.dialogs.pathAnswers.push_back(keep);
        bool seen = false;
        twh::testing::whenModal<MarkRuleFrm>(
            [](MarkRuleFrm* d) {
                QVERIFY(!d->folderEdit()->isEnabled());
                d->browseButton()->click(); // answers with keep/ and picks the folder rule
                QVERIFY(d->ruleButton(KeepRule::InsideFolder)->isChecked());
                QVERIFY(d->okButton()->isEnabled());
                d->okButton()->click();
            },
            &seen);
        w.frm->actions().MMarkByRule->trigger();
        QVERIFY(seen);
        QCOMPARE(w.dialogs.records.back().kind, RecordingDialogs::Record::Folder);
        QCOMPARE(w.markedPaths(), QStringList({"a.txt", "other/c.txt", "other/y.bin"}));
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 3 Size 10 Bytes"));

        // The dialog offers the last rule again; Cancel changes nothing.
        twh::testing::whenModal<MarkRuleFrm>(
            [&](MarkRuleFrm* d) {
                QVERIFY(d->ruleButton(KeepRule::InsideFolder)->isChecked());
                QCOMPARE(d->folderEdit()->text(), keep);
                d->folderEdit()->clear(); // the folder rule needs a folder
                QVERIFY(!d->okButton()->isEnabled());
                d->ruleButton(KeepRule::FirstInList)->setChecked(true);
                QVERIFY(d->okButton()->isEnabled());
                d->reject();
            },
            &seen);
        w.frm->actions().MMarkByRule->trigger();
        QVERIFY(seen);
        QCOMPARE(w.markedPaths(), QStringList({"a.txt", "other/c.txt", "other/y.bin"}));

        w.frm->actions().MInvertMarksInGroups->trigger();
        QCOMPARE(w.markedPaths(), QStringList({"keep/b.txt", "x.bin"}));
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 2 Size 6 Bytes"));
        int current = 0;
        while (w.model().rowAt(current).name != "x.bin")
            ++current;
        w.view().setCurrentIndex(w.model().index(current, 0));
        w.frm->actions().MUnmarkGroup->trigger();
        QCOMPARE(w.markedPaths(), QStringList({"keep/b.txt"}));
        QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 1 Size 4 Bytes"));
    }

    void hardLinksShowAndCountOnce()
    {
        Window w;
        w.write("a.txt", "same");
        w.write("b.txt", "same");
        const QByteArray a = QFile::encodeName(QDir(w.dir.path()).filePath("a.txt"));
        const QByteArray link = QFile::encodeName(QDir(w.dir.path()).filePath("link.txt"));
        QCOMPARE(::link(a.constData(), link.constData()), 0);
        w.scan(Method::ByteToByte);
        QCOMPARE(w.model().rowCount(), 3);
        int linked = 0;
        for (int p = 0; p < 3; ++p) {
            const QString tip = w.model().index(p, ColName).data(Qt::ToolTipRole).toString();
            if (w.model().rowAt(p).name == "b.txt") {
                QVERIFY(tip.isEmpty());
                continue;
            }
            ++linked;
            QVERIFY2(tip.startsWith("Hard link: the same file as\n"), qPrintable(tip));
            QVERIFY(!w.model().index(p, ColSize).data(Qt::DecorationRole).value<QIcon>().isNull());
        }
        QCOMPARE(linked, 2);
        // Keeps the first row; another name of the kept file is never marked, as deleting it
        // frees nothing.
        w.frm->actions().MMarkAllDuplicates->trigger();
        const QStringList marked = w.markedPaths();
        if (w.model().rowAt(0).name == "b.txt") {
            QCOMPARE(marked.size(), 2);
            QCOMPARE(
                w.panel1(),
                QStringLiteral("Total Files Marked 2 Size 8 Bytes (frees 4 Bytes, hard links counted once)"));
        } else {
            QCOMPARE(marked, QStringList({"b.txt"}));
            QCOMPARE(w.panel1(), QStringLiteral("Total Files Marked 1 Size 4 Bytes"));
        }
    }
};

QTEST_MAIN(TstMainFrmGroupMarking)
#include "tst_mainfrm_groupmarking.moc"
