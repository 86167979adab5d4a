// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built twinhound-cli and checks the bytes it writes and its exit status.
#include "tests/support/clirun.h"
#include "tests/support/temptree.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include <sys/sysmacros.h>

using namespace twh;
using twh::testing::TempTree;

namespace {

using twh::testing::readAll;

using twh::testing::CliRun;
using twh::testing::runCli;

QString q(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

struct UsageCase {
    const char* label;
    std::vector<const char*> args; // "@" stands for an existing folder
};

class CliUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, BadUsageIsOneLineAndExitOne)
{
    TempTree tree;
    QStringList args;
    for (const char* a : GetParam().args)
        args << (std::string(a) == "@" ? q(tree.root()) : QString::fromUtf8(a));
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(run.err.starts_with("twinhound-cli: ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsage,
    ::testing::Values(UsageCase{"NoFolder", {}}, UsageCase{"UnknownOption", {"--bogus", "@"}},
                      UsageCase{"UnknownMethod", {"--method", "md5", "@"}},
                      UsageCase{"MissingValue", {"@", "--exclude"}},
                      UsageCase{"EmptyTypes", {"--types=", "@"}},
                      UsageCase{"NotAFolder", {"/nonexistent/twinhound"}}, UsageCase{"EmptyFolderName", {""}},
                      UsageCase{"ExportWithoutResults", {"--walk-only", "--csv", "x.csv", "@"}},
                      UsageCase{"JsonWithNul", {"--json", "-0", "@"}},
                      UsageCase{"JsonWithSummary", {"--json", "--summary", "@"}},
                      UsageCase{"OmitKeptWithoutKeep", {"--omit-kept", "@"}},
                      UsageCase{"KeepWithoutOutput", {"--keep", "newest", "@"}},
                      UsageCase{"UnknownRule", {"--keep", "largest", "--omit-kept", "@"}},
                      UsageCase{"KeepOnZeroSize", {"--method=zero", "--keep=first", "--omit-kept", "@"}},
                      UsageCase{"BadSize", {"--min-size", "1.5MX", "@"}},
                      UsageCase{"SizeOverflow", {"--max-size", "99999999999T", "@"}},
                      UsageCase{"KeepInsideMissingFolder",
                                {"--keep", "inside:/nonexistent/twh", "--omit-kept", "@"}},
                      UsageCase{"OmitKeptOnSameNames", {"--method=name", "--keep=first", "--omit-kept", "@"}},
                      UsageCase{"TrashOnSameNames", {"--method=name", "--keep=first", "--trash", "@"}},
                      UsageCase{"MinAboveMax", {"--min-size", "2K", "--max-size=1K", "@"}}),
    [](const auto& info) { return std::string(info.param.label); });

// "--types txt" means the extension .txt, as "--types .txt" does.
TEST(CliTypes, AnExtensionWithoutItsDotCounts)
{
    TempTree tree;
    tree.make("a/x.txt", "text");
    tree.make("b/x.TXT", "text");
    tree.make("a/y.dat", "data");
    tree.make("b/y.dat", "data");
    for (const char* types : {"txt", ".txt"}) {
        const CliRun run = runCli({"--no-protect", "--types", types, q(tree.root())});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, tree.path("b/x.TXT") + "\n" + tree.path("a/x.txt") + "\n") << types;
    }
}

// The walk's options on one tree: each leaves out what it names and nothing else.
TEST(CliWalkOptions, PatternsDepthAndListsChooseTheFiles)
{
    TempTree tree;
    for (const char* folder : {"", "a/", "a/node_modules/", "b/", "b/sub/", "b/sub/deep/"}) {
        tree.make(std::string(folder) + "f.txt", "same");
        tree.make(std::string(folder) + "x.tmp", "tmp");
    }
    const auto lines = [&](std::initializer_list<const char*> rels) {
        std::string out;
        for (const char* rel : rels)
            out += tree.path(rel) + "\n";
        return out;
    };
    struct Case {
        QStringList args;
        std::string out;
    };
    const Case cases[] = {
        {{"--exclude-name", "*.tmp", "--exclude-path=*/node_modules"},
         lines({"f.txt", "a/f.txt", "b/f.txt", "b/sub/f.txt", "b/sub/deep/f.txt"})},
        {{"--exclude-name", "*.tmp", "--exclude-name", "sub"},
         lines({"f.txt", "a/f.txt", "a/node_modules/f.txt", "b/f.txt"})},
        {{"--exclude-path", "*/b/*", "--exclude-name", "f.txt"},
         lines({"x.tmp", "a/x.tmp", "a/node_modules/x.tmp"})},
        {{"--max-depth", "1", "--exclude-name=*.tmp"}, lines({"f.txt", "a/f.txt", "b/f.txt"})},
        {{"--max-depth=0", "--exclude-name=*.tmp"}, ""},
        {{"--one-file-system", "--exclude-name", "*.tmp", "--max-depth", "2"},
         lines({"f.txt", "a/f.txt", "a/node_modules/f.txt", "b/f.txt", "b/sub/f.txt"})},
    };
    for (const Case& c : cases) {
        const CliRun run = runCli(QStringList(c.args) << "--no-protect" << q(tree.root()));
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.args.join(' ').toStdString();
    }
}

// --from takes files and folders, relative to the current folder, separated by NUL or by line
// breaks; a listed path that is not there is an error.
TEST(CliWalkOptions, FromReadsFilesAndFoldersFromAListOrStandardInput)
{
    TempTree tree;
    tree.make("a/f.txt", "same");
    tree.make("a/g.txt", "same");
    tree.make("b/sub/f.txt", "same");
    tree.make("c/f.txt", "same");
    tree.make("c/deep/f.txt", "same");
    const std::string expected = tree.path("a/f.txt") + "\n" + tree.path("b/sub/f.txt") + "\n" +
                                 tree.path("c/f.txt") + "\n" + tree.path("c/deep/f.txt") + "\n";
    static constexpr char list[] = "a/f.txt\0./b/sub/f.txt\0c/\0a/f.txt\0";
    const QByteArray nul(list, sizeof list - 1);
    const CliRun fromStdin = runCli({"--no-protect", "--from", "-"}, tree.qroot(), nul);
    EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
    EXPECT_EQ(fromStdin.out, expected);

    TempTree::writeFile(tree.path("list"), tree.path("a/f.txt") + "\r\nb/sub/f.txt\n\nc\n");
    const CliRun fromFile = runCli({"--no-protect", "--from=list"}, tree.qroot());
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, expected);

