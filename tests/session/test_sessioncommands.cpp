// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session/sessioncommands.h"
#include "session/sessionpaths.h"

#include "tests/support/recordingdialogs.h"
#include "tests/support/temptree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>

using namespace twh;

namespace {

using twh::testing::readAll;
using twh::testing::TempTree;

const std::string GoodSession = "Option2\r\n0\r\n1\r\n/home/ann/Music,Yes,.mp3,15\r\n";
const std::string BadSession = "Option3\r\n1\r\n0\r\n/home/ann/Music,Yes,.mp3,15\r\n/home/ann/Old,No,*.*\r\n";

SearchRequest oneLocation()
{
    SearchRequest r;
    r.options = {Method::SameName, false, true};
    SearchLocation l;
    l.folder = "/srv/photos, 2024";
    l.allTypes = false;
    l.fileTypes = QStringList{".jpg"};
    r.locations.push_back(l);
    return r;
}

// Every test gets its own config folder, so the default session is never the tester's.
class SessionCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tree.valid());
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(m_tree.qroot()).filePath("config")));
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_oldConfig); }

    std::string path(const char* name) const { return m_tree.path(name); }

    TempTree m_tree;
    QByteArray m_oldConfig;
    RecordingDialogs m_dialogs;
};

void expectNothingToDo(const SessionLoadPlan& plan)
{
    EXPECT_FALSE(plan.replaceWindow);
    EXPECT_FALSE(plan.message);
    EXPECT_FALSE(plan.startScan);
}

} // namespace

TEST(SessionDialogs, AskForTwinhoundFiles)
{
    const FileDialogRequest open = sessionOpenDialogRequest();
    EXPECT_EQ(open.title, "Search Session");
    EXPECT_EQ(open.filter, "Twinhound Files|*.twh");
    EXPECT_EQ(open.defaultExtension, "");
    EXPECT_EQ(open.initialFolder, "");
    EXPECT_EQ(open.initialName, "");
    const FileDialogRequest save = sessionSaveDialogRequest();
    EXPECT_EQ(save.title, "Search Session");
    EXPECT_EQ(save.filter, "Twinhound Files|*.twh");
    EXPECT_EQ(save.defaultExtension, "twh");
    EXPECT_EQ(save.initialFolder, "");
    EXPECT_EQ(save.initialName, "");
}

TEST_F(SessionCommandsTest, DefaultSessionLivesInTheConfigFolder)
{
    EXPECT_EQ(QString::fromStdString(defaultSessionPath()),
              QDir(m_tree.qroot()).filePath("config/Twinhound/default.twh"));
}

TEST_F(SessionCommandsTest, DefaultSessionSurvivesARestart)
{
    expectNothingToDo(loadDefaultSessionAtStartUp()); // first run: nothing there yet

    EXPECT_EQ(saveDefaultSessionAtExit(m_dialogs, oneLocation()), SessionSaved::Saved);
    EXPECT_EQ(readAll(defaultSessionPath()), sessionText(oneLocation()));

    const SessionLoadPlan plan = loadDefaultSessionAtStartUp();
    EXPECT_TRUE(plan.replaceWindow);
    EXPECT_FALSE(plan.message);
    EXPECT_FALSE(plan.startScan);
    EXPECT_EQ(sessionText(plan.request), sessionText(oneLocation()));

    // An empty location list is still written, as three lines.
    EXPECT_EQ(saveDefaultSessionAtExit(m_dialogs, SearchRequest{}), SessionSaved::Saved);
    EXPECT_EQ(readAll(defaultSessionPath()), "Option1\r\n1\r\n0\r\n");
    EXPECT_TRUE(m_dialogs.records.empty());
}

TEST_F(SessionCommandsTest, ExitReportsASaveThatFails)
{
    // The config folder's place is taken by a file, so neither it nor the session can be made.
    TempTree::writeFile(path("config"), "not a folder");
    EXPECT_EQ(saveDefaultSessionAtExit(m_dialogs, oneLocation()), SessionSaved::Failed);
    ASSERT_EQ(m_dialogs.records.size(), 1u);
    const MessageRequest& m = m_dialogs.records[0].message;
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.icon, MsgIcon::Critical);
    EXPECT_EQ(m.buttons, MsgButtons::Ok);
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("The session could not be saved to \"%1\": ")
                                      .arg(QString::fromStdString(defaultSessionPath()))))
        << m.text.toStdString();
}

