// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/dirwalk.h"
#include "platform/systemfolders.h"
#include "tests/support/temptree.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>

using namespace twh;
using twh::testing::TempTree;

namespace {

struct ProtectCase {
    const char* path;
    bool isProtected;
};

class SystemFolders : public ::testing::TestWithParam<ProtectCase> {};

TEST_P(SystemFolders, WholeComponentRule)
{
    EXPECT_EQ(isProtectedSystemPath(GetParam().path), GetParam().isProtected) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemFolders,
    ::testing::Values(
        ProtectCase{"/usr", true}, ProtectCase{"/usr/", true}, ProtectCase{"/usr/lib", true},
        ProtectCase{"/etc/passwd", true}, ProtectCase{"/libx32/", true}, ProtectCase{"/proc/1/", true},
        ProtectCase{"/run/user/1000/", true}, ProtectCase{"/run", true},
        // whole components only: a name that merely begins like a system folder
        ProtectCase{"/usr.old/lib/x", false}, ProtectCase{"/usr2", false}, ProtectCase{"/variable", false},
        ProtectCase{"/library", false}, ProtectCase{"/development/", false}, ProtectCase{"/system", false},
        // where removable drives are mounted
        ProtectCase{"/run/media", false}, ProtectCase{"/run/media/u/stick/", false},
        ProtectCase{"/media/u/", false}, ProtectCase{"/mnt/", false}, ProtectCase{"/run/mediax/", true},
        ProtectCase{"/home/u/usr/", false}, ProtectCase{"/", false}, ProtectCase{"/home/", false},
        ProtectCase{"/opt/bin/", false}, ProtectCase{"/tmp/", false}, ProtectCase{"usr/", false}));

TEST(SystemFolders, OnlyRootAndRunHoldBothKinds)
{
    for (const char* folder : {"/", "/run/", "/run"})
        EXPECT_TRUE(protectionVariesBelow(folder)) << folder;
    for (const char* folder : {"/usr/", "/home/", "/run/media/", "/run/user/"})
        EXPECT_FALSE(protectionVariesBelow(folder)) << folder;
}

TEST(DirWalk, ReadFolderListsEveryKindWithRawNames)
{
    TempTree tree;
    tree.make("plain", "12345");
    tree.make("bad\xff\xfe", "");
    tree.folder("sub");
    ASSERT_EQ(::symlink("plain", tree.path("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);

    const UniqueFd fd = openFolder(tree.root());
    ASSERT_TRUE(fd.valid());
    DirListing listing;
    ASSERT_TRUE(readFolder(fd.get(), listing));
    std::map<std::string, EntryKind> kinds;
    for (std::size_t i = 0; i < listing.size(); ++i) {
        EntryKind kind = listing.kind(i);
        if (kind == EntryKind::Unknown) { // file systems without d_type: lstat tells
            EntryStat st;
            ASSERT_TRUE(statAt(fd.get(), listing.cName(i), st));
            kind = st.kind;
        }
        EXPECT_EQ(std::string(listing.cName(i)), std::string(listing.name(i)));
        kinds[std::string(listing.name(i))] = kind;
    }
    const std::map<std::string, EntryKind> expected = {{"plain", EntryKind::Regular},
                                                       {"bad\xff\xfe", EntryKind::Regular},
                                                       {"sub", EntryKind::Directory},
                                                       {"link", EntryKind::Symlink},
                                                       {"fifo", EntryKind::Other}};
    EXPECT_EQ(kinds, expected);

    EntryStat st;
    ASSERT_TRUE(statAt(fd.get(), "plain", st));
    EXPECT_EQ(st.size, 5u);
    ASSERT_TRUE(statAt(fd.get(), "link", st));
    EXPECT_EQ(st.kind, EntryKind::Symlink); // not followed
}

TEST(DirWalk, SubFoldersOpenNeverThroughLinksOrSpecialFiles)
{
    TempTree tree;
    tree.folder("sub");
    ASSERT_EQ(::symlink("sub", tree.path("link").c_str()), 0);
    ASSERT_EQ(::mkfifo(tree.path("fifo").c_str(), 0644), 0);
    const UniqueFd fd = openFolder(tree.root());
    ASSERT_TRUE(fd.valid());
    EXPECT_TRUE(openSubFolder(fd.get(), "sub").valid());
    EXPECT_FALSE(openSubFolder(fd.get(), "link").valid());
    EXPECT_FALSE(openSubFolder(fd.get(), "fifo").valid()); // and returns at once
    EXPECT_FALSE(openSubFolder(fd.get(), "missing").valid());

    // A location the user named may itself be a link to a folder.
    EXPECT_TRUE(openFolder(tree.path("link")).valid());

    EntryStat a, b;
    ASSERT_TRUE(statFd(openSubFolder(fd.get(), "sub").get(), a));
    ASSERT_TRUE(statPath(tree.path("sub"), b));
    EXPECT_EQ(a.id, b.id);
    EXPECT_NE(a.id.inode, 0u);
}

TEST(DirWalkFileSystems, VirtualFileSystemsAreRecognised)
{
    const UniqueFd tmp = openFolder(QDir::tempPath().toStdString());
    ASSERT_TRUE(tmp.valid());
    EXPECT_FALSE(isVirtualFileSystem(tmp.get()));
    for (const char* path : {"/proc", "/sys"}) {
        const UniqueFd fd = openFolder(path);
        if (fd.valid()) {
            EXPECT_TRUE(isVirtualFileSystem(fd.get())) << path;
        }
    }
}

} // namespace
