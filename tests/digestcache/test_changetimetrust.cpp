// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/changetimetrust.h"

#include "tests/platform/scratchfilesystem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/mount.h>
#include <sys/sysmacros.h>

using namespace twh;

namespace {

// Lines as this kernel (7.3) writes them: the root's ext4, /dev/shm's tmpfs, a loop-mounted
// btrfs, an overlay, a bind mount of a folder of the root (same device, another mount) and a
// ramfs; then a FAT stick, an NFS share and an NTFS drive through FUSE in the same form, and a
// line cut short.
constexpr const char* MountInfo =
    "54 53 254:0 / / rw,relatime - ext4 /dev/vda "
    "rw,discard,no_prefetch_block_bitmaps,resv_strict,resuid=65534,resgid=65534\n"
    "70 69 0:27 / /dev/shm rw,relatime - tmpfs tmpfs rw,size=24677024k\n"
    "77 54 0:45 / /tmp/t/mb rw,relatime - btrfs /dev/loop1 "
    "rw,discard=async,space_cache=v2,subvolid=5,subvol=/\n"
    "79 54 0:48 / /tmp/t/ov rw,relatime - overlay overlay rw,lowerdir=lo,upperdir=up,workdir=wk,uuid=on\n"
    "80 54 254:0 /tmp/t/lo /tmp/t/bd rw,relatime - ext4 /dev/vda "
    "rw,discard,no_prefetch_block_bitmaps,resv_strict\n"
    "81 54 0:50 / /tmp/t/wk rw,relatime - ramfs ramfs rw\n"
    "82 54 8:17 / /media/usb\\040stick rw,nosuid,nodev shared:50 master:3 - vfat /dev/sdb1 rw,fmask=0022\n"
    "83 54 0:53 / /mnt/nas rw,relatime - nfs4 nas:/share rw,vers=4.2\n"
    "84 54 0:54 / /mnt/win rw,relatime - fuseblk /dev/sdd1 rw,user_id=0\n"
    "85 54 8:49 /\n";

TEST(ChangeTimeTrust, TrustsOnlyLocalFileSystemsThatKeepAChangeTime)
{
    QTemporaryDir tmp;
    const std::string path = tmp.path().toStdString() + "/mountinfo";
    std::ofstream(path) << MountInfo;
    const ChangeTimeTrust trust(path);
    struct Case {
        unsigned major, minor;
        bool trusted;
    };
    const Case cases[] = {
        {254, 0, true}, // ext4, mounted twice
        {0, 27, false}, // tmpfs: a mapped page is never written back
        {0, 45, true},  // btrfs
        {0, 48, true},  // overlay
        {0, 50, false}, // ramfs
        {8, 17, false}, // vfat: no change time of its own
        {0, 53, false}, // nfs4: attributes cached by the client
        {0, 54, false}, // fuseblk: whatever the program says
        {8, 49, false}, // a line cut short
        {9, 9, false},  // not mounted at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + ":" + std::to_string(c.minor));
        EXPECT_EQ(trust.trusts(::makedev(c.major, c.minor)), c.trusted);
    }
    const auto mounts = ChangeTimeTrust::mounts(MountInfo);
    EXPECT_EQ(mounts.size(), 9u);
    ASSERT_TRUE(mounts.count(80));
    EXPECT_EQ(mounts.at(80).device, ::makedev(254, 0));
    EXPECT_EQ(mounts.at(80).type, "ext4");
}

// On the running kernel, as root: a file's trust is that of its mount, whatever its device
// number. A btrfs subvolume's files have a device number that no line of the mount table shows.
TEST(ChangeTimeTrust, AFileIsTrustedByItsMount)
{
    using namespace twh::testing;
    ScratchFileSystem& btrfs = ScratchFileSystem::shared("btrfs");
    if (!btrfs.ready())
        GTEST_SKIP() << "no btrfs to test on: " << btrfs.whyNot();
    const std::string btrfsTool = findTool("btrfs");
    if (btrfsTool.empty())
        GTEST_SKIP() << "btrfs (btrfs-progs) is not installed";
    privateMounts();
    const std::string on = btrfs.freshFolder();
    ASSERT_EQ(runQuietly({btrfsTool, "subvolume", "create", on + "sub"}), 0);
    TempTree::writeFile(on + "sub/f", "in a subvolume");
    TempTree::writeFile(on + "f", "at the top");

    TempTree tree;
    const auto mountOn = [&](const std::string& folder, const char* source, const char* type,
                             unsigned long flags, const char* data) {
        tree.folder(folder);
        return ::mount(source, tree.path(folder).c_str(), type, flags, data) == 0;
    };
    tree.make("lower/f", "below");
    tree.folder("upper");
    tree.folder("work");
    const std::string overlayOptions = "lowerdir=" + tree.path("lower") + ",upperdir=" + tree.path("upper") +
                                       ",workdir=" + tree.path("work");
    ASSERT_TRUE(mountOn("merged", "overlay", "overlay", 0, overlayOptions.c_str()));
    ASSERT_TRUE(mountOn("bound", (on + "sub").c_str(), nullptr, MS_BIND, nullptr));
    ASSERT_TRUE(mountOn("tmpfs", "tmpfs", "tmpfs", 0, "size=1m"));
    ASSERT_TRUE(mountOn("ramfs", "ramfs", "ramfs", 0, nullptr));
    TempTree::writeFile(tree.path("tmpfs/f"), "in memory");
    TempTree::writeFile(tree.path("ramfs/f"), "in memory");

    struct Case {
        std::string path;
        bool trusted;
    };
    const std::vector<Case> cases = {
        {on + "f", true},              // btrfs, the mounted top
        {on + "sub/f", true},          // a subvolume: its own device number
        {tree.path("bound/f"), true},  // the subvolume bound elsewhere
        {tree.path("merged/f"), true}, // overlay
        {tree.path("tmpfs/f"), false}, // tmpfs
        {tree.path("ramfs/f"), false}, // ramfs
    };
    ChangeTimeTrust trust;
    EXPECT_FALSE(trust.trusts(statOf(on + "sub/f").st_dev)) << "the table alone does not know it";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::uint64_t device = statOf(c.path).st_dev;
        trust.learn(device, c.path);
        EXPECT_TRUE(trust.knows(device));
        EXPECT_EQ(trust.trusts(device), c.trusted);
    }

    // Another mount comes and one goes while a scan runs: what was learnt of the mounts still
    // there stays (a subvolume's files must not turn untrusted midway), the gone mount's device
    // is forgotten (its number may come back as another mount's).
    const std::uint64_t subvolume = statOf(on + "sub/f").st_dev;
    const std::uint64_t gone = statOf(tree.path("tmpfs/f")).st_dev;
    ASSERT_TRUE(mountOn("later", "tmpfs", "tmpfs", 0, "size=1m"));
    ASSERT_EQ(::umount2(tree.path("tmpfs").c_str(), MNT_DETACH), 0);
    trust.refresh(); // its first call looks at the table at once
    EXPECT_TRUE(trust.knows(subvolume));
    EXPECT_TRUE(trust.trusts(subvolume));
    EXPECT_FALSE(trust.knows(gone));
    EXPECT_FALSE(trust.trusts(gone));
    for (const char* folder : {"merged", "bound", "later", "ramfs"})
        ::umount2(tree.path(folder).c_str(), MNT_DETACH);
}

TEST(ChangeTimeTrust, NoMountTableTrustsNothing)
{
    const ChangeTimeTrust trust("/nonexistent/mountinfo");
    EXPECT_FALSE(trust.trusts(::makedev(8, 1)));
}

} // namespace
