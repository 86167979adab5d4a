// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/settingsbackendmemory.h"
#include "session/locationfields.h"
#include "session/settingsstore.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingsettingsbackend.h"
#include "ui/folderfrm.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

using namespace twh;

namespace {

using Entries = std::vector<std::pair<QString, QString>>; // extension, description

Entries entriesOf(const FolderFrm& f)
{
    Entries out;
    for (const auto& e : f.typeEntries())
        out.emplace_back(e.extension, e.description);
    return out;
}

QStringList storedOf(const SettingsBackendMemory& backend)
{
    QStringList out;
    const auto s = backend.sections.find("File Types");
    if (s == backend.sections.end())
        return {"<no section>"};
    SettingsStore store(const_cast<SettingsBackendMemory&>(backend));
    for (const auto& e : store.enumerate("File Types").entries)
        out << e.name + "=" + e.text;
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Entries)

class TstFolderFrm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensAsLaidOut();
    void showingOpensTheFolderBrowser();
    void cancelledBrowserEmptiesThePathAndDisablesOk();
    void typeListWithoutStoredSectionShowsTheDefaults();
    void typeListComesFromTheStore_data();
    void typeListComesFromTheStore();
    void scanTheFollowingFilesEnablesTheList();
    void excludeForcesScanAllFiles();
    void checkedTypesComeInListOrder();
    void excludeNamesAndFileSystemSwitchComeBack();
    void okWithNoTypeCheckedKeepsTheDialog();
    void okGivesSubFolderAndFolder_data();
    void okGivesSubFolderAndFolder();
    void addTypeInsertsAtTheCounter_data();
    void addTypeInsertsAtTheCounter();
    void addTypeAsksWithThePrompt();
    void deleteTypeRemovesTheSelectedEntry();
    void typeNamesComeFromTheMimeDatabase_data();
    void typeNamesComeFromTheMimeDatabase();
    void screenshot();

private:
    FolderFrm& frm();
    template <typename T> T* child(const char* name)
    {
        T* w = frm().findChild<T*>(name);
        if (!w)
            qFatal("no control %s", name);
        return w;
    }
    QTreeWidgetItem* typeItem(const QString& extension);

    std::unique_ptr<RecordingSettingsBackend> m_backend;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<FolderFrm> m_frm;
};

void TstFolderFrm::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // MIME comments in English
}

void TstFolderFrm::init()
{
    m_backend = std::make_unique<RecordingSettingsBackend>();
    m_store = std::make_unique<SettingsStore>(*m_backend);
    m_dialogs = std::make_unique<RecordingDialogs>();
}

void TstFolderFrm::cleanup()
{
    m_frm.reset();
}

FolderFrm& TstFolderFrm::frm()
{
    if (!m_frm)
        m_frm = std::make_unique<FolderFrm>(*m_dialogs, *m_store);
    return *m_frm;
}

QTreeWidgetItem* TstFolderFrm::typeItem(const QString& extension)
{
    auto* list = child<QTreeWidget>("FType");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == extension)
            return list->topLevelItem(i);
    qFatal("no type %s", qPrintable(extension));
}

