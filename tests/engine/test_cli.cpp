// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built twinhound-cli and checks the bytes it writes and its exit status.
#include "engine/scanrun.h"

#include "scantree.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <algorithm>

using namespace twh;
using namespace twh::test;

namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliRun runCli(const QStringList& args, const QString& workingDir = QString())
{
    const QString binary = QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR") + "/bin/twinhound-cli";
    QProcess process;
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(binary, args);
    CliRun run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    run.out.assign(out.constData(), static_cast<std::size_t>(out.size()));
    run.err.assign(err.constData(), static_cast<std::size_t>(err.size()));
    return run;
}

QString q(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

struct UsageCase {
    const char* label;
    std::vector<const char*> args;  // "@" stands for an existing folder
};

class CliUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CliUsage, BadUsageIsOneLineAndExitOne)
{
    ScanTree tree;
    QStringList args;
    for (const char* a : GetParam().args)
        args << (std::string(a) == "@" ? q(tree.root()) : QString::fromUtf8(a));
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_TRUE(run.err.starts_with("twinhound-cli: ")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, CliUsage,
                         ::testing::Values(UsageCase{"NoFolder", {}}, UsageCase{"UnknownOption", {"--bogus", "@"}},
                                           UsageCase{"UnknownMethod", {"--method", "md5", "@"}},
                                           UsageCase{"MissingValue", {"@", "--exclude"}},
                                           UsageCase{"EmptyTypes", {"--types=", "@"}},
                                           UsageCase{"NotAFolder", {"/nonexistent/twinhound"}},
                                           UsageCase{"EmptyFolderName", {""}},
                                           UsageCase{"ExportWithoutResults", {"--walk-only", "--csv", "x.csv", "@"}}),
                         [](const auto& info) { return std::string(info.param.label); });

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
        tree.makeFile("b/empty", "");
        tree.makeFile("a/empty", "");
        tree.makeFile("a/line\nbreak", "");
        tree.makeFile("a/full", "content");
        tree.makeFile("a/skip/empty", "");
    }
    ScanTree tree;
};

TEST_F(CliZero, OnePathALineInResultOrderCountsOnStderr)
{
    const CliRun run = runCli({"--no-protect", "--method", "zero", "--exclude", q(tree.path("a/skip")), q(tree.root())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, tree.path("a/empty") + "\n" + tree.path("b/empty") + "\n" + tree.path("a/line\nbreak") + "\n");
    EXPECT_EQ(run.err, "Files : 3\nFolders : 3\n");
}

TEST_F(CliZero, NulSeparatedEndsTheGroupWithOneMoreNul)
{
    const CliRun run = runCli({"--no-protect", "-0", "--method=zero", "--no-subfolders", q(tree.path("a"))});
    EXPECT_EQ(run.exitCode, 0);
    using namespace std::string_literals;
    EXPECT_EQ(run.out, tree.path("a/empty") + "\0"s + tree.path("a/line\nbreak") + "\0\0"s);
    EXPECT_EQ(run.err, "Files : 2\nFolders : 0\n");
}

TEST_F(CliZero, RelativeFoldersPrintFullPaths)
{
    const CliRun run = runCli({"--no-protect", "--method", "zero", "./b/../b"}, q(tree.root()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, tree.path("b/empty") + "\n");
}

// The groups the engine finds, printed as the command-line contract says: one path a line, a
// blank line between groups. The expected bytes come from the same scan run in this process.
TEST(CliGroups, PrintsTheGroupsOfTheScanRun)
{
    ScanTree tree;
    tree.makeFile("a/one.txt", "same content");
    tree.makeFile("b/one.txt", "same content");
    tree.makeFile("c/two.bin", "other");
    tree.makeFile("d/two.bin", "other");
    tree.makeFile("e/lone.txt", "unique!");

    SearchRequest request;
    request.options = openOptions(Method::ByteToByte);
    SearchLocation location;
    location.folder = tree.root();
    request.locations.push_back(location);
    NullHost host;
    const ScanOutcome outcome = runScan(request, host);
    std::string expected;
    for (std::size_t i = 0; i < outcome.results.rows.size(); ++i) {
        const ResultRow& row = outcome.results.rows[i];
        if (i > 0 && row.group != outcome.results.rows[i - 1].group)
            expected += "\n";
        expected += outcome.results.fullPath(row) + "\n";
    }

    const CliRun run = runCli({"--no-protect", q(tree.root())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.err, "Files : 5\nFolders : 5\nDuplicates : " + std::to_string(outcome.duplicateCount) + "\n");
}

TEST(CliExport, WritesTheExportsAndReportsAFailedOne)
{
    ScanTree tree;
    tree.makeFile("t/one.txt", "same");
    tree.makeFile("t/two.txt", "same");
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
    EXPECT_NE(failed.err.find("twinhound-cli: cannot write " + unwritable + ": "), std::string::npos) << failed.err;
}

TEST(CliWalkOnly, CountsWithoutComparing)
{
    ScanTree tree;
    tree.makeFile("a/x", "1");
    tree.makeFile("a/.hidden", "1");
    tree.makeFile("b/y", "1");
    const CliRun run = runCli({"--no-protect", "--walk-only", "--hidden", q(tree.root())});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "Files : 3\nFolders : 2\n");
}

} // namespace

// --session runs the search the session file describes, and refuses what would contradict it.
TEST(CliSession, RunsTheSavedSearch)
{
    ScanTree tree;
    tree.makeFile("t/a.txt", "same");
    tree.makeFile("t/b.txt", "same");
    tree.makeFile("t/skip/c.txt", "same");
    const std::string session = tree.path("search.twh");
    const std::string text = "Option2\r\n0\r\n0\r\n" + tree.path("t") + ",Yes,*.*,15\r\n" + tree.path("t/skip") +
                             ",Yes,*.*,16\r\n";
    QFile file(q(session));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();

    const CliRun run = runCli({"--session", q(session)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, tree.path("t/a.txt") + "\n" + tree.path("t/b.txt") + "\n");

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