    const CliRun missing = runCli({"--from", "-"}, tree.qroot(), "a/f.txt\nnothere\n");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "twinhound-cli: not a file or folder: nothere\n");
}

// An exclusion that names no folder excludes nothing: the run says so and goes on.
TEST(CliWalkOptions, AnExclusionOfAMissingFolderIsAWarning)
{
    TempTree tree;
    tree.make("a/f.txt", "same");
    tree.make("b/f.txt", "same");
    const CliRun run = runCli({"--no-protect", "--exclude", q(tree.path("gone")), q(tree.root())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, tree.path("a/f.txt") + "\n" + tree.path("b/f.txt") + "\n");
    EXPECT_TRUE(run.err.starts_with("twinhound-cli: warning: the excluded folder " + tree.path("gone") +
                                    " does not exist\n"))
        << run.err;
}

// --unique lists the searched files that the reference folders hold no copy of, -0 for xargs.
TEST(CliUnique, ListsTheFilesMissingFromTheReference)
{
    TempTree tree;
    tree.make("s/backed-up", "one");
    tree.make("s/sub/renamed", "two");
    tree.make("s/twice-a", "three");
    tree.make("s/twice-b", "three");
    tree.make("s/sub/only", "four");
    tree.make("r/x", "one");
    tree.make("r/deep/y", "two");
    tree.make("r/other", "five");
    const QStringList args{"--no-protect", "--unique", "--reference", q(tree.path("r")), q(tree.path("s"))};
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              tree.path("s/sub/only") + "\n" + tree.path("s/twice-a") + "\n" + tree.path("s/twice-b") + "\n");
    EXPECT_EQ(run.err, "Files : 8\nFolders : 2\nMissing from the reference : 3\n");
    const CliRun nul = runCli(QStringList(args) << "-0");
    EXPECT_EQ(nul.out,
              tree.path("s/sub/only") + '\0' + tree.path("s/twice-a") + '\0' + tree.path("s/twice-b") + '\0');
    EXPECT_EQ(runCli({"--unique", q(tree.path("s"))}).err,
              "twinhound-cli: --unique needs --reference DIR (the folders to look for copies in)\n");
    EXPECT_EQ(runCli(QStringList(args) << "--method"
                                       << "crc")
                  .exitCode,
              1);
    EXPECT_EQ(runCli(QStringList(args) << "--json").exitCode, 1);
}

// --folders prints groups of folders of equal content, the largest first, -0 and --null-groups
// as for files.
TEST(CliFolders, GroupsOfEqualFoldersLargestFirst)
{
    TempTree tree;
    for (const char* copy : {"one/", "two/"}) {
        tree.make(std::string(copy) + "photos/a.jpg", "picture a");
        tree.make(std::string(copy) + "notes.txt", "notes");
        tree.make(std::string(copy) + "empty", "");
    }
    tree.make("three/a.jpg", "picture a");
    tree.make("four/a.jpg", "picture a");
    tree.make("four/more", "more");
    const QStringList args{"--no-protect", "--folders", q(tree.root())};
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, tree.path("one/") + "\n" + tree.path("two/") + "\n\n" + tree.path("one/photos/") +
                           "\n" + tree.path("three/") + "\n" + tree.path("two/photos/") + "\n");
    EXPECT_TRUE(run.err.ends_with("Groups of equal folders : 2\n")) << run.err;
    const CliRun groups = runCli(QStringList(args) << "--null-groups");
    EXPECT_EQ(groups.out, tree.path("one/") + '\0' + tree.path("two/") + '\0' + '\0' +
                              tree.path("one/photos/") + '\0' + tree.path("three/") + '\0' +
                              tree.path("two/photos/") + '\0' + '\0');
    EXPECT_EQ(runCli(QStringList(args) << "--reference" << q(tree.path("one"))).exitCode, 1);
    EXPECT_EQ(runCli(QStringList(args) << "--summary").exitCode, 1);
}

