// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One plan for both programs: each case scans a tree, keeps the first file of every group and
// moves the others to the Trash, once through the window's file commands (Mark All Duplicates,
// then Delete with the Trash on) and once through the built twinhound-cli (--keep first --trash,
// on a terminal, answering its question). Between the scan and the act a case may change the
// tree; the command line is changed while it waits for its answer. Both must refuse the same
// files for the same reasons and leave the same files on disk.
#include "engine/scanrun.h"
#include "results/fileoperations.h"
#include "results/marking.h"
#include "results/resultmodel.h"

#include "tests/platform/test_fileops_helpers.h"
#include "tests/support/recordingdialogs.h"
#include "tests/support/scanhost/recordinghost.h"

#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <string_view>

using namespace twh;
using namespace twh::testing;

// Its own namespace: the folder's files build a few to a unit and their names must not meet.
namespace {
namespace acting {

// CRC-32 as zlib computes it, and four bytes that give `prefix` any CRC: the CRC is linear, so
// the last four table indices follow from the wanted register alone (the register before them
// is shifted out entirely), and each byte is the index XOR the register's low byte.
std::array<std::uint32_t, 256> crcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

std::uint32_t crcRegister(const std::string& bytes)
{
    static const auto table = crcTable();
    std::uint32_t reg = 0xFFFFFFFFu;
    for (const char ch : bytes)
        reg = (reg >> 8) ^ table[(reg ^ static_cast<unsigned char>(ch)) & 0xFF];
    return reg;
}

std::string withCrcOf(const std::string& prefix, const std::string& model)
{
    static const auto table = crcTable();
    std::array<std::uint8_t, 256> byTopByte{};
    for (std::uint32_t i = 0; i < 256; ++i)
        byTopByte[table[i] >> 24] = static_cast<std::uint8_t>(i);
    std::array<std::uint8_t, 4> index{};
    std::uint32_t wanted = crcRegister(model);
    for (int k = 3; k >= 0; --k) {
        index[static_cast<std::size_t>(k)] = byTopByte[wanted >> 24];
        wanted = (wanted ^ table[index[static_cast<std::size_t>(k)]]) << 8;
    }
    std::string forged = prefix;
    std::uint32_t reg = crcRegister(prefix);
    for (const std::uint8_t i : index) {
        forged += static_cast<char>((reg ^ i) & 0xFF);
        reg = (reg >> 8) ^ table[i];
    }
    return forged;
}

struct ActCase {
    const char* label;
    Method method;
    std::function<void(const TempTree&)> make; // searched files under s/, reference ones under r/
    std::function<void(const TempTree&)> between;
    // Relative path -> "kept", "trashed", or the start of its refusal ("refused: ...").
    std::map<std::string, std::string> expected;
};

const std::string crcModel = std::string(64, 'a') + "0000";

const ActCase actCases[] = {
    {"Copies",
     Method::ByteToByte,
     [](const TempTree& t) {
         t.make("s/a", "same");
         t.make("s/b", "same");
     },
     {},
     {{"s/a", "kept"}, {"s/b", "trashed"}}},
    {"SecondNameOfTheKeptFile",
     Method::ByteToByte,
     [](const TempTree& t) {
         t.make("s/a", "same");
         ASSERT_EQ(::link(t.path("s/a").c_str(), t.path("s/b").c_str()), 0);
         t.make("s/c", "same");
     },
     {},
     {{"s/a", "kept"}, {"s/b", "kept"}, {"s/c", "trashed"}}},
    {"ReferenceCopyIsKept",
     Method::ByteToByte,
     [](const TempTree& t) {
         t.make("r/a", "same");
         t.make("s/a", "same");
         t.make("s/b", "same");
     },
     {},
     {{"r/a", "kept"}, {"s/a", "trashed"}, {"s/b", "trashed"}}},
    {"CrcCollision",
     Method::Crc32,
     [](const TempTree& t) {
         t.make("s/a", crcModel);
         t.make("s/b", withCrcOf(std::string(64, 'b'), crcModel));
         t.make("s/c", crcModel);
     },
     {},
     {{"s/a", "kept"}, {"s/b", "refused: not equal to its kept copy"}, {"s/c", "trashed"}}},
    {"KeptCopyGone",
     Method::ByteToByte,
     [](const TempTree& t) {
         t.make("s/a", "same");
         t.make("s/b", "same");
     },
     [](const TempTree& t) { ::unlink(t.path("s/a").c_str()); },
     {{"s/b", "refused: its kept copy is gone or changed since the scan"}}},
    {"KeptCopyChanged",
     Method::ByteToByte,
     [](const TempTree& t) {
         t.make("s/a", "same");
         t.make("s/b", "same");
     },
     [](const TempTree& t) { TempTree::writeFile(t.path("s/a"), "diff"); },
     {{"s/a", "kept"}, {"s/b", "refused: its kept copy is gone or changed since the scan"}}},
    {"FileChanged",
     Method::ByteToByte,
     [](const TempTree& t) {
         t.make("s/a", "same");
         t.make("s/b", "same");
     },
     [](const TempTree& t) { TempTree::writeFile(t.path("s/b"), "diff"); },
     {{"s/a", "kept"}, {"s/b", "refused: "}}},
    {"FileGone",
     Method::ByteToByte,
     [](const TempTree& t) {
         t.make("s/a", "same");
         t.make("s/b", "same");
         t.make("s/c", "same");
     },
     [](const TempTree& t) { ::unlink(t.path("s/b").c_str()); },
     {{"s/a", "kept"}, {"s/b", "refused: "}, {"s/c", "trashed"}}},
};

// What a front end did: the refused files (path below the tree's root -> reason, the root
// written as "<root>/" in it) and the files left in s/ and r/.
struct Outcome {
    std::map<std::string, std::string> refused;
    std::set<std::string> left;
    std::string terminal; // what the command line wrote to its terminal
    int status = -1;      // its exit status
};

std::string relative(const TempTree& tree, std::string text)
{
    for (std::size_t at; (at = text.find(tree.root())) != std::string::npos;)
        text.replace(at, tree.root().size(), "<root>/");
    return text;
}

std::set<std::string> filesLeft(const TempTree& tree)
{
    std::set<std::string> left;
    for (const char* folder : {"s", "r"})
        for (const std::string& name : namesIn(tree.path(folder)))
            left.insert(std::string(folder) + "/" + name);
    return left;
}

SearchRequest requestFor(const TempTree& tree, Method method)
{
    SearchRequest request;
    request.options.method = method;
    request.options.protect = false;
    request.options.useDigestCache = false;
    request.locations.push_back(SearchLocation{.folder = tree.path("s")});
    if (exists(tree.path("r")))
        request.locations.push_back(
            SearchLocation{.folder = tree.path("r"), .kind = LocationKind::Reference});
    return request;
}

Outcome throughTheWindow(const ActCase& c)
{
    TempTree tree;
    tree.folder("s");
    c.make(tree);
    RecordingHost host;
    const ScanOutcome scan = runScan(requestFor(tree, c.method), host);
    ResultModel model;
    model.setResults(scan.results);
    MMarkAllDuplicates_Click(model);
    if (c.between)
        c.between(tree);
    RecordingDialogs dialogs;
    dialogs.messageAnswers = {MsgResult::Yes, MsgResult::Yes, MsgResult::Yes};
    FileOperations ops(dialogs, host, Trash(tree.path("share")));
    ops.deleteMarked(model, true);
    Outcome outcome;
    for (const FailedStep& step : ops.lastReport().failed)
        outcome.refused[step.path.substr(tree.root().size())] = relative(tree, step.reason.toStdString());
    outcome.left = filesLeft(tree);
    return outcome;
}

// Reads what the child writes to the terminal until `until` shows (or the end when empty).
bool readUntil(int fd, std::string& seen, const std::string& until)
{
    char buffer[4096];
    for (;;) {
        if (!until.empty() && seen.find(until) != std::string::npos)
            return true;
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 60000) <= 0)
            return false;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return until.empty(); // the child closed the terminal (EIO on Linux)
        seen.append(buffer, static_cast<std::size_t>(n));
    }
}