TEST_F(SessionCommandsTest, SaveSessionAlwaysAsks)
{
    EXPECT_EQ(saveSessionFromMenu(m_dialogs, oneLocation()), SessionSaved::Cancelled);
    ASSERT_EQ(m_dialogs.records.size(), 1u);
    EXPECT_EQ(m_dialogs.records[0].kind, RecordingDialogs::Record::Save);
    EXPECT_EQ(m_dialogs.records[0].file.title, "Search Session");
    EXPECT_EQ(m_dialogs.records[0].file.filter, "Twinhound Files|*.twh");
    EXPECT_EQ(QDir(m_tree.qroot()).entryList(QDir::Files).size(), 0);

    m_dialogs.pathAnswers.push_back(QString::fromStdString(path("mine.twh")));
    EXPECT_EQ(saveSessionFromMenu(m_dialogs, oneLocation()), SessionSaved::Saved);
    EXPECT_EQ(readAll(path("mine.twh")), sessionText(oneLocation()));
    EXPECT_EQ(m_dialogs.records.size(), 2u); // the dialog, and no message

    // The chosen path is trimmed of spaces, as every save dialog of the program does.
    m_dialogs.pathAnswers.push_back(QString::fromStdString(path("spaced.twh")) + QStringLiteral("  "));
    EXPECT_EQ(saveSessionFromMenu(m_dialogs, oneLocation()), SessionSaved::Saved);
    EXPECT_EQ(readAll(path("spaced.twh")), sessionText(oneLocation()));
    m_dialogs.pathAnswers.push_back(QStringLiteral("   "));
    EXPECT_EQ(saveSessionFromMenu(m_dialogs, oneLocation()), SessionSaved::Cancelled);
    m_dialogs.records.clear();

    m_dialogs.pathAnswers.push_back(QString::fromStdString(path("missing/mine.twh")));
    EXPECT_EQ(saveSessionFromMenu(m_dialogs, oneLocation()), SessionSaved::Failed);
    ASSERT_EQ(m_dialogs.messageTexts().size(), 1);
    EXPECT_EQ(m_dialogs.messageTexts()[0],
              QStringLiteral("The session could not be saved to \"%1\": No such file or directory.")
                  .arg(QString::fromStdString(path("missing/mine.twh"))));
}

TEST_F(SessionCommandsTest, LoadSessionFromTheMenu)
{
    // Cancelled: nothing is read and the window stays as it is.
    expectNothingToDo(loadSessionFromMenu(m_dialogs));
    ASSERT_EQ(m_dialogs.records.size(), 1u);
    EXPECT_EQ(m_dialogs.records[0].kind, RecordingDialogs::Record::Open);
    EXPECT_EQ(m_dialogs.records[0].file.title, "Search Session");
    EXPECT_EQ(m_dialogs.records[0].file.filter, "Twinhound Files|*.twh");

    TempTree::writeFile(path("good.twh"), GoodSession);
    m_dialogs.pathAnswers.push_back(QString::fromStdString(path("good.twh")));
    SessionLoadPlan plan = loadSessionFromMenu(m_dialogs);
    EXPECT_TRUE(plan.replaceWindow);
    EXPECT_FALSE(plan.message);
    EXPECT_FALSE(plan.startScan);
    EXPECT_EQ(sessionText(plan.request), GoodSession);

    // A file that vanished after it was chosen: nothing happens.
    m_dialogs.pathAnswers.push_back(QString::fromStdString(path("gone.twh")));
    expectNothingToDo(loadSessionFromMenu(m_dialogs));
}

TEST_F(SessionCommandsTest, ABadFileShowsWhatWasReadAndWhy)
{
    TempTree::writeFile(path("bad.twh"), BadSession);
    m_dialogs.pathAnswers.push_back(QString::fromStdString(path("bad.twh")));
    const SessionLoadPlan plan = loadSessionFromMenu(m_dialogs);
    EXPECT_TRUE(plan.replaceWindow);
    EXPECT_EQ(plan.request.options.method, Method::SameName);
    ASSERT_EQ(plan.request.locations.size(), 1u);
    EXPECT_EQ(plan.request.locations[0].folder, "/home/ann/Music");
    ASSERT_TRUE(plan.message);
    EXPECT_EQ(plan.message->title, "9");
    EXPECT_EQ(plan.message->buttons, MsgButtons::Ok);
    EXPECT_EQ(plan.message->text,
              QStringLiteral(
                  "\"%1\"\nLine 5: a search location needs four fields (folder, sub-folders, file types, "
                  "mark) separated by \",\"; this line has 3.")
                  .arg(QString::fromStdString(path("bad.twh"))));
    EXPECT_FALSE(plan.startScan);
}

