// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Action > "Find Files Missing from Reference...": a search of the locations shown, whose answer
// is a list of its own; the result list is left as it was.
#include "mainfrmwindow.h"

#include "ui/missingfilesfrm.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace twh;
using namespace twh::test;

class TstMissingFiles : public QObject {
    Q_OBJECT
private slots:
    void listsTheSearchedFilesWithoutACopy();
    void withoutAReferenceFolderItSaysWhatItNeeds();
};

namespace {

void showLocations(MainFrmWindow& w, const std::vector<std::pair<QString, LocationKind>>& folders)
{
    SearchRequest request;
    for (const auto& [folder, kind] : folders) {
        SearchLocation location;
        location.folder = w.dir.filePath(folder).toStdString();
        location.kind = kind;
        request.locations.push_back(location);
    }
    request.options.protect = false;
    w.frm->showSearch(request);
}

} // namespace

void TstMissingFiles::listsTheSearchedFilesWithoutACopy()
{
    MainFrmWindow w;
    w.write("photos/a.jpg", "picture a");
    w.write("photos/new/b.jpg", "picture b");
    w.write("photos/c.jpg", "picture c");
    w.write("backup/old/a-renamed.jpg", "picture a");
    w.write("backup/c.jpg", "picture c");
    showLocations(w, {{"photos", LocationKind::Searched}, {"backup", LocationKind::Reference}});
    const QString menuText = w.frm->actions().MFindMissing->text();
    QCOMPARE(menuText, QStringLiteral("Find Files Missing from Refere&nce..."));
    w.frm->actions().MFindMissing->trigger();
    MissingFilesFrm* frm = w.frm->missingFilesFrm();
    QVERIFY(frm);
    QTRY_VERIFY(frm->isVisible());
    QCOMPARE(frm->windowTitle(), QStringLiteral("Files Missing from Reference"));
    QCOMPARE(frm->intro()->text(),
             QStringLiteral("1 searched file(s) with no copy in the reference folders:"));
    QCOMPARE(frm->list()->topLevelItemCount(), 1);
    QCOMPARE(frm->list()->topLevelItem(0)->text(0), w.dir.filePath("photos/new/b.jpg"));
    frm->cmdCopy()->click();
    QCOMPARE(w.clipboard.text(), w.dir.filePath("photos/new/b.jpg") + QLatin1Char('\n'));
    QCOMPARE(w.model().rowCount(), 0); // the result list keeps what it showed
    QCOMPARE(w.frm->panel(1)->text(), QStringLiteral("Search Completed."));
    frm->cmdClose()->click();
    QTRY_VERIFY(!w.frm->missingFilesFrm());
}

void TstMissingFiles::withoutAReferenceFolderItSaysWhatItNeeds()
{
    MainFrmWindow w;
    w.write("photos/a.jpg", "picture a");
    showLocations(w, {{"photos", LocationKind::Searched}});
    w.frm->actions().MFindMissing->trigger();
    QCOMPARE(
        w.dialogs.messageTexts(),
        QStringList{"Please add a searched folder and a reference folder first: the files of the searched "
                    "folders that the reference folders hold no copy of are listed."});
    QVERIFY(!w.frm->missingFilesFrm());
}

QTEST_MAIN(TstMissingFiles)
#include "tst_missingfiles.moc"