// --folders with --keep and --delete: the folders the rules do not keep go whole, a dry run
// first; a folder that holds what the search left out (a hidden file) keeps it and stays.
TEST(CliFolders, RemovesTheFoldersTheRulesDoNotKeep)
{
    TempTree tree;
    for (const char* copy : {"photos/", "photos (copy)/", "old/photos/"}) {
        tree.make(std::string(copy) + "a.jpg", "picture a");
        tree.make(std::string(copy) + "2020/b.jpg", "picture b");
    }
    tree.make("old/photos/.directory", "a file manager's note");
    const QStringList args{"--no-protect", "--folders",   "--keep", "no-copy-suffix,shortest-path",
                           "--delete",     q(tree.root())};
    const CliRun dry = runCli(QStringList(args) << "--dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(dry.out, "delete " + tree.path("old/photos/") + "\n" + "delete " + tree.path("photos (copy)/") +
                           "\n" + "keep   " + tree.path("photos/") + "\n");
    EXPECT_TRUE(
        dry.err.ends_with("dry run: 2 folders (4 files) would be deleted, 0 refused; nothing was changed\n"))
        << dry.err;
    EXPECT_EQ(readAll(tree.path("photos (copy)/2020/b.jpg")), "picture b");

    // Without --yes and without a terminal to ask on, nothing is done.
    EXPECT_EQ(runCli(args).exitCode, 1);
    EXPECT_EQ(readAll(tree.path("photos (copy)/a.jpg")), "picture a");

    const CliRun run = runCli(QStringList(args) << "--yes");
    EXPECT_EQ(run.exitCode, 3) << run.err; // one folder stayed
    EXPECT_FALSE(std::filesystem::exists(tree.path("photos (copy)")));
    EXPECT_EQ(readAll(tree.path("old/photos/.directory")), "a file manager's note");
    EXPECT_FALSE(std::filesystem::exists(tree.path("old/photos/a.jpg")));
    EXPECT_FALSE(std::filesystem::exists(tree.path("old/photos/2020")));
    EXPECT_EQ(readAll(tree.path("photos/2020/b.jpg")), "picture b");
    EXPECT_NE(run.err.find("warning: " + tree.path("old/photos/") + ": not removed: it still holds"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("1 folder (4 files) deleted, 0 refused\n")) << run.err;

    for (const char* wrong : {"--link", "--json"})
        EXPECT_EQ(runCli(QStringList(args) << wrong).exitCode, 1) << wrong;
    EXPECT_EQ(runCli({"--folders", "--keep", "first", q(tree.root())}).exitCode, 1);
}

// A removal the system refuses (a folder the user may not write to) is named as failed, not as
// refused, and counted apart. Runs as an unprivileged user (root ignores folder permissions).
TEST(CliActingReport, AFailedRemovalIsNamedApartFromRefusals)
{
    TempTree tree;
    ::chmod(tree.root().c_str(), 0755);
    tree.make("keep/a.txt", "same");
    const std::string locked = tree.make("locked/a.txt", "same");
    const std::string open = tree.make("open/a.txt", "same");
    ::chmod(tree.path("open").c_str(), 0777);
    ::chmod(tree.path("locked").c_str(), 0555);
    const QString binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    QStringList args{"--no-cache", "--keep", "inside:" + q(tree.path("keep")),
                     "--delete",   "--yes",  q(tree.root())};
    QString program = binary;
    if (::geteuid() == 0) {
        program = QStringLiteral("setpriv");
        args = QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", binary} + args;
    }
    QProcess cli;
    cli.setWorkingDirectory(QStringLiteral("/"));
    cli.start(program, args);
    cli.closeWriteChannel();
    const bool ran = cli.waitForFinished(60000);
    ::chmod(tree.path("locked").c_str(), 0755);
    if (!ran || cli.exitStatus() != QProcess::NormalExit)
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    const std::string err = cli.readAllStandardError().toStdString();
    EXPECT_EQ(cli.exitCode(), 3) << err;
    EXPECT_NE(err.find("twinhound-cli: failed: " + locked + ": "), std::string::npos) << err;
    EXPECT_EQ(err.find("refused: " + locked), std::string::npos) << err;
    EXPECT_TRUE(err.ends_with("1 file deleted, 0 refused, 1 failed\n")) << err;
    EXPECT_EQ(readAll(locked), "same");
    EXPECT_FALSE(std::filesystem::exists(open));
}

// On a terminal an acting --folders run asks first, counting only the folders that can go: one
// refused before anything is opened (a hard link of the kept folder's file) is not among them,
// and the files of a folder inside another are counted once.
TEST(CliFolders, TheQuestionCountsTheFoldersThatCanGo)
{
    TempTree tree;
    for (const char* copy : {"a/", "c/"}) {
        tree.make(std::string(copy) + "f.txt", "same");
        tree.make(std::string(copy) + "in/g.txt", "inner");
    }
    tree.make("b/in/g.txt", "inner");
    ASSERT_EQ(::link(tree.path("a/f.txt").c_str(), tree.path("b/f.txt").c_str()), 0);
    tree.make("d/g.txt", "inner");
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    ASSERT_EQ(::write(master, "n\n", 2), 2);
    QProcess process;
    process.setStandardInputFile(terminal);
    process.start(QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli",
                  {"--no-protect", "--folders", "--keep", "first", "--delete", q(tree.root())});
    ASSERT_TRUE(process.waitForFinished(60000));
    ::close(master);
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_NE(err.find("Delete 3 folders (3 files) for good?"), std::string::npos) << err;
    EXPECT_NE(err.find("nothing was changed"), std::string::npos) << err;
    EXPECT_EQ(readAll(tree.path("c/f.txt")), "same");
}

// One folder reached twice (a location given twice, as "a/../a", through a symbolic link, or
// through a bind mount of it inside the search) is walked once: it is no group of itself, and
// acting removes nothing. The bind mount is made in a private mount namespace, by root only.
TEST(CliFolders, AFolderReachedTwiceIsWalkedOnce)
{
    struct Case {
        const char* label;
        QStringList locations; // below the tree, beside "a"
        bool mount = false;    // "b" is a bind mount of "a"
    };
    const Case cases[] = {
        {"twice", {"a"}},
        {"dotdot", {"a/../a"}},
        {"link", {"link"}},
        {"bind mount", {}, true},
    };
    for (const Case& c : cases) {
        TempTree tree;
        tree.make("a/f.txt", "one");
        tree.make("a/sub/g.txt", "two");
        tree.folder("b");
        ASSERT_EQ(::symlink("a", tree.path("link").c_str()), 0);
        QStringList args{"--no-protect", "--folders", "--keep",         "first",
                         "--delete",     "--yes",     q(tree.path("a"))};
        for (const QString& location : c.locations)
            args << q(tree.path(location.toStdString()));
        if (c.mount)
            args << q(tree.root());
        QString program =
            QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
        if (c.mount) {
            if (::geteuid() != 0)
                continue; // only root may mount
            QStringList quoted;
            for (const QString& arg : args)
                quoted << "'" + arg + "'";
            args = QStringList{"-m", "sh", "-c",
                               "mount --make-rprivate / && mount --bind '" + q(tree.path("a")) + "' '" +
                                   q(tree.path("b")) + "' || exit 99; echo mounted; '" + program + "' " +
                                   quoted.join(' ')};
            program = QStringLiteral("unshare");
        }
        QProcess cli;
        cli.start(program, args);
        const bool ran = cli.waitForFinished(60000);
        const std::string err = cli.readAllStandardError().toStdString();
        if (c.mount && !cli.readAllStandardOutput().startsWith("mounted"))
            continue; // no unshare, or no mount namespace here
        ASSERT_TRUE(ran) << c.label;
        EXPECT_EQ(cli.exitCode(), 0) << c.label << ": " << err;
        EXPECT_NE(err.find("Groups of equal folders : 0"), std::string::npos) << c.label << ": " << err;
        EXPECT_EQ(readAll(tree.path("a/f.txt")), "one") << c.label;
        EXPECT_EQ(readAll(tree.path("a/sub/g.txt")), "two") << c.label;
    }
}

TEST(CliHelp, PrintsUsageAndSucceeds)
{
    const CliRun run = runCli({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("usage: twinhound-cli")) << run.out;
}

class CliZero : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.make("b/empty", "");
        tree.make("a/empty", "");
        tree.make("a/line\nbreak", "");
        tree.make("a/full", "content");
        tree.make("a/skip/empty", "");
    }
    TempTree tree;
};

