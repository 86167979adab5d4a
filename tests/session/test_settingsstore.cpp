// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/settingsbackendini.h"
#include "platform/settingsbackendmemory.h"
#include "session/settingsstore.h"
#include "tests/support/recordingsettingsbackend.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <sys/stat.h>

using namespace twh;

namespace {

QString fileText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The same behaviour is asked of the INI backend and of the memory backend that other tests use.
enum class Kind { Ini, Memory };

class SettingsStoreTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        if (GetParam() == Kind::Ini)
            m_backend = std::make_unique<SettingsBackendIni>(m_dir.filePath("Twinhound.ini"));
        else
            m_backend = std::make_unique<SettingsBackendMemory>();
        m_store = std::make_unique<SettingsStore>(*m_backend);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<SettingsBackend> m_backend;
    std::unique_ptr<SettingsStore> m_store;
};

TEST_P(SettingsStoreTest, GetGivesTheDefaultUntilSavedThenTheLastText)
{
    EXPECT_EQ(m_store->get("Options", "Display", "10"), "10");
    EXPECT_TRUE(m_store->save("Options", "Display", "9"));
    EXPECT_EQ(m_store->get("Options", "Display", "10"), "9");
    EXPECT_TRUE(m_store->save("Options", "Display", "10"));
    EXPECT_EQ(m_store->get("Options", "Display", "x"), "10");
    EXPECT_EQ(m_store->get("Options", "RecycleBin", "12"), "12");
}

TEST_P(SettingsStoreTest, EnumerationComesBackInNumericKeyOrder)
{
    std::vector<SettingsStore::Entry> written;
    for (int i = 1; i <= 12; ++i)
        written.push_back({QString::number(i), QStringLiteral(".t%1;Type %1").arg(i)});
    ASSERT_TRUE(m_store->replaceSection("File Types", written));

    const SettingsStore::Enumeration got = m_store->enumerate("File Types");
    EXPECT_TRUE(got.exists);
    EXPECT_EQ(got.entries, written);
}

TEST_P(SettingsStoreTest, NonNumericKeysFollowTheNumberedOnes)
{
    ASSERT_TRUE(m_store->save("S", "b", "B"));
    ASSERT_TRUE(m_store->save("S", "10", "ten"));
    ASSERT_TRUE(m_store->save("S", "a", "A"));
    ASSERT_TRUE(m_store->save("S", "2", "two"));
    const auto got = m_store->enumerate("S").entries;
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].name, "2");
    EXPECT_EQ(got[1].name, "10");
    EXPECT_EQ(got[2].name, "a");
    EXPECT_EQ(got[3].name, "b");
}

TEST_P(SettingsStoreTest, AbsentAndDeletedSectionsDoNotExist)
{
    EXPECT_FALSE(m_store->enumerate("File Types").exists);
    ASSERT_TRUE(m_store->save("File Types", "1", ".doc;Document"));
    ASSERT_TRUE(m_store->save("Options", "Display", "9"));
    EXPECT_TRUE(m_store->enumerate("File Types").exists);
    ASSERT_TRUE(m_store->deleteSection("File Types"));
    const auto gone = m_store->enumerate("File Types");
    EXPECT_FALSE(gone.exists);
    EXPECT_TRUE(gone.entries.empty());
    EXPECT_EQ(m_store->get("Options", "Display"), "9"); // other sections stay
}

TEST_P(SettingsStoreTest, ReplacingASectionDropsTheOldKeys)
{
    ASSERT_TRUE(m_store->replaceSection("File Types", {{"1", "a;A"}, {"2", "b;B"}, {"3", "c;C"}}));
    ASSERT_TRUE(m_store->replaceSection("File Types", {{"1", "c;C"}}));
    const std::vector<SettingsStore::Entry> expected{{"1", "c;C"}};
    EXPECT_EQ(m_store->enumerate("File Types").entries, expected);
}

TEST_P(SettingsStoreTest, TextsWithSeparatorsAndNonAsciiLettersRoundTrip)
{
    const QString text = QString::fromUtf8(".c;C source, \"plain\" \\ été; more");
    ASSERT_TRUE(m_store->save("File Types", "1", text));
    EXPECT_EQ(m_store->get("File Types", "1"), text);
}

