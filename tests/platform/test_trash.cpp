// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/trash.h"

#include "tests/platform/test_fileops_helpers.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include <cstdlib>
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
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

    const FileOpResult trashed = trash.trashFile(source, FileState{8, statOf(source).st_mtim.tv_sec, true});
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
    EXPECT_FALSE(trash.trashFile(target, FileState{3, 0, false}).ok);
    EXPECT_EQ(readAll(target), "precious");
    EXPECT_TRUE(namesIn(dataHome + "/Trash/files").empty());
    EXPECT_TRUE(namesIn(dataHome + "/Trash/info").empty());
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

// A file on another file system than the home trash goes to the trash of its own file system:
// /dev/shm is a tmpfs on most machines. The test removes the trash folder it made there.
TEST(OtherFileSystem, GoesToTheVolumeTrash)
{
    TempTree home;
    TempTree other(QStringLiteral("/dev/shm/twh-test-XXXXXX"));
    if (!other.valid() || statOf(other.root()).st_dev == statOf(home.root()).st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    const std::string top = Trash::topdirOf(other.root());
    EXPECT_EQ(other.root().compare(0, top.size(), top), 0);
    EXPECT_EQ(statOf(top).st_dev, statOf(other.root()).st_dev);
    if (top != "/") {
        EXPECT_NE(statOf(top.substr(0, std::max<std::size_t>(1, top.rfind('/')))).st_dev, statOf(top).st_dev);
    }

    const std::string trashDir = top + "/.Trash-" + std::to_string(::geteuid());
    const bool existed = exists(trashDir);
    const std::string source = other.make("a.txt", "far away");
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
    if (!existed) {
        ::rmdir((trashDir + "/files").c_str());
        ::rmdir((trashDir + "/info").c_str());
        ::rmdir(trashDir.c_str());
    }
}

} // namespace