TEST_F(CliZero, OnePathALineInResultOrderCountsOnStderr)
{
    const CliRun run =
        runCli({"--no-protect", "--method", "zero", "--exclude", q(tree.path("a/skip")), q(tree.root())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              tree.path("a/empty") + "\n" + tree.path("b/empty") + "\n" + tree.path("a/line\nbreak") + "\n");
    EXPECT_EQ(run.err, "Files : 3\nFolders : 3\n");
}

// -0 gives what xargs -0 takes as it is: one NUL after each path and no empty argument;
// --null-groups adds the NUL that closes each group.
TEST_F(CliZero, NulSeparatedPathsAndGroupsOnlyOnRequest)
{
    using namespace std::string_literals;
    const std::string paths = tree.path("a/empty") + "\0"s + tree.path("a/line\nbreak") + "\0"s;
    const CliRun run = runCli({"--no-protect", "-0", "--method=zero", "--no-subfolders", q(tree.path("a"))});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, paths);
    EXPECT_EQ(run.err, "Files : 2\nFolders : 0\n");
    const CliRun grouped =
        runCli({"--no-protect", "--null-groups", "--method=zero", "--no-subfolders", q(tree.path("a"))});
    EXPECT_EQ(grouped.out, paths + "\0"s);
}

// Line breaks, quotes and backslashes in names are escaped; the zero-size listing is group 0.
TEST_F(CliZero, JsonEscapesNames)
{
    tree.make("a/q\"u\\o\te", "");
    const CliRun run =
        runCli({"--no-protect", "--json", "--method=zero", "--no-subfolders", q(tree.path("a"))});
    ASSERT_EQ(run.exitCode, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonArray groups = doc["groups"].toArray();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(groups[0]["group"].toInt(), 0);
    QStringList paths;
    for (const QJsonValue file : groups[0]["files"].toArray())
        paths << file["path"].toString();
    paths.sort();
    EXPECT_EQ(paths, QStringList({q(tree.path("a/empty")), q(tree.path("a/line\nbreak")),
                                  q(tree.path("a/q\"u\\o\te"))}));
}

TEST_F(CliZero, RelativeFoldersPrintFullPaths)
{
    const CliRun run = runCli({"--no-protect", "--method", "zero", "./b/../b"}, q(tree.root()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, tree.path("b/empty") + "\n");
}

// The groups in the order the result list shows them: by size, then within a group by name
// and folder, one path a line and a blank line between groups; a file without a twin is left
// out.
TEST(CliGroups, PrintsTheGroupsInResultListOrder)
{
    TempTree tree;
    tree.make("b/one.txt", "same content");
    tree.make("a/one.txt", "same content");
    tree.make("x/beta.bin", "other");
    tree.make("y/alpha.bin", "other");
    tree.make("e/lone.txt", "unique!");

    const CliRun run = runCli({"--no-protect", q(tree.root())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, tree.path("y/alpha.bin") + "\n" + tree.path("x/beta.bin") + "\n\n" +
                           tree.path("a/one.txt") + "\n" + tree.path("b/one.txt") + "\n");
    EXPECT_EQ(run.err, "Files : 5\nFolders : 5\nDuplicates : 2\n");

    const CliRun nul = runCli({"--no-protect", "-0", "--null-groups", q(tree.root())});
    using namespace std::string_literals;
    EXPECT_EQ(nul.out, tree.path("y/alpha.bin") + "\0"s + tree.path("x/beta.bin") + "\0\0"s +
                           tree.path("a/one.txt") + "\0"s + tree.path("b/one.txt") + "\0\0"s);
}

TEST(CliExport, WritesTheExportsAndReportsAFailedOne)
{
    TempTree tree;
    tree.make("t/one.txt", "same");
    tree.make("t/two.txt", "same");
    const std::string csv = tree.path("out.csv");
    const std::string html = tree.path("out.htm");
    const CliRun run = runCli({"--no-protect", "--csv", q(csv), "--html=" + q(html), q(tree.path("t"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const std::string& file : {csv, html}) {
        QFile written(q(file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << file;
        const QByteArray content = written.readAll();
        EXPECT_TRUE(content.contains("one.txt") && content.contains("two.txt")) << file;
    }

    const std::string unwritable = tree.path("missing/folder/out.csv");
    const CliRun failed = runCli({"--no-protect", "--csv", q(unwritable), q(tree.path("t"))});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("twinhound-cli: cannot write " + unwritable + ": "), std::string::npos)
        << failed.err;
}

// The pages of a relative --html choice link to each other by absolute path, so they work
// from wherever they are opened.
TEST(CliExport, RelativeHtmlPagesLinkByAbsolutePath)
{
    TempTree tree;
    char name[32];
    for (int i = 0; i < 1001; ++i) {
        std::snprintf(name, sizeof name, "t/f%04d.txt", i);
        tree.make(name, "same");
    }
    tree.folder("out");
    const CliRun run = runCli({"--no-protect", "--html", "out/dups.htm", "t"}, q(tree.root()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string first = readAll(tree.path("out/dups 1.htm"));
    const std::string second = readAll(tree.path("out/dups 2.htm"));
    EXPECT_NE(first.find("<a href=\"" + tree.path("out/dups 2.htm") + "\""), std::string::npos);
    EXPECT_NE(second.find("<a href=\"" + tree.path("out/dups 1.htm") + "\""), std::string::npos);
    EXPECT_EQ(readAll(tree.path("out/dups.htm")), "<missing>");
}

// Fewer than 1000 rows: one page, under the name chosen, whatever its case; a page of the
// same name in another case is not touched.
TEST(CliExport, ASinglePageIsTheChosenFileItself)
{
    TempTree tree;
    tree.make("t/a.txt", "same");
    tree.make("t/b.txt", "same");
    tree.make("UP.htm", "someone else's page");
    const CliRun run = runCli({"--no-protect", "--html", "UP.HTM", "t"}, q(tree.root()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(readAll(tree.path("UP.HTM")).find("a.txt"), std::string::npos);
    EXPECT_EQ(readAll(tree.path("UP.htm")), "someone else's page");
}

// A folder name that is not UTF-8 reaches the export as its bytes, also through the current
// folder of a relative choice. The shell makes the bytes QProcess cannot carry.
TEST(CliExport, ExportsIntoAFolderWhoseNameIsNotUtf8)
{
    TempTree tree;
    tree.make("t/a.txt", "same");
    tree.make("t/b.txt", "same");
    tree.folder("bad\xff");
    QProcess process;
    process.setWorkingDirectory(q(tree.root()));
    const QString binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    process.start(
        "/bin/sh",
        {"-c", "cd \"$(printf 'bad\\377')\" && exec \"$0\" --no-protect --csv out.csv ../t", binary});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_NE(readAll(tree.path("bad\xff/out.csv")).find("a.txt"), std::string::npos);
}

// What is not a regular file is written through, never replaced; a full device is named with
// the system's reason.
TEST(CliExport, DevicesAreWrittenThroughAndAFullOneIsNamed)
{
    TempTree tree;
    tree.make("t/a.txt", "same");
    tree.make("t/b.txt", "same");
    // Null devices of our own when we may make them, so nothing outside the tree is at stake;
    // links to /dev/null otherwise.
    for (const char* name : {"sink.csv", "sink.htm"}) {
        if (::mknod(tree.path(name).c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            ASSERT_EQ(::symlink("/dev/null", tree.path(name).c_str()), 0);
        }
    }
    const CliRun run = runCli({"--no-protect", "--csv", q(tree.path("sink.csv")), "--html",
                               q(tree.path("sink.htm")), q(tree.path("t"))});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"sink.csv", "sink.htm"}) {
        struct stat st {};
        ASSERT_EQ(::stat(tree.path(name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << name;
    }

    const CliRun full = runCli({"--no-protect", "--csv", "/dev/full", q(tree.path("t"))});
    EXPECT_EQ(full.exitCode, 1);
    EXPECT_NE(full.err.find("twinhound-cli: cannot write /dev/full: No space left on device\n"),
              std::string::npos)
        << full.err;
}

// A settings file that is a FIFO would hang the read of the page header's settings: it is left
// alone with a warning, and the export is written with the defaults.
TEST(CliExport, ASettingsFileThatIsAFifoIsLeftAloneWithAWarning)
{
    TempTree tree;
    tree.make("t/a.txt", "same");
    tree.make("t/b.txt", "same");
    tree.folder("config/Twinhound");
    const std::string settings = tree.path("config/Twinhound/Twinhound.ini");
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", q(tree.path("config")));
    process.setProcessEnvironment(environment);
    process.start(environment.value("TWH_BINARY_DIR") + "/bin/twinhound-cli",
                  {"--no-protect", "--html", q(tree.path("out.htm")), q(tree.path("t"))});
    ASSERT_TRUE(process.waitForFinished(20000)) << "twinhound-cli waits for a writer to the settings FIFO";
    EXPECT_EQ(process.exitCode(), 0);
    const std::string err = process.readAllStandardError().toStdString();
    EXPECT_NE(
        err.find("twinhound-cli: warning: The settings file \"" + settings + "\" is not a regular file"),
        std::string::npos)
        << err;
    EXPECT_NE(readAll(tree.path("out.htm")).find("a.txt"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::lstat(settings.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(CliWalkOnly, CountsWithoutComparing)
{
    TempTree tree;
    tree.make("a/x", "1");
    tree.make("a/.hidden", "1");
    tree.make("b/y", "1");
    const CliRun run = runCli({"--no-protect", "--walk-only", "--hidden", q(tree.root())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "Files : 3\nFolders : 2\n");
}

// A folder it cannot read is one warning line on stderr, and the count comes last; stdout
// holds the groups alone. Root reads everything, so the program runs as nobody then, from a
// copy in a temporary folder of its own: the build folder may lie where only root may enter.
TEST(CliProblems, OneWarningAProblemAndACountAtTheEnd)
{
    TempTree tree;
    tree.make("open/a.txt", "same");
    tree.make("open/b.txt", "same");
    tree.make("closed/secret.txt", "hidden away");
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(tree.path("open").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(tree.path("closed").c_str(), 0), 0);
    QString binary = QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    QProcess process;
    const bool asNobody = ::geteuid() == 0;
    TempTree programFolder;
    if (asNobody) {
        const QString copy = q(programFolder.path("twinhound-cli"));
        ASSERT_EQ(::chmod(programFolder.root().c_str(), 0755), 0);
        ASSERT_TRUE(QFile::copy(binary, copy));
        ASSERT_EQ(::chmod(copy.toLocal8Bit().constData(), 0755), 0);
        binary = copy;
        // 77: no switching to nobody here; 78: nobody cannot reach the temporary folder.
        const std::string program = copy.toStdString();
        process.setChildProcessModifier([program] {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(77);
            if (::access(program.c_str(), X_OK) != 0)
                ::_exit(78);
        });
    }
    // Nobody cannot write the test's cache folder either, which would be a warning of its own.
    // With -v the warning comes as the walk meets the folder, and only then.
    for (const char* verbose : {"--no-cache", "-v"}) {
        process.start(binary, {"--no-protect", "--no-cache", verbose, q(tree.root())});
        ASSERT_TRUE(process.waitForFinished(60000));
        if (asNobody && process.exitCode() == 77)
            GTEST_SKIP() << "cannot run as nobody here";
        if (asNobody && process.exitCode() == 78)
            GTEST_SKIP() << "nobody cannot reach the temporary folder " << tree.root()
                         << " (a folder above it is closed to other users): set TMPDIR to one open to them";
        EXPECT_EQ(process.exitCode(), 2); // finished, but something could not be searched
        EXPECT_EQ(process.readAllStandardOutput().toStdString(),
                  tree.path("open/a.txt\n") + tree.path("open/b.txt\n"));
        EXPECT_EQ(process.readAllStandardError().toStdString(),
                  "twinhound-cli: warning: " + tree.path("closed/") +
                      ": Permission denied\n"
                      "Files : 2\nFolders : 2\nDuplicates : 1\n"
                      "twinhound-cli: 1 file or folder could not be searched or compared\n")
            << verbose;
    }
    ::chmod(tree.path("closed").c_str(), 0755);
}

// On a terminal the progress line shows the steps and is cleared before the counts; -q and a
// stderr that is no terminal show none.
TEST(CliProgress, OnATerminalOnlyAndNotWithQuiet)
{
    TempTree tree;
    tree.make("a/f.txt", "same");
    tree.make("b/f.txt", "same");
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const QString terminal = QString::fromLocal8Bit(::ptsname(master));
    const QString binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    const auto onTerminal = [&](QStringList args) {
        QProcess process;
        process.setStandardErrorFile(terminal);
        process.start(binary, args << "--no-protect"
                                   << "--no-cache" << q(tree.root()));
        EXPECT_TRUE(process.waitForFinished(60000));
        std::string written;
        char buffer[4096];
        ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
            written.append(buffer, static_cast<std::size_t>(n));
        EXPECT_EQ(process.readAllStandardOutput().toStdString(),
                  tree.path("a/f.txt") + "\n" + tree.path("b/f.txt") + "\n");
        return written;
    };
    const std::string shown = onTerminal({});
    EXPECT_NE(shown.find("\r\033[KComparing: "), std::string::npos) << shown;
    // Cleared before the counts, which end the output as without a terminal.
    EXPECT_NE(shown.find("\r\033[KFiles : 2\r\nFolders : 2\r\nDuplicates : 1\r\n"), std::string::npos)
        << shown;
    EXPECT_EQ(onTerminal({"-q"}), "Files : 2\r\nFolders : 2\r\nDuplicates : 1\r\n");
    ::close(master);
    const CliRun piped = runCli({"--no-protect", "--no-cache", q(tree.root())});
    EXPECT_EQ(piped.err, "Files : 2\nFolders : 2\nDuplicates : 1\n");
}

// A session file that is not a whole one is an error with its reason, exit status 1.
TEST(CliSession, AFileThatIsNotASessionIsAnError)
{
    TempTree tree;
    struct Case {
        std::string bytes;
        std::string error;
    };
    const Case cases[] = {
        {"Garbage\r\n", "line 1 is not a search method (Option1 to Option4); this is not a session file"},
        {"Option1\r\n1\r\n", "the file ends after line 2; a session file has at least three lines"},
        {std::string("\x7f"
                     "ELF\0\1",
                     6),
         "Line 1 holds a NUL byte; this is a binary file, not a session file."},
        {"", "The file is empty; a session file has at least three lines."},
    };
    for (const Case& c : cases) {
        TempTree::writeFile(tree.path("s.twh"), c.bytes);
        const CliRun run = runCli({"--session", q(tree.path("s.twh"))});
        EXPECT_EQ(run.exitCode, 1) << c.error;
        EXPECT_EQ(run.err, "twinhound-cli: " + tree.path("s.twh") + ": " + c.error + "\n");
    }
}

TEST(CliProblems, ProtectedLocationIsNamed)
{
    struct stat st;
    if (::stat("/etc", &st) != 0)
        GTEST_SKIP() << "no /etc here";
    const CliRun run = runCli({"--no-subfolders", "/usr/../etc"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(
        run.err,
        "twinhound-cli: /etc/ lies inside a system folder that \"Protect Windows Folders\" keeps out: "
        "nothing in it was searched (--no-protect searches it)\nFiles : 0\nFolders : 0\nDuplicates : 0\n");
}

} // namespace

// --session runs the search the session file describes, and refuses what would contradict it.
TEST(CliSession, RunsTheSavedSearch)
{
    TempTree tree;
    tree.make("t/a.txt", "same");
    tree.make("t/b.txt", "same");
    tree.make("t/skip/c.txt", "same");
    const std::string session = tree.path("search.twh");
    const std::string text = "Option2\r\n0\r\n0\r\n" + tree.path("t") + ",Yes,*.*,15\r\n" +
                             tree.path("t/skip") + ",Yes,*.*,16\r\n";
    QFile file(q(session));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();

    const CliRun run = runCli({"--session", q(session)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, tree.path("t/a.txt") + "\n" + tree.path("t/b.txt") + "\n");

    // A size range narrows the saved search: the 4-byte files are left out.
    const CliRun narrowed = runCli({"--session", q(session), "--max-size", "3"});
    EXPECT_EQ(narrowed.exitCode, 0);
    EXPECT_EQ(narrowed.out, "");
    EXPECT_TRUE(narrowed.err.starts_with("Files : 0\n")) << narrowed.err;

    const CliRun mixed = runCli({"--session", q(session), "--method", "name"});
    EXPECT_EQ(mixed.exitCode, 1);
    EXPECT_NE(mixed.err.find("--session takes no folder"), std::string::npos);

    const CliRun missing = runCli({"--session", q(tree.path("nope.twh"))});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "twinhound-cli: File Not Found \"" + tree.path("nope.twh") + "\"\n");

    QFile bad(q(tree.path("bad.twh")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("Option1\r\nyes\r\n0\r\n");
    bad.close();
    const CliRun badRun = runCli({"--session", q(tree.path("bad.twh"))});
    EXPECT_EQ(badRun.exitCode, 1);
    EXPECT_EQ(badRun.out, "");
}

namespace {

// Two groups: "same" in a/, b/ and c/ where c/link is a hard link of a/same, and two files of
// 5000 bytes, one under a name that is not UTF-8. 10 bytes of group 1 can be freed (a/same and
// c/link are one file), 5000 of group 2.
class CliReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.make("a/same", "same content");
        tree.make("b/same (2)", "same content");
        tree.folder("c");
        ASSERT_EQ(::link(tree.path("a/same").c_str(), tree.path("c/link").c_str()), 0);
        tree.make("big/one", std::string(5000, 'x'));
        tree.make("big/n\xff", std::string(5000, 'x'));
        tree.make("lone", "unique");
    }
    CliRun run(QStringList args) const
    {
        args.prepend("--no-protect");
        args.append(q(tree.root()));
        return runCli(args);
    }
    TempTree tree;
};

TEST_F(CliReports, JsonHoldsEveryFileWithItsIdentity)
{
    const CliRun r = run({"--json", "--keep", "no-copy-suffix"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(r.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n" << r.out;
    const QJsonObject summary = doc["summary"].toObject();
    EXPECT_EQ(summary["groups"].toInt(), 2);
    EXPECT_EQ(summary["files"].toInt(), 5);
    EXPECT_EQ(summary["freeable_bytes"].toInt(), 5012);

    std::map<std::string, QJsonObject> files;
    for (const QJsonValue group : doc["groups"].toArray()) {
        for (const QJsonValue file : group["files"].toArray()) {
            const QJsonObject f = file.toObject();
            const std::string path =
                f.contains("path_base64")
                    ? QByteArray::fromBase64(f["path_base64"].toString().toLatin1()).toStdString()
                    : f["path"].toString().toStdString();
            files[path] = f;
        }
    }
    ASSERT_EQ(files.size(), 5u) << r.out;
    for (const std::string name : {"a/same", "b/same (2)", "c/link", "big/one", "big/n\xff"}) {
        const std::string path = tree.path(name);
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        ASSERT_TRUE(files.contains(path)) << path;
        const QJsonObject& f = files[path];
        // Inodes and nanoseconds need all 64 bits, which a double does not hold: compare text.
        const auto number = [&](const char* key) {
            return QString::number(f[key].toInteger()).toStdString();
        };
        EXPECT_EQ(number("inode"), std::to_string(st.st_ino)) << path;
        EXPECT_EQ(number("device"), std::to_string(st.st_dev)) << path;
        EXPECT_EQ(f["size"].toInteger(), st.st_size) << path;
        EXPECT_EQ(f["mtime"].toInteger(), st.st_mtim.tv_sec) << path;
        EXPECT_EQ(f.contains("path_base64"), name == "big/n\xff") << path;
    }
    EXPECT_EQ(files[tree.path("big/n\xff")]["path"].toString(), q(tree.path("big/n")) + QChar(0xFFFD));
    // a/same and c/link are one file: the one kept, under both its names.
    EXPECT_FALSE(files[tree.path("b/same (2)")]["keep"].toBool());
    EXPECT_TRUE(files[tree.path("a/same")]["keep"].toBool() && files[tree.path("c/link")]["keep"].toBool());
}

TEST_F(CliReports, SummaryCountsHardLinksOnce)
{
    const CliRun r = run({"--summary"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "Groups: 2\nFiles: 5\nBytes that could be freed: 5012 (4.89 KB)\n");
}

// The size range is applied by the walk, so files outside it are neither compared nor counted.
TEST_F(CliReports, SizeRangeFiltersBeforeComparing)
{
    struct Case {
        QStringList args;
        const char* summary;
        const char* files;
    };
    const Case cases[] = {
        {{"--min-size", "1K"},
         "Groups: 1\nFiles: 2\nBytes that could be freed: 5000 (4.88 KB)\n",
         "Files : 2\n"},
        {{"--max-size=4999"},
         "Groups: 1\nFiles: 3\nBytes that could be freed: 12 (12 Bytes)\n",
         "Files : 4\n"},
        {{"--min-size", "13", "--max-size", "4999"},
         "Groups: 0\nFiles: 0\nBytes that could be freed: 0 (0 Bytes)\n",
         "Files : 0\n"},
        // 4.9 KB is 4900 bytes, 4.9K 5017: the two 5000-byte files lie between them.
        {{"--min-size", "4.9KB", "--max-size", "4.9K"},
         "Groups: 1\nFiles: 2\nBytes that could be freed: 5000 (4.88 KB)\n",
         "Files : 2\n"},
        {{"--min-size", "0.005MB", "--max-size", "18446744073709551615"},
         "Groups: 1\nFiles: 2\nBytes that could be freed: 5000 (4.88 KB)\n",
         "Files : 2\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(QStringList(c.args) << "--summary");
        EXPECT_EQ(r.exitCode, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.out, c.summary) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.starts_with(c.files)) << r.err;
    }
}

// --omit-kept prints what the rule would mark, ready for xargs -0 rm: one NUL after each path.
TEST_F(CliReports, OmitKeptListsWhatTheRuleMarks)
{
    using namespace std::string_literals;
    const CliRun nul = run({"--keep", "inside:" + q(tree.path("b")), "--omit-kept", "-0"});
    EXPECT_EQ(nul.exitCode, 0);
    std::multiset<std::string> printed;
    std::size_t start = 0;
    for (std::size_t end; (end = nul.out.find('\0', start)) != std::string::npos; start = end + 1)
        printed.insert(nul.out.substr(start, end - start));
    EXPECT_EQ(start, nul.out.size());
    // Group 1 keeps b/same (2); group 2 has nothing in b/ and is left out, with a warning.
    EXPECT_EQ(printed.size(), 2u) << nul.out;
    EXPECT_TRUE(printed.contains(tree.path("a/same")) && printed.contains(tree.path("c/link")));
    EXPECT_FALSE(printed.contains(tree.path("b/same (2)")));
    EXPECT_NE(nul.err.find(": no file of its group is inside " + tree.path("b") +
                           ", and no later --keep rule chooses one: the group is left out\n"),
              std::string::npos)
        << nul.err;

    // The next rule decides where the folder does not; another name of the kept file is never listed.
    const CliRun next = run({"--keep", "inside:" + q(tree.path("b")) + ",first", "--omit-kept", "-0"});
    EXPECT_EQ(std::count(next.out.begin(), next.out.end(), '\0'), 3) << next.out;
    const CliRun lines = run({"--keep=no-copy-suffix", "--omit-kept"});
    EXPECT_EQ(std::count(lines.out.begin(), lines.out.end(), '\n'), 3) << lines.out; // 2 paths, 1 blank line
    EXPECT_NE(lines.out.find(tree.path("b/same (2)") + "\n"), std::string::npos) << lines.out;
    EXPECT_EQ(lines.out.find(tree.path("c/link")), std::string::npos) << lines.out;
}

// --reference DIR: its files are compared and listed, flagged in --json, never printed by
// --omit-kept (even when the rule keeps another file), and a group wholly inside it is left out.
TEST(CliReference, ReferenceFilesAreComparedButNeverOfferedForRemoval)
{
    TempTree tree;
    tree.make("ref/song", "same song");
    tree.make("ref/old/song", "same song");
    tree.make("new/song", "same song");
    tree.make("new/song (2)", "same song");
    tree.make("ref/a", "only in the reference");
    tree.make("ref/b", "only in the reference");
    const QStringList args{"--no-protect", "--reference", q(tree.path("ref")), q(tree.path("new"))};

    const CliRun list = runCli(args);
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 4) << list.out; // one group of four

    // Only the two files outside the reference folder can go.
    const CliRun summary = runCli(QStringList(args) << "--summary");
    EXPECT_EQ(summary.out, "Groups: 1\nFiles: 4\nBytes that could be freed: 18 (18 Bytes)\n");

    const CliRun json = runCli(QStringList(args) << "--json");
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(json.out));
    ASSERT_EQ(doc["groups"].toArray().size(), 1) << json.out;
    std::map<std::string, bool> reference;
    for (const QJsonValue file : doc["groups"][0]["files"].toArray())
        reference[file["path"].toString().toStdString()] = file["reference"].toBool();
    EXPECT_EQ(reference, (std::map<std::string, bool>{{tree.path("new/song"), false},
                                                      {tree.path("new/song (2)"), false},
                                                      {tree.path("ref/old/song"), true},
                                                      {tree.path("ref/song"), true}}));

    for (const char* rule : {"first", "longest-path", "no-copy-suffix"}) {
        const CliRun omit = runCli(QStringList(args) << "--keep" << rule << "--omit-kept");
        EXPECT_EQ(omit.exitCode, 0);
        EXPECT_EQ(omit.out.find(tree.path("ref/")), std::string::npos) << rule << "\n" << omit.out;
    }
}

TEST(CliVersion, PrintsTheVersion)
{
    const CliRun run = runCli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("twinhound-cli ") && run.out.ends_with("\n")) << run.out;
}

// A searched folder inside a reference folder gives no group of its own: a line on stderr says
// so before the walk, and the run goes on as before.
TEST(CliReference, ASearchedFolderInsideAReferenceFolderIsNamed)
{
    TempTree tree;
    tree.make("backup/photos/a", "same");
    tree.make("backup/photos/b", "same");
    const CliRun run =
        runCli({"--no-protect", "--reference", q(tree.path("backup")), q(tree.path("backup/photos"))});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(
        run.err.find("twinhound-cli: " + tree.path("backup/photos") +
                     " lies inside a reference location: its files are compared, but never listed for "
                     "removal or changed, and a group wholly inside reference locations is not shown\n"),
        std::string::npos)
        << run.err;
    const CliRun apart =
        runCli({"--no-protect", "--reference", q(tree.path("backup/photos/a")), q(tree.root())});
    EXPECT_EQ(apart.err.find("inside a reference location"), std::string::npos) << apart.err;
}

} // namespace
