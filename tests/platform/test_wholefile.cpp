// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/wholefile.h"

#include "smalldisk.h"
#include "tests/support/temptree.h"

#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

using namespace twh;
using twh::testing::SmallDisk;

namespace {

class WholeFile : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_tree.path(name); }
    static std::string read(const std::string& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return in ? out.str() : "<missing>";
    }
    static void write(const std::string& file, const std::string& bytes)
    {
        twh::testing::TempTree::writeFile(file, bytes);
    }
    static mode_t kind(const std::string& file)
    {
        struct stat st {};
        return ::lstat(file.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }
    // The names in the folder: a failed or finished write leaves no temporary file behind.
    QStringList names() const
    {
        return QDir(m_tree.qroot())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    twh::testing::TempTree m_tree;
};

TEST_F(WholeFile, ANewOrRegularFileIsReplacedWholeWithItsPermissions)
{
    const std::string fresh = path("new.csv");
    ASSERT_EQ(writeWholeFile(fresh, {"one,", "two\r\n"}), std::nullopt);
    EXPECT_EQ(read(fresh), "one,two\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask); // not the 0600 of a temporary file

    const std::string old = path("old.csv");
    write(old, std::string(5000, 'z'));
    ASSERT_EQ(::chmod(old.c_str(), 0640), 0);
    ASSERT_EQ(writeWholeFile(old, {"short"}), std::nullopt);
    EXPECT_EQ(read(old), "short");
    ASSERT_EQ(::stat(old.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640);
    EXPECT_EQ(names(), (QStringList{"new.csv", "old.csv"}));
}

// The link is kept and the file it leads to gets the new content.
TEST_F(WholeFile, ALinkToARegularFileStaysALink)
{
    write(path("real.csv"), "old");
    ASSERT_EQ(::symlink("real.csv", path("link.csv").c_str()), 0);
    ASSERT_EQ(writeWholeFile(path("link.csv"), {"new"}), std::nullopt);
    EXPECT_EQ(kind(path("link.csv")), S_IFLNK);
    EXPECT_EQ(read(path("real.csv")), "new");
    EXPECT_EQ(names(), (QStringList{"link.csv", "real.csv"}));
}

// What a write must never replace: a device node, a FIFO, a folder. As root the old writer
// renamed its temporary file over any of them.
TEST_F(WholeFile, ADeviceIsWrittenThroughNeverReplaced)
{
    // A null device of our own when we may make one, so nothing outside the test folder is at
    // stake; /dev/null itself otherwise.
    std::string device = path("null");
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        device = "/dev/null";
    ASSERT_EQ(writeWholeFile(device, {"anything"}), std::nullopt);
    EXPECT_EQ(kind(device), S_IFCHR);
    ASSERT_EQ(::symlink(device.c_str(), path("to-null").c_str()), 0);
    ASSERT_EQ(writeWholeFile(path("to-null"), {"anything"}), std::nullopt);
    EXPECT_EQ(kind(path("to-null")), S_IFLNK);
    EXPECT_EQ(kind(device), S_IFCHR);
}

// "--csv /dev/stdout > out.txt": the export follows what the program already wrote to its
// output, in the same file.
TEST_F(WholeFile, AnOpenDescriptorsFileGetsTheBytesAfterItsOwn)
{
    const std::string out = path("out.txt");
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "results\n", 8), 8);
    struct stat before {};
    ASSERT_EQ(::fstat(fd, &before), 0);
    EXPECT_EQ(writeWholeFile("/proc/self/fd/" + std::to_string(fd), {"csv\r\n"}), std::nullopt);
    ::close(fd);
    EXPECT_EQ(read(out), "results\ncsv\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(out.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(WholeFile, AFifoIsWrittenThroughToItsReader)
{
    const std::string fifo = path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader that is there before the write begins, and a writer of our own held open so that
    // the reader sees no end of file before every byte has come.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int keepOpen = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(keepOpen, 0);
    ASSERT_EQ(::fcntl(reader, F_SETFL, 0), 0);
    const std::string payload(200 * 1024, 'p'); // more than the pipe holds at once
    std::string got;
    std::thread drain([&] {
        char buffer[8192];
        while (got.size() < payload.size()) {
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
    });
    const std::optional<QString> failure = writeWholeFile(fifo, {payload});
    ::close(keepOpen); // the reader now sees the end once it has every byte there is
    drain.join();
    ::close(reader);
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(got, payload);
    EXPECT_EQ(kind(fifo), S_IFIFO);
}

TEST_F(WholeFile, AFifoWithoutAReaderIsRefusedAtOnce)
{
    const std::string fifo = path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(writeWholeFile(fifo, {"x"}), QString("It is a FIFO that no program is reading from."));
    EXPECT_EQ(kind(fifo), S_IFIFO);
}

// The reader goes away after one byte: the write fails with the system's reason and the program
// is not ended by SIGPIPE.
TEST_F(WholeFile, AReaderThatGoesAwayIsAFailureNotASignal)
{
    const std::string fifo = path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int keepOpen = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(keepOpen, 0);
    ASSERT_EQ(::fcntl(reader, F_SETFL, 0), 0);
    std::thread quitter([&] {
        char c = 0;
        // Waits for the first byte. (void) does not silence warn_unused_result under fortify.
        [[maybe_unused]] const ssize_t got = ::read(reader, &c, 1);
        ::close(reader);
    });
    const std::optional<QString> failure = writeWholeFile(fifo, {std::string(1024 * 1024, 'q')});
    ::close(keepOpen);
    quitter.join();
    EXPECT_EQ(failure, QString::fromLocal8Bit(std::strerror(EPIPE)));
}

TEST_F(WholeFile, WhatCannotHoldAFileIsRefusedAndLeftAlone)
{
    ASSERT_TRUE(QDir(m_tree.qroot()).mkdir("folder"));
    EXPECT_EQ(writeWholeFile(path("folder"), {"x"}), QString("It is a folder."));
    EXPECT_EQ(kind(path("folder")), S_IFDIR);
    ASSERT_EQ(::symlink("nowhere", path("dangling").c_str()), 0);
    EXPECT_EQ(writeWholeFile(path("dangling"), {"x"}), QString("It is a symbolic link that leads nowhere."));
    EXPECT_EQ(kind(path("dangling")), S_IFLNK);
    EXPECT_EQ(names(), (QStringList{"dangling", "folder"}));
}

// A full disk: the system's reason comes back, the old file keeps its content and no cut or
// temporary file is left.
TEST_F(WholeFile, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    const QString noSpace = QString::fromLocal8Bit(std::strerror(ENOSPC));
    EXPECT_EQ(writeWholeFile("/dev/full", {"x"}), noSpace);

    SmallDisk disk;
    TWH_NEED_SMALL_DISK(disk);
    const std::string old = disk.path("dups.csv");
    write(old, "the old export\r\n");
    EXPECT_EQ(writeWholeFile(old, {std::string(40 * 1024, 'a'), std::string(40 * 1024, 'b')}), noSpace);
    EXPECT_EQ(read(old), "the old export\r\n");
    EXPECT_EQ(QDir(QString::fromStdString(disk.root())).entryList(QDir::Files | QDir::Hidden),
              QStringList{"dups.csv"});
}

TEST_F(WholeFile, SmallFilesAreReadWithoutWaiting)
{
    write(path("settings.ini"), "[Options]\n");
    const SmallFile read = readSmallFile(path("settings.ini"), 100);
    EXPECT_EQ(read.status, SmallFile::Read);
    EXPECT_EQ(read.bytes, "[Options]\n");
    EXPECT_EQ(readSmallFile(path("settings.ini"), 5).status, SmallFile::TooLarge);
    EXPECT_EQ(readSmallFile(path("missing.ini"), 100).status, SmallFile::Missing);
    ASSERT_EQ(::mkfifo(path("fifo.ini").c_str(), 0600), 0);
    EXPECT_EQ(readSmallFile(path("fifo.ini"), 100).status, SmallFile::NotRegular);
    EXPECT_EQ(readSmallFile("/dev/zero", 100).status, SmallFile::NotRegular);
}

} // namespace
