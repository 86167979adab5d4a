// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/recordingdialogs.h"
#include "ui/commondlg.h"

#include <gtest/gtest.h>

using namespace twh;

namespace {

TEST(CommonDlg, FolderBrowserGivesThePathAsChosenOrEmpty)
{
    RecordingDialogs dialogs;
    dialogs.pathAnswers = {"/home/u/Music", QString()};
    EXPECT_EQ(CommonDlg::BrowseForFolder(dialogs, "Choose Folder to Search"), "/home/u/Music");
    EXPECT_EQ(CommonDlg::BrowseForFolder(dialogs, "Copy selected files to"), "");
    ASSERT_EQ(dialogs.records.size(), 2u);
    EXPECT_EQ(dialogs.records[0].kind, RecordingDialogs::Record::Folder);
    EXPECT_EQ(dialogs.records[0].title, "Choose Folder to Search");
    EXPECT_EQ(dialogs.records[1].title, "Copy selected files to");
}

struct SaveCase {
    const char* filter;
    const char* passedFilter;
    const char* extension;
};

class SaveDialogTest : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SaveDialogTest, FilterAndDefaultExtensionReachTheDialog)
{
    RecordingDialogs dialogs;
    dialogs.pathAnswers = {"/tmp/out/result.x"};
    EXPECT_EQ(CommonDlg::ShowSaveDialog(dialogs, GetParam().filter, "Export Result"), "/tmp/out/result.x");
    ASSERT_EQ(dialogs.records.size(), 1u);
    const auto& r = dialogs.records[0];
    EXPECT_EQ(r.kind, RecordingDialogs::Record::Save);
    EXPECT_EQ(r.title, "Export Result");
    EXPECT_EQ(r.file.filter, GetParam().passedFilter);
    EXPECT_EQ(r.file.defaultExtension, GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, SaveDialogTest,
    ::testing::Values(
        SaveCase{"Twinhound Files|*.twh", "Twinhound Files|*.twh", "twh"},
        SaveCase{"Twinhound Files|*.twh|", "Twinhound Files|*.twh", "twh"},
        SaveCase{"Comma Separated Values(CSV)|*.csv", "Comma Separated Values(CSV)|*.csv", "csv"},
        SaveCase{"Export Result HTML|*.htm", "Export Result HTML|*.htm", "htm"},
        SaveCase{"All Files|*.*", "All Files|*.*", "twh"},
        SaveCase{"Pictures|*.jpg;*.gif|All Files|*.*", "Pictures|*.jpg;*.gif|All Files|*.*", "twh"},
        SaveCase{"Broken|*.csv|Dangling", "Broken|*.csv", "csv"}, SaveCase{"", "", "twh"}));

TEST(CommonDlg, SaveDialogPassesTheStartAndTrimsSpaces)
{
    RecordingDialogs dialogs;
    dialogs.pathAnswers = {"  /tmp/a b/search.twh  ", QString()};
    EXPECT_EQ(
        CommonDlg::ShowSaveDialog(dialogs, "Twinhound Files|*.twh", "Search Session", "/tmp/a b", "search"),
        "/tmp/a b/search.twh");
    EXPECT_EQ(dialogs.records[0].file.initialFolder, "/tmp/a b");
    EXPECT_EQ(dialogs.records[0].file.initialName, "search");
    EXPECT_EQ(CommonDlg::ShowSaveDialog(dialogs, "Twinhound Files|*.twh", "Search Session"), "");
}

TEST(CommonDlg, OpenDialogHasNoDefaultExtension)
{
    RecordingDialogs dialogs;
    dialogs.pathAnswers = {"/tmp/s.twh", QString()};
    EXPECT_EQ(CommonDlg::ShowOpenDialog(dialogs, "Twinhound Files|*.twh|", "Search Session", "/tmp"),
              "/tmp/s.twh");
    EXPECT_EQ(CommonDlg::ShowOpenDialog(dialogs, "Twinhound Files|*.twh", "Search Session"), "");
    ASSERT_EQ(dialogs.records.size(), 2u);
    const auto& r = dialogs.records[0];
    EXPECT_EQ(r.kind, RecordingDialogs::Record::Open);
    EXPECT_EQ(r.title, "Search Session");
    EXPECT_EQ(r.file.filter, "Twinhound Files|*.twh");
    EXPECT_EQ(r.file.defaultExtension, "");
    EXPECT_EQ(r.file.initialFolder, "/tmp");
}

} // namespace