INSTANTIATE_TEST_SUITE_P(Backends, SettingsStoreTest, ::testing::Values(Kind::Ini, Kind::Memory),
                         [](const auto& info) { return info.param == Kind::Ini ? "Ini" : "Memory"; });

// A stored switch that is no 16-bit number counts as absent.
struct SwitchCase {
    const char* stored; // nullptr: nothing stored
    bool viewerOn;
    bool recycleOn;
};

class SwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchTest, StoredTextGivesTheSwitchValue)
{
    SettingsBackendMemory backend;
    if (GetParam().stored) {
        backend.setValue("Options", "Display", GetParam().stored);
        backend.setValue("Options", "RecycleBin", GetParam().stored);
    }
    const SettingsStore store(backend);
    EXPECT_EQ(store.viewerOn(), GetParam().viewerOn);
    EXPECT_EQ(store.recycleOn(), GetParam().recycleOn);
}

INSTANTIATE_TEST_SUITE_P(Texts, SwitchTest,
                         // The viewer is on only at 10, deletions are permanent only at 11;
                         // a text that is no 16-bit number counts as absent.
                         ::testing::Values(SwitchCase{nullptr, true, true}, SwitchCase{"9", false, true},
                                           SwitchCase{"10", true, true}, SwitchCase{"11", false, false},
                                           SwitchCase{"12", false, true}, SwitchCase{" 10 ", true, true},
                                           SwitchCase{"on", true, true}, SwitchCase{"", true, true},
                                           SwitchCase{"9.5", true, true}, SwitchCase{"70000", true, true},
                                           SwitchCase{"-3", false, true}));

// Each state is stored as its image number and reads back as the same state.
TEST(SettingsStoreSwitches, SavedStatesAreImageNumbersAndReadBack)
{
    const struct {
        bool on;
        const char* display;
        const char* recycleBin;
    } cases[] = {{false, "9", "11"}, {true, "10", "12"}};
    for (const auto& c : cases) {
        SettingsBackendMemory backend;
        SettingsStore store(backend);
        EXPECT_TRUE(store.saveViewerOn(c.on));
        EXPECT_TRUE(store.saveRecycleOn(c.on));
        EXPECT_EQ(store.get("Options", "Display"), c.display);
        EXPECT_EQ(store.get("Options", "RecycleBin"), c.recycleBin);
        EXPECT_EQ(store.viewerOn(), c.on);
        EXPECT_EQ(store.recycleOn(), c.on);
    }
}

TEST(SettingsStoreMemory, AnExistingEmptySectionIsReportedAsExisting)
{
    SettingsBackendMemory backend;
    backend.sections["File Types"];
    const auto got = SettingsStore(backend).enumerate("File Types");
    EXPECT_TRUE(got.exists);
    EXPECT_TRUE(got.entries.empty());
}

TEST(SettingsStoreMemory, ReplacingASectionIsOneWrite)
{
    RecordingSettingsBackend backend;
    SettingsStore store(backend);
    ASSERT_TRUE(store.replaceSection("File Types", {{"1", "a;A"}, {"2", "b;B"}, {"3", "c;C"}}));
    EXPECT_EQ(backend.commits, 1);
}

TEST(SettingsStoreIni, TheUsersFileLivesInTheConfigFolder)
{
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.isEmpty()) << "ctest gives every test its own XDG_CONFIG_HOME";
    QFile::remove(config + "/Twinhound/Twinhound.ini");
    {
        SettingsBackendIni backend;
        EXPECT_EQ(backend.fileName(), config + "/Twinhound/Twinhound.ini");
        SettingsStore store(backend);
        ASSERT_TRUE(store.saveRecycleOn(false));
        ASSERT_TRUE(store.save("File Types", "1", ".doc;Document"));
    }
    const QString text = fileText(config + "/Twinhound/Twinhound.ini");
    EXPECT_TRUE(text.contains("[Options]\nRecycleBin=11")) << text.toStdString();
    EXPECT_TRUE(text.contains("[File%20Types]\n1=\".doc;Document\"")) << text.toStdString();

    SettingsBackendIni again;
    EXPECT_EQ(SettingsStore(again).recycleOn(), false);
    QFile::remove(config + "/Twinhound/Twinhound.ini");
}

