// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The shared plan of a file command: what it is made with, what its checks refuse and why, and
// how it prints itself.
#include "results/fileoperations.h"
#include "results/fileplan.h"

#include "listedfiles.h"
#include "results/groupmarking.h"
#include "results/marking.h"
#include "results/resultmodel.h"
#include "tests/platform/killedcopy.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/scanhost/recordinghost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

using namespace twh;
using namespace twh::testing;

namespace {

// One group over real files: "keep" is its unmarked member, "file" the marked one, each made
// with `keptBytes` and `fileBytes`; `change` runs after the rows were made, as if between the
// scan and the command.
struct PlanCase {
    const char* label;
    Method method;
    FileOperationKind kind;
    const char* keptBytes;
    const char* fileBytes;
    enum Change {
        None,
        HardLinkToKept,
        KeptGone,
        KeptRewritten,
        FileReference,
        KeptReference,
        OpenForWriting, // another program holds the marked file open for writing
        MappedWritable, // another program has it mapped writable, its descriptor closed
        KeptInTrash,    // the kept file lies in a volume's trash, which may be emptied
        FileRewritten,  // the marked file was written after the scan
    } change;
    const char* reason;         // the start of the file's refusal; "" when it is acted on
    bool withoutCopies = false; // the user agreed to remove files that are not copies
};

// Another program that holds `path` open for writing (or, with `mapped`, only a writable shared
// mapping of it) until this goes.
class Writer {
public:
    Writer(const std::string& path, bool mapped)
    {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(m_hold), 0);
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(m_hold[1]);
            const int fd = ::open(path.c_str(), O_RDWR);
            if (mapped && fd >= 0) {
                if (::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0) == MAP_FAILED)
                    ::_exit(1);
                ::close(fd);
            }
            const char byte = fd >= 0 ? 1 : 0;
            (void)!::write(ready[1], &byte, 1);
            char ignored;
            (void)!::read(m_hold[0], &ignored, 1); // until the test ends
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_hold[0]);
        char byte = 0;
        EXPECT_EQ(::read(ready[0], &byte, 1), 1);
        EXPECT_EQ(byte, 1) << "the writer could not open the file";
        ::close(ready[0]);
    }
    ~Writer()
    {
        ::close(m_hold[1]);
        ::waitpid(m_child, nullptr, 0);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

private:
    int m_hold[2] = {-1, -1};
    pid_t m_child = -1;
};

class PlanChecks : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanChecks, RefusesWithItsReason)
{
    const PlanCase& c = GetParam();
    TempTree tree;
    const std::string kept =
        tree.make(c.change == PlanCase::KeptInTrash ? ".Trash-1000/files/keep" : "a/keep", c.keptBytes);
    std::string file = tree.path("b/file");
    if (c.change == PlanCase::HardLinkToKept) {
        tree.folder("b");
        ASSERT_EQ(::link(kept.c_str(), file.c_str()), 0);
    } else {
        tree.make("b/file", c.fileBytes);
    }
    ResultSet set = listed({{kept, false, 1, c.change == PlanCase::KeptReference},
                            {file, true, 1, c.change == PlanCase::FileReference}});
    std::optional<Writer> writer;
    if (c.change == PlanCase::OpenForWriting || c.change == PlanCase::MappedWritable)
        writer.emplace(file, c.change == PlanCase::MappedWritable);
    set.method = c.method;
    if (c.change == PlanCase::KeptGone) {
        ASSERT_EQ(::unlink(kept.c_str()), 0);
    }
    if (c.change == PlanCase::KeptRewritten)
        TempTree::writeFile(kept, "other");
    if (c.change == PlanCase::FileRewritten)
        TempTree::writeFile(file, "written after the scan");

    FileOperationPlan plan = makePlan(set, c.kind, {false, true}, {});
    plan.withoutCopies = c.withoutCopies;
    ASSERT_EQ(plan.files.size(), 1u);
    RecordingHost host;
    Trash trash(tree.path("share"));
    const FileOperationReport check = executePlan(plan, host, trash, PlanRun::CheckOnly);
    const QString reason = check.failed.empty() ? QString() : check.failed.front().reason;
    if (*c.reason == 0)
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
    else
        EXPECT_TRUE(reason.startsWith(QString::fromUtf8(c.reason))) << reason.toStdString();
    EXPECT_EQ(check.done, check.failed.empty() ? 1u : 0u);
    // A dry run touches nothing.
    EXPECT_TRUE(exists(file));