void TstFolderFrm::opensAsLaidOut()
{
    QCOMPARE(frm().windowTitle(), QString("Add/Exclude Folders"));
    QVERIFY(frm().isModal());
    QCOMPARE(frm().minimumSize(), frm().maximumSize()); // fixed size

    QVERIFY(child<QCheckBox>("Check1")->isChecked());
    QCOMPARE(child<QCheckBox>("Check1")->text(), QString("Include Sub Folders"));
    QVERIFY(child<QRadioButton>("Option1")->isChecked());
    QCOMPARE(child<QRadioButton>("Option1")->text(), QString("Scan All Files"));
    QCOMPARE(child<QRadioButton>("Option2")->text(), QString("Scans the following files"));
    QVERIFY(!child<QTreeWidget>("FType")->isEnabled());
    QVERIFY(!child<QToolButton>("cmdFileAdd")->isEnabled());
    QVERIFY(!child<QToolButton>("cmdFileDelete")->isEnabled());
    QVERIFY(!child<QCheckBox>("Check2")->isChecked());
    QCOMPARE(child<QCheckBox>("Check2")->text(), QString("Exclude Folder"));
    QVERIFY(!child<QCheckBox>("Check2")->font().bold());
    QVERIFY(!child<QCheckBox>("Check3")->isChecked());
    QCOMPARE(child<QCheckBox>("Check3")->text(), QString("Reference Folder"));
    // Below "Exclude Folder", clear of OK.
    QVERIFY(child<QCheckBox>("Check3")->geometry().top() >= child<QCheckBox>("Check2")->geometry().bottom());
    QVERIFY(!child<QCheckBox>("Check3")->geometry().intersects(child<QPushButton>("cmdOK")->geometry()));
    QCOMPARE(child<QPushButton>("cmdOK")->text(), QString("OK"));
    QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());

    // The only push button is OK: no Cancel.
    const auto buttons = frm().findChildren<QPushButton*>();
    QCOMPARE(buttons.size(), 1);

    // Top to bottom as listed: path row, sub folders, the two options, the list, exclude, OK.
    const QStringList order{"Text1", "Check1", "Option1", "Option2", "FType", "Check2", "cmdOK"};
    for (int i = 1; i < order.size(); ++i) {
        const QWidget* above = frm().findChild<QWidget*>(order[i - 1]);
        const QWidget* below = frm().findChild<QWidget*>(order[i]);
        QVERIFY2(above->geometry().bottom() < below->geometry().top(), qPrintable(order[i]));
    }
    // The type buttons sit right of the list, the browse button right of the path box.
    QVERIFY(child<QToolButton>("cmdFileAdd")->x() > child<QTreeWidget>("FType")->geometry().right());
    QVERIFY(child<QToolButton>("Command2")->x() > child<QLineEdit>("Text1")->geometry().right());
    for (QWidget* w : frm().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(frm().rect().contains(w->geometry()), qPrintable(w->objectName()));
}

void TstFolderFrm::showingOpensTheFolderBrowser()
{
    m_dialogs->pathAnswers = {"/home/u/Music"};
    frm().show();
    QTRY_COMPARE(m_dialogs->records.size(), std::size_t(1));
    QCOMPARE(m_dialogs->records[0].kind, RecordingDialogs::Record::Folder);
    QCOMPARE(m_dialogs->records[0].title, QString("Choose Folder to Search"));
    QCOMPARE(child<QLineEdit>("Text1")->text(), QString("/home/u/Music"));
    QVERIFY(child<QPushButton>("cmdOK")->isEnabled());

    // Hiding and showing again (no new dialog) does not browse again.
    frm().hide();
    frm().show();
    QTest::qWait(20);
    QCOMPARE(m_dialogs->records.size(), std::size_t(1));
}

void TstFolderFrm::cancelledBrowserEmptiesThePathAndDisablesOk()
{
    m_dialogs->pathAnswers = {"/srv/data", QString(), "/srv/other"};
    auto* browse = child<QToolButton>("Command2");
    browse->click();
    QVERIFY(child<QPushButton>("cmdOK")->isEnabled());
    browse->click();
    QCOMPARE(child<QLineEdit>("Text1")->text(), QString());
    QVERIFY(!child<QPushButton>("cmdOK")->isEnabled());
    browse->click();
    QCOMPARE(child<QLineEdit>("Text1")->text(), QString("/srv/other"));
    QVERIFY(child<QPushButton>("cmdOK")->isEnabled());
}

void TstFolderFrm::typeListWithoutStoredSectionShowsTheDefaults()
{
    const Entries got = entriesOf(frm());
    const QStringList expected{".mp3", ".wma", ".jpg", ".gif", ".exe", ".zip", ".mpg", ".wav", ".ra", ".avi"};
    QCOMPARE(int(got.size()), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(got[i].first, expected[i]);
        QCOMPARE(got[i].second, FolderFrm::GetFileTypeName(expected[i]));
    }
    QCOMPARE(got[0].second, QString("MP3 audio"));
    for (const auto& e : frm().typeEntries())
        QVERIFY(!e.checked);
    QCOMPARE(m_backend->commits, 0); // the defaults are not stored by opening
    QVERIFY(m_backend->sections.empty());
}