Outcome throughTheCommandLine(const ActCase& c, const std::string& answer = "y\n")
{
    TempTree tree;
    tree.folder("s");
    c.make(tree);
    const std::string binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR").toStdString() + "/bin/twinhound-cli";
    std::vector<std::string> args{binary, "--no-cache", "--no-protect", "--keep", "first", "--trash"};
    args.push_back(c.method == Method::Crc32 ? "--method=crc" : "--method=byte");
    if (exists(tree.path("r")))
        args.insert(args.end(), {"--reference", tree.path("r")});
    args.push_back(tree.path("s"));
    // Everything the child needs is made before the fork: between fork and exec a child of a
    // process with threads may only make async-signal-safe calls.
    std::vector<std::string> environment{"XDG_DATA_HOME=" + tree.path("share")};
    for (char** e = environ; *e != nullptr; ++e)
        if (!std::string_view(*e).starts_with("XDG_DATA_HOME="))
            environment.emplace_back(*e);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int terminal = -1;
    const pid_t child = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child == 0) {
        ::execve(binary.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    Outcome outcome;
    EXPECT_GT(child, 0);
    if (child <= 0)
        return outcome;
    std::string seen;
    const bool asked = readUntil(terminal, seen, "[y/N] ");
    EXPECT_TRUE(asked) << seen;
    if (asked && c.between)
        c.between(tree);
    EXPECT_EQ(::write(terminal, answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
    readUntil(terminal, seen, {});
    ::close(terminal);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    outcome.status = WEXITSTATUS(status);
    outcome.terminal = seen;
    const std::string marker = "twinhound-cli: refused: ";
    for (std::size_t at = 0; (at = seen.find(marker, at)) != std::string::npos;) {
        at += marker.size();
        const std::size_t end = seen.find_first_of("\r\n", at);
        const std::string line = seen.substr(at, end - at);
        // "PATH: REASON", the path being one of the tree's files.
        const std::size_t colon = line.find(": ", tree.root().size());
        outcome.refused[line.substr(tree.root().size(), colon - tree.root().size())] =
            relative(tree, line.substr(colon + 2));
    }
    outcome.left = filesLeft(tree);
    return outcome;
}

class ActingFrontEnds : public ::testing::TestWithParam<ActCase> {};

TEST_P(ActingFrontEnds, RefuseAndActAlike)
{
    const ActCase& c = GetParam();
    const Outcome window = throughTheWindow(c);
    const Outcome cli = throughTheCommandLine(c);
    EXPECT_EQ(cli.status, cli.refused.empty() ? 0 : 3) << cli.terminal;
    EXPECT_EQ(window.refused, cli.refused);
    EXPECT_EQ(window.left, cli.left);

    for (const auto& [path, expected] : c.expected) {
        SCOPED_TRACE(path);
        if (expected == "kept") {
            EXPECT_TRUE(window.left.count(path));
            EXPECT_FALSE(window.refused.count(path));
        } else if (expected == "trashed") {
            EXPECT_FALSE(window.left.count(path));
            EXPECT_FALSE(window.refused.count(path));
        } else {
            ASSERT_TRUE(window.refused.count(path));
            EXPECT_TRUE(("refused: " + window.refused.at(path)).starts_with(expected))
                << window.refused.at(path);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ActingFrontEnds, ::testing::ValuesIn(actCases),
                         [](const auto& info) { return std::string(info.param.label); });

// On a terminal the command line asks once, and anything but yes changes nothing.
TEST(ActingQuestion, AsksOnceAndNoChangesNothing)
{
    const ActCase c{"Copies",
                    Method::ByteToByte,
                    [](const TempTree& t) {
                        t.make("s/a", "same");
                        t.make("s/b", "same");
                    },
                    {},
                    {}};
    for (const std::string answer : {"\n", "n\n", "no\n"}) {
        const Outcome cli = throughTheCommandLine(c, answer);
        EXPECT_EQ(cli.status, 1) << cli.terminal;
        EXPECT_EQ(cli.left, (std::set<std::string>{"s/a", "s/b"}));
        EXPECT_NE(
            cli.terminal.find("Move 1 file to the Trash? Each is compared with its kept copy first. [y/N] "),
            std::string::npos)
            << cli.terminal;
        EXPECT_NE(cli.terminal.find("twinhound-cli: nothing was changed"), std::string::npos) << cli.terminal;
    }
}

struct PlainCliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built twinhound-cli with no terminal; its output streams go to files of `tree`.
PlainCliRun runPlainCli(const TempTree& tree, std::vector<std::string> args)
{
    const std::string binary =
        QProcessEnvironment::systemEnvironment().value("TWH_BINARY_DIR").toStdString() + "/bin/twinhound-cli";
    std::string command =
        "XDG_DATA_HOME='" + tree.path("share") + "' '" + binary + "' --no-cache --no-protect";
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " </dev/null >'" + tree.path("out") + "' 2>'" + tree.path("err") + "'";
    PlainCliRun run;
    const int status = std::system(command.c_str());
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(tree.path("out"));
    run.err = readAll(tree.path("err"));
    return run;
}

// The removal list of CRC-32 groups: a member whose bytes differ from its kept copy is compared
// now, left out of --omit-kept (and named), refused in --json, and not counted by --summary.
TEST(CliRemovalList, CrcMembersAreComparedBeforeTheyAreListed)
{
    TempTree tree;
    tree.make("s/a", crcModel);
    tree.make("s/b", withCrcOf(std::string(64, 'b'), crcModel));
    tree.make("s/c", crcModel);
    const PlainCliRun list =
        runPlainCli(tree, {"--method=crc", "--keep=first", "--omit-kept", tree.path("s")});
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, tree.path("s/c") + "\n");
    EXPECT_NE(list.err.find("twinhound-cli: not listed: " + tree.path("s/b") +
                            ": not equal to its kept copy (" + tree.path("s/a") + ")\n"),
              std::string::npos)
        << list.err;
    const PlainCliRun json = runPlainCli(tree, {"--method=crc", "--keep=first", "--json", tree.path("s")});
    EXPECT_NE(json.out.find("\"keep\": true, \"refused\": \"not equal to its kept copy ("), std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"freeable_bytes\": 68}"), std::string::npos) << json.out;
    const PlainCliRun summary = runPlainCli(tree, {"--method=crc", "--summary", tree.path("s")});
    EXPECT_EQ(summary.out, "Groups: 1\nFiles: 3\nBytes that could be freed: 68 (68 Bytes)\n");
    // "Byte to Byte" never grouped b: the same list without a word.
    EXPECT_EQ(runPlainCli(tree, {"--keep=first", "--omit-kept", tree.path("s")}).out,
              tree.path("s/c") + "\n");
}

// With --reference the reference copy is kept whatever the rule, and every copy outside is
// listed and counted; files that share only a name free nothing.
TEST(CliRemovalList, ReferenceCopyIsKeptAndSameNamesFreeNothing)
{
    TempTree tree;
    tree.make("r/song", "the song");
    tree.make("s/song", "the song");
    tree.make("s/x/song", "the song");
    for (const std::string& rule :
         {std::string("first"), std::string("longest-path"), "inside:" + tree.path("s/x")}) {
        const PlainCliRun omit =
            runPlainCli(tree, {"--keep", rule, "--omit-kept", "--reference", tree.path("r"), tree.path("s")});
        EXPECT_EQ(omit.out, tree.path("s/song") + "\n" + tree.path("s/x/song") + "\n") << rule;
    }
    const PlainCliRun summary =
        runPlainCli(tree, {"--summary", "--reference", tree.path("r"), tree.path("s")});
    EXPECT_EQ(summary.out, "Groups: 1\nFiles: 3\nBytes that could be freed: 16 (16 Bytes)\n");
    tree.make("s/other/song", "another song");
    const PlainCliRun names = runPlainCli(tree, {"--method=name", "--summary", tree.path("s")});
    EXPECT_EQ(names.out, "Groups: 1\nFiles: 3\nBytes that could be freed: 0 (0 Bytes)\n");
}

TEST(CrcForgery, ForgedPairHasOneCrc)
{
    const std::string forged = withCrcOf(std::string(64, 'b'), crcModel);
    EXPECT_EQ(forged.size(), crcModel.size());
    EXPECT_NE(forged, crcModel);
    EXPECT_EQ(crcRegister(forged), crcRegister(crcModel));
}

} // namespace acting
} // namespace
