// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/getfileslib.h"

#include "scantree.h"

#include "engine/scanrun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <sstream>

using namespace twh;
using namespace twh::test;
using twh::testing::RecordingHost;
using twh::testing::TempTree;

namespace {

std::multiset<std::string> under(const std::string& root, std::initializer_list<const char*> relative)
{
    std::multiset<std::string> paths;
    for (const char* r : relative)
        paths.insert(root + r);
    return paths;
}

// ---------------------------------------------------------------------------------------------
// The filters, one case per row, on one tree:
//   a.MP3 b.jpg c.jpeg README d.mp e.txt z0(empty) .hid
//   .hdir/x.mp3  Live/l.mp3  Live2/l2.mp3  sub/s.jpg  sub/deep/t.jpg

struct FilterCase {
    const char* label;
    const char* location; // relative to the root; "" is the root itself
    bool trailingSlash;
    bool subFolders;
    QStringList fileTypes; // empty: every type
    Method method;
    bool includeHidden;
    std::vector<std::string> exclusions; // relative to the root
    std::vector<const char*> expected;   // relative to the root
    std::int64_t folders;
};

class WalkFilters : public ::testing::TestWithParam<FilterCase> {
protected:
    static void SetUpTestSuite()
    {
        tree = new TempTree;
        for (const char* name : {"a.MP3", "b.jpg", "c.jpeg", "README", "d.mp", "e.txt", ".hid", ".hdir/x.mp3",
                                 "Live/l.mp3", "Live2/l2.mp3", "sub/s.jpg", "sub/deep/t.jpg"})
            tree->make(name, "data");
        tree->make("z0", "");
    }
    static void TearDownTestSuite()
    {
        delete tree;
        tree = nullptr;
    }
    static TempTree* tree;
};

TempTree* WalkFilters::tree = nullptr;

TEST_P(WalkFilters, RecordsWhatPasses)
{
    const FilterCase& c = GetParam();
    std::string location = tree->root() + c.location;
    if (!c.trailingSlash && location.back() == '/')
        location.pop_back();
    if (c.trailingSlash && location.back() != '/')
        location.push_back('/');
    SearchOptions options = openOptions(c.method);
    options.includeHidden = c.includeHidden;
    std::vector<std::string> exclusions;
    for (const std::string& e : c.exclusions)
        exclusions.push_back(tree->root() + e);

    const WalkResult result = walk({searchIn(location, c.subFolders, c.fileTypes)}, options, exclusions);

    std::multiset<std::string> expected;
    for (const char* r : c.expected)
        expected.insert(tree->root() + r);
    EXPECT_EQ(result.pathSet(), expected);
    EXPECT_EQ(result.counts.files, static_cast<std::int64_t>(c.expected.size()));
    EXPECT_EQ(result.counts.folders, c.folders);
}

const std::vector<const char*> allVisible = {"a.MP3",     "b.jpg",         "c.jpeg",     "README",
                                             "d.mp",      "e.txt",         "Live/l.mp3", "Live2/l2.mp3",
                                             "sub/s.jpg", "sub/deep/t.jpg"};

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkFilters,
    ::testing::Values(
        FilterCase{"NoTrailingSlash", "", false, true, {}, Method::ByteToByte, false, {}, allVisible, 4},
        FilterCase{"TrailingSlash", "", true, true, {}, Method::ByteToByte, false, {}, allVisible, 4},
        FilterCase{"SubFolderNo",
                   "",
                   false,
                   false,
                   {},
                   Method::ByteToByte,
                   false,
                   {},
                   {"a.MP3", "b.jpg", "c.jpeg", "README", "d.mp", "e.txt"},
                   0},
        FilterCase{"HiddenIncluded",
                   "",
                   false,
                   true,
                   {},
                   Method::ByteToByte,
                   true,
                   {},
                   {"a.MP3", "b.jpg", "c.jpeg", "README", "d.mp", "e.txt", ".hid", ".hdir/x.mp3",
                    "Live/l.mp3", "Live2/l2.mp3", "sub/s.jpg", "sub/deep/t.jpg"},
                   5},
        FilterCase{"ZeroSizeOnly", "", false, true, {}, Method::ZeroSize, false, {}, {"z0"}, 4},
        FilterCase{"SameNameSkipsEmpty", "", false, true, {}, Method::SameName, false, {}, allVisible, 4},
        FilterCase{"TypesSubstringRule",
                   "",
                   false,
                   true,
                   {".mp3", ".jpg"},
                   Method::ByteToByte,
                   false,
                   {},
                   {"a.MP3", "b.jpg", "d.mp", "Live/l.mp3", "Live2/l2.mp3", "sub/s.jpg", "sub/deep/t.jpg"},
                   4},
        FilterCase{"TypesUpperCaseList",
                   "",
                   false,
                   false,
                   {".MP3"},
                   Method::ByteToByte,
                   false,
                   {},
                   {"a.MP3", "d.mp"},
                   0},
        FilterCase{"ExclusionIgnoresCaseNotLive2",
                   "",
                   false,
                   true,
                   {},
                   Method::ByteToByte,
                   false,
                   {"live"},
                   {"a.MP3", "b.jpg", "c.jpeg", "README", "d.mp", "e.txt", "Live2/l2.mp3", "sub/s.jpg",
                    "sub/deep/t.jpg"},
                   4},
        FilterCase{"ExclusionWithTrailingSlash",
                   "",
                   false,
                   true,
                   {},
                   Method::ByteToByte,
                   false,
                   {"sub/"},
                   {"a.MP3", "b.jpg", "c.jpeg", "README", "d.mp", "e.txt", "Live/l.mp3", "Live2/l2.mp3"},
                   3},
        FilterCase{"ExcludedLocationYieldsNothing",
                   "sub",
                   false,
                   true,
                   {},
                   Method::ByteToByte,
                   false,
                   {"SUB"},
                   {},
                   0},
        FilterCase{"LocationBelowRoot",
                   "sub",
                   false,
                   true,
                   {},
                   Method::ByteToByte,
                   false,
                   {},
                   {"sub/s.jpg", "sub/deep/t.jpg"},
                   1}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.label); });

