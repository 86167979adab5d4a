// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replace with Hard Link and Replace with Clone over real files: the kept-copy check before each
// step, the report, cancel, and the rows brought up to date so that later commands still work.
#include "results/fileoperations.h"
#include "results/marking.h"
#include "results/resultmodel.h"

#include "listedfiles.h"
#include "tests/platform/scratchfilesystem.h"
#include "tests/platform/test_fileops_helpers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/scanhost/recordinghost.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <map>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using namespace twh;
using namespace twh::testing;

namespace {

// Returns once the clock that file times come from has moved on, so that a link made afterwards
// moves the kept file's change time visibly (file times can stay alike for some milliseconds).
void waitForTheFileClock()
{
    struct timespec start {
    }, now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &start);
    do
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    while (now.tv_sec == start.tv_sec && now.tv_nsec == start.tv_nsec);
}

bool clonesIn(const std::string& folder)
{
    const std::string a = folder + ".probe-a", b = folder + ".probe-b";
    TempTree::writeFile(a, "probe");
    const int from = ::open(a.c_str(), O_RDONLY);
    const int to = ::open(b.c_str(), O_WRONLY | O_CREAT, 0600);
    const bool works = from >= 0 && to >= 0 && ::ioctl(to, FICLONE, from) == 0;
    ::close(from);
    ::close(to);
    ::unlink(a.c_str());
    ::unlink(b.c_str());
    return works;
}

class LinkCommands : public ::testing::Test {
protected:
    void show(const std::vector<Listed>& files) { model.setResults(listed(files)); }
    // Runs the command with Yes to its question.
    void replace(LinkKind kind)
    {
        dialogs.records.clear();
        dialogs.messageAnswers.push_back(MsgResult::Yes);
        ops.replaceMarked(model, kind);
    }
    QString reportMessage() const
    {
        // The question comes first; a second message is the report.
        return dialogs.records.size() >= 2 ? dialogs.records.back().message.text : QString();
    }
    void mark(int position) { model.setMark(position, true); }

    TempTree tree;
    RecordingDialogs dialogs;
    RecordingHost host;
    ResultModel model;
    FileOperations ops{dialogs, host};
};

// Two marked files linked to one kept file in one run, then a third in a second run: the kept
// file's change time moved with the first link, and neither the rest of the run nor the next
// command may take that for a change.
TEST_F(LinkCommands, HardLinksShareTheKeptFileAndTheRowsFollow)
{
    const std::string kept = tree.make("kept.txt", "group bytes");
    const std::string a = tree.make("a.txt", "group bytes");
    const std::string b = tree.make("b.txt", "group bytes");
    const std::string c = tree.make("c.txt", "group bytes");
    // The marked files are older than the kept one: their shown date must change with them.
    const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, a.c_str(), old, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, b.c_str(), old, 0), 0);
    show({{kept, false, 1}, {a, true, 1}, {b, true, 1}, {c, false, 1}});
    waitForTheFileClock();

    dialogs.messageAnswers.push_back(MsgResult::No);
    ops.replaceMarked(model, LinkKind::HardLink);
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].message.defaultButton, MsgResult::No);
    EXPECT_TRUE(dialogs.records[0].message.text.startsWith(QStringLiteral(
        "Are you sure you want to replace these 2 files with hard links to their kept copies?")));
    EXPECT_NE(statOf(a).st_ino, statOf(kept).st_ino);

    replace(LinkKind::HardLink);
    EXPECT_EQ(ops.lastReport().done, 2u);
    EXPECT_TRUE(ops.lastReport().failed.empty());
    EXPECT_EQ(reportMessage(), QString()); // nothing to report: only the question was shown
    for (const std::string& path : {a, b}) {
        EXPECT_EQ(statOf(path).st_ino, statOf(kept).st_ino) << path;
        EXPECT_EQ(readAll(path), "group bytes");
    }
    EXPECT_TRUE(namesIn(tree.path("")) == (std::set<std::string>{"a.txt", "b.txt", "c.txt", "kept.txt"}));
    EXPECT_FALSE(model.isMarked(1));
    EXPECT_FALSE(model.isMarked(2));
    for (int position = 0; position < 3; ++position) {
        EXPECT_TRUE(model.hardLinks().linked(model.rowIndexAt(position))) << position;
        EXPECT_EQ(model.rowAt(position).stamp, stampOf(kept)) << position;
        // The shown date is the file's as it is now, the kept file's.
        EXPECT_EQ(model.rowAt(position).mtime, static_cast<std::int64_t>(statOf(kept).st_mtim.tv_sec))
            << position;
    }
    EXPECT_TRUE(model.data(model.index(1, ColName), Qt::ToolTipRole)
                    .toString()
                    .contains(QString::fromStdString(kept)));
    // Deleting a name of the kept file frees nothing while the kept name stays.
    mark(1);
    EXPECT_EQ(markedTotalsText(model),
              QStringLiteral("Total Files Marked 1 Size 11 Bytes (frees 0 Bytes, hard links counted once)"));
    model.setMark(1, false);

    mark(3);
    replace(LinkKind::HardLink);
    EXPECT_EQ(ops.lastReport().done, 1u) << reportMessage().toStdString();
    EXPECT_EQ(statOf(c).st_ino, statOf(kept).st_ino);
}