void TstFolderFrm::typeListComesFromTheStore_data()
{
    QTest::addColumn<QStringList>("stored"); // values "1", "2", ... in this order
    QTest::addColumn<Entries>("expected");
    QTest::newRow("two entries") << QStringList{".doc;Document", ".txt;Text"}
                                 << Entries{{".doc", "Document"}, {".txt", "Text"}};
    QTest::newRow("no semicolon") << QStringList{".doc", ".txt;Text"}
                                  << Entries{{".doc", ""}, {".txt", "Text"}};
    QTest::newRow("semicolon in description")
        << QStringList{".c;C source; plain"} << Entries{{".c", "C source; plain"}};
    QTest::newRow("empty section") << QStringList{} << Entries{};
    QStringList eleven;
    Entries elevenEntries;
    for (int i = 1; i <= 11; ++i) {
        eleven << QString(".t%1;T%1").arg(i);
        elevenEntries.emplace_back(QString(".t%1").arg(i), QString("T%1").arg(i));
    }
    QTest::newRow("eleven in position order") << eleven << elevenEntries;
}

void TstFolderFrm::typeListComesFromTheStore()
{
    QFETCH(QStringList, stored);
    QFETCH(Entries, expected);
    m_backend->sections["File Types"];
    for (int i = 0; i < stored.size(); ++i)
        m_backend->setValue("File Types", QString::number(i + 1), stored[i]);
    QCOMPARE(entriesOf(frm()), expected);
    for (const auto& e : frm().typeEntries())
        QVERIFY(!e.checked);
}

void TstFolderFrm::scanTheFollowingFilesEnablesTheList()
{
    child<QRadioButton>("Option2")->click();
    QVERIFY(child<QTreeWidget>("FType")->isEnabled());
    QVERIFY(child<QToolButton>("cmdFileAdd")->isEnabled());
    QVERIFY(child<QToolButton>("cmdFileDelete")->isEnabled());
    child<QRadioButton>("Option1")->click();
    QVERIFY(!child<QTreeWidget>("FType")->isEnabled());
    QVERIFY(!child<QToolButton>("cmdFileAdd")->isEnabled());
    QVERIFY(!child<QToolButton>("cmdFileDelete")->isEnabled());
}

void TstFolderFrm::excludeForcesScanAllFiles()
{
    m_dialogs->pathAnswers = {"/home/u/Music/old"};
    child<QToolButton>("Command2")->click();
    child<QRadioButton>("Option2")->click();
    typeItem(".jpg")->setCheckState(0, Qt::Checked);

    auto* exclude = child<QCheckBox>("Check2");
    exclude->click();
    QVERIFY(exclude->font().bold());
    QVERIFY(exclude->width() >= exclude->sizeHint().width()); // the bold caption is not cut
    QVERIFY(child<QRadioButton>("Option1")->isChecked());
    QVERIFY(!child<QRadioButton>("Option1")->isEnabled());
    QVERIFY(!child<QRadioButton>("Option2")->isEnabled());
    QVERIFY(!child<QTreeWidget>("FType")->isEnabled());
    QVERIFY(!child<QToolButton>("cmdFileAdd")->isEnabled());

    child<QPushButton>("cmdOK")->click();
    QCOMPARE(frm().result(), int(QDialog::Accepted));
    QVERIFY(frm().Exclude);
    QVERIFY(frm().AllTypes);
    QCOMPARE(frm().Folder, QString("/home/u/Music/old"));

    // Unchecking gives the options back, the list stays as "Scan All Files" left it.
    exclude->click();
    QVERIFY(!exclude->font().bold());
    QVERIFY(child<QRadioButton>("Option1")->isEnabled());
    QVERIFY(child<QRadioButton>("Option2")->isEnabled());
    QVERIFY(child<QRadioButton>("Option1")->isChecked());
    QVERIFY(!child<QTreeWidget>("FType")->isEnabled());
}

