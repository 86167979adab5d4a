// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/fileoperations.h"
#include "results/marking.h"
#include "results/resultmodel.h"
#include "results/toolbardispatch.h"

#include "listedfiles.h"
#include "platform/settingsbackendmemory.h"
#include "tests/platform/test_fileops_helpers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/recordingsettingsbackend.h"
#include "tests/support/scanhost/recordinghost.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

using namespace twh;
using namespace twh::testing;

namespace {

// Every row as "full path|x" (marked) or "full path|." (unmarked), to see that a command left the list as it
// was.
std::vector<std::string> rowsOf(const ResultModel& model)
{
    std::vector<std::string> rows;
    for (int i = 0; i < model.rowCount(); ++i)
        rows.push_back(model.results().fullPath(model.rowAt(i)) + (model.rowAt(i).marked ? "|x" : "|."));
    return rows;
}

class FileCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Trash lives in this test's own data folder, in a sub-folder that does not exist
        // yet: the first trashing must create it.
        const char* base = std::getenv("XDG_DATA_HOME");
        ASSERT_TRUE(base && base[0] == '/');
        dataRoot = std::make_unique<TempTree>(QString::fromLocal8Bit(base) + QStringLiteral("/run-XXXXXX"));
        ASSERT_TRUE(dataRoot->valid());
        dataHome = dataRoot->path("share");
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        ops = std::make_unique<FileOperations>(dialogs, host);
        ::setenv("XDG_DATA_HOME", base, 1);
    }

    void show(const std::vector<Listed>& files) { model.setResults(listed(files)); }
    std::string trashFiles() const { return dataHome + "/Trash/files/"; }
    const RecordingDialogs::Record& lastMessage() const
    {
        for (auto it = dialogs.records.rbegin(); it != dialogs.records.rend(); ++it)
            if (it->kind == RecordingDialogs::Record::Message)
                return *it;
        static const RecordingDialogs::Record none{};
        return none;
    }

    TempTree tree;
    std::unique_ptr<TempTree> dataRoot;
    std::string dataHome;
    RecordingDialogs dialogs;
    RecordingHost host;
    ResultModel model;
    std::unique_ptr<FileOperations> ops;
};

struct NoMarksCase {
    const char* command;
    const char* text;
    const char* title;
};

class NoMarks : public FileCommands, public ::testing::WithParamInterface<NoMarksCase> {};

