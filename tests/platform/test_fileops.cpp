// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/fileops.h"
#include "platform/trash.h"
#include "platform/uniquefd.h"
#include "platform/uniquename.h"

#include "tests/platform/attributefixture.h"
#include "tests/platform/killedcopy.h"
#include "tests/platform/test_fileops_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace twh;
using namespace twh::testing;

namespace {

struct NameCase {
    const char* name;
    int n;
    const char* expected;
};

class NumberedNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NumberedNames, NumberGoesBeforeTheExtension)
{
    EXPECT_EQ(numberedName(GetParam().name, GetParam().n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NumberedNames,
    ::testing::Values(NameCase{"a.txt", 1, "a.txt"}, NameCase{"a.txt", 2, "a (2).txt"},
                      NameCase{"a.txt", 3, "a (3).txt"}, NameCase{"README", 2, "README (2)"},
                      NameCase{".bashrc", 2, ".bashrc (2)"}, NameCase{".config.ini", 2, ".config (2).ini"},
                      NameCase{"archive.tar.gz", 12, "archive.tar (12).gz"}, NameCase{"..x", 2, "..x (2)"},
                      NameCase{"a.", 2, "a (2)."}, NameCase{"caf\xe9.txt", 2, "caf\xe9 (2).txt"}));

// A numbered name never grows past the longest name a file system takes: the stem gives way (at
// a character boundary in UTF-8, anywhere in other bytes), the extension and the number stay.
struct LongNameCase {
    const char* label;
    std::string name;
    int n;
    std::size_t max;
    std::string expected;
};

class LongNumberedNames : public ::testing::TestWithParam<LongNameCase> {};

TEST_P(LongNumberedNames, ShortenTheStem)
{
    const LongNameCase& c = GetParam();
    const std::string name = numberedName(c.name, c.n, c.max);
    EXPECT_EQ(name, c.expected);
    EXPECT_LE(name.size(), c.max);
}

std::string repeated(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Names, LongNumberedNames,
    ::testing::Values(
        LongNameCase{"Ascii", repeated("a", 247) + ".txt", 2, 255, repeated("a", 247) + " (2).txt"},
        LongNameCase{"AsciiCut", repeated("a", 251) + ".txt", 2, 255, repeated("a", 247) + " (2).txt"},
        LongNameCase{"Utf8AtCharacter", repeated("\xc3\xa9", 125) + ".txt", 2, 255,
                     repeated("\xc3\xa9", 123) + " (2).txt"},
        LongNameCase{"NotUtf8", repeated("\xff", 253), 2, 255, repeated("\xff", 251) + " (2)"},
        LongNameCase{"FirstNameCutForTheTrash", repeated("\xe2\x82\xac", 83) + ".bin", 1, 245,
                     repeated("\xe2\x82\xac", 80) + ".bin"},
        LongNameCase{"ExtensionFillsTheName", "a." + repeated("x", 253), 2, 255,
                     "a." + repeated("x", 249) + " (2)"}),
    [](const auto& info) { return std::string(info.param.label); });

// Copying the same file into a folder again and again gives the next free name each time and
// never touches what is there.
class CopyCollisions : public ::testing::TestWithParam<std::array<const char*, 3>> {};

TEST_P(CopyCollisions, EachCopyGetsTheNextFreeName)
{
    const auto [name, second, third] = GetParam();
    TempTree tree;
    const std::string source = tree.make(std::string("src/") + name, "new bytes");
    const std::string folder = tree.folder("dst");
    tree.make(std::string("dst/") + name, "old bytes");

    const FileOpResult first = copyFileInto(source, folder);
    ASSERT_TRUE(first.ok) << first.reason.toStdString();
    EXPECT_EQ(first.target, folder + second);
    const FileOpResult next = copyFileInto(source, folder);
    ASSERT_TRUE(next.ok) << next.reason.toStdString();
    EXPECT_EQ(next.target, folder + third);

    EXPECT_EQ(readAll(folder + name), "old bytes");
    EXPECT_EQ(readAll(folder + second), "new bytes");
    EXPECT_EQ(readAll(folder + third), "new bytes");
    EXPECT_EQ(readAll(source), "new bytes");
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{name, second, third})); // no temporary left
}