    // Acting refuses the same file for the same reason (the link commands may fail on a file
    // system that cannot clone, which is the step's own failure).
    const FileOperationReport act = executePlan(plan, host, trash);
    if (*c.reason != 0) {
        ASSERT_EQ(act.failed.size(), 1u);
        EXPECT_EQ(act.failed.front().reason, reason);
        EXPECT_TRUE(exists(file));
    } else if (c.kind == FileOperationKind::Trash) {
        EXPECT_EQ(act.done, 1u);
        EXPECT_FALSE(exists(file));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanChecks,
    ::testing::Values(
        PlanCase{"EqualCopy", Method::ByteToByte, FileOperationKind::Trash, "same", "same", PlanCase::None,
                 ""},
        PlanCase{"ReferenceFile", Method::ByteToByte, FileOperationKind::Trash, "same", "same",
                 PlanCase::FileReference, "it is in a reference location"},
        PlanCase{"SecondNameOfKeptFile", Method::ByteToByte, FileOperationKind::Trash, "same", "",
                 PlanCase::HardLinkToKept, "the same file as its kept copy"},
        PlanCase{"SecondNameLinked", Method::ByteToByte, FileOperationKind::HardLink, "same", "",
                 PlanCase::HardLinkToKept, "already the same file as its kept copy"},
        PlanCase{"KeptGone", Method::ByteToByte, FileOperationKind::Trash, "same", "same", PlanCase::KeptGone,
                 "its kept copy is gone or changed since the scan"},
        PlanCase{"KeptChanged", Method::ByteToByte, FileOperationKind::Trash, "same", "same",
                 PlanCase::KeptRewritten, "its kept copy is gone or changed since the scan"},
        PlanCase{"CrcCollision", Method::Crc32, FileOperationKind::Trash, "same", "diff", PlanCase::None,
                 "not equal to its kept copy"},
        PlanCase{"CrcEqual", Method::Crc32, FileOperationKind::Trash, "same", "same", PlanCase::None, ""},
        PlanCase{"ByteGroupNoLongerEqual", Method::ByteToByte, FileOperationKind::Trash, "same", "diff",
                 PlanCase::None, "no longer equal to its kept copy"},
        PlanCase{"SameNameLinked", Method::SameName, FileOperationKind::HardLink, "same", "same",
                 PlanCase::None, "not a copy of the kept file"},
        PlanCase{"SameNameDiffers", Method::SameName, FileOperationKind::Trash, "same", "diff",
                 PlanCase::None, "not equal to its kept copy"},
        // Agreed to lose what is not a copy, but not the last file of its group.
        PlanCase{"SameNameAgreed", Method::SameName, FileOperationKind::Trash, "same", "diff", PlanCase::None,
                 "", true},
        PlanCase{"SameNameAgreedKeptGone", Method::SameName, FileOperationKind::DeletePermanently, "same",
                 "diff", PlanCase::KeptGone, "its kept copy is gone or changed since the scan", true},
        PlanCase{"SameNameAgreedKeptChanged", Method::SameName, FileOperationKind::Trash, "same", "diff",
                 PlanCase::KeptRewritten, "its kept copy is gone or changed since the scan", true},
        // ... nor one that changed since the scan, which the dry run says as the act does.
        PlanCase{"SameNameAgreedFileChanged", Method::SameName, FileOperationKind::Trash, "same", "diff",
                 PlanCase::FileRewritten, "changed since the scan", true},
        PlanCase{"KeptInTrashTrashed", Method::ByteToByte, FileOperationKind::Trash, "same", "same",
                 PlanCase::KeptInTrash, "its kept copies are in the Trash"},
        PlanCase{"KeptInTrashDeleted", Method::ByteToByte, FileOperationKind::DeletePermanently, "same",
                 "same", PlanCase::KeptInTrash, "its kept copies are in the Trash"},
        PlanCase{"KeptInTrashLinked", Method::ByteToByte, FileOperationKind::HardLink, "same", "same",
                 PlanCase::KeptInTrash, ""},
        PlanCase{"KeptInReferenceLinked", Method::ByteToByte, FileOperationKind::HardLink, "same", "same",
                 PlanCase::KeptReference, "its kept copies are in a reference location"},
        PlanCase{"KeptInReferenceTrashed", Method::ByteToByte, FileOperationKind::Trash, "same", "same",
                 PlanCase::KeptReference, ""},
        PlanCase{"WriterTrashed", Method::ByteToByte, FileOperationKind::Trash, "same", "same",
                 PlanCase::OpenForWriting, "open for writing by another program"},
        PlanCase{"WriterDeleted", Method::ByteToByte, FileOperationKind::DeletePermanently, "same", "same",
                 PlanCase::OpenForWriting, "open for writing by another program"},
        PlanCase{"WriterMoved", Method::ByteToByte, FileOperationKind::Move, "same", "same",
                 PlanCase::OpenForWriting, "open for writing by another program"},
        PlanCase{"WriterLinked", Method::ByteToByte, FileOperationKind::HardLink, "same", "same",
                 PlanCase::OpenForWriting, "open for writing by another program"},
        PlanCase{"WriterCloned", Method::ByteToByte, FileOperationKind::Clone, "same", "same",
                 PlanCase::OpenForWriting, "open for writing by another program"},
        PlanCase{"MappedWritableTrashed", Method::ByteToByte, FileOperationKind::Trash, "same", "same",
                 PlanCase::MappedWritable, "open for writing by another program"}),
    [](const auto& info) { return std::string(info.param.label); });

// The plan's files come in the list's order; its kept copies are the other live members of their
// groups, never a gone row; and it prints one line a file, kept ones first.
TEST(PlanMaking, KeptCopiesAreTheLiveUnmarkedMembersAndThePlanPrintsItself)
{
    TempTree tree;
    const std::string a = tree.make("a", "x");
    const std::string b = tree.make("b", "x");
    const std::string c = tree.make("c", "x");
    const std::string ref = tree.make("r", "x");
    const ResultSet set = listed({{a, false, 1}, {b, true, 1}, {c, false, 1}, {ref, true, 1, true}});
    const FileOperationPlan plan =
        makePlan(set, FileOperationKind::Trash, {false, true, false, true}, {false, false, true, false},
                 std::vector<std::uint32_t>{3, 2, 1, 0});
    ASSERT_EQ(plan.files.size(), 2u);
    EXPECT_EQ(plan.files[0].path, ref);
    EXPECT_EQ(plan.files[1].path, b);
    ASSERT_EQ(plan.kept.at(1).size(), 1u);
    EXPECT_EQ(plan.kept.at(1).front().path, a);
    EXPECT_EQ(planText(plan, {{1, QStringLiteral("because")}}), "keep   " + a + "\nrefuse " + ref + ": " +
                                                                    referenceRefusal().toStdString() +
                                                                    "\nrefuse " + b + ": because\n");
    EXPECT_EQ(planText(plan), "keep   " + a + "\nrefuse " + ref + ": " + referenceRefusal().toStdString() +
                                  "\ntrash  " + b + "\n");
    EXPECT_TRUE(groupsWithoutKeptCopy(plan).empty());

    // Copy needs no kept copy; a group whose every live member is marked has none.
    EXPECT_TRUE(makePlan(set, FileOperationKind::Copy, {true, true, true, false}, {}).kept.empty());
    const FileOperationPlan whole = makePlan(set, FileOperationKind::DeletePermanently,
                                             {true, true, false, false}, {false, false, true, false});
    EXPECT_EQ(whole.kept.at(1).size(), 1u); // the reference file vouches
    EXPECT_TRUE(whole.kept.at(1).front().reference);
    const FileOperationPlan none =
        makePlan(set, FileOperationKind::DeletePermanently, {true, true, true, true}, {});
    EXPECT_EQ(groupsWithoutKeptCopy(none), (std::set<std::uint32_t>{1}));
}

} // namespace

