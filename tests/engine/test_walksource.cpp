// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The walk over a tree in memory: what it records, counts and names as a problem from what the
// folder source gives, and the readers' sharing of descriptors when the source runs short of
// them, case by case.

#include "engine/getfileslib.h"

#include "memoryfoldersource.h"
#include "scantree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

using namespace twh;
using namespace twh::test;
using twh::walktest::MemoryFolderSource;

namespace {

// Everything a walk of `locations` gives, as one text: the records in order, the counts of
// each location and the problems.
std::string transcript(MemoryFolderSource& source, unsigned readers,
                       const std::vector<SearchLocation>& locations,
                       const std::vector<std::string>& exclusions = {})
{
    NullHost host;
    Yielder yielder(host);
    FolderTable folders;
    std::vector<FileRecord> records;
    ScanProblems problems;
    GetFilesLib lib(openOptions(), exclusions, yielder, folders, records, &problems);
    lib.setFolderSource(source);
    lib.setReaderThreads(readers);
    std::ostringstream out;
    for (const SearchLocation& l : locations) {
        lib.setRules(l.rules);
        const WalkCounts counts = lib.GetFiles(l.folder, l.subFolders, l.allTypes, l.fileTypes);
        out << "counts " << counts.files << ' ' << counts.folders << '\n';
    }
    for (const FileRecord& r : records)
        out << folders.path(r.folder) << r.name << ' ' << r.size << '\n';
    for (const ScanProblem& p : problems)
        out << "problem " << p.path << ' ' << static_cast<int>(p.kind) << ' ' << p.error << '\n';
    return out.str();
}

std::string problemLine(const std::string& path, int error)
{
    const ScanProblem p = problemFromError(path, error);
    return "problem " + p.path + ' ' + std::to_string(static_cast<int>(p.kind)) + ' ' +
           std::to_string(p.error);
}

// ---------------------------------------------------------------------------------------------
// What the walk makes of what the source gives.

TEST(WalkSource, RecordsCountsAndProblemsFromTheSource)
{
    MemoryFolderSource source;
    source.file("/m/a", 1);
    source.symlink("/m/link");
    source.special("/m/fifo");
    source.file("/m/unknown", 2);
    source.kindUnknown("/m/unknown");
    source.folder("/m/vanishing/");
    source.kindUnknown("/m/vanishing/");
    source.failStat("/m/vanishing/", ENOENT);
    source.file("/m/gone", 3);
    source.failStat("/m/gone", EACCES);
    source.file("/m/closed/secret", 4);
    source.failOpen("/m/closed/", EACCES);
    source.file("/m/part/x", 5);
    source.file("/m/part/y", 6);
    source.failList("/m/part/", EIO, 1);
    source.file("/m/proc/status", 7);
    source.virtualFolder("/m/proc/");
    source.file("/m/sub/deep/b", 8);
    source.file("/m/excluded/c", 9);

    const std::string expected = "counts 4 6\n"
                                 "/m/a 1\n"
                                 "/m/unknown 2\n"
                                 "/m/part/x 5\n"
                                 "/m/sub/deep/b 8\n" +
                                 problemLine("/m/vanishing", ENOENT) + '\n' + problemLine("/m/gone", EACCES) +
                                 '\n' + problemLine("/m/closed/", EACCES) + '\n' +
                                 problemLine("/m/part/", EIO) + '\n';
    for (const unsigned readers : {0u, 1u, 4u})
        EXPECT_EQ(transcript(source, readers, {searchIn("/m/")}, {"/m/excluded"}), expected) << readers;
    EXPECT_EQ(source.openNow(), 0);
}

// One folder under two paths of one location (a bind mount beside it): recorded once, under the
// path a one-thread walk reaches first, however far the readers got with the other path. With a
// depth rule the second path is walked for its sub-folders, none of its files new.
TEST(WalkSource, FolderUnderTwoPathsOfOneLocationIsRecordedOnce)
{
    MemoryFolderSource source;
    source.file("/m/a/f", 1);
    source.file("/m/a/sub/g", 2);
    source.bindMount("/m/a/", "/m/b/");
    source.file("/m/c/h", 3);
    SearchLocation deep = searchIn("/m/");
    deep.rules.maxDepth = 5;
    const std::string expected = "counts 3 3\n/m/a/f 1\n/m/a/sub/g 2\n/m/c/h 3\n";
    for (int round = 0; round < 10; ++round)
        for (const unsigned readers : {0u, 1u, 4u, 15u}) {
            EXPECT_EQ(transcript(source, readers, {searchIn("/m/")}), expected) << readers;
            EXPECT_EQ(transcript(source, readers, {deep}), expected) << readers;
        }
}

// ---------------------------------------------------------------------------------------------
// Short of descriptors. The tree: a chain seven folders deep and four wide folders of two
// sub-folders each, a file in every folder, so that many parents wait for their sub-folders
// to be opened at once.

void makeDescriptorTree(MemoryFolderSource& source)
{
    std::string chain = "/m/";
    for (const char* level : {"a", "b", "c", "d", "e", "f", "g"}) {
        chain += std::string(level) + '/';
        source.file(chain + "file", 10);
    }
    for (const char* wide : {"w1", "w2", "w3", "w4"})
        for (const char* sub : {"x", "y"}) {
            source.file(std::string("/m/") + wide + "/top", 20);
            source.file(std::string("/m/") + wide + '/' + sub + "/leaf", 30);
        }
    source.file("/m/root", 40);
}

struct DescriptorCase {
    const char* name;
    int limit;   // folders open at once; 0: no limit
    int shortAt; // the first of `shortFor` opens that fail, whatever is open; 0: none
    int shortFor;
    bool replaceTop; // "/m/" is replaced by another folder once "c" is listed
    unsigned readers;
    // The problems, beyond which the walk is the roomy one.
    std::vector<std::pair<std::string, int>> problems;
};

class WalkDescriptors : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(WalkDescriptors, SharesWhatTheSourceHas)
{
    const DescriptorCase& c = GetParam();
    MemoryFolderSource roomySource;
    makeDescriptorTree(roomySource);
    const std::string roomy = transcript(roomySource, 0, {searchIn("/m/")});
    ASSERT_EQ(roomy.find("problem"), std::string::npos) << roomy;