TEST_F(SessionCommandsTest, AFileBadFromItsFirstLineLeavesTheWindowAlone)
{
    for (const std::string& bytes : {std::string(), std::string("Option1\n1\n0\n"),
                                     std::string("\x7f"
                                                 "ELF\x02\x01",
                                                 6)}) {
        TempTree::writeFile(path("bad.twh"), bytes);
        for (const SessionLoadPlan& plan :
             {loadSessionFromCommandLine(path("bad.twh")),
              planSessionLoad(LoadSession(path("bad.twh")), SessionSource::Menu)}) {
            EXPECT_FALSE(plan.replaceWindow);
            ASSERT_TRUE(plan.message);
            EXPECT_EQ(plan.message->title, "321");
            EXPECT_FALSE(plan.startScan);
        }
    }
}

TEST(SessionCommandLine, IsTheWholeLineWithoutDoubleQuotes)
{
    EXPECT_EQ(commandLineSessionPath(std::vector<std::string>{}), "");
    EXPECT_EQ(commandLineSessionPath({"\"/home/ann/my searches/music.twh\""}),
              "/home/ann/my searches/music.twh");
    EXPECT_EQ(commandLineSessionPath({"/home/ann/my", "searches/music.twh"}),
              "/home/ann/my searches/music.twh");
    EXPECT_EQ(commandLineSessionPath({"/data/caf\xe9\".twh"}), "/data/caf\xe9.twh");
    EXPECT_EQ(commandLineSessionPath({"\"\""}), "");
    const char* argv[] = {"twinhound", "\"/a b.twh\"", nullptr};
    EXPECT_EQ(commandLineSessionPath(2, argv), "/a b.twh");
    EXPECT_EQ(commandLineSessionPath(1, argv), "");
}

TEST_F(SessionCommandsTest, CommandLineSessionLoadsAndScans)
{
    expectNothingToDo(loadSessionFromCommandLine(""));

    TempTree::writeFile(path("my music.twh"), GoodSession);
    const char* argv[] = {"twinhound", nullptr, nullptr};
    const std::string quoted = "\"" + path("my music.twh") + "\"";
    argv[1] = quoted.c_str();
    const SessionLoadPlan plan = loadSessionFromCommandLine(commandLineSessionPath(2, argv));
    EXPECT_TRUE(plan.replaceWindow);
    EXPECT_FALSE(plan.message);
    EXPECT_TRUE(plan.startScan);
    EXPECT_EQ(sessionText(plan.request), GoodSession);
}

TEST_F(SessionCommandsTest, MissingCommandLineSessionIsNotFound)
{
    const std::string missing = path("no such.twh");
    const SessionLoadPlan plan = loadSessionFromCommandLine(missing);
    EXPECT_FALSE(plan.replaceWindow); // the default session loaded at start-up stays
    EXPECT_FALSE(plan.startScan);
    ASSERT_TRUE(plan.message);
    EXPECT_EQ(plan.message->text, QStringLiteral("\"%1\"").arg(QString::fromStdString(missing)));
    EXPECT_EQ(plan.message->title, "File Not Found");
    EXPECT_EQ(plan.message->icon, MsgIcon::Critical);
    EXPECT_EQ(plan.message->buttons, MsgButtons::Ok);
}

TEST_F(SessionCommandsTest, CommandLineSessionReadPartWayDoesNotScan)
{
    TempTree::writeFile(path("bad.twh"), BadSession);
    const SessionLoadPlan plan = loadSessionFromCommandLine(path("bad.twh"));
    EXPECT_TRUE(plan.replaceWindow);
    ASSERT_TRUE(plan.message);
    EXPECT_EQ(plan.message->title, "9");
    EXPECT_FALSE(plan.startScan);
}