// Each case changes a group after the scan, or marks it so that nothing may be linked; the
// marked file must then stay the file it was and be named with the reason.
struct RefusalCase {
    const char* name;
    std::function<void(const std::string& kept, const std::string& marked)> change;
    bool keptMarked;
    const char* reason;
};

class Refusal : public LinkCommands, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, LeavesTheMarkedFileAndSaysWhy)
{
    const RefusalCase& rc = GetParam();
    const std::string kept = tree.make("kept.txt", "same bytes");
    const std::string marked =
        tree.make("marked.txt", rc.name == std::string("BytesDiffer") ? "same bytez" : "same bytes");
    if (rc.name == std::string("AlreadyHardLinked")) {
        ::unlink(marked.c_str());
        ASSERT_EQ(::link(kept.c_str(), marked.c_str()), 0);
    }
    show({{kept, rc.keptMarked, 1}, {marked, true, 1}});
    rc.change(kept, marked);
    const ino_t inode = statOf(marked).st_ino;
    for (const LinkKind kind : {LinkKind::HardLink, LinkKind::Clone}) {
        SCOPED_TRACE(kind == LinkKind::HardLink ? "hard link" : "clone");
        replace(kind);
        EXPECT_EQ(statOf(marked).st_ino, inode);
        EXPECT_EQ(ops.lastReport().done, 0u);
        ASSERT_EQ(ops.lastReport().failed.size(), rc.keptMarked ? 2u : 1u);
        EXPECT_TRUE(ops.lastReport().failed.back().reason.startsWith(QString::fromUtf8(rc.reason)))
            << ops.lastReport().failed.back().reason.toStdString();
        EXPECT_TRUE(reportMessage().contains(QString::fromStdString(marked) + QStringLiteral(": ") +
                                             QString::fromUtf8(rc.reason)));
        EXPECT_TRUE(model.isMarked(1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refusal,
    ::testing::Values(RefusalCase{"KeptEditedSameSizeAndTime",
                                  [](const std::string& kept, const std::string&) {
                                      rewriteKeepingMtime(kept, "other byte", stampOf(kept));
                                  },
                                  false, "its kept copy is gone or changed since the scan"},
                      RefusalCase{"MarkedEditedSameSizeAndTime",
                                  [](const std::string&, const std::string& marked) {
                                      rewriteKeepingMtime(marked, "other byte", stampOf(marked));
                                  },
                                  false, "changed since the scan"},
                      RefusalCase{"KeptDeleted",
                                  [](const std::string& kept, const std::string&) { ::unlink(kept.c_str()); },
                                  false, "its kept copy is gone or changed since the scan"},
                      RefusalCase{"BytesDiffer", [](const std::string&, const std::string&) {}, false,
                                  "no longer equal to its kept copy"},
                      RefusalCase{"WholeGroupMarked", [](const std::string&, const std::string&) {}, true,
                                  "no kept copy to link to"},
                      RefusalCase{"AlreadyHardLinked", [](const std::string&, const std::string&) {}, false,
                                  "already the same file as its kept copy; nothing to do"}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the temporary folder cannot clone (ext4, tmpfs), every clone is refused alike; the
// report says so once, with the count of the others.
TEST_F(LinkCommands, CloneRefusedOnceWhereTheFileSystemCannotClone)
{
    if (clonesIn(tree.path("")))
        GTEST_SKIP() << "the temporary folder's file system clones; the btrfs test covers it";
    std::vector<Listed> rows;
    for (std::uint32_t g = 1; g <= 3; ++g) {
        const std::string bytes = "group " + std::to_string(g);
        rows.push_back({tree.make("k" + std::to_string(g), bytes), false, g});
        rows.push_back({tree.make("m" + std::to_string(g), bytes), true, g});
    }
    show(rows);
    replace(LinkKind::Clone);
    EXPECT_EQ(ops.lastReport().done, 0u);
    EXPECT_EQ(ops.lastReport().failed.size(), 3u);
    EXPECT_EQ(
        reportMessage(),
        QStringLiteral("3 of 3 files could not be replaced with clones:\n") +
            QString::fromStdString(rows[1].path) +
            QStringLiteral(": its file system does not support clones (the same for the other 2 files)"));
    EXPECT_TRUE(model.isMarked(1));
}

TEST_F(LinkCommands, ProgressAndCancelBetweenFiles)
{
    std::vector<Listed> rows;
    for (std::uint32_t g = 1; g <= 3; ++g) {
        const std::string bytes = "group " + std::to_string(g);
        rows.push_back({tree.make("k" + std::to_string(g), bytes), false, g});
        rows.push_back({tree.make("m" + std::to_string(g), bytes), true, g});
    }
    show(rows);
    host.requestCancel(); // left over from a cancelled scan: must not stop this command
    host.cancelAtText = QStringLiteral("Linking 2 of 3");
    replace(LinkKind::HardLink);
    EXPECT_EQ(statOf(rows[1].path).st_ino, statOf(rows[0].path).st_ino);
    EXPECT_NE(statOf(rows[3].path).st_ino, statOf(rows[2].path).st_ino);
    EXPECT_TRUE(host.statusTexts.contains(QStringLiteral("Linking 1 of 3: m1")));
    EXPECT_TRUE(host.statusTexts.last().isEmpty());
    EXPECT_EQ(ops.lastReport().done, 1u);
    EXPECT_EQ(ops.lastReport().notStarted, 2u);
    EXPECT_EQ(reportMessage(), QStringLiteral("Cancelled: 2 files were not replaced with hard links."));
    EXPECT_FALSE(model.isMarked(1));
    EXPECT_TRUE(model.isMarked(3));
}

// On a file system that clones, the marked file becomes a new file with the kept file's bytes
// and its own permissions and times; the row takes the clone's stamp, so a second command works.
TEST_F(LinkCommands, CloneReallyReplacesTheFileOnBtrfs)
{
    ScratchFileSystem& fs = ScratchFileSystem::shared("btrfs");
    if (!fs.ready())
        GTEST_SKIP() << "no btrfs to test on: " << fs.whyNot();
    const std::string folder = fs.freshFolder();
    const std::string bytes(200000, 'x');
    const std::string kept = folder + "kept.bin", a = folder + "a.bin", b = folder + "b.bin";
    for (const std::string& path : {kept, a, b})
        TempTree::writeFile(path, bytes);
    ::chmod(a.c_str(), 0640);
    setMtime(a, 1500000000);
    show({{kept, false, 1}, {a, true, 1}, {b, false, 1}});
    const struct stat before = statOf(a);

    replace(LinkKind::Clone);
    EXPECT_EQ(ops.lastReport().done, 1u) << reportMessage().toStdString();
    const struct stat after = statOf(a);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_NE(after.st_ino, statOf(kept).st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(readAll(a), bytes);
    EXPECT_FALSE(model.isMarked(1));
    EXPECT_EQ(model.rowAt(1).stamp, stampOf(a));
    EXPECT_FALSE(model.hardLinks().any());

    mark(2);
    replace(LinkKind::Clone);
    EXPECT_EQ(ops.lastReport().done, 1u) << reportMessage().toStdString();
    EXPECT_EQ(readAll(b), bytes);
}

} // namespace
