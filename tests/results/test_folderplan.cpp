// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Delete and Trash of whole duplicate folders through the file plan: what goes, what is refused
// whole, and which folders are removed.
#include "results/folderplan.h"

#include "engine/duplicatefolders.h"
#include "tests/support/scanhost/recordinghost.h"
#include "tests/support/temptree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

using namespace twh;
using namespace twh::testing;

namespace {

bool present(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::vector<FolderGroup> folderGroups(const TempTree& tree)
{
    SearchRequest request;
    request.options.protect = false; // the temporary folder may lie below /var or /run
    request.locations.push_back(SearchLocation{tree.root()});
    RecordingHost host;
    return findDuplicateFolders(request, host).groups;
}

// Two equal folders, "keep/" and "copy/", each with a file and a sub-folder's file; "copy/" is
// marked. `change` runs after the scan, before the command.
struct FolderCase {
    const char* label;
    enum Change {
        None,
        MarkedFileChanged,  // a file of the marked folder was rewritten
        KeptTwinGone,       // the kept folder's copy of a marked file was deleted
        KeptTwinChanged,    // ... or rewritten with other bytes
        MarkedGainedFile,   // a new file appeared in the marked folder
        EveryFolderMarked,  // the kept folder is marked too
        KeptFolderIsLink,   // the kept folder was replaced by a symbolic link to the marked one
        MarkedFolderIsLink, // the marked folder was replaced by a symbolic link to the kept one
        KeptFileIsLink,     // a kept file was replaced by a symbolic link to its marked twin
        KeptFileIsMarked,   // a kept file was replaced by a hard link to its marked twin
    } change;
    PlanRun run;
    FileOperationKind kind;
    bool filesGo;       // the marked folder's files are gone afterwards
    bool folderGoes;    // the marked folder is gone afterwards
    const char* reason; // the start of the folder's refusal; "" when it is not refused
};

class FolderPlans : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderPlans, ActOnWholeFoldersOnlyWhileTheirKeptTwinVouches)
{
    const FolderCase& c = GetParam();
    TempTree tree;
    for (const char* folder : {"keep/", "copy/"}) {
        tree.make(std::string(folder) + "a.txt", "first file");
        tree.make(std::string(folder) + "sub/b.txt", "second file");
    }
    const std::vector<FolderGroup> groups = folderGroups(tree);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].folders, (std::vector<std::string>{tree.path("copy/"), tree.path("keep/")}));
    FolderMarks marks{{true, c.change == FolderCase::EveryFolderMarked}};

    switch (c.change) {
    case FolderCase::MarkedFileChanged:
        TempTree::writeFile(tree.path("copy/sub/b.txt"), "second file, edited");
        break;
    case FolderCase::KeptTwinGone:
        ASSERT_EQ(::unlink(tree.path("keep/sub/b.txt").c_str()), 0);
        break;
    case FolderCase::KeptTwinChanged:
        TempTree::writeFile(tree.path("keep/a.txt"), "other file");
        break;
    case FolderCase::MarkedGainedFile:
        tree.make("copy/sub/new.txt", "written after the scan");
        break;
    case FolderCase::KeptFolderIsLink:
        ASSERT_EQ(::rename(tree.path("keep").c_str(), tree.path("keep.old").c_str()), 0);
        ASSERT_EQ(::symlink("copy", tree.path("keep").c_str()), 0);
        break;
    case FolderCase::MarkedFolderIsLink:
        ASSERT_EQ(::rename(tree.path("copy").c_str(), tree.path("copy.old").c_str()), 0);
        ASSERT_EQ(::symlink("keep", tree.path("copy").c_str()), 0);
        break;
    case FolderCase::KeptFileIsLink:
        ASSERT_EQ(::unlink(tree.path("keep/sub/b.txt").c_str()), 0);
        ASSERT_EQ(::symlink(tree.path("copy/sub/b.txt").c_str(), tree.path("keep/sub/b.txt").c_str()), 0);
        break;
    case FolderCase::KeptFileIsMarked:
        ASSERT_EQ(::unlink(tree.path("keep/a.txt").c_str()), 0);
        ASSERT_EQ(::link(tree.path("copy/a.txt").c_str(), tree.path("keep/a.txt").c_str()), 0);
        break;
    default:
        break;
    }

    FolderPlan plan = planFolders(groups, marks, c.kind);
    RecordingHost host;
    Trash trash(tree.path("share"));
    const FolderReport report = executeFolderPlan(plan, host, trash, c.run);

    const std::string copy = tree.path("copy/");
    if (*c.reason == 0) {
        EXPECT_TRUE(report.refused.empty()) << report.refused.front().reason.toStdString();
    } else {
        ASSERT_FALSE(report.refused.empty());
        EXPECT_EQ(report.refused.front().path, copy);
        EXPECT_TRUE(report.refused.front().reason.contains(QString::fromUtf8(c.reason)))
            << report.refused.front().reason.toStdString();
    }
    EXPECT_EQ(!present(copy + "a.txt"), c.filesGo);
    EXPECT_EQ(!present(copy + "sub/b.txt"), c.filesGo);
    EXPECT_EQ(!present(copy), c.folderGoes);
    // Nothing of the kept folder is touched, and what the search did not see stays.
    if (c.change != FolderCase::KeptTwinGone) {
        EXPECT_TRUE(present(tree.path("keep/sub/b.txt")));
    }
    EXPECT_TRUE(present(tree.path("keep/a.txt")));
    // Whatever was done, both files' bytes are still in a regular file outside the Trash.
    std::set<std::string> kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.root()))
        if (!entry.is_symlink() && entry.is_regular_file() &&
            !entry.path().native().starts_with(tree.path("share")))
            kept.insert(readAll(entry.path().native()));
    EXPECT_TRUE(kept.contains("first file"));
    EXPECT_TRUE(kept.contains("second file"));
    if (c.change == FolderCase::MarkedGainedFile) {
        EXPECT_TRUE(present(copy + "sub/new.txt"));
        ASSERT_EQ(report.left.size(), 1u);
        EXPECT_EQ(report.left.front().path, copy);
    }
    if (c.run == PlanRun::CheckOnly && *c.reason == 0) {
        EXPECT_EQ(report.removed, std::vector<std::string>{copy}); // would be removed
    }
    // The plan prints what was done: a refused folder's every file as refused.
    const std::string text = planText(plan.files);
    EXPECT_EQ(text.find("refuse") != std::string::npos, *c.reason != 0) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderPlans,
    ::testing::Values(FolderCase{"Deleted", FolderCase::None, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, true, true, ""},
                      FolderCase{"Trashed", FolderCase::None, PlanRun::Act, FileOperationKind::Trash, true,
                                 true, ""},
                      FolderCase{"DryRun", FolderCase::None, PlanRun::CheckOnly,
                                 FileOperationKind::DeletePermanently, false, false, ""},
                      FolderCase{"ChangedAfterScan", FolderCase::MarkedFileChanged, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, false, false, "sub/b.txt"},
                      FolderCase{"DryRunOfAChangedFolder", FolderCase::MarkedFileChanged, PlanRun::CheckOnly,
                                 FileOperationKind::Trash, false, false, "sub/b.txt"},
                      FolderCase{"KeptTwinGone", FolderCase::KeptTwinGone, PlanRun::Act,
                                 FileOperationKind::Trash, false, false, "sub/b.txt"},
                      FolderCase{"KeptTwinChanged", FolderCase::KeptTwinChanged, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, false, false, "a.txt"},
                      FolderCase{"GainedAFile", FolderCase::MarkedGainedFile, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, true, false, ""},
                      FolderCase{"EveryFolderMarked", FolderCase::EveryFolderMarked, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, false, false, "one must stay"},
                      FolderCase{"KeptFolderIsLink", FolderCase::KeptFolderIsLink, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, false, false, "kept copy"},
                      FolderCase{"MarkedFolderIsLink", FolderCase::MarkedFolderIsLink, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, false, false, "a.txt"},
                      FolderCase{"KeptFileIsLink", FolderCase::KeptFileIsLink, PlanRun::Act,
                                 FileOperationKind::Trash, false, false, "sub/b.txt"},
                      FolderCase{"KeptFileIsMarked", FolderCase::KeptFileIsMarked, PlanRun::Act,
                                 FileOperationKind::DeletePermanently, false, false, "a.txt"}),
    [](const ::testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.label); });

