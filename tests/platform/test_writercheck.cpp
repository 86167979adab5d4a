// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether another program has a file open for writing, as the read lease tells.
#include "platform/writercheck.h"

#include "tests/platform/test_fileops_helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace twh;
using namespace twh::testing;

namespace {

FileStamp stampAt(const std::string& path)
{
    return FileStamp::of(statOf(path));
}

TEST(WriterCheck, SeesADescriptorOrAMappingOpenForWriting)
{
    TempTree tree;
    const std::string path = tree.make("file", std::string(4096, 'w'));
    const FileStamp seen = stampAt(path);
    EXPECT_EQ(otherWriters(path, seen).state, WriterState::None);

    // Readers are no writers.
    const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(otherWriters(path, seen).state, WriterState::None);

    const int writer = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    EXPECT_EQ(otherWriters(path, seen).state, WriterState::Writing);
    ::close(writer);
    EXPECT_EQ(otherWriters(path, seen).state, WriterState::None);

    // A writable shared mapping keeps the file open for writing after its descriptor is closed.
    const int mapper = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(mapper, 0);
    void* mapped = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, mapper, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    ::close(mapper);
    EXPECT_EQ(otherWriters(path, seen).state, WriterState::Writing);
    ::munmap(mapped, 4096);
    EXPECT_EQ(otherWriters(path, seen).state, WriterState::None);
    ::close(reader);

    // Another file at the path, or none: the step refuses it on its own.
    EXPECT_EQ(otherWriters(tree.path("none"), seen).state, WriterState::None);
    tree.make("other", "x");
    FileStamp other = seen;
    other.identity.inode += 1000000;
    EXPECT_EQ(otherWriters(path, other).state, WriterState::None);
}

// A user who does not own the file gets no lease: the answer is Unknown, with the reason, never
// a guess.
TEST(WriterCheck, WithoutALeaseSaysItCannotTell)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "not root: a file of another owner cannot be made";
    TempTree tree;
    const std::string path = tree.make("file", "root's");
    ASSERT_EQ(::chmod(tree.root().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    const FileStamp seen = stampAt(path);
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(10);
        const WriterCheck check = otherWriters(path, seen);
        ::_exit(check.state == WriterState::Unknown && check.error == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10)
        GTEST_SKIP() << "cannot become nobody";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