INSTANTIATE_TEST_SUITE_P(
    Names, CopyCollisions,
    ::testing::Values(std::array<const char*, 3>{"a.txt", "a (2).txt", "a (3).txt"},
                      std::array<const char*, 3>{"README", "README (2)", "README (3)"},
                      std::array<const char*, 3>{".hidden", ".hidden (2)", ".hidden (3)"},
                      std::array<const char*, 3>{"bad\xff\xfe.bin", "bad\xff\xfe (2).bin",
                                                 "bad\xff\xfe (3).bin"}));

// Copy and move onto a taken name of 253 bytes: the numbered name would be 257 bytes long, so
// its stem is shortened and the step succeeds.
TEST(LongNames, CopyAndMoveOntoATakenLongName)
{
    TempTree tree;
    const std::string name = std::string(249, 'n') + ".txt";
    const std::string folder = tree.folder("dst");
    tree.make("dst/" + name, "taken");
    const std::string expected = folder + std::string(247, 'n') + " (2).txt";
    for (const bool move : {false, true}) {
        SCOPED_TRACE(move ? "move" : "copy");
        const std::string source = tree.make("src/" + name, "mine");
        const FileOpResult result =
            move ? moveFileInto(source, folder, stampOf(source)) : copyFileInto(source, folder);
        ASSERT_TRUE(result.ok) << result.reason.toStdString();
        EXPECT_EQ(result.target, expected);
        EXPECT_EQ(readAll(expected), "mine");
        EXPECT_EQ(readAll(folder + name), "taken");
        ::unlink(expected.c_str());
    }
}

TEST(CopyFile, KeepsPermissionsAndModificationTime)
{
    TempTree tree;
    const std::string source = tree.make("src/tool.sh", std::string(3 << 20, 'x')); // several buffers long
    ASSERT_EQ(::chmod(source.c_str(), 0750), 0);
    setMtime(source, 1000000000);
    const FileOpResult copied = copyFileInto(source, tree.folder("dst"));
    ASSERT_TRUE(copied.ok) << copied.reason.toStdString();
    const struct stat st = statOf(copied.target);
    EXPECT_EQ(st.st_mode & 07777, 0750u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(readAll(copied.target), readAll(source));
}

// The walk lists only regular files, but a name may have been replaced since: a link, a FIFO
// (opening one for reading would block) or a folder is refused by every operation, and neither
// it nor what it points to changes.
class NotRegular : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        target = tree.make("target.txt", "precious");
        folder = tree.folder("dst");
        const std::string kind = GetParam();
        path = tree.path("entry");
        if (kind == "symlink")
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        else if (kind == "fifo")
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        else
            ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
    }
    void expectUntouched()
    {
        EXPECT_TRUE(exists(path));
        EXPECT_EQ(readAll(target), "precious");
        EXPECT_TRUE(namesIn(folder).empty());
    }
    TempTree tree;
    std::string target, folder, path;
};

TEST_P(NotRegular, EveryOperationRefusesIt)
{
    for (const FileOpResult& result :
         {copyFileInto(path, folder), moveFileInto(path, folder), moveFileByCopy(path, folder),
          deleteFilePermanently(path), renameFileNoReplace(path, tree.path("renamed"))}) {
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.isEmpty());
    }
    EXPECT_FALSE(exists(tree.path("renamed")));
    expectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotRegular, ::testing::Values("symlink", "fifo", "folder"));

