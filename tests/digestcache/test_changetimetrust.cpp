// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/digestcache/changetimetrust.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

#include <sys/sysmacros.h>

using namespace twh;

namespace {

// Optional fields before " - " vary in number, mount points may hold escaped spaces, and a line
// that is cut short names no device.
constexpr const char* MountInfo =
    "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw,errors=remount-ro\n"
    "40 22 8:17 / /media/usb\\040stick rw,nosuid,nodev shared:50 master:3 - vfat /dev/sdb1 rw,fmask=0022\n"
    "41 22 8:33 / /media/card rw - exfat /dev/sdc1 rw\n"
    "42 22 0:52 / /home rw,relatime shared:20 - btrfs /dev/sda2 rw,subvol=/@home\n"
    "43 22 0:53 / /mnt/nas rw - nfs4 nas:/share rw,vers=4.2\n"
    "44 22 0:54 / /mnt/win rw - fuseblk /dev/sdd1 rw,user_id=0\n"
    "45 22 0:55 / /tmp rw - tmpfs tmpfs rw\n"
    "46 22 8:49 /\n";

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
        {8, 1, true},   // ext4
        {8, 17, false}, // vfat: no change time of its own
        {8, 33, false}, // exfat
        {0, 52, true},  // btrfs
        {0, 53, false}, // nfs4: attributes cached by the client
        {0, 54, false}, // fuseblk: whatever the program says
        {0, 55, true},  // tmpfs
        {8, 49, false}, // a line cut short
        {9, 9, false},  // not mounted at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + ":" + std::to_string(c.minor));
        EXPECT_EQ(trust.trusts(::makedev(c.major, c.minor)), c.trusted);
    }
    EXPECT_EQ(ChangeTimeTrust::deviceTypes(MountInfo).size(), 7u);
}

TEST(ChangeTimeTrust, NoMountTableTrustsNothing)
{
    const ChangeTimeTrust trust("/nonexistent/mountinfo");
    EXPECT_FALSE(trust.trusts(::makedev(8, 1)));
}

} // namespace
