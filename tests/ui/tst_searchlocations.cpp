// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/scanrun.h"
#include "platform/settingsbackendmemory.h"
#include "session/locationfields.h"
#include "session/settingsstore.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/temptree.h"
#include "tests/support/whenmodal.h"
#include "ui/folderfrm.h"
#include "ui/searchlist.h"
#include "ui/searchlocations.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

using namespace twh;

namespace {

void checkType(FolderFrm* f, const QString& extension)
{
    auto* list = f->findChild<QTreeWidget*>("FType");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == extension)
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

bool browsed(FolderFrm* f)
{
    return !f->pathText().isEmpty();
}

constexpr auto writeFile = &twh::testing::makeFile;

} // namespace

class TstSearchLocations : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listShowsItsColumns();
    void removeIsEnabledWhileARowIsSelected();
    void removeTakesTheSelectedRowOnly();
    void addedLocationComesBackFromTheList_data();
    void addedLocationComesBackFromTheList();
    void closingTheDialogAddsNothing();
    void addedLocationsAreWhatTheScanWalks();
    void rowsShareTheirPictures();
    void screenshot();

private:
    // Adds one location through the dialog: browse answers `folder`, then `compose` sets the
    // controls and OK is clicked.
    bool addThroughDialog(const QString& folder, const std::function<void(FolderFrm*)>& compose);

    std::unique_ptr<QWidget> m_window;
    SearchList* m_list = nullptr;
    QToolButton* m_add = nullptr;
    QToolButton* m_remove = nullptr;
    std::unique_ptr<SettingsBackendMemory> m_backend;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    SearchLocations* m_locations = nullptr;
};

void TstSearchLocations::init()
{
    m_window = std::make_unique<QWidget>();
    m_list = new SearchList(m_window.get());
    m_list->setGeometry(0, 0, 366, 92);
    m_add = new QToolButton(m_window.get());
    m_add->setGeometry(365, 1, 21, 21);
    m_remove = new QToolButton(m_window.get());
    m_remove->setGeometry(365, 23, 21, 21);
    m_window->resize(400, 100);
    m_backend = std::make_unique<SettingsBackendMemory>();
    m_store = std::make_unique<SettingsStore>(*m_backend);
    m_dialogs = std::make_unique<RecordingDialogs>();
    m_locations = new SearchLocations(m_list, m_add, m_remove, *m_dialogs, *m_store, m_window.get());
    // As the main window does: its button handlers call ours.
    connect(m_add, &QToolButton::clicked, m_locations, &SearchLocations::cmdAdd_Click);
    connect(m_remove, &QToolButton::clicked, m_locations, &SearchLocations::cmdRemove_Click);
}

void TstSearchLocations::cleanup()
{
    m_window.reset();
}

bool TstSearchLocations::addThroughDialog(const QString& folder,
                                          const std::function<void(FolderFrm*)>& compose)
{
    m_dialogs->pathAnswers.push_back(folder);
    bool seen = false;
    twh::testing::whenModal<FolderFrm>(
        [&](FolderFrm* f) {
            compose(f);
            f->findChild<QPushButton*>("cmdOK")->click();
        },
        &seen, browsed);
    m_add->click(); // returns when the dialog closed
    return seen;
}

void TstSearchLocations::listShowsItsColumns()
{
    const QTreeWidgetItem* header = m_list->headerItem();
    QCOMPARE(header->text(0), QString("Search Locations "));
    QCOMPARE(header->text(1), QString("Sub Folders"));
    QCOMPARE(header->text(2), QString("File Type"));
    QVERIFY(!m_add->icon().isNull());
    QVERIFY(!m_remove->icon().isNull());

    // A long path keeps both ends on screen, and the whole of it shows as the tool tip.
    QCOMPARE(m_list->textElideMode(), Qt::ElideMiddle);
    SearchLocation deep;
    deep.folder = "/srv/archive/photographs/holidays/2019 summer in the mountains";
    deep.allTypes = false;
    deep.fileTypes = QStringList{".jpg", ".jpeg", ".png", ".gif", ".tif", ".tiff", ".bmp", ".webp"};
    m_list->addLocation(deep);
    QCOMPARE(m_list->topLevelItem(0)->toolTip(0), QString::fromStdString(deep.folder));
    QCOMPARE(m_list->topLevelItem(0)->toolTip(2),
             QStringLiteral(".jpg;.jpeg;.png;.gif;.tif;.tiff;.bmp;.webp"));
}