TEST_P(NoMarks, SaysSoAndAsksNothingElse)
{
    show({{tree.make("a.txt"), false}, {tree.make("b.txt"), false}});
    const std::string command = GetParam().command;
    if (command == "copy")
        ops->copyMarked(model);
    else if (command == "move")
        ops->moveMarked(model);
    else
        ops->deleteMarked(model, command == "recycle");
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].kind, RecordingDialogs::Record::Message);
    EXPECT_EQ(dialogs.records[0].message.text.toStdString(), GetParam().text);
    EXPECT_EQ(dialogs.records[0].title.toStdString(), GetParam().title);
    EXPECT_EQ(dialogs.records[0].message.buttons, MsgButtons::Ok);
    EXPECT_EQ(namesIn(tree.root()), (std::set<std::string>{"a.txt", "b.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NoMarks,
    ::testing::Values(NoMarksCase{"copy", "Please mark files before copying!", "Copying..."},
                      NoMarksCase{"move", "Please mark files before moving!", "Moving..."},
                      NoMarksCase{"recycle", "Please mark files before deleting!", "Deleting..."},
                      NoMarksCase{"permanent", "Please mark files before deleting!", "Deleting..."}));

TEST_F(FileCommands, CancelledChooserEndsCopyAndMoveSilently)
{
    show({{tree.make("a.txt"), true}});
    ops->copyMarked(model);
    ops->moveMarked(model);
    ASSERT_EQ(dialogs.records.size(), 2u);
    EXPECT_EQ(dialogs.records[0].kind, RecordingDialogs::Record::Folder);
    EXPECT_EQ(dialogs.records[0].title, QStringLiteral("Copy selected files to"));
    EXPECT_EQ(dialogs.records[1].title, QStringLiteral("Move selected files to"));
    EXPECT_EQ(namesIn(tree.root()), std::set<std::string>{"a.txt"});
}

// Two marked files into a folder that already holds one of the names: that copy gets a new name,
// nothing is replaced, the unmarked file stays home and the list is as it was.
TEST_F(FileCommands, CopyRenamesOnCollisionAndLeavesTheListAlone)
{
    const std::string dst = tree.folder("dst");
    tree.make("dst/a.txt", "already there");
    show({{tree.make("one/a.txt", "a"), true},
          {tree.make("one/b.txt", "b"), true},
          {tree.make("one/c.txt"), false}});
    const auto before = rowsOf(model);
    dialogs.pathAnswers.push_back(QString::fromStdString(dst));
    ops->copyMarked(model);

    EXPECT_EQ(namesIn(dst), (std::set<std::string>{"a.txt", "a (2).txt", "b.txt"}));
    EXPECT_EQ(readAll(dst + "a.txt"), "already there");
    EXPECT_EQ(readAll(dst + "a (2).txt"), "a");
    EXPECT_EQ(rowsOf(model), before);
    EXPECT_EQ(ops->lastReport().done, 2u);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
}

// The plan follows the list's display order; failures stop nothing and come in one message with
// path and reason: a file changed since the scan, a file that is gone, and a FIFO.
TEST_F(FileCommands, MoveReportsEveryFailureAndMovesTheRest)
{
    const std::string dst = tree.folder("dst");
    const std::string first = tree.make("src/first.txt", "1");
    const std::string changed = tree.make("src/changed.txt", "old");
    const std::string gone = tree.make("src/gone.txt");
    const std::string fifo = tree.path("src/pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string last = tree.make("src/last.txt", "2");
    show({{first, true}, {changed, true}, {gone, true}, {fifo, true}, {last, true}});
    tree.make("src/changed.txt", "new and longer");
    ::unlink(gone.c_str());

    dialogs.pathAnswers.push_back(QString::fromStdString(dst));
    dialogs.messageAnswers.push_back(MsgResult::Yes); // every group is marked whole
    ops->moveMarked(model);

    EXPECT_EQ(namesIn(dst), (std::set<std::string>{"first.txt", "last.txt"}));
    EXPECT_EQ(readAll(changed), "new and longer");
    EXPECT_TRUE(exists(fifo));
    // The rows keep their places and paths; those whose file left its path are gone.
    EXPECT_EQ(rowsOf(model), (std::vector<std::string>{first + "|.", changed + "|x", gone + "|.", fifo + "|x",
                                                       last + "|."}));
    EXPECT_EQ(std::vector<bool>(
                  {model.isGone(0), model.isGone(1), model.isGone(2), model.isGone(3), model.isGone(4)}),
              std::vector<bool>({true, false, true, false, true}));

    const FileOperationReport& report = ops->lastReport();
    EXPECT_EQ(report.done, 2u);
    ASSERT_EQ(report.failed.size(), 3u);
    EXPECT_EQ(report.failed[0].path, changed);
    EXPECT_EQ(report.failed[1].path, gone);
    EXPECT_EQ(report.failed[2].path, fifo);
    const QString text = lastMessage().message.text;
    // Titled for what the command did; what was left alone is listed, not called an error.
    EXPECT_EQ(lastMessage().title, QStringLiteral("2 files moved, 3 refused"));
    EXPECT_EQ(lastMessage().message.icon, MsgIcon::Information);
    EXPECT_TRUE(text.startsWith(QStringLiteral("3 of 5 files refused, left as they were:")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(changed) + QStringLiteral(": changed since the scan")));
    EXPECT_TRUE(text.contains(QString::fromStdString(gone) + QStringLiteral(": No such file or directory")));
    EXPECT_TRUE(text.contains(QString::fromStdString(fifo) + QStringLiteral(": not a regular file")));
}

TEST_F(FileCommands, MoveToAFolderThatIsNotThereSaysSoOnce)
{
    show({{tree.make("a.txt"), true}, {tree.make("b.txt"), true}});
    dialogs.pathAnswers.push_back(QString::fromStdString(tree.path("missing")));
    ops->moveMarked(model);
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("No such file or directory")));
    EXPECT_EQ(namesIn(tree.root()), (std::set<std::string>{"a.txt", "b.txt"}));
}

// With the switch on, the files go to the Trash after a question whose default is Yes.
TEST_F(FileCommands, DeleteWithRecycleSwitchOnAsksThenGoesToTheTrash)
{
    const std::string name = "50% off \xff.txt";
    const std::string file = tree.make(name, "trash me");
    const std::string kept = tree.make("kept.txt", "trash me");
    show({{file, true, 1}, {kept, false, 1}});

    dialogs.messageAnswers = {MsgResult::No};
    ops->deleteMarked(model, true);
    EXPECT_TRUE(exists(file));

    ops->deleteMarked(model, true); // no answer scripted: the default button
    ASSERT_EQ(dialogs.records.size(), 2u);
    EXPECT_EQ(dialogs.records[1].message.defaultButton, MsgResult::Yes);
    EXPECT_EQ(dialogs.records[1].message.title, QStringLiteral("Confirm"));
    EXPECT_TRUE(dialogs.records[1].message.text.startsWith(
        QStringLiteral("Are you sure you want to move this file to the Trash?")));
    EXPECT_FALSE(exists(file));
    EXPECT_TRUE(exists(kept));
    EXPECT_EQ(readAll(trashFiles() + name), "trash me");
    const std::string info = readAll(dataHome + "/Trash/info/" + name + ".trashinfo");
    EXPECT_NE(info.find("Path=" + Trash::encodePath(file) + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("%25%20off%20%FF.txt"), std::string::npos);
    EXPECT_EQ(rowsOf(model), (std::vector<std::string>{file + "|.", kept + "|."}));
    EXPECT_TRUE(model.isGone(0));
    EXPECT_FALSE(model.isGone(1));
}

// With the switch off, the files go for good, but only after a Yes to a question that names
// them; No is the default and leaves everything.
TEST_F(FileCommands, PermanentDeleteAsksFirst)
{
    const std::vector<std::string> files = {tree.make("a.txt"), tree.make("sub/b.txt"), tree.make("c.txt")};
    const std::string kept = tree.make("kept.txt");
    show({{files[0], true, 1}, {files[1], true, 1}, {files[2], true, 1}, {kept, false, 1}});

    ops->deleteMarked(model, false); // no answer scripted: the default button
    ASSERT_EQ(dialogs.records.size(), 1u);
    const MessageRequest& asked = dialogs.records[0].message;
    EXPECT_EQ(asked.title, QStringLiteral("Confirm"));
    EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
    EXPECT_EQ(asked.defaultButton, MsgResult::No);
    EXPECT_TRUE(
        asked.text.startsWith(QStringLiteral("Are you sure you want to delete these 3 files for good?")));
    for (const std::string& file : files) {
        EXPECT_TRUE(asked.text.contains(QString::fromStdString(file)));
        EXPECT_TRUE(exists(file));
    }

    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ops->deleteMarked(model, false);
    for (const std::string& file : files)
        EXPECT_FALSE(exists(file));
    EXPECT_EQ(dialogs.records.size(), 2u); // nothing failed, nothing more to say
    EXPECT_FALSE(exists(trashFiles()));
    EXPECT_TRUE(exists(kept));
}

// A link in the list (a file replaced by a link after the scan) is never deleted, nor is what
// it points to; neither is a file whose size or time changed.
TEST_F(FileCommands, DeleteNeverTouchesLinksOrChangedFiles)
{
    for (const bool recycle : {true, false}) {
        SCOPED_TRACE(recycle ? "to the Trash" : "permanently");
        TempTree files;
        const std::string target = files.make("target.txt", "precious");
        const std::string link = files.path("link.txt");
        const std::string changed = files.make("changed.txt", "precious");
        setMtime(changed, 1500000000);
        const std::string plain = files.make("plain.txt", "precious");
        show({{target, false, 1}, {changed, true, 1}, {plain, true, 1}});
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        ResultSet set = model.results();
        ResultRow linkRow = set.rows[0];
        linkRow.name = "link.txt";
        linkRow.marked = true;
        set.rows.insert(set.rows.begin(), linkRow);
        model.setResults(set);
        setMtime(changed, 1500000001);

        dialogs.messageAnswers.push_back(MsgResult::Yes);
        ops->deleteMarked(model, recycle);
        EXPECT_TRUE(exists(link));
        EXPECT_EQ(readAll(target), "precious");
        EXPECT_EQ(readAll(changed), "precious");
        EXPECT_FALSE(exists(plain));
        ASSERT_EQ(ops->lastReport().failed.size(), 2u);
        EXPECT_EQ(ops->lastReport().failed[0].path, link);
        EXPECT_EQ(ops->lastReport().failed[1].path, changed);
        EXPECT_TRUE(lastMessage().message.text.startsWith(
            QStringLiteral("2 of 3 files refused, left as they were:")));
        EXPECT_EQ(lastMessage().title, recycle ? QStringLiteral("1 file moved to the Trash, 2 refused")
                                               : QStringLiteral("1 file deleted, 2 refused"));
    }
}

// A file of a reference location is never changed, even when a list holds it marked (the model
// never marks one): the removing commands refuse it and Rename refuses at once. As an unmarked
// member it still serves as its group's kept copy.
TEST_F(FileCommands, ReferenceFilesAreRefusedAndStillVouch)
{
    for (const bool recycle : {true, false}) {
        SCOPED_TRACE(recycle ? "to the Trash" : "permanently");
        TempTree files;
        const std::string marked = files.make("marked-ref.txt", "group bytes");
        const std::string kept = files.make("kept-ref.txt", "group bytes");
        const std::string plain = files.make("plain.txt", "group bytes");
        show({{marked, false, 1, true}, {kept, false, 1, true}, {plain, true, 1}});
        ResultSet set = model.results();
        set.rows[0].marked = true; // as a list from elsewhere might hold it
        model.setResults(set);

        dialogs.messageAnswers.push_back(MsgResult::Yes);
        ops->deleteMarked(model, recycle);
        EXPECT_EQ(readAll(marked), "group bytes");
        EXPECT_EQ(readAll(kept), "group bytes");
        EXPECT_FALSE(exists(plain));
        EXPECT_EQ(ops->lastReport().done, 1u);
        ASSERT_EQ(ops->lastReport().failed.size(), 1u);
        EXPECT_EQ(ops->lastReport().failed[0].path, marked);
        EXPECT_EQ(ops->lastReport().failed[0].reason, referenceRefusal());
    }

    const std::string ref = tree.make("ref.txt", "bytes");
    show({{ref, false, 1, true}});
    const std::size_t asked = dialogs.records.size();
    EXPECT_FALSE(ops->renameCurrent(model, 0));
    ASSERT_EQ(dialogs.records.size(), asked + 1); // the error only, no input box
    EXPECT_EQ(lastMessage().message.text, "ref.txt cannot be renamed: " + referenceRefusal());
    EXPECT_EQ(readAll(ref), "bytes");
}

// A folder the user may not write to: its file stays and is reported; the file elsewhere is
// deleted. Runs as an unprivileged user (root ignores folder permissions).
TEST_F(FileCommands, PermanentDeleteFromAReadOnlyFolderReportsAndGoesOn)
{
    openToAll(tree.root());
    const std::string locked = tree.folder("locked");
    const std::string inside = tree.make("locked/f.txt", "stays");
    const std::string open = tree.folder("open");
    const std::string free = tree.make("open/g.txt");
    ::chmod(open.c_str(), 0777);
    ::chmod(locked.c_str(), 0555);
    show({{inside, true}, {free, true}});
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes}; // delete for good; lose both groups whole

    const int code = runUnprivileged(locked, [&] {
        ops->deleteMarked(model, false);
        const FileOperationReport& report = ops->lastReport();
        if (report.done != 1 || report.failed.size() != 1 || report.failed[0].path != inside)
            return 1;
        if (!lastMessage().message.text.contains(QStringLiteral(": Permission denied")))
            return 2;
        return 0;
    });
    ::chmod(locked.c_str(), 0755);
    if (code == 77)
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(inside), "stays");
    EXPECT_FALSE(exists(free));
}

