// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/trash.h"

#include "tests/platform/test_fileops_helpers.h"

#include <gtest/gtest.h>

#include <vector>

#include <QDateTime>
#include <QRegularExpression>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace twh;
using namespace twh::testing;

namespace {

struct TrashInfo {
    std::string header, path, date;
};

TrashInfo readInfo(const std::string& file)
{
    const std::string text = readAll(file);
    TrashInfo info;
    std::size_t start = 0;
    int line = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string row = text.substr(start, end - start);
        if (line == 0)
            info.header = row;
        else if (row.rfind("Path=", 0) == 0)
            info.path = row.substr(5);
        else if (row.rfind("DeletionDate=", 0) == 0)
            info.date = row.substr(13);
        ++line;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return info;
}

// The trash's info file for a place in its files/ folder.
std::string infoFileFor(const std::string& trashed)
{
    const std::size_t slash = trashed.rfind("/files/");
    return trashed.substr(0, slash) + "/info/" + trashed.substr(slash + 7) + ".trashinfo";
}

mode_t modeOf(const std::string& path)
{
    return statOf(path).st_mode & 07777;
}

struct EncodeCase {
    const char* path;
    const char* encoded;
};

class TrashPathEncoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(TrashPathEncoding, KeepsOnlyUnreservedBytes)
{
    EXPECT_EQ(Trash::encodePath(GetParam().path), GetParam().encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TrashPathEncoding,
    ::testing::Values(EncodeCase{"/home/u/a-b_c.d~e.txt", "/home/u/a-b_c.d~e.txt"},
                      EncodeCase{"/x/50% off.txt", "/x/50%25%20off.txt"},
                      EncodeCase{"/x/caf\xc3\xa9#?&=+.txt", "/x/caf%C3%A9%23%3F%26%3D%2B.txt"},
                      EncodeCase{"/x/bad\xff\x01\n", "/x/bad%FF%01%0A"}, EncodeCase{"rel/a b", "rel/a%20b"}));

// A kept copy in a trash vouches for no removal: which paths lie in one.
TEST(TrashFolders, AreTheHomeTrashAndTheVolumeTrashesAtAnyDepth)
{
    const std::string home = "/home/u/.local/share/Trash";
    const std::vector<std::pair<std::string, bool>> cases = {
        {"/home/u/.local/share/Trash/files/a", true},
        {"/home/u/.local/share/Trash/info/a.trashinfo", true},
        {"/home/u/.local/share/Trash2/files/a", false},
        {"/home/u/.local/share/Trash", false},
        {"/media/disk/.Trash-1000/files/a", true},
        {"/media/disk/photos/.Trash-0/files/sub/a", true},
        {"/media/disk/.Trash/1000/files/a", true},
        {"/media/disk/.Trash-abc/files/a", false},
        {"/media/disk/.Trash-/files/a", false},
        {"/media/disk/.Trash/a", false},
        {"/media/disk/.Trash-1000", false},
        {"/media/disk/.Trash/1000", false},
    };
    for (const auto& [path, inside] : cases)
        EXPECT_EQ(Trash::isInsideTrash(path, home), inside) << path;
}

class HomeTrash : public ::testing::Test {
protected:
    TempTree tree;
    // A data folder that does not exist yet: trashing must create it.
    std::string dataHome = tree.path("data/share");
    Trash trash{dataHome};
};

TEST_F(HomeTrash, MovesTheFileAndWritesItsRecord)
{
    const std::string name = "50% off \xff.txt";
    const std::string source = tree.make("files/" + name, "to trash");
    // The record holds whole seconds from time(), which reads the kernel's coarse clock: it can
    // lag the clock QDateTime reads by a tick, so near a second's turn it names the second before.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-2);

    const FileOpResult trashed = trash.trashFile(source, stampOf(source));
    ASSERT_TRUE(trashed.ok) << trashed.reason.toStdString();
    EXPECT_EQ(trashed.target, dataHome + "/Trash/files/" + name);
    EXPECT_FALSE(exists(source));
    EXPECT_EQ(readAll(trashed.target), "to trash");

    const TrashInfo info = readInfo(infoFileFor(trashed.target));
    EXPECT_EQ(info.header, "[Trash Info]");
    EXPECT_EQ(info.path, tree.path("files/") + "50%25%20off%20%FF.txt");
    const QDateTime date = QDateTime::fromString(QString::fromStdString(info.date), Qt::ISODate);
    ASSERT_TRUE(date.isValid()) << info.date;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"))
                    .match(QString::fromStdString(info.date))
                    .hasMatch());
    EXPECT_GE(date, before);
    EXPECT_LE(date, QDateTime::currentDateTime().addSecs(1));