void TstFolderFrm::excludeNamesAndFileSystemSwitchComeBack()
{
    // Below the reference switch, above OK, off and empty to begin with.
    auto* stay = child<QCheckBox>("Check4");
    auto* names = child<QLineEdit>("Text2");
    QCOMPARE(stay->text(), QString("Stay on this file system"));
    QVERIFY(!stay->isChecked());
    QVERIFY(names->text().isEmpty());
    QVERIFY(stay->geometry().top() >= child<QCheckBox>("Check3")->geometry().bottom());
    QVERIFY(names->geometry().top() >= stay->geometry().bottom());
    QVERIFY(child<QPushButton>("cmdOK")->geometry().top() > names->geometry().bottom());
    QCOMPARE(child<QLabel>("Label2")->text(), QString("Exclude names :"));

    m_dialogs->pathAnswers = {"/data"};
    child<QToolButton>("Command2")->click();
    stay->click();
    names->setText(" *.tmp; node_modules ;");
    child<QPushButton>("cmdOK")->click();
    QCOMPARE(frm().result(), int(QDialog::Accepted));
    QVERIFY(frm().OneFileSystem);
    QCOMPARE(frm().ExcludeNames, QString("*.tmp; node_modules ;"));
    QCOMPARE(excludeNamesOfText(frm().ExcludeNames), (std::vector<std::string>{"*.tmp", "node_modules"}));

    // An excluded folder takes neither.
    child<QCheckBox>("Check2")->click();
    QVERIFY(!stay->isEnabled());
    QVERIFY(!names->isEnabled());
    child<QPushButton>("cmdOK")->click();
    QVERIFY(!frm().OneFileSystem);
    QVERIFY(frm().ExcludeNames.isEmpty());
}

void TstFolderFrm::checkedTypesComeInListOrder()
{
    m_backend->setValue("File Types", "1", ".jpg;JPEG image");
    m_backend->setValue("File Types", "2", ".gif;GIF image");
    m_backend->setValue("File Types", "3", ".mp3;MP3 audio");
    m_dialogs->pathAnswers = {"/data"};
    child<QToolButton>("Command2")->click();
    child<QRadioButton>("Option2")->click();
    typeItem(".mp3")->setCheckState(0, Qt::Checked); // checked first, listed last
    typeItem(".jpg")->setCheckState(0, Qt::Checked);
    child<QPushButton>("cmdOK")->click();
    QCOMPARE(frm().result(), int(QDialog::Accepted));
    QVERIFY(!frm().AllTypes);
    QCOMPARE(frm().FileTypes, (QStringList{".jpg", ".mp3"}));
    QVERIFY(!frm().Exclude);
    QVERIFY(m_dialogs->messageTexts().isEmpty());
}

void TstFolderFrm::okWithNoTypeCheckedKeepsTheDialog()
{
    m_dialogs->pathAnswers = {"/data"};
    frm().show();
    QTRY_COMPARE(child<QLineEdit>("Text1")->text(), QString("/data"));
    child<QRadioButton>("Option2")->click();
    child<QPushButton>("cmdOK")->click();
    QCOMPARE(m_dialogs->messageTexts(), QStringList{"Please select at least one file type"});
    const auto& box = m_dialogs->records.back().message;
    QCOMPARE(box.title, QString("Error"));
    QCOMPARE(box.buttons, MsgButtons::Ok);
    QVERIFY(frm().isVisible());
    QCOMPARE(frm().result(), int(QDialog::Rejected));

    typeItem(".wav")->setCheckState(0, Qt::Checked);
    child<QPushButton>("cmdOK")->click();
    QVERIFY(!frm().isVisible());
    QCOMPARE(frm().result(), int(QDialog::Accepted));
    QVERIFY(!frm().AllTypes);
    QCOMPARE(frm().FileTypes, QStringList{".wav"});
}

void TstFolderFrm::okGivesSubFolderAndFolder_data()
{
    QTest::addColumn<bool>("subFolders");
    QTest::newRow("checked") << true;
    QTest::newRow("unchecked") << false;
}