// One command meets a file that changed since the scan (the checks refuse it) and a file in a
// folder the user may not write to (the operation fails): the report counts and lists them
// apart, and a failure makes it a warning. Runs as an unprivileged user.
TEST_F(FileCommands, RefusedAndFailedFilesAreToldApart)
{
    struct Case {
        const char* name;
        FileOperationKind kind;
        const char* title;
        const char* failedHeading;
    };
    const Case cases[] = {
        {"Delete", FileOperationKind::DeletePermanently, "1 file deleted, 1 refused, 1 failed",
         "1 of 3 files could not be deleted:"},
        {"Move", FileOperationKind::Move, "1 file moved, 1 refused, 1 failed",
         "1 of 3 files could not be moved:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempTree files;
        openToAll(files.root());
        const std::string open = files.folder("open");
        const std::string locked = files.folder("locked");
        const std::string dst = files.folder("dst");
        const std::string kept = files.make("kept.txt", "same");
        const std::string done = files.make("open/done.txt", "same");
        const std::string changed = files.make("open/changed.txt", "same");
        const std::string inside = files.make("locked/inside.txt", "same");
        for (const std::string& folder : {open, dst})
            ::chmod(folder.c_str(), 0777);
        ::chmod(locked.c_str(), 0555);
        show({{kept, false, 1}, {done, true, 1}, {changed, true, 1}, {inside, true, 1}});
        setMtime(changed, 1500000000);
        if (c.kind == FileOperationKind::Move)
            dialogs.pathAnswers.push_back(QString::fromStdString(dst));
        else
            dialogs.messageAnswers.push_back(MsgResult::Yes); // delete for good

        const int code = runUnprivileged(locked, [&] {
            if (c.kind == FileOperationKind::Move)
                ops->moveMarked(model);
            else
                ops->deleteMarked(model, false);
            const RecordingDialogs::Record& shown = lastMessage();
            const QString expected =
                QStringLiteral("1 of 3 files refused, left as they were:\n") +
                QString::fromStdString(changed) +
                QStringLiteral(": changed since the scan (size, modification or change time differs)\n\n") +
                QString::fromUtf8(c.failedHeading) + QStringLiteral("\n") + QString::fromStdString(inside) +
                QStringLiteral(": Permission denied");
            int failure = 0;
            if (shown.title != QString::fromUtf8(c.title))
                failure = 1;
            else if (!shown.message.text.startsWith(
                         expected)) // a warning may follow: no lease for another's file
                failure = 2;
            else if (shown.message.icon != MsgIcon::Warning)
                failure = 3;
            if (failure != 0)
                std::fprintf(stderr, "%s\n%s\n", qPrintable(shown.title), qPrintable(shown.message.text));
            return failure;
        });
        ::chmod(locked.c_str(), 0755);
        if (code == 77)
            GTEST_SKIP() << "cannot run as an unprivileged user here";
        EXPECT_EQ(code, 0);
        EXPECT_EQ(readAll(inside), "same");
        EXPECT_EQ(readAll(changed), "same");
        EXPECT_FALSE(exists(done));
    }
}

// Refusals alone are no error: the report is information, titled for what was done.
TEST(ReportTitle, CountsRefusalsAndFailuresApart)
{
    struct Case {
        std::size_t done, refused, failed;
        const char* title;
    };
    const Case cases[] = {
        {8, 0, 0, "8 files deleted"},           {8, 1, 0, "8 files deleted, 1 refused"},
        {8, 0, 2, "8 files deleted, 2 failed"}, {8, 1, 1, "8 files deleted, 1 refused, 1 failed"},
        {0, 0, 1, "0 files deleted, 1 failed"},
    };
    FileOperationPlan plan;
    plan.kind = FileOperationKind::DeletePermanently;
    for (const Case& c : cases) {
        FileOperationReport report;
        report.done = c.done;
        for (std::size_t i = 0; i < c.refused; ++i)
            report.failed.push_back({"/x/r", QStringLiteral("changed since the scan")});
        for (std::size_t i = 0; i < c.failed; ++i)
            report.failed.push_back({"/x/f", QStringLiteral("Input/output error"), false, true});
        EXPECT_EQ(reportTitle(plan, report), QString::fromUtf8(c.title));
    }
}

TEST_F(FileCommands, ProgressAndCancelBetweenFiles)
{
    const std::string dst = tree.folder("dst");
    show({{tree.make("a.txt"), true}, {tree.make("b.txt"), true}, {tree.make("c.txt"), true}});
    host.requestCancel(); // left over from a cancelled scan: must not stop this command
    host.cancelAtYield = 2;
    dialogs.pathAnswers.push_back(QString::fromStdString(dst));
    ops->copyMarked(model);

    EXPECT_EQ(namesIn(dst), std::set<std::string>{"a.txt"});
    EXPECT_TRUE(host.statusTexts.contains(QStringLiteral("Copying 1 of 3: a.txt")));
    EXPECT_TRUE(host.statusTexts.contains(QStringLiteral("Copying 2 of 3: b.txt")));
    EXPECT_TRUE(host.statusTexts.last().isEmpty());
    EXPECT_TRUE(ops->lastReport().cancelled);
    EXPECT_EQ(ops->lastReport().notStarted, 2u);
    EXPECT_EQ(lastMessage().message.text, QStringLiteral("Cancelled: 2 files were not copied."));
}

// The kept copy is checked right before a removing command touches a marked file. Each case
// changes the group after the scan; the marked file must then stay and be named with the
// reason, for Delete, Trash and Move alike.
struct KeptCase {
    const char* name;
    // Called after the scan with the kept file and the marked one.
    std::function<void(const std::string& kept, const std::string& marked)> change;
    const char* reason; // the start of the reason; "" when the marked file goes
    const char* detail; // what the reason says of the kept file after its path, if anything
};

class KeptCopy : public FileCommands, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptCopy, IsCheckedBeforeTheMarkedFileIsTouched)
{
    const KeptCase& c = GetParam();
    for (const FileOperationKind kind :
         {FileOperationKind::DeletePermanently, FileOperationKind::Trash, FileOperationKind::Move}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TempTree files;
        const std::string kept = files.make("kept.txt", "same bytes");
        const std::string marked =
            files.make("marked.txt", std::string(c.name) == "BytesDiffer" ? "same bytez" : "same bytes");
        if (std::string(c.name) == "HardLink") {
            ::unlink(kept.c_str());
            ASSERT_EQ(::link(marked.c_str(), kept.c_str()), 0);
        }
        show({{kept, false, 1}, {marked, true, 1}});
        c.change(kept, marked);
        const std::string dst = files.folder("dst");
        dialogs.records.clear();
        if (kind == FileOperationKind::Move) {
            dialogs.pathAnswers.push_back(QString::fromStdString(dst));
            ops->moveMarked(model);
        } else {
            dialogs.messageAnswers.push_back(MsgResult::Yes);
            ops->deleteMarked(model, kind == FileOperationKind::Trash);
        }
        const FileOperationReport& report = ops->lastReport();
        if (std::string(c.reason).empty()) {
            EXPECT_FALSE(exists(marked));
            EXPECT_EQ(report.done, 1u);
            EXPECT_TRUE(model.isGone(1));
            continue;
        }
        EXPECT_EQ(readAll(marked), std::string(c.name) == "BytesDiffer" ? "same bytez" : "same bytes");
        EXPECT_TRUE(namesIn(dst).empty());
        EXPECT_EQ(report.done, 0u);
        ASSERT_EQ(report.failed.size(), 1u);
        EXPECT_EQ(report.failed[0].path, marked);
        EXPECT_TRUE(report.failed[0].reason.startsWith(QString::fromUtf8(c.reason)))
            << report.failed[0].reason.toStdString();
        if (c.detail[0] != '\0') {
            EXPECT_TRUE(report.failed[0].reason.endsWith(QString::fromStdString("(" + kept + c.detail + ")")))
                << report.failed[0].reason.toStdString();
        }
        EXPECT_TRUE(lastMessage().message.text.contains(QString::fromStdString(marked) +
                                                        QStringLiteral(": ") + QString::fromUtf8(c.reason)));
        EXPECT_FALSE(model.isGone(1));
        EXPECT_TRUE(model.isMarked(1));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptCopy,
    ::testing::Values(KeptCase{"Unchanged", [](const std::string&, const std::string&) {}, "", ""},
                      // Rewritten with its size and modification time kept: only the change time tells.
                      KeptCase{"EditedSameSizeAndTime",
                               [](const std::string& kept, const std::string&) {
                                   rewriteKeepingMtime(kept, "other byte", stampOf(kept));
                               },
                               "its kept copy is gone or changed since the scan", ": changed"},
                      KeptCase{"ReplacedByALinkToTheMarkedFile",
                               [](const std::string& kept, const std::string& marked) {
                                   ::unlink(kept.c_str());
                                   ASSERT_EQ(::symlink(marked.c_str(), kept.c_str()), 0);
                               },
                               "its kept copy is gone or changed since the scan", ": not a regular file"},
                      KeptCase{"Deleted",
                               [](const std::string& kept, const std::string&) { ::unlink(kept.c_str()); },
                               "its kept copy is gone or changed since the scan", ": gone"},
                      // One file under two names: removing one frees nothing, and a bind mount would lose it.
                      KeptCase{"HardLink", [](const std::string&, const std::string&) {},
                               "the same file as its kept copy; deleting it frees no space", ""},
                      // Members that share only a checksum: the bytes decide.
                      KeptCase{"BytesDiffer", [](const std::string&, const std::string&) {},
                               "no longer equal to its kept copy", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// One kept file that fails does not refuse the group while another vouches for it; a kept file
// is compared with all the marked files of its group in one pass.
TEST_F(FileCommands, AnotherKeptCopyVouches)
{
    const std::string edited = tree.make("edited.txt", "group bytes");
    const std::string good = tree.make("good.txt", "group bytes");
    const std::string m1 = tree.make("m1.txt", "group bytes");
    const std::string m2 = tree.make("m2.txt", "group bytes");
    show({{edited, false, 1}, {m1, true, 1}, {good, false, 1}, {m2, true, 1}});
    rewriteKeepingMtime(edited, "group bytez", stampOf(edited));
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ops->deleteMarked(model, false);
    EXPECT_EQ(ops->lastReport().done, 2u);
    EXPECT_TRUE(ops->lastReport().failed.empty());
    EXPECT_EQ(namesIn(tree.root()), (std::set<std::string>{"edited.txt", "good.txt"}));
}

// A group whose every member is marked is asked about once, before anything starts: No (the
// default) starts nothing, Yes acts on those files too. Zero-size rows form no groups and
// never ask.
TEST_F(FileCommands, WholeGroupsAreAskedAboutOnce)
{
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        TempTree files;
        const std::string a = files.make("a.txt", "aa"), b = files.make("b.txt", "aa");
        const std::string c = files.make("c.txt", "cc"), d = files.make("d.txt", "cc");
        const std::string e = files.make("e.txt", "ee"), f = files.make("f.txt", "ee");
        show({{a, true, 1}, {b, true, 1}, {c, true, 2}, {d, false, 2}, {e, true, 3}, {f, true, 3}});
        dialogs.records.clear();
        dialogs.messageAnswers = {MsgResult::Yes};
        if (yes)
            dialogs.messageAnswers.push_back(MsgResult::Yes);
        ops->deleteMarked(model, false);

        ASSERT_EQ(dialogs.records.size(), 2u);
        const MessageRequest& asked = dialogs.records[1].message;
        EXPECT_EQ(asked.title, QStringLiteral("Confirm"));
        EXPECT_EQ(asked.buttons, MsgButtons::YesNo);
        EXPECT_EQ(asked.defaultButton, MsgResult::No);
        EXPECT_TRUE(asked.text.startsWith(
            QStringLiteral("Every file of 2 groups is marked: no copy of those groups would be left.")))
            << asked.text.toStdString();
        const std::set<std::string> left =
            yes ? std::set<std::string>{"d.txt"}
                : std::set<std::string>{"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "f.txt"};
        EXPECT_EQ(namesIn(files.root()), left);
    }

    const std::string empty = tree.make("empty.txt", "");
    ResultSet set = listed({{empty, true}});
    set.rows[0].zeroSizeRow = true;
    set.rows[0].group = 0;
    model.setResults(set);
    dialogs.records.clear();
    dialogs.messageAnswers = {MsgResult::Yes};
    ops->deleteMarked(model, false);
    EXPECT_EQ(dialogs.records.size(), 1u);
    EXPECT_FALSE(exists(empty));
}

// The bytes this process has read so far (rchar of /proc/self/io: every read and pread).
std::uint64_t bytesRead()
{
    std::FILE* io = std::fopen("/proc/self/io", "r");
    unsigned long long rchar = 0;
    if (io) {
        if (std::fscanf(io, "rchar: %llu", &rchar) != 1)
            rchar = 0;
        std::fclose(io);
    }
    return rchar;
}

// One kept file vouches for three marked ones in one pass: it is read once, not once per marked
// file, and each marked file once (4 MiB in all, not 6).
TEST(KeptCopyCheck, ReadsTheKeptFileOnceForItsGroup)
{
    TempTree tree;
    const std::string bytes(1 << 20, 'k');
    std::vector<SeenFile> marked;
    for (const char* name : {"m1", "m2", "m3"}) {
        const std::string path = tree.make(name, bytes);
        marked.push_back({path, stampOf(path)});
    }
    const std::string kept = tree.make("kept", bytes);
    const std::uint64_t before = bytesRead();
    const KeptCopyVerdicts verdicts = checkKeptCopies(marked, {{kept, stampOf(kept)}}, [] { return true; });
    const std::uint64_t read = bytesRead() - before;
    if (before == 0)
        GTEST_SKIP() << "/proc/self/io cannot be read here";
    EXPECT_EQ(verdicts.refusals, std::vector<QString>(3));
    EXPECT_GE(read, 4u << 20);
    EXPECT_LT(read, (4u << 20) + (64u << 10));
}

TEST(AllCopiesQuestion, SaysHowManyGroupsForEachCommand)
{
    EXPECT_EQ(
        allCopiesQuestion(FileOperationKind::Trash, 1),
        QStringLiteral(
            "Every file of 1 group is marked: no copy of that group would be left outside the Trash.\n\n"
            "Do you want to go on with these groups too? No does nothing at all."));
    EXPECT_TRUE(allCopiesQuestion(FileOperationKind::Move, 3)
                    .startsWith(QStringLiteral(
                        "Every file of 3 groups is marked: moving them leaves no copy of those groups "
                        "in their folders.")));
}

// After a Delete the rows of removed files stay in their groups, greyed and unmarked; they leave
// the marked totals, no marking command marks them again, and a second Delete does not list
// them as failures.
TEST_F(FileCommands, RemovedRowsShowAsGone)
{
    const std::string kept = tree.make("kept.txt");
    const std::string first = tree.make("first.txt");
    const std::string second = tree.make("second.txt");
    show({{kept, false, 1}, {first, true, 1}, {second, false, 1}});
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ops->deleteMarked(model, false);
    ASSERT_FALSE(exists(first));

    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.isGone(1));
    EXPECT_TRUE(model.data(model.index(1, ColPath), GoneRole).toBool());
    EXPECT_FALSE(model.data(model.index(0, ColPath), GoneRole).toBool());
    EXPECT_EQ(countMarked(model).count, 0);

    MMarkAll_Click(model);
    model.toggleMark(1);
    EXPECT_FALSE(model.isMarked(1));
    EXPECT_EQ(countMarked(model).count, 2);
    model.setMark(0, false); // keep one copy

    dialogs.records.clear();
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ops->deleteMarked(model, false);
    EXPECT_EQ(ops->lastReport().done, 1u);
    EXPECT_TRUE(ops->lastReport().failed.empty());
    EXPECT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(namesIn(tree.root()), std::set<std::string>{"kept.txt"});
}

// Cancel while the kept copies are compared: nothing is touched and the report says so.
TEST_F(FileCommands, CancelDuringTheKeptCopyCheck)
{
    const std::string kept = tree.make("kept.bin", std::string(3 << 20, 'z'));
    const std::string marked = tree.make("marked.bin", std::string(3 << 20, 'z'));
    show({{kept, false, 1}, {marked, true, 1}});
    host.cancelAtYield = 3; // the first yield before the file, then inside the check
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ops->deleteMarked(model, false);
    EXPECT_TRUE(exists(marked));
    EXPECT_TRUE(ops->lastReport().cancelled);
    EXPECT_EQ(ops->lastReport().notStarted, 1u);
    EXPECT_EQ(lastMessage().message.text, QStringLiteral("Cancelled: 1 file was not deleted."));
}

// Rename keeps the row vouching for its file: the rename moves the change time, and a Delete
// after it still finds the file the scan saw.
TEST_F(FileCommands, RenamedRowCanStillBeDeleted)
{
    const std::string kept = tree.make("kept.txt");
    const std::string file = tree.make("x.txt");
    show({{kept, false, 1}, {file, false, 1}});
    dialogs.inputAnswers.push_back(QStringLiteral("y.txt"));
    ASSERT_TRUE(ops->renameCurrent(model, 1));
    model.setMark(1, true);
    dialogs.messageAnswers.push_back(MsgResult::Yes);
    ops->deleteMarked(model, false);
    EXPECT_TRUE(ops->lastReport().failed.empty()) << ops->lastReport().failed[0].reason.toStdString();
    EXPECT_EQ(namesIn(tree.root()), std::set<std::string>{"kept.txt"});
}

TEST(ReportText, ListsAtMostTwentyPaths)
{
    FileOperationPlan plan;
    plan.kind = FileOperationKind::DeletePermanently;
    FileOperationReport report;
    report.done = 5;
    for (int i = 0; i < 25; ++i)
        report.failed.push_back(
            {"/x/f" + std::to_string(i), QStringLiteral("Permission denied"), false, true});
    const QString text = reportText(plan, report);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("25 of 30 files could not be deleted:\n/x/f0: Permission denied\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("/x/f19: Permission denied")));
    EXPECT_FALSE(text.contains(QStringLiteral("/x/f20")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n... and 5 more.")));
    EXPECT_TRUE(reportText(plan, FileOperationReport{}).isEmpty());
}

TEST(PermanentDeleteQuestion, NamesTheSingleFile)
{
    EXPECT_EQ(
        permanentDeleteQuestion({PlannedFile{"/x/a.txt", {}, 0, 0}}),
        QStringLiteral(
            "Are you sure you want to delete this file for good? It does not go to the Trash.\n\n/x/a.txt"));
}

// Rename works on the current row. `answers` are the input box's answers in turn (a null
// QString cancels).
struct RenameCase {
    const char* name;
    std::vector<const char*> existing; // files besides x.txt in the folder
    std::vector<const char*> answers;
    const char* nameAfter; // the row's file name afterwards
    std::vector<const char*> filesAfter;
    int inputs;          // input boxes shown
    const char* message; // the message shown, "" for none
};

class Rename : public FileCommands, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(Rename, AsDescribed)
{
    const RenameCase c = GetParam();
    const std::string file = tree.make("dir/x.txt", "x");
    for (const char* other : c.existing)
        tree.make(std::string("dir/") + other, other);
    show({{tree.make("dir/other.txt"), false}, {file, false}});
    for (const char* answer : c.answers)
        dialogs.inputAnswers.push_back(answer ? QString::fromUtf8(answer) : QString());

    const bool renamed = ops->renameCurrent(model, 1);
    EXPECT_EQ(renamed, std::string(c.nameAfter) != "x.txt");
    EXPECT_EQ(model.rowAt(1).name, c.nameAfter);
    EXPECT_EQ(model.rowAt(1).size, 1u);
    EXPECT_EQ(model.rowAt(0).name, "other.txt");
    std::set<std::string> after(c.filesAfter.begin(), c.filesAfter.end());
    after.insert("other.txt");
    EXPECT_EQ(namesIn(tree.path("dir")), after);
    for (const char* other : c.existing)
        EXPECT_EQ(readAll(tree.path("dir/") + other), other);

    int inputs = 0;
    for (const auto& record : dialogs.records) {
        if (record.kind != RecordingDialogs::Record::Input)
            continue;
        ++inputs;
        EXPECT_EQ(record.title, QStringLiteral("Rename"));
        EXPECT_EQ(record.prompt, QStringLiteral("Please type new name for\nx.txt"));
    }
    EXPECT_EQ(inputs, c.inputs);
    const QStringList messages = dialogs.messageTexts();
    if (std::string(c.message).empty()) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
    } else {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(lastMessage().title, QStringLiteral("Error"));
        EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message))) << messages[0].toStdString();
    }
}

const char* const Forbidden =
    "A file name cannot contain any of the following characters:\n\\ / : * ? \" <> |";

INSTANTIATE_TEST_SUITE_P(
    Answers, Rename,
    ::testing::Values(
        RenameCase{"NewName", {}, {"y.txt"}, "y.txt", {"y.txt"}, 1, ""},
        RenameCase{"KeepsSpaces", {}, {" y .txt "}, " y .txt ", {" y .txt "}, 1, ""},
        RenameCase{"ForbiddenThenCancel", {}, {"a<b.txt", nullptr}, "x.txt", {"x.txt"}, 2, Forbidden},
        RenameCase{"ForbiddenThenGood", {}, {"a/b.txt", "ab.txt"}, "ab.txt", {"ab.txt"}, 2, Forbidden},
        RenameCase{"SameName", {}, {"x.txt"}, "x.txt", {"x.txt"}, 1, ""},
        RenameCase{"OnlySpaces", {}, {"   "}, "x.txt", {"x.txt"}, 1, ""},
        RenameCase{"Cancelled", {}, {nullptr}, "x.txt", {"x.txt"}, 1, ""},
        // Letter case counts: X.TXT is another name, so the file is renamed ...
        RenameCase{"OtherCase", {}, {"X.TXT"}, "X.TXT", {"X.TXT"}, 1, ""},
        // ... and refused like any other taken name when an X.TXT is there.
        RenameCase{"OtherCaseTaken",
                   {"X.TXT"},
                   {"X.TXT"},
                   "x.txt",
                   {"x.txt", "X.TXT"},
                   1,
                   "x.txt cannot be renamed to X.TXT: a file with that name already exists"},
        RenameCase{"Taken",
                   {"y.txt"},
                   {"y.txt"},
                   "x.txt",
                   {"x.txt", "y.txt"},
                   1,
                   "x.txt cannot be renamed to y.txt: a file with that name already exists"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommands, RenameOnAnEmptyListAsksNothing)
{
    EXPECT_FALSE(ops->renameCurrent(model, 0));
    EXPECT_TRUE(dialogs.records.empty());
}

TEST(ToolbarDispatch, EveryButtonReachesItsCommand)
{
    using C = ToolbarCommand;
    const std::vector<std::tuple<int, C, C>> table = {{1, C::Scan, C::Scan},
                                                      {2, C::Cancel, C::Cancel},
                                                      {3, C::Nothing, C::Nothing},
                                                      {4, C::Nothing, C::MarkMenu},
                                                      {5, C::Copy, C::Copy},
                                                      {6, C::Move, C::Move},
                                                      {7, C::Delete, C::Delete},
                                                      {8, C::Rename, C::Rename},
                                                      {9, C::Nothing, C::Nothing},
                                                      {10, C::ExportMenu, C::ExportMenu},
                                                      {11, C::ToggleViewer, C::ToggleViewer},
                                                      {12, C::ToggleRecycle, C::ToggleRecycle},
                                                      {0, C::Nothing, C::Nothing},
                                                      {13, C::Nothing, C::Nothing}};
    for (const auto& [position, emptyList, withRows] : table) {
        EXPECT_EQ(toolbarCommand(position, 0), emptyList) << position;
        EXPECT_EQ(toolbarCommand(position, 3), withRows) << position;
    }
}

struct RecycleCase {
    bool on;
    std::vector<MsgResult> answers;
    bool after;
    bool asked;
};

class RecycleSwitch : public ::testing::TestWithParam<RecycleCase> {};

TEST_P(RecycleSwitch, TogglesConfirmsAndStores)
{
    const RecycleCase c = GetParam();
    RecordingDialogs dialogs;
    dialogs.messageAnswers.assign(c.answers.begin(), c.answers.end());
    SettingsBackendMemory backend;
    SettingsStore settings(backend);
    EXPECT_EQ(toggleRecycleSwitch(c.on, dialogs, settings), c.after);
    EXPECT_EQ(settings.get("Options", "RecycleBin"), c.after ? "12" : "11");
    ASSERT_EQ(dialogs.records.size(), c.asked ? 1u : 0u);
    if (c.asked) {
        const MessageRequest& m = dialogs.records[0].message;
        EXPECT_EQ(m.text, QStringLiteral(
                              "This will delete the files permanently i.e., they are not sent to the recycle "
                              "bin.\nAre you sure to preceed."));
        EXPECT_EQ(m.title, QStringLiteral("Confirm"));
        EXPECT_EQ(m.buttons, MsgButtons::YesNo);
        EXPECT_EQ(m.defaultButton, MsgResult::No);
    }
}

INSTANTIATE_TEST_SUITE_P(States, RecycleSwitch,
                         ::testing::Values(RecycleCase{false, {}, true, false},
                                           RecycleCase{true, {MsgResult::No}, true, true},
                                           RecycleCase{true, {}, true, true},
                                           RecycleCase{true, {MsgResult::Yes}, false, true}));

TEST(RecycleSwitchStore, AFailedWriteIsReported)
{
    RecordingDialogs dialogs;
    RecordingSettingsBackend backend;
    backend.failCommits = true;
    SettingsStore settings(backend);
    EXPECT_TRUE(toggleRecycleSwitch(false, dialogs, settings));
    ASSERT_EQ(dialogs.records.size(), 1u);
    EXPECT_EQ(dialogs.records[0].title, QStringLiteral("Error"));
}

} // namespace
