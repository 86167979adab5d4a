// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/shellactions.h"

#include "results/resultmodel.h"
#include "tests/support/recordingclipboard.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingshell.h"

#include <gtest/gtest.h>

using namespace twh;

namespace {

using Call = RecordingShell::Call;

// Rows /pics/a.jpg, /pics/b.txt and a name that is not UTF-8 in /other dir/.
ResultSet threeRows()
{
    ResultSet set;
    const std::uint32_t pics = set.folders->add("/pics/");
    const std::uint32_t other = set.folders->add("/other dir/");
    for (const auto& [name, folder] :
         {std::pair<std::string, std::uint32_t>{"a.jpg", pics}, {"b.txt", pics}, {"caf\xe9.txt", other}}) {
        ResultRow row;
        row.name = name;
        row.folder = folder;
        row.group = 1;
        set.rows.push_back(row);
    }
    return set;
}

struct ShellActionsTest : ::testing::Test {
    RecordingShell shell;
    RecordingClipboard clipboard;
    RecordingDialogs dialogs;
    ShellActions actions{shell, clipboard, dialogs};
    ResultModel model;
    ResultModel empty;
    ShellActionsTest() { model.setResults(threeRows()); }
};

TEST_F(ShellActionsTest, OpenReportsAMissingProgramAndAFailure)
{
    const std::vector<std::tuple<Shell::OpenResult, bool, QString>> cases = {
        {Shell::OpenResult::Opened, false, QString()},
        {Shell::OpenResult::NoAssociation, true,
         QStringLiteral("There is no program associated with the specified type of file.")},
        {Shell::OpenResult::Failed, true, QStringLiteral("The file /pics/b.txt could not be opened.")},
    };
    for (const auto& [answer, reported, text] : cases) {
        SCOPED_TRACE(static_cast<int>(answer));
        shell.calls.clear();
        dialogs.records.clear();
        shell.openAnswer = answer;
        actions.MOpenFile(model, 1, false, [] { ADD_FAILURE() << "marked outside the zone"; });
        EXPECT_EQ(shell.calls, (std::vector<Call>{{Call::Open, "/pics/b.txt"}}));
        ASSERT_EQ(dialogs.records.size(), reported ? 1u : 0u);
        if (reported) {
            const MessageRequest& shown = dialogs.records[0].message;
            EXPECT_EQ(shown.text, text);
            EXPECT_EQ(shown.title, QStringLiteral("Error"));
            EXPECT_EQ(shown.buttons, MsgButtons::Ok);
        }
    }
}

TEST_F(ShellActionsTest, OpenFolderThatFailsSaysSo)
{
    shell.revealAnswer = false;
    actions.MOpenFolder(model, 1);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].message.text,
              QStringLiteral("The folder of /pics/b.txt could not be opened."));
    EXPECT_EQ(dialogs.records[0].message.title, QStringLiteral("Error"));
}

TEST_F(ShellActionsTest, OpenFileInsideTheMarkingZoneMarks)
{
    int marks = 0;
    actions.MOpenFile(model, 0, true, [&] { ++marks; });
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(dialogs.records.empty());
}

TEST_F(ShellActionsTest, ActionsUseTheRowsFullPath)
{
    actions.MCopyPath(model, 0);
    EXPECT_EQ(clipboard.texts, QStringList{QStringLiteral("/pics/a.jpg")});

    // The shell gets the bytes; the clipboard the text, with U+FFFD for the invalid byte.
    actions.MOpenFolder(model, 2);
    actions.MFileProperties(model, 2);
    actions.MCopyPath(model, 2);
    EXPECT_EQ(shell.calls, (std::vector<Call>{{Call::Reveal, "/other dir/caf\xe9.txt"},
                                              {Call::Properties, "/other dir/caf\xe9.txt"}}));
    EXPECT_EQ(clipboard.text(), QStringLiteral("/other dir/caf\uFFFD.txt"));

    shell.propertiesAnswer = false;
    EXPECT_FALSE(actions.ShowFileProperties("/pics/a.jpg"));
    shell.propertiesAnswer = true;
    EXPECT_TRUE(actions.ShowFileProperties("/pics/a.jpg"));
    EXPECT_TRUE(dialogs.records.empty());
}

TEST_F(ShellActionsTest, NoRowDoesNothing)
{
    for (const auto& [list, position] :
         {std::pair<ResultModel*, int>{&empty, 0}, {&model, -1}, {&model, 3}}) {
        actions.MOpenFile(*list, position, false, {});
        actions.openRow(*list, position);
        actions.MOpenFolder(*list, position);
        actions.MCopyPath(*list, position);
        actions.MFileProperties(*list, position);
    }
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(clipboard.texts.isEmpty());
    EXPECT_TRUE(dialogs.records.empty());
}

} // namespace