// Move puts the folder under its own name into the destination, or under the first free
// "name (2)", its files at their places below it.
TEST(FolderPlanMove, MovesTheFolderWholeUnderAFreeName)
{
    TempTree tree;
    for (const char* folder : {"keep/", "copy/"}) {
        tree.make(std::string(folder) + "a.txt", "first file");
        tree.make(std::string(folder) + "sub/deeper/b.txt", "second file");
    }
    tree.make("dest/copy/taken.txt", "was there before");
    const std::vector<FolderGroup> groups = folderGroups(tree);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].folders, (std::vector<std::string>{tree.path("copy/"), tree.path("keep/")}));
    FolderPlan plan = planFolders(groups, {{true, false}}, FileOperationKind::Move);
    plan.files.destination = tree.path("dest");
    RecordingHost host;
    Trash trash(tree.path("share"));
    const FolderReport report = executeFolderPlan(plan, host, trash);
    EXPECT_TRUE(report.refused.empty());
    EXPECT_EQ(report.removed, std::vector<std::string>{tree.path("copy/")});
    EXPECT_EQ(report.movedTo, std::vector<std::string>{tree.path("dest/copy (2)/")});
    EXPECT_FALSE(present(tree.path("copy")));
    EXPECT_EQ(readAll(tree.path("dest/copy (2)/a.txt")), "first file");
    EXPECT_EQ(readAll(tree.path("dest/copy (2)/sub/deeper/b.txt")), "second file");
    EXPECT_EQ(readAll(tree.path("dest/copy/taken.txt")), "was there before");
    EXPECT_EQ(readAll(tree.path("keep/sub/deeper/b.txt")), "second file");
}