namespace {

// "Same Name Files": the files of a group share a name, so Delete asks once about those that
// have no byte-equal copy left unmarked, and the link commands refuse them all.
TEST(PlanSameNames, RemovingAsksOnceAndLinkingRefuses)
{
    TempTree tree;
    const std::string a = tree.make("a/song", "tune");
    const std::string b = tree.make("b/song", "another tune");
    const std::string c = tree.make("c/song", "tune");
    const auto show = [&](ResultModel& model) {
        ResultSet set = listed({{a, false, 1}, {b, true, 1}, {c, true, 1}});
        set.method = Method::SameName;
        model.setResults(std::move(set));
    };
    RecordingHost host;
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        ResultModel model;
        show(model);
        RecordingDialogs dialogs;
        dialogs.messageAnswers = {MsgResult::Yes, answer}; // delete for good; then the one question
        FileOperations(dialogs, host).deleteMarked(model, false);
        ASSERT_EQ(dialogs.records.size(), 2u);
        EXPECT_TRUE(
            dialogs.records[1].message.text.startsWith("1 marked file has no byte-equal copy left unmarked: "
                                                       "the files of \"Same Name Files\" share a name"))
            << dialogs.records[1].message.text.toStdString();
        EXPECT_EQ(dialogs.records[1].message.defaultButton, MsgResult::No);
        EXPECT_EQ(exists(b), answer == MsgResult::No);
        EXPECT_EQ(exists(c), answer == MsgResult::No);
        EXPECT_TRUE(exists(a));
        EXPECT_EQ(model.results().rows[1].marked, answer == MsgResult::No);
    }