TEST(SettingsStoreIni, AFailedWriteIsReportedAndTheNextOneRetries)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the settings folder belongs: no write can succeed, even as root.
    const QString blocker = dir.filePath("Twinhound");
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SettingsBackendIni backend(blocker + "/Twinhound.ini");
    SettingsStore store(backend);
    EXPECT_FALSE(store.saveViewerOn(false));
    EXPECT_FALSE(store.errorText().isEmpty());
    EXPECT_FALSE(store.save("File Types", "1", ".doc;Document"));

    ASSERT_TRUE(QFile::remove(blocker));
    ASSERT_TRUE(QDir(dir.path()).mkdir("Twinhound"));
    EXPECT_TRUE(store.saveRecycleOn(false));
    EXPECT_TRUE(store.errorText().isEmpty());

    SettingsBackendIni reread(blocker + "/Twinhound.ini");
    const SettingsStore fresh(reread);
    EXPECT_FALSE(fresh.viewerOn());
    EXPECT_FALSE(fresh.recycleOn());
    EXPECT_EQ(fresh.get("File Types", "1"), ".doc;Document");
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(text), text.size());
}

// Keys removed by hand leave an empty section: it exists, with no types, also after another
// setting rewrote the file, until the section itself is removed.
TEST(SettingsStoreIni, AnEmptySectionInTheFileExistsAndSurvivesARewrite)
{
    for (const char* header : {"[File%20Types]", "[File Types]", " [ File Types ] "}) {
        SCOPED_TRACE(header);
        QTemporaryDir dir;
        const QString file = dir.filePath("Twinhound.ini");
        writeText(file, QByteArray("[Options]\nDisplay=9\n\n") + header + "\n");
        {
            SettingsBackendIni backend(file);
            SettingsStore store(backend);
            const auto types = store.enumerate("File Types");
            EXPECT_TRUE(types.exists);
            EXPECT_TRUE(types.entries.empty());
            EXPECT_FALSE(store.enumerate("Other").exists);
            ASSERT_TRUE(store.saveRecycleOn(false));
        }
        {
            SettingsBackendIni backend(file);
            SettingsStore store(backend);
            EXPECT_FALSE(store.recycleOn());
            EXPECT_FALSE(store.viewerOn());
            EXPECT_TRUE(store.enumerate("File Types").exists) << fileText(file).toStdString();
            ASSERT_TRUE(store.replaceSection("File Types", {}));
        }
        SettingsBackendIni backend(file);
        EXPECT_FALSE(SettingsStore(backend).enumerate("File Types").exists) << fileText(file).toStdString();
    }
}

// A FIFO would hang the start-up read for ever, a huge file hold it up: such a file is left
// alone, the settings are the defaults, and saving fails with the reason instead of replacing it.
TEST(SettingsStoreIni, ASettingsFileThatIsNoSmallRegularFileIsLeftAlone)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath("big.ini");
    writeText(big, "[Options]\nDisplay=9\n" + QByteArray(SettingsBackendIni::MaxFileBytes, '#'));
    for (const QString& file : {fifo, big}) {
        SCOPED_TRACE(file.toStdString());
        SettingsBackendIni backend(file);
        EXPECT_TRUE(backend.problem().startsWith("The settings file \"" + file + "\" is "))
            << backend.problem().toStdString();
        EXPECT_TRUE(backend.problem().endsWith(
            ", so Twinhound leaves it alone: the settings are the defaults, and changes are not saved."));
        SettingsStore store(backend);
        EXPECT_TRUE(store.viewerOn());
        EXPECT_FALSE(store.saveViewerOn(false));
        EXPECT_EQ(store.errorText(), backend.problem());
        EXPECT_FALSE(store.viewerOn()); // the choice holds for this run
    }
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QFileInfo(big).size(), 20 + SettingsBackendIni::MaxFileBytes);
    SettingsBackendIni regular(dir.filePath("fresh.ini"));
    EXPECT_TRUE(regular.problem().isEmpty());
}

TEST(SettingsStoreMemory, AFailedWriteIsReported)
{
    RecordingSettingsBackend backend;
    backend.failCommits = true;
    SettingsStore store(backend);
    EXPECT_FALSE(store.saveViewerOn(false));
    EXPECT_FALSE(store.replaceSection("File Types", {{"1", "a;A"}}));
    EXPECT_FALSE(store.errorText().isEmpty());
}

} // namespace