TEST(WalkRecords, FolderFieldEndsInSlashWithOrWithoutTrailingSlash)
{
    TempTree tree;
    tree.make("m/song.mp3", "x");
    for (const std::string& location : {tree.path("m"), tree.path("m/")}) {
        FolderTable folders;
        std::vector<FileRecord> records;
        NullHost host;
        Yielder yielder(host);
        GetFilesLib lib(openOptions(), {}, yielder, folders, records);
        lib.GetFiles(location, true, true, {});
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(folders.path(records[0].folder), tree.path("m/"));
        EXPECT_EQ(records[0].name, "song.mp3");
        EXPECT_EQ(records[0].size, 1u);
    }
}

TEST(WalkExclusion, IsExcludedComparesWholeFolderIgnoringCase)
{
    NullHost host;
    Yielder yielder(host);
    FolderTable folders;
    std::vector<FileRecord> records;
    GetFilesLib lib(openOptions(), {"/x/Live", "/data/Dir;with;semicolons/", "/"}, yielder, folders, records);
    EXPECT_TRUE(lib.IsExcluded("/x/live/"));
    EXPECT_TRUE(lib.IsExcluded("/X/LIVE/"));
    EXPECT_FALSE(lib.IsExcluded("/x/Live2/"));
    EXPECT_FALSE(lib.IsExcluded("/x/"));
    EXPECT_FALSE(lib.IsExcluded("/x/Live/sub/")); // the walk never enters it, so no prefix rule
    EXPECT_TRUE(lib.IsExcluded("/data/dir;with;semicolons/"));
    EXPECT_TRUE(lib.IsExcluded("/"));
}