    const std::string d = tree.make("b/song", "another tune");
    const std::string e = tree.make("c/song", "tune");
    ResultModel model;
    show(model);
    RecordingDialogs dialogs;
    dialogs.messageAnswers = {MsgResult::Yes};
    FileOperations ops(dialogs, host);
    ops.replaceMarked(model, LinkKind::HardLink);
    ASSERT_EQ(ops.lastReport().failed.size(), 2u);
    for (const FailedStep& step : ops.lastReport().failed)
        EXPECT_EQ(step.reason, notACopyRefusal()) << step.path;
    EXPECT_EQ(readAll(d), "another tune");
    EXPECT_NE(statOf(e).st_ino, statOf(a).st_ino);
}

} // namespace

namespace {

// After a copy was deleted behind the list's back, the rules keep a copy that is still there:
// "The newest file" no longer keeps the deleted one and marks both live copies.
TEST(PlanMarking, RulesKeepALiveRow)
{
    TempTree tree;
    const std::string newest = tree.make("a/newest", "x");
    const std::string mid = tree.make("b/mid", "x");
    const std::string old = tree.make("c/old", "x");
    const std::string lone = tree.make("d/lone", "y");
    const std::string gone = tree.make("e/gone", "y");
    setMtime(newest, 3000);
    setMtime(mid, 2000);
    setMtime(old, 1000);
    ResultModel model;
    model.setResults(
        listed({{newest, false, 1}, {mid, false, 1}, {old, false, 1}, {lone, false, 2}, {gone, false, 2}}));
    ASSERT_EQ(::unlink(newest.c_str()), 0);
    ASSERT_EQ(::unlink(gone.c_str()), 0);
    const auto markedNames = [&] {
        std::string names;
        for (const ResultRow& row : model.results().rows)
            if (row.marked)
                names += row.name + ' ';
        return names;
    };
    MMarkByRule_Click(model, {KeepRule::Newest, {}});
    EXPECT_EQ(markedNames(), "old ");
    MMarkAllDuplicates_Click(model);
    EXPECT_EQ(markedNames(), "old ");
}

} // namespace

namespace {

// The next command that makes its temporary files in a folder removes what a killed one left
// there, and names it in the report.
TEST(PlanPartFiles, ACommandRemovesThePartFileAKilledCopyLeftAndNamesIt)
{
    TempTree tree;
    const std::string big = tree.make("big.bin");
    makeLargeFile(big, 64 << 20);
    const std::string destination = tree.folder("dst");
    const std::string left = partLeftByKilledCopy(big, destination);
    if (left.empty())
        GTEST_SKIP() << "the copy always ended before it could be killed";
    const std::string kept = tree.make("a/keep", "same");
    const std::string file = tree.make("b/file", "same");
    FileOperationPlan plan =
        makePlan(listed({{kept, false, 1}, {file, true, 1}}), FileOperationKind::Copy, {false, true}, {});
    plan.destination = destination;
    RecordingHost host;
    Trash trash(tree.path("share"));
    const FileOperationReport report = executePlan(plan, host, trash);
    EXPECT_EQ(report.done, 1u);
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings.front().path, left);
    EXPECT_EQ(report.warnings.front().reason.toStdString(), "left by an interrupted file command; removed");
    EXPECT_EQ(namesIn(destination), std::set<std::string>{"file"});
    EXPECT_TRUE(reportText(plan, report).contains(QString::fromStdString(namePart(left))));
}

} // namespace