// A checked folder inside another checked folder moves with it, at its place below it: the
// outer folder arrives whole, and the inner one is named where it now is.
TEST(FolderPlanMove, AFolderInsideAMovedFolderMovesWithIt)
{
    TempTree tree;
    for (const char* folder : {"one/", "two/"}) {
        tree.make(std::string(folder) + "photos/a.jpg", "picture a");
        tree.make(std::string(folder) + "notes.txt", "notes");
    }
    tree.make("three/a.jpg", "picture a");
    tree.folder("dest");
    const std::vector<FolderGroup> groups = folderGroups(tree);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[1].folders, (std::vector<std::string>{tree.path("one/photos/"), tree.path("three/"),
                                                           tree.path("two/photos/")}));
    FolderPlan plan = planFolders(groups, {{false, true}, {false, false, true}}, FileOperationKind::Move);
    plan.files.destination = tree.path("dest");
    RecordingHost host;
    Trash trash(tree.path("share"));
    const FolderReport report = executeFolderPlan(plan, host, trash);
    EXPECT_TRUE(report.refused.empty());
    EXPECT_EQ(report.removed, (std::vector<std::string>{tree.path("two/"), tree.path("two/photos/")}));
    EXPECT_EQ(report.movedTo,
              (std::vector<std::string>{tree.path("dest/two/"), tree.path("dest/two/photos/")}));
    EXPECT_FALSE(present(tree.path("two")));
    EXPECT_EQ(readAll(tree.path("dest/two/notes.txt")), "notes");
    EXPECT_EQ(readAll(tree.path("dest/two/photos/a.jpg")), "picture a");
    EXPECT_FALSE(present(tree.path("dest/photos")));
}