    MemoryFolderSource source;
    makeDescriptorTree(source);
    if (c.limit > 0)
        source.limitOpenFolders(c.limit);
    if (c.shortAt > 0)
        source.shortOfDescriptorsAt(c.shortAt, c.shortFor);
    if (c.replaceTop)
        source.replaceWhenListed("/m/a/b/c/", "/m/");
    const std::string walked = transcript(source, c.readers, {searchIn("/m/")});
    if (c.problems.empty()) {
        EXPECT_EQ(walked, roomy);
    } else {
        std::string problems;
        for (const auto& [path, error] : c.problems)
            problems += problemLine(path, error) + '\n';
        EXPECT_EQ(walked.substr(walked.find("problem")), problems) << walked;
    }
    if (c.limit > 0) {
        EXPECT_LE(source.mostOpenAtOnce(), c.limit);
    }
    EXPECT_EQ(source.openNow(), 0); // every folder closed again
}

const std::vector<std::pair<std::string, int>> topShort = {
    {"/m/a/", EMFILE}, {"/m/w1/", EMFILE}, {"/m/w2/", EMFILE}, {"/m/w3/", EMFILE}, {"/m/w4/", EMFILE}};
const std::vector<std::pair<std::string, int>> topReplaced = {
    {"/m/w1/", ESTALE}, {"/m/w2/", ESTALE}, {"/m/w3/", ESTALE}, {"/m/w4/", ESTALE}};

// Opens on one thread, roomy: 1 "/m/", 2 "a", 3 "b", 4 "c", ...; while "c" is opened, "/m/"
// (waiting for "w1".."w4") and "b" are open.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkDescriptors,
    ::testing::Values(
        DescriptorCase{"Roomy", 0, 0, 0, false, 0, {}},
        DescriptorCase{"RoomyManyReaders", 0, 0, 0, false, 8, {}},
        // At most two open: a folder and the parent it is opened below; the other parents let go.
        DescriptorCase{"TwoOpenOneThread", 2, 0, 0, false, 0, {}},
        DescriptorCase{"TwoOpenOneReader", 2, 0, 0, false, 1, {}},
        DescriptorCase{"TwoOpenFourReaders", 2, 0, 0, false, 4, {}},
        DescriptorCase{"TwoOpenFifteenReaders", 2, 0, 0, false, 15, {}},
        DescriptorCase{"ThreeOpenEightReaders", 3, 0, 0, false, 8, {}},
        // One open fails: the parent is opened again by path and the folder below it.
        DescriptorCase{"ShortOnceAtTheTop", 0, 2, 1, false, 0, {}},
        // The parent's second open fails too: "/m/" (waiting for "w1".."w4") lets go, "c" opens.
        DescriptorCase{"ShortTwiceBelowAHeldParent", 0, 4, 2, false, 0, {}},
        // ... and when "/m/" is opened again for "w1", it is another folder: not walked.
        DescriptorCase{"ParentReplacedAfterItLetGo", 0, 4, 2, true, 0, topReplaced},
        // Nothing to let go of: the folder is named as a problem, the walk goes on.
        DescriptorCase{"ShortTwiceAtTheTop", 0, 2, 2, false, 0, {{"/m/a/", EMFILE}}},
        // One folder open at a time: no sub-folder of the location can be opened below it.
        DescriptorCase{"OneOpenOneThread", 1, 0, 0, false, 0, topShort}),
    [](const ::testing::TestParamInfo<DescriptorCase>& info) { return std::string(info.param.name); });

} // namespace