void TstFolderFrm::okGivesSubFolderAndFolder()
{
    QFETCH(bool, subFolders);
    const QString path = QString::fromUtf8("/home/u/Müsik, alt; 2");
    m_dialogs->pathAnswers = {path};
    child<QToolButton>("Command2")->click();
    child<QCheckBox>("Check1")->setChecked(subFolders);
    child<QPushButton>("cmdOK")->click();
    QCOMPARE(frm().SubFolders, subFolders);
    QCOMPARE(frm().Folder, path);
    QVERIFY(frm().AllTypes);
    QVERIFY(!frm().Exclude);
}

void TstFolderFrm::addTypeInsertsAtTheCounter_data()
{
    QTest::addColumn<QStringList>("stored");   // starting section; "-" for none (the defaults)
    QTest::addColumn<QStringList>("answers");  // "<cancel>" cancels the input box
    QTest::addColumn<QStringList>("expected"); // the list's extensions afterwards

    QTest::newRow("typed star-dot extension keeps its case")
        << QStringList{".doc;Document", ".txt;Text"} << QStringList{"*.MP3"}
        << QStringList{".MP3", ".doc", ".txt"};
    QTest::newRow("typed types land at 1, 2, 3 ahead of the loaded ones")
        << QStringList{".doc;Document"} << QStringList{"png", ".gz", "*.tar"}
        << QStringList{".png", ".gz", ".tar", ".doc"};
    QTest::newRow("a lone dot or star adds nothing but moves the counter")
        << QStringList{".doc;Document", ".txt;Text"} << QStringList{".", "*", "png"}
        << QStringList{".doc", ".txt", ".png"};
    QTest::newRow("cancel moves the counter too")
        << QStringList{".doc;Document", ".txt;Text"} << QStringList{"<cancel>", "png"}
        << QStringList{".doc", ".png", ".txt"};
    QTest::newRow("counter past the end appends")
        << QStringList{".doc;Document"} << QStringList{"<cancel>", "<cancel>", "<cancel>", "png"}
        << QStringList{".doc", ".png"};
    QTest::newRow("into an empty list")
        << QStringList{} << QStringList{"<cancel>", "png"} << QStringList{".png"};
    QTest::newRow("ahead of the defaults") << QStringList{"-"} << QStringList{"flac"}
                                           << QStringList{".flac", ".mp3", ".wma", ".jpg", ".gif", ".exe",
                                                          ".zip",  ".mpg", ".wav", ".ra",  ".avi"};
}

void TstFolderFrm::addTypeInsertsAtTheCounter()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expected);
    if (stored != QStringList{"-"}) {
        m_backend->sections["File Types"];
        for (int i = 0; i < stored.size(); ++i)
            m_backend->setValue("File Types", QString::number(i + 1), stored[i]);
    }
    for (const QString& a : answers)
        m_dialogs->inputAnswers.push_back(a == "<cancel>" ? QString() : a);

    child<QRadioButton>("Option2")->click();
    const int commitsBefore = m_backend->commits;
    for (int i = 0; i < answers.size(); ++i)
        child<QToolButton>("cmdFileAdd")->click();

    QStringList got;
    for (const auto& e : frm().typeEntries())
        got << e.extension;
    QCOMPARE(got, expected);
    // Every click rewrites the stored list, whole, as the dialog shows it.
    QCOMPARE(m_backend->commits - commitsBefore, int(answers.size()));
    QStringList storedNow;
    int position = 0;
    for (const auto& e : frm().typeEntries())
        storedNow << QString::number(++position) + "=" + e.extension + ";" + e.description;
    QCOMPARE(storedOf(*m_backend), storedNow);
    for (const auto& e : frm().typeEntries())
        if (!stored.contains(e.extension + ";" + e.description) && stored != QStringList{"-"})
            QCOMPARE(e.description, FolderFrm::GetFileTypeName(e.extension));
}