// Remove is enabled while a row is selected, so it never does nothing without a word; after a
// removal the row that took the removed one's place is selected.
void TstSearchLocations::removeIsEnabledWhileARowIsSelected()
{
    QVERIFY(!m_remove->isEnabled()); // at start
    SearchLocation a;
    a.folder = "/a";
    m_list->addLocation(a); // as the session loader does: nothing selected
    QVERIFY(!m_remove->isEnabled());
    m_list->selectLocation(0);
    QVERIFY(m_remove->isEnabled());
    m_list->clear(); // New Session
    QVERIFY(!m_remove->isEnabled());
    SearchLocation b;
    b.folder = "/b";
    m_list->setLocations({a, b, a});
    QVERIFY(!m_remove->isEnabled());

    m_list->selectLocation(1);
    QVERIFY(m_remove->isEnabled());
    m_remove->click();
    QCOMPARE(m_list->count(), 2);
    QCOMPARE(m_list->selectedIndex(), 1);
    m_remove->click();
    QCOMPARE(m_list->count(), 1);
    QCOMPARE(m_list->selectedIndex(), 0);
    m_remove->click();
    QCOMPARE(m_list->count(), 0);
    QVERIFY(!m_remove->isEnabled());
}

void TstSearchLocations::removeTakesTheSelectedRowOnly()
{
    std::vector<SearchLocation> locs(3);
    locs[0].folder = "/one";
    locs[1].folder = "/two";
    locs[2].folder = "/three";
    m_list->setLocations(locs);
    m_list->clearSelection();
    m_locations->cmdRemove_Click(); // no row selected: nothing removed
    QCOMPARE(m_list->count(), 3);

    m_list->selectLocation(1);
    QCOMPARE(m_list->selectedIndex(), 1);
    m_locations->cmdRemove_Click();
    const auto left = m_list->locations();
    QCOMPARE(left.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(left[0].folder), QString("/one"));
    QCOMPARE(QString::fromStdString(left[1].folder), QString("/three"));
}

void TstSearchLocations::addedLocationComesBackFromTheList_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("subFolders");
    QTest::addColumn<bool>("exclude");
    QTest::addColumn<bool>("reference");
    QTest::addColumn<QStringList>("checkTypes"); // empty: "Scan All Files"
    QTest::addColumn<QString>("fileTypes");
    QTest::addColumn<int>("icon");
    QTest::newRow("all files with sub folders")
        << "/home/u/Music" << true << false << false << QStringList{} << "*.*" << 15;
    QTest::newRow("chosen types, no sub folders")
        << "/srv/pics" << false << false << false << QStringList{".gif", ".jpg"} << ".jpg;.gif" << 15;
    QTest::newRow("exclusion forces all files")
        << "/home/u/Music/old" << true << true << false << QStringList{".mp3"} << "*.*" << 16;
    // Reference and exclusion rule each other out: the one clicked last wins.
    QTest::newRow("reference keeps its types")
        << "/home/u/Music/originals" << true << false << true << QStringList{".mp3"} << ".mp3" << 17;
    QTest::newRow("non-ASCII folder with separators")
        << QString::fromUtf8("/home/u/Müsik, alt; 2") << true << false << false << QStringList{".wav"}
        << ".wav" << 15;
}

void TstSearchLocations::addedLocationComesBackFromTheList()
{
    QFETCH(QString, folder);
    QFETCH(bool, subFolders);
    QFETCH(bool, exclude);
    QFETCH(bool, reference);
    QFETCH(QStringList, checkTypes);
    QFETCH(QString, fileTypes);
    QFETCH(int, icon);

    QVERIFY(addThroughDialog(folder, [&](FolderFrm* f) {
        f->findChild<QCheckBox*>("Check1")->setChecked(subFolders);
        auto* excludeBox = f->findChild<QCheckBox*>("Check2");
        auto* referenceBox = f->findChild<QCheckBox*>("Check3");
        if (reference) {
            excludeBox->click();
            referenceBox->click();
            QVERIFY(!excludeBox->isChecked());
        }
        if (!checkTypes.isEmpty()) {
            f->findChild<QRadioButton*>("Option2")->click();
            for (const QString& t : checkTypes)
                checkType(f, t);
        }
        if (exclude) {
            referenceBox->click();
            excludeBox->click();
            QVERIFY(!referenceBox->isChecked());
        }
    }));

    const auto locs = m_list->locations();
    QCOMPARE(locs.size(), std::size_t(1));
    const QByteArray utf8 = folder.toUtf8();
    QCOMPARE(locs[0].folder, std::string(utf8.constData(), std::size_t(utf8.size())));
    QCOMPARE(locs[0].subFolders, subFolders);
    QCOMPARE(locs[0].allTypes, fileTypes == "*.*");
    QCOMPARE(locs[0].fileTypes.join(';'), fileTypes == "*.*" ? QString() : fileTypes);
    QCOMPARE(locationIconNumber(locs[0].kind), icon);
    QCOMPARE(locs[0].isExclusion(), exclude);
    QCOMPARE(locs[0].isReference(), reference);

    // What the row shows.
    const QTreeWidgetItem* row = m_list->topLevelItem(0);
    QCOMPARE(row->text(0), folder);
    QCOMPARE(row->text(1), QString(subFolders ? "Yes" : "No"));
    QCOMPARE(row->text(2), fileTypes);
    QVERIFY(!row->icon(0).isNull());
    QCOMPARE(row->toolTip(0).contains("never marked or changed"), reference);
    QVERIFY(m_dialogs->records.front().kind == RecordingDialogs::Record::Folder);
}