// Not even opened: a writer waiting on the FIFO would be let through by any open for reading
// (devices are refused the same way, before any open, since opening some has effects). inotify
// queues every open of the FIFO before the open returns, so an open however short is seen once
// the operations are back, without waiting for anything.
TEST(NotRegular, AFifoIsNeverOpened)
{
    TempTree tree;
    const std::string fifo = tree.path("pipe");
    const std::string folder = tree.folder("dst");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_TRUE(watch.valid());
    ASSERT_GE(::inotify_add_watch(watch.get(), fifo.c_str(), IN_OPEN), 0);
    // The opens reported since the last call.
    const auto opens = [&] {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t n;
        while ((n = ::read(watch.get(), buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                inotify_event event{};
                std::memcpy(&event, buffer + at, sizeof event);
                count += (event.mask & IN_OPEN) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
        return count;
    };
    EXPECT_FALSE(copyFileInto(fifo, folder).ok);
    EXPECT_FALSE(moveFileByCopy(fifo, folder).ok);
    EXPECT_EQ(opens(), 0);
    // The watch sees an open for reading that does not wait for a writer.
    const UniqueFd reader(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
    ASSERT_TRUE(reader.valid());
    EXPECT_EQ(opens(), 1);
}

TEST(MoveFile, RenamesWithinTheFileSystemAndNumbersOnCollision)
{
    TempTree tree;
    const std::string source = tree.make("src/a.txt", "moved");
    const ino_t inode = statOf(source).st_ino;
    const std::string folder = tree.folder("dst");
    tree.make("dst/a.txt", "kept");

    const FileOpResult moved = moveFileInto(source, folder, stampOf(source));
    ASSERT_TRUE(moved.ok) << moved.reason.toStdString();
    EXPECT_EQ(moved.target, folder + "a (2).txt");
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(statOf(moved.target).st_ino, inode); // a rename, not a copy
    EXPECT_EQ(readAll(folder + "a.txt"), "kept");
}

TEST(MoveFile, IntoItsOwnFolderChangesNothing)
{
    TempTree tree;
    const std::string source = tree.make("a.txt", "stay");
    const FileOpResult moved = moveFileInto(source, tree.root());
    EXPECT_TRUE(moved.ok);
    EXPECT_EQ(moved.target, source);
    EXPECT_EQ(namesIn(tree.root()), std::set<std::string>{"a.txt"});
}

// The copy-check-remove move, here on one file system, so that it runs on every machine.
TEST(MoveFile, ByCopyVerifiesAndRemovesTheOriginal)
{
    TempTree tree;
    const std::string content(5 << 20, 'q');
    const std::string source = tree.make("src/big.bin", content);
    setMtime(source, 1200000000);
    const std::string folder = tree.folder("dst");
    tree.make("dst/big.bin", "other");

    const FileOpResult moved = moveFileByCopy(source, folder, stampOf(source));
    ASSERT_TRUE(moved.ok) << moved.reason.toStdString();
    EXPECT_EQ(moved.target, folder + "big (2).bin");
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(readAll(moved.target), content);
    EXPECT_EQ(statOf(moved.target).st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"big.bin", "big (2).bin"}));
}

TEST(MoveFile, AcrossFileSystems)
{
    TempTree local;
    TempTree other(QStringLiteral("/dev/shm/twh-test-XXXXXX"));
    if (!other.valid() || statOf(other.root()).st_dev == statOf(local.root()).st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    for (const auto& [from, to] : {std::pair{&local, &other}, std::pair{&other, &local}}) {
        const std::string source = from->make("src/x.dat", "across");
        setMtime(source, 1300000000);
        const std::string folder = to->folder("dst");
        const FileOpResult moved = moveFileInto(source, folder, stampOf(source));
        ASSERT_TRUE(moved.ok) << moved.reason.toStdString();
        EXPECT_EQ(moved.target, folder + "x.dat");
        EXPECT_FALSE(exists(source));
        EXPECT_EQ(readAll(moved.target), "across");
        EXPECT_EQ(statOf(moved.target).st_mtim.tv_sec, 1300000000);
        EXPECT_EQ(namesIn(folder), std::set<std::string>{"x.dat"});
    }
}

// A move across file systems puts a copy in the file's place: it keeps the set-user-ID bit, the
// access control list, the capability and the user attributes where the target can hold them
// (ext4 here), and names what it could not keep where the target cannot (ramfs holds no
// extended attributes).
TEST(MoveFile, AcrossFileSystemsKeepsEveryAttributeTheTargetCanHold)
{
    ScratchFileSystem& fs = ScratchFileSystem::shared("btrfs");
    if (!fs.ready())
        GTEST_SKIP() << "no second file system to move from: " << fs.whyNot();
    TempTree local;
    const std::string ramfs = local.folder("ramfs");
    const bool haveRamfs = ::mount("ramfs", ramfs.c_str(), "ramfs", 0, nullptr) == 0;
    struct Case {
        std::string folder;
        std::set<std::string> lost;
    };
    std::vector<Case> cases = {{local.folder("dst"), {}}};
    if (haveRamfs)
        cases.push_back({ramfs, {"system.posix_acl_access", "security.capability", "user.twinhound.test"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string source = fs.freshFolder() + "tool";
        TempTree::writeFile(source, "a program");
        if (const std::string whyNot = giveEveryAttribute(source); !whyNot.empty())
            GTEST_SKIP() << whyNot;
        const struct stat before = statOf(source);
        const std::map<std::string, std::string> attributes = attributesOf(source);

        const FileOpResult moved = moveFileInto(source, c.folder, stampOf(source));
        ASSERT_TRUE(moved.ok) << moved.reason.toStdString();
        EXPECT_FALSE(exists(source));
        const struct stat now = statOf(moved.target);
        EXPECT_EQ(now.st_mode, before.st_mode) << std::oct << now.st_mode;
        EXPECT_EQ(now.st_uid, before.st_uid);
        EXPECT_EQ(now.st_gid, before.st_gid);
        EXPECT_EQ(now.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        std::map<std::string, std::string> expected = attributes;
        for (const std::string& name : c.lost)
            expected.erase(name);
        EXPECT_EQ(attributesOf(moved.target), expected);
        const std::string warning = moved.warning.toStdString();
        for (const std::string& name : c.lost)
            EXPECT_NE(warning.find(name), std::string::npos) << warning;
        EXPECT_EQ(warning.empty(), c.lost.empty()) << warning;
    }
    if (haveRamfs)
        ::umount2(ramfs.c_str(), MNT_DETACH);
}

// A file is acted on only while it is the file the scan saw, unchanged. Each change below kept
// the size and the whole seconds of the modification time, which is all an older check looked
// at; every command refuses the file, and it stays as it is.
TEST(ChangedFile, IsRefusedByEveryCommand)
{
    struct Change {
        const char* name;
        std::function<void(const std::string&, const FileStamp&)> apply;
    };
    const std::vector<Change> changes = {
        {"rewritten, modification time put back",
         [](const std::string& path, const FileStamp& seen) { rewriteKeepingMtime(path, "54321", seen); }},
        {"touched within the same second",
         [](const std::string& path, const FileStamp&) {
             const struct timespec times[2] = {{0, UTIME_OMIT}, {1400000000, 500}};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
        {"replaced by another file",
         [](const std::string& path, const FileStamp&) {
             const std::string other = path + ".new";
             const int fd = ::open(other.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
             ASSERT_EQ(::write(fd, "12345", 5), 5);
             ::close(fd);
             setMtime(other, 1400000000);
             ASSERT_EQ(::rename(other.c_str(), path.c_str()), 0);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        TempTree tree;
        const std::string source = tree.make("src/f.txt", "12345");
        setMtime(source, 1400000000);
        const FileStamp seen = stampOf(source);
        change.apply(source, seen);
        const std::string before = readAll(source);
        const std::string folder = tree.folder("dst");
        Trash trash(tree.path("data"));
        const FileOpResult results[] = {
            copyFileInto(source, folder, seen),   moveFileInto(source, folder, seen),
            moveFileByCopy(source, folder, seen), deleteFilePermanently(source, seen),
            trash.trashFile(source, seen),        renameFileNoReplace(source, tree.path("src/g.txt"), seen)};
        for (const FileOpResult& result : results) {
            EXPECT_FALSE(result.ok);
            EXPECT_TRUE(result.reason.startsWith(QStringLiteral("changed since the scan")))
                << result.reason.toStdString();
        }
        EXPECT_EQ(readAll(source), before);
        EXPECT_EQ(namesIn(tree.path("src")), std::set<std::string>{"f.txt"});
        EXPECT_TRUE(namesIn(folder).empty());
        EXPECT_FALSE(exists(tree.path("data/Trash/files/f.txt")));
        EXPECT_TRUE(deleteFilePermanently(source, stampOf(source)).ok);
    }
}

// One pass compares a reference with several files: equal, shorter, longer, differing in the
// last byte of a second chunk, and empty; a cancel stops it.
TEST(CompareWithEach, TellsEachFileApart)
{
    TempTree tree;
    const std::size_t chunk = 1 << 20;
    std::string body(chunk + 100, 'k');
    const std::string reference = tree.make("ref", body);
    std::string lastDiffers = body;
    lastDiffers.back() = 'x';
    const std::vector<std::pair<std::string, int>> cases = {
        {body, 0}, {body.substr(0, chunk), -1}, {body + "!", -1}, {lastDiffers, -1}, {"", -1}};
    std::vector<int> fds;
    for (std::size_t i = 0; i < cases.size(); ++i)
        fds.push_back(::open(tree.make("f" + std::to_string(i), cases[i].first).c_str(), O_RDONLY));
    const int ref = ::open(reference.c_str(), O_RDONLY);
    const std::vector<int> results = compareWithEach(ref, fds);
    ASSERT_EQ(results.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(results[i], cases[i].second) << i;

    int asked = 0;
    const std::vector<int> cancelled = compareWithEach(ref, {fds[0]}, [&] { return ++asked < 2; });
    EXPECT_EQ(cancelled, std::vector<int>{ECANCELED});
    ::close(ref);
    for (const int fd : fds)
        ::close(fd);
}

TEST(RenameFile, NeverReplacesAnExistingName)
{
    TempTree tree;
    const std::string from = tree.make("x.txt", "small x");
    const std::string taken = tree.make("y.txt", "y");
    const FileOpResult refused = renameFileNoReplace(from, taken);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, EEXIST);
    EXPECT_EQ(readAll(from), "small x");
    EXPECT_EQ(readAll(taken), "y");

    const FileOpResult renamed = renameFileNoReplace(from, tree.path("z.txt"));
    ASSERT_TRUE(renamed.ok);
    EXPECT_EQ(readAll(tree.path("z.txt")), "small x");
    EXPECT_FALSE(exists(from));
}

// Linux names are case-sensitive: X.TXT is another name than x.txt. Renaming to it works when no
// X.TXT exists and is refused when one does (it is a different file, not the same one).
TEST(RenameFile, LetterCaseMakesAnotherName)
{
    TempTree tree;
    const std::string lower = tree.make("x.txt", "lower");
    ASSERT_TRUE(renameFileNoReplace(lower, tree.path("X.TXT")).ok);
    EXPECT_EQ(namesIn(tree.root()), std::set<std::string>{"X.TXT"});

    const std::string again = tree.make("x.txt", "second lower");
    EXPECT_FALSE(renameFileNoReplace(again, tree.path("X.TXT")).ok);
    EXPECT_EQ(readAll(tree.path("X.TXT")), "lower");
    EXPECT_EQ(readAll(again), "second lower");
}

TEST(RenameNoReplace, ReportsExistingTarget)
{
    TempTree tree;
    tree.make("a", "a");
    tree.make("b", "b");
    const std::string dir = tree.root();
    EXPECT_EQ(renameNoReplace(AT_FDCWD, (dir + "a").c_str(), AT_FDCWD, (dir + "b").c_str()), EEXIST);
    EXPECT_EQ(renameNoReplace(AT_FDCWD, (dir + "a").c_str(), AT_FDCWD, (dir + "c").c_str()), 0);
    EXPECT_EQ(readAll(dir + "b"), "b");
    EXPECT_EQ(readAll(dir + "c"), "a");
}

// A folder the user may not write to: nothing can be deleted from it or copied into it, and a
// move out of it across file systems takes its copy back. Runs as an unprivileged user because
// root ignores folder permissions.
TEST(ReadOnlyFolder, StepsFailAndLeaveEverythingAsItWas)
{
    TempTree tree;
    openToAll(tree.root());
    const std::string locked = tree.folder("locked");
    const std::string inside = tree.make("locked/f.txt", "locked in");
    const std::string open = tree.folder("open");
    ::chmod(open.c_str(), 0777);
    const std::string mine = tree.make("open/mine.txt", "mine");
    ::chmod(mine.c_str(), 0666);
    ::chmod(locked.c_str(), 0555);
    TempTree other(QStringLiteral("/dev/shm/twh-test-XXXXXX"));
    const bool crossDevice = other.valid() && statOf(other.root()).st_dev != statOf(tree.root()).st_dev;
    if (crossDevice)
        ::chmod(other.root().c_str(), 0777);

    const int code = runUnprivileged(locked, [&] {
        const FileOpResult deleted = deleteFilePermanently(inside);
        if (deleted.ok || deleted.error != EACCES)
            return 1;
        if (copyFileInto(mine, locked).ok)
            return 2;
        if (moveFileInto(mine, locked).ok)
            return 3;
        if (crossDevice) {
            const FileOpResult moved = moveFileInto(inside, other.root());
            if (moved.ok || !namesIn(other.root()).empty())
                return 4;
        }
        return 0;
    });
    ::chmod(locked.c_str(), 0755);
    if (code == 77)
        GTEST_SKIP() << "cannot run as an unprivileged user here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readAll(inside), "locked in");
    EXPECT_EQ(readAll(mine), "mine");
    EXPECT_EQ(namesIn(locked), std::set<std::string>{"f.txt"});
}

// A destination below a regular file can be made by no user, root included.
TEST(Destination, BelowARegularFileFails)
{
    TempTree tree;
    const std::string source = tree.make("a.txt");
    const std::string file = tree.make("plain");
    const FileOpResult copied = copyFileInto(source, file + "/sub/");
    EXPECT_FALSE(copied.ok);
    EXPECT_EQ(copied.error, ENOTDIR);
    EXPECT_FALSE(moveFileInto(source, file + "/").ok);
    EXPECT_TRUE(exists(source));
}

} // namespace

namespace {

// The part file of a killed copy is told from a command's own by the lock its command holds:
// the one left behind is removed, one in use and any other name are not.
TEST(PartFiles, OnlyAPartNoCommandHoldsIsRemoved)
{
    EXPECT_TRUE(isPartName(newPartName()));
    for (const char* name :
         {".twh-0123456789abcdef.part", ".twh-0123456789abcde.part", ".twh-0123456789ABCDEF.part",
          "twh-0123456789abcdef.part", ".twh-0123456789abcdef.partial", "a.part"})
        EXPECT_EQ(isPartName(name), std::string(name) == ".twh-0123456789abcdef.part") << name;

    TempTree tree;
    const std::string source = tree.make("big.bin");
    makeLargeFile(source, 64 << 20);
    const std::string folder = tree.folder("dst");
    const std::string left = partLeftByKilledCopy(source, folder);
    if (left.empty())
        GTEST_SKIP() << "the copy always ended before it could be killed";

    const std::string held = folder + newPartName();
    TempTree::writeFile(held, "in use");
    const int holder = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    markPartInUse(holder);
    tree.make("dst/.twh-notapart.part", "mine");

    const std::vector<RemovedPart> removed = removeStaleParts(folder);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed.front().path, left);
    EXPECT_EQ(removed.front().error, 0);
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{namePart(held), ".twh-notapart.part"}));
    ::close(holder);
    EXPECT_EQ(removeStaleParts(folder).size(), 1u) << "no longer held";
}

} // namespace