void TstFolderFrm::addTypeAsksWithThePrompt()
{
    m_dialogs->inputAnswers = {"*.MP3"};
    child<QRadioButton>("Option2")->click();
    child<QToolButton>("cmdFileAdd")->click();
    QCOMPARE(m_dialogs->records.size(), std::size_t(1));
    QCOMPARE(m_dialogs->records[0].kind, RecordingDialogs::Record::Input);
    QCOMPARE(m_dialogs->records[0].prompt, QString("Please type File Extention"));
    QCOMPARE(m_dialogs->records[0].title, QString("File Types"));
    const auto first = frm().typeEntries().front();
    QCOMPARE(first.extension, QString(".MP3"));
    QCOMPARE(first.description, QString("MP3 audio"));
    QVERIFY(!first.checked);
    // The store now holds the defaults too, after the new entry.
    QCOMPARE(storedOf(*m_backend).size(), 11);
    QCOMPARE(storedOf(*m_backend).front(), QString("1=.MP3;MP3 audio"));
}

void TstFolderFrm::deleteTypeRemovesTheSelectedEntry()
{
    m_backend->setValue("File Types", "1", ".doc;Document");
    m_backend->setValue("File Types", "2", ".txt;Text");
    child<QRadioButton>("Option2")->click();
    auto* list = child<QTreeWidget>("FType");
    auto* del = child<QToolButton>("cmdFileDelete");

    list->clearSelection();
    del->click(); // nothing selected: nothing removed
    QCOMPARE(list->topLevelItemCount(), 2);

    typeItem(".doc")->setSelected(true);
    del->click();
    QCOMPARE(entriesOf(frm()), (Entries{{".txt", "Text"}}));
    QCOMPARE(storedOf(*m_backend), QStringList{"1=.txt;Text"});
    QVERIFY(del->isEnabled());

    typeItem(".txt")->setSelected(true);
    del->click();
    QCOMPARE(list->topLevelItemCount(), 0);
    QVERIFY(!del->isEnabled());
    // An INI store keeps no empty section: the next dialog offers the defaults again.
    QCOMPARE(storedOf(*m_backend), QStringList{"<no section>"});
}

void TstFolderFrm::typeNamesComeFromTheMimeDatabase_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("name");
    QTest::newRow("mp3") << ".mp3"
                         << "MP3 audio";
    QTest::newRow("upper case") << ".MP3"
                                << "MP3 audio";
    QTest::newRow("jpg") << ".jpg"
                         << "JPEG image";
    QTest::newRow("zip") << ".zip"
                         << "Zip archive";
    QTest::newRow("path") << "/srv/song.wav"
                          << "WAV audio";
    QTest::newRow("unknown") << ".qqz"
                             << "QQZ File";
}

void TstFolderFrm::typeNamesComeFromTheMimeDatabase()
{
    QFETCH(QString, extension);
    QFETCH(QString, name);
    QCOMPARE(FolderFrm::GetFileTypeName(extension), name);
}

// With TWH_SHOT_DIR set, saves pictures of the dialog for a look by eye.
void TstFolderFrm::screenshot()
{
    const QString dir = qEnvironmentVariable("TWH_SHOT_DIR");
    if (dir.isEmpty())
        QSKIP("TWH_SHOT_DIR not set");
    m_dialogs->pathAnswers = {"/home/user/Music"};
    frm().show();
    QTRY_COMPARE(child<QLineEdit>("Text1")->text(), QString("/home/user/Music"));
    QVERIFY(frm().grab().save(QDir(dir).filePath("folderfrm-open.png")));
    child<QRadioButton>("Option2")->click();
    typeItem(".jpg")->setCheckState(0, Qt::Checked);
    typeItem(".mp3")->setCheckState(0, Qt::Checked);
    typeItem(".gif")->setSelected(true);
    QVERIFY(frm().grab().save(QDir(dir).filePath("folderfrm-types.png")));
    child<QCheckBox>("Check2")->click();
    QVERIFY(frm().grab().save(QDir(dir).filePath("folderfrm-exclude.png")));
    child<QCheckBox>("Check3")->click();
    QVERIFY(frm().grab().save(QDir(dir).filePath("folderfrm-reference.png")));
}

QTEST_MAIN(TstFolderFrm)
#include "tst_folderfrm.moc"