TEST(WalkText, TrimNullAndLowerText)
{
    using namespace std::string_literals;
    EXPECT_EQ(GetFilesLib::TrimNull("abc\0def"s), "abc");
    EXPECT_EQ(GetFilesLib::TrimNull("\0abc"s), "");
    EXPECT_EQ(GetFilesLib::TrimNull("abc"), "abc");
    EXPECT_EQ(GetFilesLib::lowerText("/Music/ÄÖ.MP3"), "/music/äö.mp3");
    EXPECT_EQ(GetFilesLib::lowerText("BAD\xff\xfeX"), "bad\xff\xfex"); // invalid UTF-8 keeps its bytes
}

// ---------------------------------------------------------------------------------------------
// Protection of the system folders.

TEST(WalkProtection, SystemFolderLocationYieldsNothingUnlessUnprotected)
{
    struct stat st;
    if (::stat("/usr/share/doc", &st) != 0)
        GTEST_SKIP() << "no /usr/share/doc here";
    SearchOptions options = openOptions();
    options.protect = true;
    const WalkResult guarded = walk({{"/usr/share/doc"}}, options);
    EXPECT_EQ(guarded.counts.files, 0);
    options.protect = false;
    const WalkResult open = walk({{"/usr/share/doc/"}}, options);
    EXPECT_GT(open.counts.files, 0);
}

struct ProtectedEntryCase {
    const char* folder; // lower-cased, as the walk holds it
    const char* name;
    bool isProtected;
};

class WalkProtectedEntries : public ::testing::TestWithParam<ProtectedEntryCase> {};

TEST_P(WalkProtectedEntries, FolderAndNameTogether)
{
    const ProtectedEntryCase c = GetParam();
    EXPECT_EQ(GetFilesLib::isProtectedEntry(c.folder, c.name), c.isProtected) << c.folder << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WalkProtectedEntries,
    ::testing::Values(ProtectedEntryCase{"/", "usr", true}, ProtectedEntryCase{"/", "USR", true},
                      ProtectedEntryCase{"/", "usr.old", false}, ProtectedEntryCase{"/", "Var2", false},
                      ProtectedEntryCase{"/", "binary.txt", false}, ProtectedEntryCase{"/", "home", false},
                      ProtectedEntryCase{"/run/", "user", true}, ProtectedEntryCase{"/run/", "media", false},
                      ProtectedEntryCase{"/", "media", false}, ProtectedEntryCase{"/", "mnt", false},
                      ProtectedEntryCase{"/", "srv", false}, ProtectedEntryCase{"/usr/", "share", true},
                      ProtectedEntryCase{"/home/", "usr", false},
                      ProtectedEntryCase{"/home/u/", "etc", false}));

TEST(WalkProtection, FolderNamedLikeASystemFolderElsewhereIsSearched)
{
    TempTree tree;
    tree.make("usr/a.txt", "x");
    tree.make("var/b.txt", "x");
    SearchOptions options = openOptions();
    options.protect = true;
    if (GetFilesLib::lowerText(tree.root()).starts_with("/var") ||
        GetFilesLib::lowerText(tree.root()).starts_with("/run"))
        GTEST_SKIP() << "the temporary folder lies in a system folder";
    const WalkResult result = walk({{tree.root()}}, options);
    EXPECT_EQ(result.pathSet(), under(tree.root(), {"usr/a.txt", "var/b.txt"}));
}

// ---------------------------------------------------------------------------------------------
// What the walk must survive.

TEST(WalkSafety, OverlappingLocationsRecordEachFileOnce)
{
    TempTree tree;
    tree.make("top.txt", "x");
    tree.make("sub/a.txt", "x");
    tree.make("sub/deeper/b.txt", "x");
    const auto expected = under(tree.root(), {"top.txt", "sub/a.txt", "sub/deeper/b.txt"});

    const WalkResult outerFirst = walk({{tree.root()}, {tree.path("sub")}, {tree.root()}}, openOptions());
    EXPECT_EQ(outerFirst.pathSet(), expected);
    EXPECT_EQ(outerFirst.counts.folders, 2);

    const WalkResult innerFirst = walk({{tree.path("sub/")}, {tree.root()}}, openOptions());
    EXPECT_EQ(innerFirst.pathSet(), expected);
    EXPECT_EQ(innerFirst.counts.files, 3);
}