// A folder of one group inside a folder of another: marking the outer copy and, in the inner
// group, every folder but the one inside that outer copy would leave no copy of the inner
// files. The copies of one file are one group however many folder groups they belong to, so
// the plan sees that and refuses the folders.
TEST(FolderPlanNesting, NoFileLosesItsLastCopyThroughTwoGroups)
{
    TempTree tree;
    for (const char* folder : {"one/", "two/"}) {
        tree.make(std::string(folder) + "photos/a.jpg", "picture a");
        tree.make(std::string(folder) + "notes.txt", "notes");
    }
    tree.make("three/a.jpg", "picture a");
    const std::vector<FolderGroup> groups = folderGroups(tree);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].folders, (std::vector<std::string>{tree.path("one/"), tree.path("two/")}));
    ASSERT_EQ(groups[1].folders, (std::vector<std::string>{tree.path("one/photos/"), tree.path("three/"),
                                                           tree.path("two/photos/")}));
    // Remove "two/", keeping "one/"; and in the photos group keep "two/photos/" alone.
    FolderPlan plan =
        planFolders(groups, {{false, true}, {true, true, false}}, FileOperationKind::DeletePermanently);
    RecordingHost host;
    Trash trash(tree.path("share"));
    const FolderReport report = executeFolderPlan(plan, host, trash);
    EXPECT_EQ(report.refused.size(), 3u);
    EXPECT_TRUE(report.removed.empty());
    for (const char* file : {"one/photos/a.jpg", "two/photos/a.jpg", "three/a.jpg", "two/notes.txt"})
        EXPECT_TRUE(present(tree.path(file))) << file;
}

// The keep rules choose a folder as they would a file: by its path, or by its files' times.
TEST(FolderPlanRules, KeepTheFolderTheRulesChoose)
{
    TempTree tree;
    for (const char* folder : {"a/deep/", "b/", "b (copy)/"})
        tree.make(std::string(folder) + "f.txt", "same");
    const std::vector<FolderGroup> groups = folderGroups(tree);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].folders,
              (std::vector<std::string>{tree.path("a/deep/"), tree.path("b (copy)/"), tree.path("b/")}));
    const struct {
        const char* rules;
        std::vector<bool> marks;
    } cases[] = {
        {"shortest-path", {true, true, false}},
        {"longest-path", {true, false, true}}, // "b (copy)" is longer than "a/deep"
        {"no-copy-suffix", {false, true, true}},
        {"first", {false, true, true}},
    };
    for (const auto& c : cases) {
        const FolderRuleMarks marks = marksFoldersByRules(groups, *parseKeepRules(c.rules));
        EXPECT_EQ(marks.marks.at(0), c.marks) << c.rules;
        EXPECT_TRUE(marks.undecided.empty());
    }
    // inside:DIR keeps a folder below DIR, as it keeps a file below it; then the next rule.
    const FolderRuleMarks inside =
        marksFoldersByRules(groups, *parseKeepRules("inside:" + tree.path("a") + ",shortest-path"));
    EXPECT_EQ(inside.marks.at(0), (std::vector<bool>{false, true, true}));
    const FolderRuleMarks below =
        marksFoldersByRules(groups, *parseKeepRules("inside:" + tree.root() + ",shortest-path"));
    EXPECT_EQ(below.marks.at(0), (std::vector<bool>{true, true, false}));
    const FolderRuleMarks none =
        marksFoldersByRules(groups, *parseKeepRules("inside:" + tree.path("elsewhere")));
    EXPECT_EQ(none.undecided, std::vector<std::size_t>{0});
    EXPECT_EQ(none.marks.at(0), (std::vector<bool>{false, false, false}));
}

} // namespace