namespace {

// Similar pictures are not copies: Delete asks whether to remove those that have no byte-equal
// copy left unmarked. A group that would lose every picture (all marked, or the others gone
// since) is asked about as such, as it is for copies, and No to that keeps it.
TEST(PlanSimilarPictures, AGroupLosingEveryPictureIsAskedAboutAsSuch)
{
    struct Case {
        const char* label;
        bool referenceMarked; // else the reference went before (a gone row)
        std::vector<MsgResult> answers;
        bool pictureGoes;
    };
    const Case cases[] = {
        {"EveryMarkedNo", true, {MsgResult::Yes, MsgResult::No}, false},
        {"ReferenceGoneNo", false, {MsgResult::Yes, MsgResult::No}, false},
        {"ReferenceGoneYesYes", false, {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes}, true},
    };
    RecordingHost host;
    for (const Case& c : cases) {
        TempTree tree;
        const std::string reference = tree.make("a/photo.png", "large picture");
        const std::string small = tree.make("b/photo.jpg", "small picture");
        ResultSet set = listed({{reference, c.referenceMarked, 1}, {small, true, 1}});
        set.similarPictures = true;
        ResultModel model;
        model.setResults(std::move(set));
        if (!c.referenceMarked) {
            ASSERT_EQ(::unlink(reference.c_str()), 0);
            model.setGone({0});
        }
        RecordingDialogs dialogs;
        dialogs.messageAnswers.assign(c.answers.begin(), c.answers.end());
        FileOperations(dialogs, host).deleteMarked(model, false);
        ASSERT_GE(dialogs.records.size(), 2u) << c.label;
        EXPECT_TRUE(
            dialogs.records[1].message.text.contains(QStringLiteral("no copy of that group would be left")))
            << c.label << ": " << dialogs.records[1].message.text.toStdString();
        EXPECT_EQ(!exists(small), c.pictureGoes) << c.label;
    }
}

} // namespace

namespace {

// The "not a copy" question counts the marked pictures its Yes would let go without a byte-equal
// copy: not one that has such a copy but is refused for itself (changed since the search), which
// goes neither way; when no other is left, it is not asked at all.
TEST(PlanSimilarPictures, TheNotACopyQuestionCountsWhatItsYesLetsGo)
{
    struct Case {
        const char* label;
        bool otherPicture;    // a second group whose marked picture only looks like its kept one
        const char* question; // the start of the question; "" when none is asked
    };
    const Case cases[] = {
        {"OnlyAChangedCopy", false, ""},
        {"AndALookAlike", true, "1 marked picture has no byte-equal copy left unmarked"},
    };
    RecordingHost host;
    for (const Case& c : cases) {
        TempTree tree;
        const std::string reference = tree.make("a/photo.png", "picture");
        const std::string copy = tree.make("b/photo.png", "picture");
        std::vector<Listed> rows{{reference, false, 1}, {copy, true, 1}};
        if (c.otherPicture) {
            rows.push_back({tree.make("a/view.png", "large view"), false, 2});
            rows.push_back({tree.make("b/view.jpg", "small view"), true, 2});
        }
        ResultSet set = listed(rows);
        set.similarPictures = true;
        ResultModel model;
        model.setResults(std::move(set));
        TempTree::writeFile(copy, "picture, edited");
        RecordingDialogs dialogs;
        dialogs.messageAnswers = {MsgResult::Yes, MsgResult::No};
        FileOperations(dialogs, host).deleteMarked(model, false);
        QStringList asked;
        for (const RecordingDialogs::Record& record : dialogs.records)
            if (record.message.text.contains(QStringLiteral("no byte-equal copy")))
                asked << record.message.text;
        if (*c.question == 0) {
            EXPECT_TRUE(asked.isEmpty()) << c.label << ": " << asked.join('\n').toStdString();
        } else {
            ASSERT_EQ(asked.size(), 1) << c.label;
            EXPECT_TRUE(asked.front().startsWith(QString::fromUtf8(c.question)))
                << c.label << ": " << asked.front().toStdString();
        }
        EXPECT_EQ(readAll(copy), "picture, edited") << c.label;
    }
}

} // namespace