TEST(WalkSafety, SymbolicLinksAreNeitherFollowedNorRecorded)
{
    TempTree tree;
    tree.make("real/file.txt", "x");
    ASSERT_EQ(::symlink(tree.root().c_str(), tree.path("real/loop").c_str()), 0); // loops to the root
    ASSERT_EQ(::symlink("..", tree.path("real/up").c_str()), 0);
    ASSERT_EQ(::symlink("file.txt", tree.path("real/link.txt").c_str()), 0); // to a file
    ASSERT_EQ(::symlink("missing", tree.path("real/dangling").c_str()), 0);
    SearchOptions options = openOptions();
    options.includeHidden = true;
    const WalkResult result = walk({{tree.root()}}, options);
    EXPECT_EQ(result.pathSet(), under(tree.root(), {"real/file.txt"}));
    EXPECT_EQ(result.counts.folders, 1);
}

TEST(WalkSafety, SpecialFilesAreSkippedWithoutBlocking)
{
    TempTree tree;
    tree.make("regular", "");
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = tree.path("sock");
    if (sockPath.size() < sizeof addr.sun_path) {
        std::strcpy(addr.sun_path, sockPath.c_str());
        ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    }
    // FIFOs and sockets have size 0: the zero-size method is where they would slip in.
    const WalkResult result = walk({{tree.root()}}, openOptions(Method::ZeroSize));
    ::close(sock);
    EXPECT_EQ(result.pathSet(), under(tree.root(), {"regular"}));
}

TEST(WalkSafety, VirtualFileSystemsAreNotEntered)
{
    struct stat st;
    if (::stat("/proc/self/status", &st) != 0)
        GTEST_SKIP() << "no /proc here";
    SearchOptions options = openOptions(Method::ZeroSize);
    options.includeHidden = true;
    const WalkResult proc = walk({{"/proc/self"}}, options);
    EXPECT_EQ(proc.counts.files, 0);
    EXPECT_EQ(proc.counts.folders, 0);
}

TEST(WalkSafety, NamesOfAnyBytesAreRecordedAsBytes)
{
    TempTree tree;
    const std::vector<std::string> names = {"bad\xff\xfe.txt", "caf\xe9",        "line\nbreak", "quest?ion",
                                            "com,ma",          " leading space", "semi;colon",  "tab\tname"};
    for (const std::string& name : names)
        tree.make("n/" + name, "x");
    const WalkResult result = walk({{tree.root()}}, openOptions());
    std::multiset<std::string> expected;
    for (const std::string& name : names)
        expected.insert(tree.path("n/") + name);
    EXPECT_EQ(result.pathSet(), expected);
}