void TstSearchLocations::closingTheDialogAddsNothing()
{
    m_dialogs->pathAnswers = {"/home/u/Music"};
    bool seen = false;
    twh::testing::whenModal<FolderFrm>([](FolderFrm* f) { f->close(); }, &seen, browsed);
    m_locations->cmdAdd_Click();
    QVERIFY(seen);
    QCOMPARE(m_list->count(), 0);
    QVERIFY(!m_remove->isEnabled());

    // A cancelled browser leaves OK disabled; closing then adds nothing either.
    m_dialogs->pathAnswers = {QString()};
    twh::testing::whenModal<FolderFrm>(
        [](FolderFrm* f) {
            QVERIFY(!f->findChild<QPushButton*>("cmdOK")->isEnabled());
            f->close();
        },
        &seen, [this](FolderFrm*) { return m_dialogs->records.size() == 2; });
    m_locations->cmdAdd_Click();
    QVERIFY(seen);
    QCOMPARE(m_list->count(), 0);
}

void TstSearchLocations::addedLocationsAreWhatTheScanWalks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray same = "the same twelve bytes in every copy";
    writeFile(dir.filePath("music/a.mp3"), same);
    writeFile(dir.filePath("music/deep/b.mp3"), same);
    writeFile(dir.filePath("music/deep/b.txt"), same); // not of a chosen type
    writeFile(dir.filePath("music/old/c.mp3"), same);  // excluded

    QVERIFY(addThroughDialog(dir.filePath("music"), [](FolderFrm* f) {
        f->findChild<QRadioButton*>("Option2")->click();
        checkType(f, ".mp3");
    }));
    QVERIFY(addThroughDialog(dir.filePath("music/old"),
                             [](FolderFrm* f) { f->findChild<QCheckBox*>("Check2")->click(); }));

    SearchRequest request;
    request.locations = m_list->locations();
    request.options.method = Method::ByteToByte;
    request.options.protect = false; // the temporary folder may lie under /var
    NullHost host;
    const ScanOutcome outcome = runScan(request, host);
    QStringList found;
    for (const ResultRow& row : outcome.results.rows)
        found << QString::fromStdString(outcome.results.fullPath(row));
    std::sort(found.begin(), found.end());
    QCOMPARE(found, (QStringList{dir.filePath("music/a.mp3"), dir.filePath("music/deep/b.mp3")}));
}

// With TWH_SHOT_DIR set, saves a picture of the list for a look by eye.
void TstSearchLocations::screenshot()
{
    const QString dir = qEnvironmentVariable("TWH_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("TWH_SHOT_DIR not set");
    std::vector<SearchLocation> locs(4);
    locs[0].folder = "/home/user/Music";
    locs[0].allTypes = false;
    locs[0].fileTypes = QStringList{".mp3", ".wma"};
    locs[1].folder = "/home/user/Music/old";
    locs[1].kind = LocationKind::Excluded;
    locs[2].folder = "/srv/photos";
    locs[2].subFolders = false;
    locs[2].allTypes = false;
    locs[2].fileTypes = QStringList{".jpg", ".gif"};
    locs[3].folder = "/mnt/backup/Music";
    locs[3].kind = LocationKind::Reference;
    m_list->setLocations(locs);
    m_list->selectLocation(2);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(m_window->grab().save(QDir(dir).filePath("searchlist.png")));
}

// Every row of a kind shows the same picture, not a copy drawn for it: a session of many
// locations must not cost a picture per row.
void TstSearchLocations::rowsShareTheirPictures()
{
    std::vector<SearchLocation> locations(6);
    for (std::size_t i = 0; i < locations.size(); ++i) {
        locations[i].folder = "/data/" + std::to_string(i);
        locations[i].kind = i % 2 ? LocationKind::Excluded : LocationKind::Searched;
    }
    m_list->setLocations(locations);
    m_list->addLocation(locations[0]);
    QCOMPARE(m_list->count(), 7);
    const qint64 searched = m_list->topLevelItem(0)->icon(0).cacheKey();
    const qint64 excluded = m_list->topLevelItem(1)->icon(0).cacheKey();
    QVERIFY(searched != excluded);
    for (int i = 0; i < m_list->count(); ++i)
        QCOMPARE(m_list->topLevelItem(i)->icon(0).cacheKey(), i % 2 ? excluded : searched);
}

QTEST_MAIN(TstSearchLocations)
#include "tst_searchlocations.moc"