    EXPECT_EQ(modeOf(dataHome + "/Trash"), 0700u);
    EXPECT_EQ(modeOf(dataHome + "/Trash/files"), 0700u);
    EXPECT_EQ(modeOf(dataHome + "/Trash/info"), 0700u);
    EXPECT_EQ(modeOf(infoFileFor(trashed.target)), 0600u);
}

// Two files of one name never meet in the trash, and neither does a file whose record is
// missing (an orphan left by another program): each new entry takes the next free name.
TEST_F(HomeTrash, SameNamesGetNumberedEntries)
{
    const std::string first = tree.make("one/same.txt", "first");
    const std::string second = tree.make("two/same.txt", "second");
    const FileOpResult a = trash.trashFile(first);
    const FileOpResult b = trash.trashFile(second);
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(namePart(a.target), "same.txt");
    EXPECT_EQ(namePart(b.target), "same (2).txt");
    EXPECT_EQ(readAll(a.target), "first");
    EXPECT_EQ(readAll(b.target), "second");
    EXPECT_EQ(readInfo(infoFileFor(b.target)).path, tree.path("two/same.txt"));

    tree.make("data/share/Trash/files/orphan.txt", "left by someone");
    const FileOpResult c = trash.trashFile(tree.make("orphan.txt", "mine"));
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(namePart(c.target), "orphan (2).txt");
    EXPECT_EQ(readAll(dataHome + "/Trash/files/orphan.txt"), "left by someone");
    EXPECT_FALSE(exists(dataHome + "/Trash/info/orphan.txt.trashinfo"));
}

TEST_F(HomeTrash, RefusesWhatIsNotARegularFileOrHasChanged)
{
    const std::string target = tree.make("target.txt", "precious");
    const std::string link = tree.path("link");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string fifo = tree.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = tree.folder("folder");
    for (const std::string& path : {link, fifo, folder}) {
        const FileOpResult result = trash.trashFile(path);
        EXPECT_FALSE(result.ok) << path;
        EXPECT_TRUE(exists(path));
    }
    FileStamp other = stampOf(target);
    other.size = 3;
    EXPECT_FALSE(trash.trashFile(target, other).ok);
    EXPECT_EQ(readAll(target), "precious");
    EXPECT_TRUE(namesIn(dataHome + "/Trash/files").empty());
    EXPECT_TRUE(namesIn(dataHome + "/Trash/info").empty());
}

// A name of more than 245 bytes leaves no room for ".trashinfo" in a 255-byte name: the entry's
// name is shortened (the extension stays), and its record keeps the whole original path, so a
// restore brings back the original name. A second file of that name gets its number.
TEST_F(HomeTrash, LongNamesAreShortenedInTheTrashOnly)
{
    const std::string name = std::string(246, 'L') + ".txt"; // 250 bytes
    const std::string first = tree.make("one/" + name, "first");
    const std::string second = tree.make("two/" + name, "second");
    const FileOpResult a = trash.trashFile(first, stampOf(first));
    const FileOpResult b = trash.trashFile(second, stampOf(second));
    ASSERT_TRUE(a.ok) << a.reason.toStdString();
    ASSERT_TRUE(b.ok) << b.reason.toStdString();
    EXPECT_EQ(namePart(a.target), std::string(241, 'L') + ".txt");
    EXPECT_EQ(namePart(b.target), std::string(237, 'L') + " (2).txt");
    EXPECT_EQ(readAll(a.target), "first");
    EXPECT_EQ(readAll(b.target), "second");
    EXPECT_EQ(readInfo(infoFileFor(a.target)).path, Trash::encodePath(first));
    EXPECT_EQ(readInfo(infoFileFor(b.target)).path, Trash::encodePath(second));
    EXPECT_FALSE(exists(first));
    EXPECT_FALSE(exists(second));
}

TEST(DefaultDataHome, FollowsXdgDataHome)
{
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string keep = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    EXPECT_EQ(Trash::defaultDataHome(), "/somewhere/data");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Trash::defaultDataHome(), std::string(std::getenv("HOME")) + "/.local/share");
    if (saved)
        ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// The trash at the top of a file system, tested on a folder that plays $topdir.
struct VolumeCase {
    const char* name;
    const char* shared;   // "" none, "sticky", "plain" (no sticky bit), "link" (a link to a sticky folder)
    const char* expected; // the trash folder used, relative to $topdir
};

class VolumeTrash : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(VolumeTrash, UsesTheRightFolderAndARelativePath)
{
    const VolumeCase c = GetParam();
    TempTree tree;
    const std::string top = tree.folder("top");
    const std::string shared = tree.path("top/.Trash");
    const std::string kind = c.shared;
    if (kind == "sticky" || kind == "plain") {
        ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(shared.c_str(), kind == "sticky" ? 01777 : 0777), 0);
    } else if (kind == "link") {
        const std::string real = tree.path("elsewhere");
        ASSERT_EQ(::mkdir(real.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(real.c_str(), 01777), 0);
        ASSERT_EQ(::symlink(real.c_str(), shared.c_str()), 0);
    }
    const std::string source = tree.make("top/sub dir/f.txt", "volume");
    Trash trash(tree.path("home-data"));

    const FileOpResult trashed = trash.trashFileOnVolume(source, top);
    ASSERT_TRUE(trashed.ok) << trashed.reason.toStdString();
    const std::string uid = std::to_string(::geteuid());
    std::string expected = c.expected;
    expected.replace(expected.find("UID"), 3, uid);
    EXPECT_EQ(trashed.target, top + expected + "/files/f.txt");
    EXPECT_EQ(modeOf(top + expected), 0700u);
    EXPECT_EQ(readAll(trashed.target), "volume");
    EXPECT_EQ(readInfo(infoFileFor(trashed.target)).path, "sub%20dir/f.txt");
    EXPECT_FALSE(exists(tree.path("home-data"))); // the home trash was left alone
    if (kind == "link") {
        EXPECT_TRUE(namesIn(tree.path("elsewhere")).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, VolumeTrash,
                         ::testing::Values(VolumeCase{"none", "", ".Trash-UID"},
                                           VolumeCase{"sticky", "sticky", ".Trash/UID"},
                                           VolumeCase{"plain", "plain", ".Trash-UID"},
                                           VolumeCase{"link", "link", ".Trash-UID"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unmounts at the end of a test, before the temporary folders below it are removed.
struct MountGuard {
    std::string point;
    ~MountGuard()
    {
        if (!point.empty())
            ::umount2(point.c_str(), MNT_DETACH);
    }
};

// A file on another file system than the home trash goes to the trash of its own file system.
// As root the test mounts a tmpfs of its own, so no other test run shares its trash folder (two
// runs at once on /dev/shm once removed each other's trash folders); otherwise /dev/shm, a tmpfs
// on most machines, where the trash folders are left in place for the same reason.
TEST(OtherFileSystem, GoesToTheVolumeTrash)
{
    TempTree home;
    TempTree own;
    MountGuard guard;
    std::unique_ptr<TempTree> shm;
    std::string root;
    if (::geteuid() == 0 && ::mount("tmpfs", own.root().c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0) {
        guard.point = own.root();
        root = own.root();
    } else {
        shm = std::make_unique<TempTree>(QStringLiteral("/dev/shm/twh-test-XXXXXX"));
        if (!shm->valid() || statOf(shm->root()).st_dev == statOf(home.root()).st_dev)
            GTEST_SKIP() << "no second file system at /dev/shm, and no tmpfs could be mounted";
        root = shm->root();
    }
    const std::string top = Trash::mountPointOf(root);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(root.compare(0, top.size(), top), 0);
    EXPECT_EQ(statOf(top).st_dev, statOf(root).st_dev);

    const std::string trashDir = top + "/.Trash-" + std::to_string(::geteuid());
    const std::string source = root + "a.txt";
    {
        const int fd = ::open(source.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "far away", 8), 8);
        ::close(fd);
    }
    Trash trash(home.path("data"));
    const FileOpResult trashed = trash.trashFile(source);
    ASSERT_TRUE(trashed.ok) << trashed.reason.toStdString();
    EXPECT_EQ(trashed.target.compare(0, trashDir.size() + 7, trashDir + "/files/"), 0) << trashed.target;
    EXPECT_EQ(readAll(trashed.target), "far away");
    const std::string info = infoFileFor(trashed.target);
    EXPECT_EQ(readInfo(info).path, Trash::encodePath(source.substr(top.size() + 1)));
    EXPECT_FALSE(exists(home.path("data/Trash")));
    ::unlink(trashed.target.c_str());
    ::unlink(info.c_str());
}

// One device, two mounts: a folder bind-mounted elsewhere. A rename cannot cross from the bind
// mount to the home trash (EXDEV) although the device is the same, so the file goes to the
// trash at the bind mount's own mount point (whose name holds a space, escaped in mountinfo).
// Read-only, the bind mount has no usable trash: the step fails with a clear reason and leaves
// no trash folder anywhere, in particular none at the top of the device. Needs root.
TEST(BindMount, TrashIsFoundByTheFilesMount)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "bind mounts need root; this test runs only as root";
    TempTree tree;
    const std::string source = tree.folder("source");
    std::string target = tree.folder("bind target");
    target.pop_back();
    MountGuard guard;
    if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
    guard.point = target;
    const std::string uid = std::to_string(::geteuid());
    const std::string deviceTop = Trash::topdirOf(tree.root());
    const std::string deviceTrash = (deviceTop == "/" ? std::string() : deviceTop) + "/.Trash-" + uid;
    const bool deviceTrashExisted = exists(deviceTrash);
    Trash trash(tree.path("data"));

    const std::string file = target + "/f.txt";
    tree.make("source/f.txt", "bound");
    EXPECT_EQ(Trash::mountPointOf(file), target);
    const FileOpResult trashed = trash.trashFile(file);
    ASSERT_TRUE(trashed.ok) << trashed.reason.toStdString();
    EXPECT_EQ(trashed.target, target + "/.Trash-" + uid + "/files/f.txt");
    EXPECT_EQ(readAll(trashed.target), "bound");
    EXPECT_EQ(readInfo(infoFileFor(trashed.target)).path, "f.txt");
    EXPECT_FALSE(exists(tree.path("data/Trash")));
    EXPECT_EQ(exists(deviceTrash), deviceTrashExisted);

    // Read-only: no trash can be made on this mount.
    ::umount2(target.c_str(), MNT_DETACH);
    ::nftw((source + ".Trash-" + uid).c_str(),
           [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 8,
           FTW_DEPTH | FTW_PHYS);
    tree.make("source/g.txt", "read-only");
    ASSERT_EQ(::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr), 0);
    if (::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        GTEST_SKIP() << "cannot make the bind mount read-only: " << std::strerror(errno);
    const FileOpResult refused = trash.trashFile(target + "/g.txt");
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.reason.startsWith(QStringLiteral("no trash on this file system")))
        << refused.reason.toStdString();
    EXPECT_EQ(readAll(source + "g.txt"), "read-only");
    EXPECT_EQ(namesIn(source), (std::set<std::string>{"g.txt"}));
    EXPECT_FALSE(exists(tree.path("data/Trash")));
    EXPECT_EQ(exists(deviceTrash), deviceTrashExisted);
}

} // namespace