TEST(WalkSafety, DeepTreeIsWalkedWholeWithFewDescriptors)
{
    TempTree tree;
    std::string relative;
    for (int level = 0; level < 150; ++level) {
        relative += "d/";
        tree.make(relative + "f", "x");
    }
    const long before = ::sysconf(_SC_OPEN_MAX);
    ASSERT_GT(before, 0);
    const WalkResult result = walk({{tree.root()}}, openOptions());
    EXPECT_EQ(result.counts.files, 150);
    EXPECT_EQ(result.counts.folders, 150);
    // The walk gave every descriptor back.
    const int probe = ::open("/", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    EXPECT_LT(probe, 16);
    ::close(probe);
}

TEST(WalkSafety, PathsBeyondPathMaxAreWalkedComparedAndLoaded)
{
    TempTree tree;
    // Build a chain of long folder names with *at() calls, past PATH_MAX.
    const std::string longName(200, 'L');
    int fd = ::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::size_t length = tree.root().size();
    int levels = 0;
    while (length < PATH_MAX + 600) {
        ASSERT_EQ(::mkdirat(fd, longName.c_str(), 0755), 0);
        const int sub = ::openat(fd, longName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(sub, 0);
        ::close(fd);
        fd = sub;
        const int file = ::openat(fd, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, "x", 1), 1);
        ::close(file);
        length += longName.size() + 1;
        ++levels;
    }
    ::close(fd);

    const WalkResult result = walk({{tree.root()}}, openOptions());
    EXPECT_EQ(result.counts.files, levels);
    EXPECT_EQ(result.counts.folders, levels);
    std::size_t longest = 0;
    for (const std::string& path : result.paths)
        longest = std::max(longest, path.size());
    EXPECT_GE(longest, static_cast<std::size_t>(PATH_MAX));

    // Every "f" holds "x": one group of all of them, the deepest ones too.
    SearchRequest request;
    request.locations = {SearchLocation{tree.root()}};
    request.options = openOptions();
    NullHost host;
    const ScanOutcome outcome = runScan(request, host);
    EXPECT_TRUE(outcome.problems.empty()) << outcome.problems.front().text().toStdString();
    EXPECT_EQ(static_cast<int>(outcome.results.rows.size()), levels);
    EXPECT_EQ(outcome.duplicateCount, levels - 1);

    // QTemporaryDir cannot remove what lies beyond PATH_MAX: take the chain down by hand.
    std::vector<int> fds{::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    for (int i = 0; i < levels; ++i)
        fds.push_back(::openat(fds.back(), longName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (int i = levels; i > 0; --i) {
        ::unlinkat(fds[i], "f", 0);
        ::close(fds[i]);
        ::unlinkat(fds[i - 1], longName.c_str(), AT_REMOVEDIR);
    }
    ::close(fds[0]);
}

// Walks in a forked child after `prepare` ran there (dropping privileges, mounting), and reads
// back what the child found through a pipe. Exit status 77 from `prepare` means "not possible
// here".
struct ChildWalk {
    int exitCode = -1;
    WalkResult result;
};

ChildWalk walkInChild(const std::function<bool()>& prepare, const std::vector<SearchLocation>& locations,
                      const std::vector<std::string>& exclusions = {})
{
    ChildWalk out;
    int fds[2];
    if (::pipe(fds) != 0)
        return out;
    const pid_t child = ::fork();
    if (child < 0)
        return out;
    if (child == 0) {
        ::close(fds[0]);
        if (!prepare())
            ::_exit(77);
        const WalkResult result = walk(locations, openOptions(), exclusions);
        std::ostringstream text;
        text << result.counts.files << ' ' << result.counts.folders << '\n';
        for (const std::string& p : result.paths)
            text << p << '\n';
        const std::string bytes = text.str();
        const bool written =
            ::write(fds[1], bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return out;
    out.exitCode = WEXITSTATUS(status);
    std::istringstream in(text);
    in >> out.result.counts.files >> out.result.counts.folders;
    in.ignore();
    for (std::string line; std::getline(in, line);)
        out.result.paths.push_back(line);
    return out;
}

// Root reads everything, so the child drops to nobody before it meets the closed folder.
TEST(WalkSafety, UnreadableFolderIsSkippedAndCounted)
{
    TempTree tree;
    tree.make("open/a.txt", "x");
    tree.make("closed/secret.txt", "x");
    tree.make("z.txt", "x");
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(tree.path("closed").c_str(), 0), 0);
    const ChildWalk child = walkInChild(
        [] {
            return ::geteuid() != 0 ||
                   (::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0);
        },
        {{tree.root()}});
    ::chmod(tree.path("closed").c_str(), 0755);
    ASSERT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.result.pathSet(), under(tree.root(), {"open/a.txt", "z.txt"}));
    EXPECT_EQ(child.result.counts.files, 2);
    EXPECT_EQ(child.result.counts.folders, 2); // "closed" is counted although it could not be read
}

// A bind mount shows one folder under two paths with one identity: walked once.
TEST(WalkSafety, BindMountedFolderIsWalkedOnce)
{
    TempTree tree;
    tree.make("data/song.mp3", "x");
    tree.make("data/deep/clip.avi", "x");
    tree.folder("view/mnt");
    const std::string source = tree.path("data");
    const std::string target = tree.path("view/mnt");
    const ChildWalk child = walkInChild(
        [&] {
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
        },
        {{tree.path("view")}, {tree.path("data")}});
    if (child.exitCode == 77)
        GTEST_SKIP() << "no mount namespace here (needs CAP_SYS_ADMIN)";
    ASSERT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.result.pathSet(), under(tree.root(), {"view/mnt/song.mp3", "view/mnt/deep/clip.avi"}));
    EXPECT_EQ(child.result.counts.folders, 2);
}

// A folder bind-mounted into itself: the walk stops at the folder it is already inside, so it
// ends, and each file is recorded once.
TEST(WalkSafety, FolderMountedIntoItselfIsNotWalkedForEver)
{
    TempTree tree;
    tree.make("a/f.txt", "x");
    tree.make("a/sub/g.txt", "x");
    tree.folder("a/loop");
    const std::string folder = tree.path("a");
    const std::string target = tree.path("a/loop");
    const ChildWalk child = walkInChild(
        [&] {
            return ::unshare(CLONE_NEWNS) == 0 &&
                   ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount(folder.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
        },
        {{tree.path("a")}});
    if (child.exitCode == 77)
        GTEST_SKIP() << "no mount namespace here (needs CAP_SYS_ADMIN): the bind-mount loop is not tried";
    ASSERT_EQ(child.exitCode, 0);
    EXPECT_EQ(child.result.pathSet(), under(tree.root(), {"a/f.txt", "a/sub/g.txt"}));
    EXPECT_EQ(child.result.counts.folders, 1); // sub; loop is a itself
}

// Exclusion goes by path: excluding one path of a bind-mounted folder leaves the other path
// searched, whichever of the two the walk meets first.
TEST(WalkSafety, ExclusionOfOneBindPathLeavesTheOther)
{
    TempTree tree;
    tree.make("data/song.mp3", "x");
    tree.folder("view/mnt");
    const std::string source = tree.path("data");
    const std::string target = tree.path("view/mnt");
    const auto bind = [&] {
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) == 0;
    };
    for (const bool excludedFirst : {true, false}) {
        std::vector<SearchLocation> locations = {{tree.path("data")}, {tree.path("view")}};
        if (!excludedFirst)
            std::swap(locations[0], locations[1]);
        const ChildWalk child = walkInChild(bind, locations, {tree.path("data")});
        if (child.exitCode == 77)
            GTEST_SKIP() << "no mount namespace here (needs CAP_SYS_ADMIN)";
        ASSERT_EQ(child.exitCode, 0);
        EXPECT_EQ(child.result.pathSet(), under(tree.root(), {"view/mnt/song.mp3"})) << excludedFirst;
    }
}

// ---------------------------------------------------------------------------------------------
// The readers change nothing but the time: a walk on many reader threads gives the records, in
// their order, the counts, the problems and the progress texts of a walk that reads every
// folder on its own thread.

// Everything a walk of some locations gives, as one text, to compare two walks.
std::string walkTranscript(const TempTree& tree, unsigned readers)
{
    struct Location {
        const char* folder;
        bool subFolders;
        QStringList types; // empty: every type
        bool reference;
    };
    // Overlapping locations, each with its own settings; the first two are references.
    const Location locations[] = {
        {"r/b/", true, {".a"}, true}, {"r/", false, {}, true},       {"r/", true, {".a", ".b"}, false},
        {"r/c/", true, {}, false},    {"r/b/", true, {".c"}, false}, {"gone/", true, {}, false},
        {"r/", true, {}, false},
    };
    SearchOptions options = openOptions();
    options.includeHidden = readers % 2 == 0; // both settings, each compared with one reader below
    RecordingHost host;
    Yielder yielder(host);
    FolderTable folders;
    std::vector<FileRecord> records;
    ScanProblems problems;
    GetFilesLib lib(options, {tree.path("r/c/x1"), tree.path("r/e")}, yielder, folders, records, &problems);
    lib.setReaderThreads(readers);
    std::ostringstream out;
    for (const Location& l : locations) {
        lib.setReference(l.reference);
        const WalkCounts counts = lib.GetFiles(tree.path(l.folder), l.subFolders, l.types.isEmpty(), l.types);
        out << "counts " << counts.files << ' ' << counts.folders << '\n';
    }
    for (const FileRecord& r : records)
        out << folders.path(r.folder) << r.name << ' ' << r.size << ' ' << r.stamp.identity.inode << ' '
            << r.stamp.mtimeNs << ' ' << r.reference << '\n';
    for (const ScanProblem& p : problems)
        out << "problem " << p.path << ' ' << static_cast<int>(p.kind) << ' ' << p.error << '\n';
    for (const QString& text : host.statusTexts)
        out << text.toStdString() << '\n';
    return out.str();
}

TEST(WalkReaders, ManyReadersWalkExactlyAsOne)
{
    TempTree tree;
    // A random tree of folders up to five deep: files of three types and several sizes
    // (some empty), hidden files and folders, links to files and to folders above (a loop
    // for a walk that followed them), hard links, FIFOs, folders that cannot be listed or
    // searched, and an excluded folder.
    std::mt19937 random(17);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    std::vector<std::string> folders = {"r/"};
    for (int k = 0; k < 60; ++k) {
        const std::string& parent = folders[static_cast<std::size_t>(pick(static_cast<int>(folders.size())))];
        if (std::count(parent.begin(), parent.end(), '/') >= 5)
            continue;
        const std::string name = std::string(pick(6) == 0 ? "." : "") + "d" + std::to_string(k) + "/";
        folders.push_back(parent + name);
        tree.folder(folders.back());
    }
    for (const char* fixed : {"r/b/", "r/c/", "r/c/x1/", "r/e/"})
        folders.emplace_back(fixed);
    const char* types[] = {".a", ".b", ".c", ""};
    for (int k = 0; k < 400; ++k) {
        const std::string& folder = folders[static_cast<std::size_t>(pick(static_cast<int>(folders.size())))];
        const std::string name =
            std::string(pick(8) == 0 ? "." : "") + "f" + std::to_string(k) + types[pick(4)];
        tree.make(folder + name, std::string(static_cast<std::size_t>(pick(3) * 7), 'x'));
        switch (pick(12)) {
        case 0:
            ASSERT_EQ(::symlink(tree.path(folder + name).c_str(),
                                tree.path(folder + "ln" + std::to_string(k) + ".a").c_str()),
                      0);
            break;
        case 1:
            ASSERT_EQ(::symlink(tree.root().c_str(), tree.path(folder + "up" + std::to_string(k)).c_str()),
                      0);
            break;
        case 2:
            ASSERT_EQ(::link(tree.path(folder + name).c_str(),
                             tree.path(folder + "hl" + std::to_string(k) + ".b").c_str()),
                      0);
            break;
        case 3:
            ASSERT_EQ(::mkfifo(tree.path(folder + "fifo" + std::to_string(k) + ".a").c_str(), 0644), 0);
            break;
        default:
            break;
        }
    }
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    for (const std::string& f : folders)
        ::chmod(tree.path(f).c_str(), 0755);
    // Closed folders: one that cannot be listed, one that can be listed but not searched.
    tree.make("r/c/closed/secret.a", "x");
    tree.make("r/c/listonly/seen.a", "x");
    ASSERT_EQ(::chmod(tree.path("r/c/closed").c_str(), 0), 0);
    ASSERT_EQ(::chmod(tree.path("r/c/listonly").c_str(), 0444), 0);

    // Root reads everything, so the walks run in a child that drops to nobody.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(77);
        std::string text;
        for (const unsigned readers : {0u, 1u, 8u, 15u})
            text += walkTranscript(tree, readers) + '\f';
        const bool written = ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(written ? 0 : 3);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(tree.path("r/c/closed").c_str(), 0755);
    ::chmod(tree.path("r/c/listonly").c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    std::vector<std::string> transcripts;
    for (std::size_t begin = 0, end; (end = text.find('\f', begin)) != std::string::npos; begin = end + 1)
        transcripts.push_back(text.substr(begin, end - begin));
    ASSERT_EQ(transcripts.size(), 4u);
    // 0 and 8 readers share one setting of hidden files, 1 and 15 the other.
    EXPECT_EQ(transcripts[2], transcripts[0]);
    EXPECT_EQ(transcripts[3], transcripts[1]);
    for (const std::string& t : transcripts) {
        EXPECT_NE(t.find("problem " + tree.path("r/c/closed/")), std::string::npos) << t;
        EXPECT_NE(t.find("problem " + tree.path("r/c/listonly/seen.a")), std::string::npos) << t;
        EXPECT_NE(t.find("problem " + tree.path("gone/")), std::string::npos) << t;
    }
    EXPECT_NE(transcripts[0], transcripts[1]); // the hidden files made a difference
}

// ---------------------------------------------------------------------------------------------
// Yielding, cancelling and progress.

TEST(WalkCancel, CancelInTheMiddleOfADeepWalkStopsEveryLevel)
{
    TempTree tree;
    std::string relative;
    for (int level = 0; level < 40; ++level) {
        for (const char* f : {"f1", "f2", "f3"})
            tree.make(relative + f, "x");
        relative += "d/";
    }
    RecordingHost full;
    const WalkResult all = walk({{tree.root()}}, openOptions(), {}, full);
    ASSERT_EQ(all.counts.files, 120);
    ASSERT_GE(full.yields, 159); // at least one yield per entry

    RecordingHost host;
    host.cancelAtYield = 50;
    const WalkResult cut = walk({{tree.root()}}, openOptions(), {}, host);
    EXPECT_TRUE(host.cancelRequested());
    EXPECT_EQ(host.yields, 50); // no level read another entry after the cancel
    EXPECT_GT(cut.counts.files, 0);
    EXPECT_LT(cut.counts.files, 120);
    EXPECT_EQ(static_cast<std::int64_t>(cut.paths.size()), cut.counts.files);
}

// After a sub-folder is finished, the status panel shows the folder that holds it, and the
// caption while minimised the start of that folder and the sub-folder's name.
TEST(WalkProgress, StatusTextOrCaptionWhileMinimised)
{
    TempTree tree;
    tree.make("Music/Pop/a.mp3", "x");
    RecordingHost host;
    walk({{tree.root()}}, openOptions(), {}, host);
    EXPECT_TRUE(host.captions.isEmpty());
    const QStringList expected = {QString::fromStdString("Scanning... " + tree.path("Music/")),
                                  QString::fromStdString("Scanning... " + tree.root())};
    EXPECT_EQ(host.statusTexts, expected);

    RecordingHost minimised;
    minimised.minimised = true;
    walk({{tree.root()}}, openOptions(), {}, minimised);
    EXPECT_TRUE(minimised.statusTexts.isEmpty());
    const QString start = QString::fromStdString("Scanning... " + tree.root().substr(0, 3));
    EXPECT_EQ(minimised.captions, (QStringList{start + ".../Pop/", start + ".../Music/"}));
}

TEST(WalkProgress, CaptionForm)
{
    const auto caption = [](std::string folder, std::string subFolder) {
        return scanStatusCaption({ScanStatus::Step::Walking, 0, 0, std::move(folder), std::move(subFolder)});
    };
    EXPECT_EQ(caption("/home/u/Music/", "Pop/"), "Scanning... /ho.../Pop/");
    EXPECT_EQ(caption("/ab/", "Pop/"), "Scanning... /ab.../Pop/");
    // A sub-folder of "/": its parent has no component of its own.
    EXPECT_EQ(caption("/", "usr/"), "Scanning... /.../usr/");
    EXPECT_EQ(scanStatusText({ScanStatus::Step::Walking, 0, 0, "/home/u/Music/", "Pop/"}),
              "Scanning... /home/u/Music/");
}

} // namespace
